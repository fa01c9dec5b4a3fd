// The drive letters, as the drive list shows them.
#include <windows.h>

#include <memory>

#include "platform/PlatformServices.h"

namespace kb {

namespace {

class WinVolumes final : public VolumeService {
public:
    std::vector<Volume> Volumes() override
    {
        std::vector<Volume> volumes;
        const DWORD drives = GetLogicalDrives();
        for (int i = 0; i < 26; ++i) {
            if ((drives & (1u << i)) == 0)
                continue;
            const wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', 0};
            if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR)
                continue;
            volumes.push_back({std::string{static_cast<char>('a' + i), ':'}, fs::path(root)});
        }
        return volumes;
    }

    // A drive without its medium (an empty card reader or disc drive) has
    // no volume to read.
    bool IsReady(const fs::path& root) override
    {
        const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
        const bool ready = GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) != 0;
        SetErrorMode(oldMode);
        return ready;
    }
};

} // namespace

std::unique_ptr<VolumeService> MakeVolumeService() { return std::make_unique<WinVolumes>(); }

} // namespace kb
