// A helper for the tests of the Windows program under Wine: it looks at and
// drives the program's windows from inside Wine, as a player's mouse and
// keyboard would, and reads the screen the way Windows shows it.
//
//   wine_probe wait TITLE SECONDS   waits for a visible top-level window
//                                   whose title holds TITLE (is it, for
//                                   "=TITLE"); prints its client size
//   wine_probe gone TITLE SECONDS   waits until no such window is left
//   wine_probe click TITLE X Y      clicks at X, Y of its client area
//   wine_probe key TITLE KEY [MOD]  presses a key (Windows key code) in it,
//                                   with a modifier key held if given
//   wine_probe close TITLE          asks it to close, as its close box does
//   wine_probe shot FILE.png        saves the whole screen
//   wine_probe picture              puts a picture on the clipboard
//   wine_probe has-picture          whether Qt reads a picture from it
// Exit status 0 on success, 1 with a message otherwise.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>

namespace {

std::wstring Wide(const char* text)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), n);
    return wide;
}

struct Search {
    const std::wstring* title;
    HWND found;
};

BOOL CALLBACK Look(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    if (IsWindowVisible(window) && std::wstring(text).find(*search->title) != std::wstring::npos) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The visible top-level window whose title holds the given text.
HWND Find(const std::wstring& title)
{
    // "=Title": that title exactly.
    if (!title.empty() && title[0] == L'=') {
        const HWND window = FindWindowW(nullptr, title.c_str() + 1);
        return window != nullptr && IsWindowVisible(window) ? window : nullptr;
    }
    Search search{&title, nullptr};
    EnumWindows(Look, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitFor(const std::wstring& title, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        if (const HWND window = Find(title))
            return window;
        Sleep(100);
    }
    return nullptr;
}

void Input(INPUT* inputs, UINT count)
{
    SendInput(count, inputs, sizeof(INPUT));
    Sleep(100);
}

int Click(HWND window, int x, int y)
{
    SetForegroundWindow(window);
    POINT at{x, y};
    ClientToScreen(window, &at);
    SetCursorPos(at.x, at.y);
    Sleep(200);
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    Input(press, 2);
    return 0;
}

int Key(HWND window, WORD key, WORD modifier)
{
    SetForegroundWindow(window);
    Sleep(200);
    INPUT press[4] = {};
    UINT n = 0;
    for (const WORD k : {modifier, key})
        if (k != 0) {
            press[n].type = INPUT_KEYBOARD;
            press[n++].ki.wVk = k;
        }
    for (const WORD k : {key, modifier})
        if (k != 0) {
            press[n].type = INPUT_KEYBOARD;
            press[n].ki.wVk = k;
            press[n++].ki.dwFlags = KEYEVENTF_KEYUP;
        }
    Input(press, n);
    return 0;
}

// A 64 × 48 picture of stripes, as a device-independent bitmap: what a
// game's Print Screen leaves on the clipboard.
int Picture()
{
    const int width = 64, height = 48;
    const std::size_t size = sizeof(BITMAPINFOHEADER) + static_cast<std::size_t>(width * height * 4);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr)
        return 1;
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(memory));
    *header = {};
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = BI_RGB;
    auto* pixels = reinterpret_cast<DWORD*>(header + 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * width + x] = (y / 8) % 2 ? 0x00C08020 : 0x002080C0;
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        std::fprintf(stderr, "the clipboard can't be opened\n");
        return 1;
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_DIB, memory) != nullptr;
    CloseClipboard();
    if (!set) {
        GlobalFree(memory);
        std::fprintf(stderr, "the picture was not put on the clipboard\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "shot" && argc == 3) {
        QGuiApplication app(argc, argv);
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        if (screen.isNull() || !screen.save(QString::fromUtf8(argv[2]), "png")) {
            std::fprintf(stderr, "the screen was not saved\n");
            return 1;
        }
        return 0;
    }
    if (command == "picture")
        return Picture();
    if (command == "has-picture") {
        QGuiApplication app(argc, argv);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        const bool has = data != nullptr && data->hasImage() && !QGuiApplication::clipboard()->image().isNull();
        std::printf("%s\n", has ? "picture" : "none");
        return has ? 0 : 1;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: see the head of WineProbe.cpp\n");
        return 1;
    }
    const std::wstring title = Wide(argv[2]);
    if (command == "wait" && argc == 4) {
        const HWND window = WaitFor(title, std::atoi(argv[3]));
        if (window == nullptr) {
            std::fprintf(stderr, "no window \"%s\" appeared\n", argv[2]);
            return 1;
        }
        RECT client{};
        GetClientRect(window, &client);
        std::printf("%ld %ld\n", client.right - client.left, client.bottom - client.top);
        return 0;
    }
    if (command == "gone" && argc == 4) {
        for (int i = 0; i < std::atoi(argv[3]) * 10; ++i) {
            if (Find(title) == nullptr)
                return 0;
            Sleep(100);
        }
        std::fprintf(stderr, "the window \"%s\" is still there\n", argv[2]);
        return 1;
    }
    const HWND window = Find(title);
    if (window == nullptr) {
        std::fprintf(stderr, "no window \"%s\"\n", argv[2]);
        return 1;
    }
    if (command == "click" && argc == 5)
        return Click(window, std::atoi(argv[3]), std::atoi(argv[4]));
    if (command == "key" && (argc == 4 || argc == 5))
        return Key(window, static_cast<WORD>(std::atoi(argv[3])),
                   static_cast<WORD>(argc == 5 ? std::atoi(argv[4]) : 0));
    if (command == "close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    return 1;
}
