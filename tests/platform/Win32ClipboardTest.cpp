// The Windows clipboard probe: the BMP file made of a clipboard bitmap, and
// the pictures read from the real clipboard as other programs leave them.
#ifdef _WIN32

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PrintScreen.h"
#include "platform/win32/Win32ClipboardProbe.h"

using namespace kb;

namespace {

std::uint32_t Get32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// A packed bitmap: its header, `extra` bytes of masks or colours, pixels.
std::string Dib(std::uint32_t headerSize, std::uint16_t bits, std::uint32_t compression, std::uint32_t coloursUsed,
                std::size_t extra, std::size_t pixels)
{
    std::string dib(headerSize + extra + pixels, '\0');
    BITMAPINFOHEADER header = {};
    header.biSize = headerSize;
    header.biWidth = 2;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biCompression = compression;
    header.biClrUsed = coloursUsed;
    std::memcpy(dib.data(), &header, sizeof header);
    return dib;
}

// Empties the clipboard and puts the given formats, each as bytes.
void PutOnClipboard(const std::vector<std::pair<UINT, std::string>>& formats)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    for (const auto& [format, bytes] : formats) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        ASSERT_NE(memory, nullptr);
        std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
        GlobalUnlock(memory);
        EXPECT_NE(SetClipboardData(format, memory), nullptr);
    }
    CloseClipboard();
}

} // namespace

TEST(Win32Clipboard, BmpFileOffsetCountsMasksAndColourTable)
{
    struct Case {
        const char* what;
        std::string dib;
        std::uint32_t pixelsAt; // in the BMP file; 0: refused
    };
    const Case cases[] = {
        {"32 bits, plain", Dib(40, 32, BI_RGB, 0, 0, 16), 54},
        {"32 bits, three masks behind the header", Dib(40, 32, BI_BITFIELDS, 0, 12, 16), 66},
        {"16 bits, three masks", Dib(40, 16, BI_BITFIELDS, 0, 12, 8), 66},
        {"version 5 header holds its masks", Dib(124, 32, BI_BITFIELDS, 0, 0, 16), 138},
        {"8 bits, a full colour table", Dib(40, 8, BI_RGB, 0, 1024, 4), 54 + 1024},
        {"4 bits, colours used given", Dib(40, 4, BI_RGB, 3, 12, 4), 54 + 12},
        {"24 bits with a colour table", Dib(40, 24, BI_RGB, 2, 8, 16), 54 + 8},
        {"shorter than its header", Dib(40, 32, BI_RGB, 0, 0, 0).substr(0, 39), 0},
        {"header larger than the data", Dib(40, 32, BI_RGB, 0, 0, 0).replace(0, 1, 1, '\x7c'), 0},
        {"header size below 40", Dib(40, 32, BI_RGB, 0, 0, 16).replace(0, 1, 1, '\x0c'), 0},
        {"colour table beyond the data", Dib(40, 8, BI_RGB, 0, 100, 0), 0},
    };
    for (const Case& c : cases) {
        const std::string file = BmpFileFromDib(c.dib);
        if (c.pixelsAt == 0) {
            EXPECT_TRUE(file.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(file.size(), 14 + c.dib.size()) << c.what;
        EXPECT_EQ(file.substr(0, 2), "BM") << c.what;
        EXPECT_EQ(Get32(file, 2), file.size()) << c.what;
        EXPECT_EQ(Get32(file, 6), 0u) << c.what;
        EXPECT_EQ(Get32(file, 10), c.pixelsAt) << c.what;
        EXPECT_EQ(file.substr(14), c.dib) << c.what;
    }
}

TEST(Win32Clipboard, PrintScreensBitmapIsReadAsABmpFile)
{
    // Print Screen leaves a bitmap of the screen (CF_BITMAP); the system
    // makes the packed bitmap the probe reads. The top row red, the others
    // blue.
    const int width = 8, height = 4;
    std::vector<DWORD> pixels(width * height, 0x000000ff);
    for (int x = 0; x < width; ++x)
        pixels[x] = 0x00ff0000;
    ASSERT_EQ(kbtest::PutScreenBitmapOnClipboard(width, height, pixels), "");

    Win32ClipboardProbe probe;
    ASSERT_EQ(probe.Poll(), ClipboardProbe::Answer::Picture);
    const std::string& file = probe.Bytes();
    ASSERT_GE(file.size(), 54u);
    ASSERT_EQ(file.substr(0, 2), "BM");
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(file.data() + 14);
    EXPECT_EQ(header->biWidth, width);
    ASSERT_EQ(std::abs(header->biHeight), height);
    ASSERT_EQ(header->biBitCount, 32);
    // The first pixel at the offset is the bottom row's unless the rows run
    // from the top; both are read as they are meant.
    const std::uint32_t at = Get32(file, 10);
    ASSERT_LE(at + width * height * 4u, file.size());
    const std::uint32_t first = Get32(file, at) & 0xffffff;
    const std::uint32_t last = Get32(file, at + (height - 1) * width * 4u) & 0xffffff;
    EXPECT_EQ(header->biHeight > 0 ? last : first, 0x00ff0000u) << "the top row";
    EXPECT_EQ(header->biHeight > 0 ? first : last, 0x000000ffu) << "the bottom row";
    // Unchanged, the clipboard gives the same answer; emptied, none.
    EXPECT_EQ(probe.Poll(), ClipboardProbe::Answer::Picture);
    PutOnClipboard({});
    EXPECT_EQ(probe.Poll(), ClipboardProbe::Answer::NoPicture);
}

TEST(Win32Clipboard, PngIsTakenAsItIsAndOtherContentIsNoPicture)
{
    const UINT png = RegisterClipboardFormatW(L"PNG");
    const std::string pngFile = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of the file";
    const std::string dib = Dib(40, 32, BI_RGB, 0, 0, 16);
    Win32ClipboardProbe probe;

    // A PNG is preferred to the bitmap that comes with it.
    PutOnClipboard({{CF_DIB, dib}, {png, pngFile}});
    ASSERT_EQ(probe.Poll(), ClipboardProbe::Answer::Picture);
    EXPECT_EQ(probe.Bytes().substr(0, pngFile.size()), pngFile);

    // A "PNG" that is none: the bitmap.
    PutOnClipboard({{CF_DIB, dib}, {png, "not a picture"}});
    ASSERT_EQ(probe.Poll(), ClipboardProbe::Answer::Picture);
    EXPECT_EQ(probe.Bytes().substr(0, 2), "BM");

    // Text, a damaged bitmap, nothing.
    PutOnClipboard({{CF_TEXT, std::string("Cairo", 6)}});
    EXPECT_EQ(probe.Poll(), ClipboardProbe::Answer::NoPicture);
    PutOnClipboard({{CF_DIB, dib.substr(0, 20)}});
    EXPECT_EQ(probe.Poll(), ClipboardProbe::Answer::NoPicture);
    EXPECT_TRUE(probe.Bytes().empty());
    PutOnClipboard({});
    EXPECT_EQ(probe.Poll(), ClipboardProbe::Answer::NoPicture);
}

#endif
