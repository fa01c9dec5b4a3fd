// Reads a picture from another program's clipboard: on X11 without ever
// waiting for that program (platform/x11); on Windows with the clipboard's
// own calls (platform/win32). Elsewhere there is no probe and the toolkit
// reads the clipboard itself.
#pragma once

#include <memory>
#include <string>

namespace kb {

class ClipboardProbe {
public:
    enum class Answer {
        NoPicture, // no owner, or it offers no picture
        Picture, // a picture's bytes have come in whole: Bytes()
        Waiting, // asked; more may come by a later call
        Unusable, // the window system could not be reached
    };
    virtual ~ClipboardProbe() = default;

    // Takes what has come in, asks anew when nothing is on its way, and
    // waits a few milliseconds at most for a prompt owner.
    virtual Answer Poll() = 0;
    // The picture file's bytes (PNG, BMP, JPEG …) after Answer::Picture.
    virtual const std::string& Bytes() const = 0;
};

// The probe for the toolkit's window system (Qt's platform name, "xcb" for
// X11, "windows"); nullptr where there is none. Defined in
// platform/{x11,win32,none}.
std::unique_ptr<ClipboardProbe> MakeClipboardProbe(const std::string& windowSystem);

} // namespace kb
