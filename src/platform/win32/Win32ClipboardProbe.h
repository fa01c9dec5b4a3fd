// Reads a picture from the Windows clipboard with the clipboard's own calls
// (user32), as it stands: a PNG where the owner offers one, else the
// device-independent bitmap, which the system makes from whatever bitmap
// form the owner put there (Print Screen leaves a CF_BITMAP; the system
// supplies CF_DIB from it). Toolkits that read through OLE's clipboard
// object get nothing from a bitmap put there without OLE under Wine, which
// offers CF_DIB with no storage medium; these calls work on both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ClipboardProbe.h"

namespace kb {

class Win32ClipboardProbe final : public ClipboardProbe {
public:
    // Reads the clipboard again only when its sequence number has moved
    // since the last complete answer; a clipboard held open by another
    // program is no picture for now and is looked at again on the next call.
    Answer Poll() override;
    // A PNG file's bytes, or a BMP file's made from the bitmap.
    const std::string& Bytes() const override { return bytes_; }

private:
    Answer Read();

    std::string bytes_;
    Answer last_ = Answer::NoPicture;
    std::uint32_t lastSequence_ = 0;
};

// The BMP file of a packed device-independent bitmap (a BITMAPINFOHEADER or
// a later header, the colour masks or table, the pixels): the 14-byte file
// header, whose offset to the pixels counts the masks that follow a
// 40-byte header, then the bitmap as it is. Empty when the header is too
// short or claims more than the data holds.
std::string BmpFileFromDib(std::string_view dib);

} // namespace kb
