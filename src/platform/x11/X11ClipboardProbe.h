// Asks the owner of the X11 CLIPBOARD selection whether it holds a picture,
// without waiting for its answer: an owner that is slow or hung never
// holds up the caller. Reading the picture itself is left to the caller
// once the owner has shown that it answers.
#pragma once

#include <memory>

namespace kb {

class X11ClipboardProbe {
public:
    enum class Answer {
        NoPicture, // no owner, or it offers no picture
        Picture, // the owner answered and offers a picture format
        Waiting, // asked; the answer may come by a later call
        Unusable, // no X display could be reached
    };
    X11ClipboardProbe();
    ~X11ClipboardProbe();
    X11ClipboardProbe(const X11ClipboardProbe&) = delete;
    X11ClipboardProbe& operator=(const X11ClipboardProbe&) = delete;

    // Looks at what has come in, asks anew when nothing is pending, and
    // waits a few milliseconds at most for a prompt owner.
    Answer Poll();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kb
