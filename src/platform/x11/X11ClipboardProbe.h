// Reads a picture from the X11 CLIPBOARD selection without ever waiting for
// its owner: the questions go out on a connection of our own and the
// answers are picked up by polling, so an owner that is slow or hung never
// holds up the caller. Large pictures arrive in pieces (the INCR protocol);
// each call takes what has come.
#pragma once

#include <memory>
#include <string>

namespace kb {

class X11ClipboardProbe {
public:
    enum class Answer {
        NoPicture, // no owner, or it offers no picture
        Picture, // a picture's bytes have come in whole: Bytes()
        Waiting, // asked; more may come by a later call
        Unusable, // no X display could be reached
    };
    X11ClipboardProbe();
    ~X11ClipboardProbe();
    X11ClipboardProbe(const X11ClipboardProbe&) = delete;
    X11ClipboardProbe& operator=(const X11ClipboardProbe&) = delete;

    // Takes what has come in, asks anew when nothing is on its way, and
    // waits a few milliseconds at most for a prompt owner. An owner that
    // sends nothing for two seconds is given up and asked again later.
    Answer Poll();
    // The picture file's bytes (PNG, BMP, JPEG …) after Answer::Picture.
    const std::string& Bytes() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kb
