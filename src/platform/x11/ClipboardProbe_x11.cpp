// The CLIPBOARD selection's offered formats (its TARGETS), asked for on a
// connection of our own so that the answer is awaited by polling, never by
// blocking. The question goes to the owner with ConvertSelection; the owner
// answers with a SelectionNotify event once it has stored the list in a
// property of our window.
#include "platform/x11/X11ClipboardProbe.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace kb {

namespace {

using Clock = std::chrono::steady_clock;
// How long a prompt owner is waited for within one call.
constexpr auto kPromptWait = std::chrono::milliseconds(40);
// A question unanswered for this long is given up and asked again.
constexpr auto kGiveUp = std::chrono::milliseconds(2000);

// Formats a picture may come in that the picture reader understands.
const char* const kPictureTargets[] = {"image/png",  "image/bmp", "image/x-bmp", "image/x-MS-bmp",    "image/jpeg",
                                       "image/tiff", "image/gif", "image/webp",  "image/x-win-bitmap"};

} // namespace

struct X11ClipboardProbe::State {
    xcb_connection_t* conn = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t clipboard = 0, targets = 0, property = 0;
    std::vector<xcb_atom_t> pictures;
    bool pending = false;
    Clock::time_point askedAt{};
    bool failed = false;

    ~State()
    {
        if (conn)
            xcb_disconnect(conn);
    }

    xcb_atom_t Intern(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            conn, xcb_intern_atom(conn, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }

    bool Connect()
    {
        if (conn && !xcb_connection_has_error(conn))
            return true;
        if (conn) {
            xcb_disconnect(conn);
            conn = nullptr;
            pending = false;
        }
        int screenNumber = 0;
        conn = xcb_connect(nullptr, &screenNumber);
        if (!conn || xcb_connection_has_error(conn)) {
            if (conn)
                xcb_disconnect(conn);
            conn = nullptr;
            return false;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        window = xcb_generate_id(conn);
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, window, it.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, it.data->root_visual, 0, nullptr);
        clipboard = Intern("CLIPBOARD");
        targets = Intern("TARGETS");
        property = Intern("KESTRELBOX_CLIPBOARD_TARGETS");
        pictures.clear();
        for (const char* name : kPictureTargets)
            pictures.push_back(Intern(name));
        xcb_flush(conn);
        return !xcb_connection_has_error(conn);
    }

    // The answer to the pending question, if it has come: true when the
    // owner offers a picture.
    std::optional<bool> TakeAnswer()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
            std::optional<bool> answer;
            if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
                if (notify->requestor == window && notify->selection == clipboard)
                    answer = notify->property != XCB_NONE && OffersPicture();
            }
            std::free(event);
            if (answer) {
                pending = false;
                return answer;
            }
        }
        return std::nullopt;
    }

    bool OffersPicture()
    {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(conn, xcb_get_property(conn, 1, window, property, XCB_ATOM_ATOM, 0, 4096), nullptr);
        bool picture = false;
        if (reply && reply->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
            for (int i = 0; i < count && !picture; ++i)
                for (const xcb_atom_t p : pictures)
                    picture = picture || (p != 0 && atoms[i] == p);
        }
        std::free(reply);
        return picture;
    }

    bool HasOwner()
    {
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, clipboard), nullptr);
        const bool owned = reply && reply->owner != XCB_NONE;
        std::free(reply);
        return owned;
    }
};

X11ClipboardProbe::X11ClipboardProbe()
    : state_(std::make_unique<State>())
{
}

X11ClipboardProbe::~X11ClipboardProbe() = default;

X11ClipboardProbe::Answer X11ClipboardProbe::Poll()
{
    State& s = *state_;
    if (!s.Connect())
        return Answer::Unusable;

    if (s.pending) {
        if (const std::optional<bool> answer = s.TakeAnswer())
            return *answer ? Answer::Picture : Answer::NoPicture;
        if (Clock::now() - s.askedAt < kGiveUp)
            return Answer::Waiting;
        // The owner did not answer: a later call asks again. An answer that
        // still comes to the old question is taken for the new one.
        s.pending = false;
    }

    if (!s.HasOwner())
        return Answer::NoPicture;
    xcb_convert_selection(s.conn, s.window, s.clipboard, s.targets, s.property, XCB_CURRENT_TIME);
    xcb_flush(s.conn);
    s.pending = true;
    s.askedAt = Clock::now();

    // A prompt owner answers within a few milliseconds.
    const int fd = xcb_get_file_descriptor(s.conn);
    while (Clock::now() - s.askedAt < kPromptWait) {
        if (const std::optional<bool> answer = s.TakeAnswer())
            return *answer ? Answer::Picture : Answer::NoPicture;
        pollfd wait{fd, POLLIN, 0};
        ::poll(&wait, 1, 5);
    }
    return Answer::Waiting;
}

} // namespace kb
