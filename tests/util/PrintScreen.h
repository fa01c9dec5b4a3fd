// Windows only: puts a picture on the clipboard as Print Screen does, a
// bitmap of the screen's own format (CF_BITMAP), from which the system
// makes CF_DIB and CF_DIBV5 for those who ask. Shared by the core's tests
// and the probe that drives the program under Wine.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kbtest {

// `pixels` holds width × height 0x00RRGGBB values, the top row first.
// Empty on success, else what failed.
inline std::string PutScreenBitmapOnClipboard(int width, int height, const std::vector<DWORD>& pixels)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const bool drawn = bitmap != nullptr && SetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                                                      &info, DIB_RGB_COLORS) == height;
    ReleaseDC(nullptr, screen);
    if (!drawn) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        return "the picture could not be drawn";
    }
    if (!OpenClipboard(nullptr)) {
        DeleteObject(bitmap);
        return "the clipboard can't be opened";
    }
    EmptyClipboard();
    // The clipboard owns the bitmap once it is set.
    const bool set = SetClipboardData(CF_BITMAP, bitmap) != nullptr;
    CloseClipboard();
    if (!set) {
        DeleteObject(bitmap);
        return "the picture was not put on the clipboard";
    }
    return {};
}

} // namespace kbtest
