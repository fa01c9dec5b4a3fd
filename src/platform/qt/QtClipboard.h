// The system clipboard as the source of captured screen-shots.
#pragma once

#include "platform/Services.h"

namespace kb::qt {

class QtClipboard final : public ClipboardService {
public:
    bool HasPicture() override;
    void Clear() override;
    // The picture is written beside the target and renamed into place, so
    // an existing screen-shot is only replaced by a complete one.
    bool SaveAsJpeg(const fs::path& path) override;
};

} // namespace kb::qt
