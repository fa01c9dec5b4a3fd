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
//   wine_probe picture              puts a picture on the clipboard, as
//                                   Print Screen does
//   wine_probe is-picture FILE      whether FILE holds that picture
//   wine_probe has-picture          whether Qt's own clipboard reads a
//                                   picture from it (under Wine 8 not one
//                                   put there without OLE)
// Exit status 0 on success, 1 with a message otherwise.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QClipboard>
#include <QImage>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>

#include "PrintScreen.h"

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

// A 640 × 480 picture, the game's screen: bands of colour from the top
// down (red, green, blue, white), so a picture read upside down or with its
// colours swapped shows it.
constexpr int kPictureWidth = 640, kPictureHeight = 480;
DWORD PicturePixel(int y)
{
    static const DWORD bands[] = {0x00C02020, 0x0020C020, 0x002020C0, 0x00F0F0F0};
    return bands[y * 4 / kPictureHeight];
}

// Puts the picture on the clipboard as Print Screen does.
int Picture()
{
    std::vector<DWORD> pixels(static_cast<std::size_t>(kPictureWidth * kPictureHeight));
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            pixels[static_cast<std::size_t>(y * kPictureWidth + x)] = PicturePixel(y);
    const std::string failure = kbtest::PutScreenBitmapOnClipboard(kPictureWidth, kPictureHeight, pixels);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    return 0;
}

// Whether the file holds the picture put by Picture(), as a JPEG keeps it:
// its size, and each band's colour in the middle of the band, near enough.
int IsPicture(const QString& file)
{
    const QImage image(file);
    if (image.size() != QSize(kPictureWidth, kPictureHeight)) {
        std::fprintf(stderr, "%s is %d x %d, not the picture's %d x %d\n", qPrintable(file), image.width(),
                     image.height(), kPictureWidth, kPictureHeight);
        return 1;
    }
    for (int band = 0; band < 4; ++band) {
        const int y = (2 * band + 1) * kPictureHeight / 8;
        const QRgb want = PicturePixel(y);
        const QRgb got = image.pixel(kPictureWidth / 2, y);
        if (std::abs(qRed(got) - qRed(want)) > 24 || std::abs(qGreen(got) - qGreen(want)) > 24 ||
            std::abs(qBlue(got) - qBlue(want)) > 24) {
            std::fprintf(stderr, "row %d of %s is #%06x, not the picture's #%06x\n", y, qPrintable(file),
                         static_cast<unsigned>(got & 0xffffff), static_cast<unsigned>(want & 0xffffff));
            return 1;
        }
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
    if (command == "is-picture" && argc == 3) {
        QGuiApplication app(argc, argv);
        return IsPicture(QString::fromUtf8(argv[2]));
    }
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
