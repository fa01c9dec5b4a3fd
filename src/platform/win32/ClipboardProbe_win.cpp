// The Windows clipboard read with user32's calls (see Win32ClipboardProbe.h).
#include "platform/win32/Win32ClipboardProbe.h"

#include <windows.h>

#include <memory>

namespace kb {

namespace {

// The largest clipboard picture taken: beyond any screen's bitmap.
constexpr SIZE_T kMaxBytes = SIZE_T(256) << 20;
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::size_t kInfoHeaderSize = 40; // BITMAPINFOHEADER
constexpr std::size_t kFileHeaderSize = 14; // BITMAPFILEHEADER
constexpr std::uint32_t kBitFields = 3, kAlphaBitFields = 6; // BI_BITFIELDS, BI_ALPHABITFIELDS

std::uint32_t Read32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void Put32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The bytes of one format as the clipboard holds them; empty when it has
// none or they can't be read. The clipboard is open.
std::string FormatBytes(UINT format)
{
    const HANDLE handle = GetClipboardData(format);
    if (handle == nullptr)
        return {};
    const SIZE_T size = GlobalSize(handle);
    if (size == 0 || size > kMaxBytes)
        return {};
    const void* data = GlobalLock(handle);
    if (data == nullptr)
        return {};
    std::string bytes(static_cast<const char*>(data), size);
    GlobalUnlock(handle);
    return bytes;
}

// Closes the clipboard that was opened on every way out.
struct OpenedClipboard {
    OpenedClipboard() = default;
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() { CloseClipboard(); }
};

} // namespace

std::string BmpFileFromDib(std::string_view dib)
{
    if (dib.size() < kInfoHeaderSize)
        return {};
    const std::uint32_t headerSize = Read32(dib, 0);
    if (headerSize < kInfoHeaderSize || headerSize > dib.size())
        return {};
    const unsigned bitCount = static_cast<unsigned char>(dib[14]) | (static_cast<unsigned char>(dib[15]) << 8);
    const std::uint32_t compression = Read32(dib, 16);
    const std::uint32_t coloursUsed = Read32(dib, 32);
    // Behind a 40-byte header come the colour masks of a bit-field bitmap
    // (the later headers hold them), then the colour table.
    std::uint64_t pixels = headerSize;
    if (headerSize == kInfoHeaderSize && compression == kBitFields)
        pixels += 12;
    else if (headerSize == kInfoHeaderSize && compression == kAlphaBitFields)
        pixels += 16;
    const std::uint64_t colours =
        coloursUsed != 0 ? coloursUsed : (bitCount >= 1 && bitCount <= 8 ? 1u << bitCount : 0);
    pixels += colours * 4;
    if (pixels > dib.size() || dib.size() > 0xffffffffu - kFileHeaderSize)
        return {};
    std::string file = "BM";
    file.reserve(kFileHeaderSize + dib.size());
    Put32(file, static_cast<std::uint32_t>(kFileHeaderSize + dib.size()));
    Put32(file, 0); // reserved
    Put32(file, static_cast<std::uint32_t>(kFileHeaderSize + pixels));
    file.append(dib);
    return file;
}

ClipboardProbe::Answer Win32ClipboardProbe::Poll()
{
    // A clipboard unchanged since the last answer is not read again.
    const DWORD sequence = GetClipboardSequenceNumber();
    if (sequence != 0 && sequence == lastSequence_)
        return last_;
    const Answer answer = Read();
    if (answer != Answer::Waiting) {
        last_ = answer;
        lastSequence_ = sequence;
    }
    return answer;
}

ClipboardProbe::Answer Win32ClipboardProbe::Read()
{
    bytes_.clear();
    static const UINT png = RegisterClipboardFormatW(L"PNG");
    const bool hasPng = png != 0 && IsClipboardFormatAvailable(png);
    // CF_DIB is there too where the owner put a CF_BITMAP or a CF_DIBV5:
    // the system makes it on request.
    if (!hasPng && !IsClipboardFormatAvailable(CF_DIB))
        return Answer::NoPicture;
    // Another program may hold the clipboard open for a moment.
    if (!OpenClipboard(nullptr))
        return Answer::Waiting;
    const OpenedClipboard opened;
    if (hasPng) {
        std::string file = FormatBytes(png);
        if (file.compare(0, kPngSignature.size(), kPngSignature) == 0) {
            bytes_ = std::move(file);
            return Answer::Picture;
        }
    }
    bytes_ = BmpFileFromDib(FormatBytes(CF_DIB));
    return bytes_.empty() ? Answer::NoPicture : Answer::Picture;
}

std::unique_ptr<ClipboardProbe> MakeClipboardProbe(const std::string& windowSystem)
{
    // Qt's own platform for Windows; the offscreen one has a clipboard of
    // its own, in the program, which Qt reads.
    if (windowSystem != "windows")
        return nullptr;
    return std::make_unique<Win32ClipboardProbe>();
}

} // namespace kb
