// Top-level windows on a system without a supported window system: there
// are none, so the game is never found running and is always started.
#include "platform/PlatformServices.h"

namespace kb {

namespace {

class NoTopWindows final : public TopWindowService {
public:
    std::vector<TopWindowEntry> Enumerate() override { return {}; }
    bool Activate(WindowHandle) override { return false; }
    void SendEnter() override { }
};

} // namespace

std::unique_ptr<TopWindowService> MakeTopWindowService() { return std::make_unique<NoTopWindows>(); }

} // namespace kb
