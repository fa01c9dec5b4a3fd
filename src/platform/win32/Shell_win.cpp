// Opening a document or starting a program through the Windows shell.
#include <windows.h>
#include <shellapi.h>

#include "platform/FileHelpers.h"
#include "platform/PlatformServices.h"

namespace kb {

namespace {

// Parameters are code-page text.
std::wstring WideFromCodePage(const std::string& text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

class WinShell final : public ShellService {
public:
    bool OpenDocument(const fs::path& file, const std::string& parameters, bool hidden, const fs::path& folder) override
    {
        if (file.empty())
            return false;
        const fs::path workFolder = folder.empty() ? ParentFolder(file) : folder;
        const std::wstring wideParameters = WideFromCodePage(parameters);
        const HINSTANCE result = ShellExecuteW(
            GetDesktopWindow(), L"open", file.c_str(), wideParameters.empty() ? nullptr : wideParameters.c_str(),
            workFolder.empty() ? nullptr : workFolder.c_str(), hidden ? SW_HIDE : SW_SHOWNORMAL);
        // Values up to 32 are error codes.
        return reinterpret_cast<INT_PTR>(result) > 32;
    }
};

} // namespace

std::unique_ptr<ShellService> MakeShellService() { return std::make_unique<WinShell>(); }

} // namespace kb
