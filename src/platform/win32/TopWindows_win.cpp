// Top-level windows of the Windows desktop.
#include <windows.h>

#include "platform/PlatformServices.h"

namespace kb {

namespace {

// Title buffer: 255 characters and the terminating NUL.
constexpr int kTitleBuffer = 256;

HWND ToHwnd(WindowHandle handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }

BOOL CALLBACK CollectWindow(HWND window, LPARAM param)
{
    auto* windows = reinterpret_cast<std::vector<TopWindowEntry>*>(param);
    char title[kTitleBuffer] = {};
    const int length = GetWindowTextA(window, title, kTitleBuffer);
    windows->push_back({static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window)),
                        std::string(title, length > 0 ? static_cast<std::size_t>(length) : 0)});
    return TRUE; // always run to the end
}

class WinTopWindows final : public TopWindowService {
public:
    std::vector<TopWindowEntry> Enumerate() override
    {
        std::vector<TopWindowEntry> windows;
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
        return windows;
    }

    // Brings the window's process to the front. Windows lets only the
    // foreground process hand the foreground on, so this thread joins the
    // input of the current foreground thread and of the target for the
    // duration of the call.
    bool Activate(WindowHandle handle) override
    {
        const HWND window = ToHwnd(handle);
        if (handle == 0 || !IsWindow(window))
            return false;
        DWORD processId = 0;
        const DWORD targetThread = GetWindowThreadProcessId(window, &processId);
        if (targetThread == 0)
            return false;
        AllowSetForegroundWindow(processId);
        if (IsIconic(window))
            ShowWindow(window, SW_RESTORE);

        const DWORD self = GetCurrentThreadId();
        const HWND foreground = GetForegroundWindow();
        const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
        const bool joinForeground =
            foregroundThread != 0 && foregroundThread != self && AttachThreadInput(self, foregroundThread, TRUE);
        const bool joinTarget =
            targetThread != self && targetThread != foregroundThread && AttachThreadInput(self, targetThread, TRUE);

        BringWindowToTop(window);
        const bool done = SetForegroundWindow(window) != FALSE;
        SetActiveWindow(window);

        if (joinTarget)
            AttachThreadInput(self, targetThread, FALSE);
        if (joinForeground)
            AttachThreadInput(self, foregroundThread, FALSE);
        return done;
    }

    void SendEnter() override
    {
        INPUT keys[2] = {};
        keys[0].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = VK_RETURN;
        keys[1].type = INPUT_KEYBOARD;
        keys[1].ki.wVk = VK_RETURN;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
    }

    bool ClearTitle(WindowHandle handle) override
    {
        const HWND window = ToHwnd(handle);
        return handle != 0 && IsWindow(window) && SetWindowTextW(window, L"") != FALSE;
    }
};

} // namespace

std::unique_ptr<TopWindowService> MakeTopWindowService() { return std::make_unique<WinTopWindows>(); }

} // namespace kb
