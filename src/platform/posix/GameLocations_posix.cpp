// Where games may be installed on a system without a registry: the user's
// home and data folders, under which Wine, Proton and the launchers keep
// their prefixes.
#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#include "platform/PlatformServices.h"

namespace kb {

namespace {

fs::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && fs::path(home).is_absolute())
        return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && fs::path(found->pw_dir).is_absolute())
        return found->pw_dir;
    return {};
}

class PosixGameLocations final : public GameLocationService {
public:
    std::vector<fs::path> Folders(KnownFolder which) override
    {
        const fs::path home = HomeFolder();
        switch (which) {
        case KnownFolder::Home:
            return home.empty() ? std::vector<fs::path>{} : std::vector<fs::path>{home};
        case KnownFolder::DataHome:
            if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && fs::path(data).is_absolute())
                return {fs::path(data)};
            return home.empty() ? std::vector<fs::path>{} : std::vector<fs::path>{home / ".local" / "share"};
        default:
            return {};
        }
    }
    std::vector<std::string> RegistrySubkeys(const std::string&) override { return {}; }
    std::optional<std::string> RegistryText(const std::string&, const std::string&) override { return std::nullopt; }
};

} // namespace

std::unique_ptr<GameLocationService> MakeGameLocationService() { return std::make_unique<PosixGameLocations>(); }

} // namespace kb
