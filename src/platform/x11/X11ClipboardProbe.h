// Reads a picture from the X11 CLIPBOARD selection without ever waiting for
// its owner: the questions go out on a connection of our own and the
// answers are picked up by polling, so an owner that is slow or hung never
// holds up the caller. Large pictures arrive in pieces (the INCR protocol);
// each call takes what has come.
#pragma once

#include <memory>
#include <string>

#include "platform/ClipboardProbe.h"

namespace kb {

class X11ClipboardProbe final : public ClipboardProbe {
public:
    X11ClipboardProbe();
    ~X11ClipboardProbe() override;
    X11ClipboardProbe(const X11ClipboardProbe&) = delete;
    X11ClipboardProbe& operator=(const X11ClipboardProbe&) = delete;

    // Takes what has come in, asks anew when nothing is on its way, and
    // waits a few milliseconds at most for a prompt owner. An owner that
    // sends nothing for two seconds is given up and asked again later.
    // Unusable: no X display could be reached.
    Answer Poll() override;
    const std::string& Bytes() const override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kb
