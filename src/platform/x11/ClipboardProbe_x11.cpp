// The CLIPBOARD selection read on a connection of our own. ConvertSelection
// asks the owner for a format (first its list of formats, TARGETS, then a
// picture format); the owner stores the data in a property of our window and
// says so with a SelectionNotify event. Data too large for one property
// comes as INCR: each piece is a new value of the property, taken and
// deleted in turn, until an empty one ends it.
#include "platform/x11/X11ClipboardProbe.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

namespace kb {

namespace {

using Clock = std::chrono::steady_clock;
// How long a prompt owner is waited for within one call.
constexpr auto kPromptWait = std::chrono::milliseconds(40);
// An owner that sends nothing for this long is given up and asked again.
constexpr auto kGiveUp = std::chrono::milliseconds(2000);
// The largest property read at once, in 4-byte units.
constexpr std::uint32_t kMaxUnits = 0x4000000; // 256 MiB

// Picture formats in the order they are preferred.
const char* const kPictureTargets[] = {"image/png",  "image/bmp",  "image/x-bmp", "image/x-MS-bmp",
                                       "image/jpeg", "image/tiff", "image/gif",   "image/webp"};

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

struct X11ClipboardProbe::State {
    enum class Stage { Idle, Targets, Data, Incr };

    xcb_connection_t* conn = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t clipboard = 0, targets = 0, incr = 0, property = 0;
    std::vector<xcb_atom_t> pictures;
    Stage stage = Stage::Idle;
    Clock::time_point lastProgress{};
    std::string bytes;

    ~State()
    {
        if (conn)
            xcb_disconnect(conn);
    }

    xcb_atom_t Intern(const char* name)
    {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            conn, xcb_intern_atom(conn, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : XCB_NONE;
    }

    bool Connect()
    {
        if (conn && !xcb_connection_has_error(conn))
            return true;
        if (conn) {
            xcb_disconnect(conn);
            conn = nullptr;
        }
        stage = Stage::Idle;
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
        // Property changes tell of each piece of an INCR transfer.
        const std::uint32_t events[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, window, it.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, it.data->root_visual, XCB_CW_EVENT_MASK, events);
        clipboard = Intern("CLIPBOARD");
        targets = Intern("TARGETS");
        incr = Intern("INCR");
        property = Intern("KESTRELBOX_CLIPBOARD");
        pictures.clear();
        for (const char* name : kPictureTargets)
            pictures.push_back(Intern(name));
        xcb_flush(conn);
        return !xcb_connection_has_error(conn);
    }

    void Ask(xcb_atom_t target)
    {
        xcb_convert_selection(conn, window, clipboard, target, property, XCB_CURRENT_TIME);
        xcb_flush(conn);
        lastProgress = Clock::now();
    }

    // Takes the property's whole value and deletes it.
    Reply<xcb_get_property_reply_t> TakeProperty()
    {
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn, xcb_get_property(conn, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxUnits), nullptr));
        xcb_flush(conn);
        return reply;
    }

    static std::string Value(const xcb_get_property_reply_t& reply)
    {
        const int length = xcb_get_property_value_length(&reply);
        return std::string(static_cast<const char*>(xcb_get_property_value(&reply)),
                           static_cast<std::size_t>(length > 0 ? length : 0));
    }

    // The first picture format that the owner's list offers, or none.
    xcb_atom_t PictureTarget(const xcb_get_property_reply_t& reply) const
    {
        if (reply.format != 32)
            return XCB_NONE;
        const auto* offered = static_cast<const xcb_atom_t*>(xcb_get_property_value(&reply));
        const int count = xcb_get_property_value_length(&reply) / 4;
        for (const xcb_atom_t wanted : pictures)
            for (int i = 0; i < count; ++i)
                if (wanted != XCB_NONE && offered[i] == wanted)
                    return wanted;
        return XCB_NONE;
    }

    // One event: the answer when it ends the exchange.
    std::optional<Answer> Handle(const xcb_generic_event_t& event)
    {
        const int type = event.response_type & 0x7f;
        if (type == XCB_SELECTION_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
            if (notify.requestor != window || notify.selection != clipboard)
                return std::nullopt;
            if (stage != Stage::Targets && stage != Stage::Data)
                return std::nullopt;
            if (notify.property == XCB_NONE) {
                stage = Stage::Idle;
                return Answer::NoPicture;
            }
            const Reply<xcb_get_property_reply_t> reply = TakeProperty();
            if (!reply) {
                stage = Stage::Idle;
                return Answer::NoPicture;
            }
            lastProgress = Clock::now();
            if (stage == Stage::Targets) {
                const xcb_atom_t target = PictureTarget(*reply);
                if (target == XCB_NONE) {
                    stage = Stage::Idle;
                    return Answer::NoPicture;
                }
                stage = Stage::Data;
                Ask(target);
                return std::nullopt;
            }
            if (reply->type == incr) {
                // Deleting the property (done) asks for the first piece.
                bytes.clear();
                stage = Stage::Incr;
                return std::nullopt;
            }
            bytes = Value(*reply);
            stage = Stage::Idle;
            return bytes.empty() ? Answer::NoPicture : Answer::Picture;
        }
        if (type == XCB_PROPERTY_NOTIFY && stage == Stage::Incr) {
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            if (notify.window != window || notify.atom != property || notify.state != XCB_PROPERTY_NEW_VALUE)
                return std::nullopt;
            const Reply<xcb_get_property_reply_t> reply = TakeProperty();
            if (!reply) {
                stage = Stage::Idle;
                return Answer::NoPicture;
            }
            lastProgress = Clock::now();
            const std::string piece = Value(*reply);
            if (!piece.empty()) {
                bytes += piece;
                return std::nullopt;
            }
            stage = Stage::Idle;
            return bytes.empty() ? Answer::NoPicture : Answer::Picture;
        }
        return std::nullopt;
    }

    // Handles every event that has come; the answer, once there is one.
    std::optional<Answer> Drain()
    {
        std::optional<Answer> answer;
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
            if (!answer)
                answer = Handle(*event);
            std::free(event);
        }
        return answer;
    }

    bool HasOwner()
    {
        Reply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, clipboard), nullptr));
        return reply && reply->owner != XCB_NONE;
    }
};

X11ClipboardProbe::X11ClipboardProbe()
    : state_(std::make_unique<State>())
{
}

X11ClipboardProbe::~X11ClipboardProbe() = default;

std::unique_ptr<ClipboardProbe> MakeClipboardProbe(const std::string& windowSystem)
{
    if (windowSystem != "xcb")
        return nullptr;
    return std::make_unique<X11ClipboardProbe>();
}

const std::string& X11ClipboardProbe::Bytes() const { return state_->bytes; }

X11ClipboardProbe::Answer X11ClipboardProbe::Poll()
{
    State& s = *state_;
    if (!s.Connect())
        return Answer::Unusable;

    if (s.stage != State::Stage::Idle) {
        if (const std::optional<Answer> answer = s.Drain())
            return *answer;
        if (Clock::now() - s.lastProgress >= kGiveUp) {
            // The owner stopped answering: a later call asks again, and what
            // still comes of this exchange is ignored.
            s.stage = State::Stage::Idle;
            s.bytes.clear();
            return Answer::Waiting;
        }
    } else {
        if (!s.HasOwner())
            return Answer::NoPicture;
        s.Drain(); // leftovers of an exchange given up
        s.stage = State::Stage::Targets;
        s.Ask(s.targets);
    }

    // A prompt owner answers (or sends its next pieces) within a few
    // milliseconds.
    const int fd = xcb_get_file_descriptor(s.conn);
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < kPromptWait) {
        pollfd wait{fd, POLLIN, 0};
        ::poll(&wait, 1, 5);
        if (const std::optional<Answer> answer = s.Drain())
            return *answer;
    }
    return Answer::Waiting;
}

} // namespace kb
