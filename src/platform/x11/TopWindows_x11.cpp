// Top-level windows of an X11 desktop, reached through xcb.
//
// With a window manager (one that announces itself through
// _NET_SUPPORTING_WM_CHECK) the windows are its managed clients
// (_NET_CLIENT_LIST, oldest first) and activation is asked of it with a
// _NET_ACTIVE_WINDOW message. Without one, the windows are the root's
// children in stacking order, and activation raises the window and gives it
// the input focus directly. Enter is synthesised with the XTest extension,
// so it reaches whichever window holds the focus.
//
// The display connection is opened on first use; with no display there are
// simply no windows.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xtest.h>

#include "platform/CodePage.h"
#include "platform/PlatformServices.h"

namespace kb {

namespace {

// Keysym of the Return key.
constexpr xcb_keysym_t kReturnKeysym = 0xff0d;
// Longest title read, in 4-byte units; longer titles are cut by the caller.
constexpr std::uint32_t kTitleUnits = 256;
// How long an activation may take before it counts as failed.
constexpr auto kActivationTimeout = std::chrono::milliseconds(2000);
constexpr auto kActivationPoll = std::chrono::milliseconds(10);

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

class X11TopWindows final : public TopWindowService {
public:
    X11TopWindows() = default;
    X11TopWindows(const X11TopWindows&) = delete;
    X11TopWindows& operator=(const X11TopWindows&) = delete;
    ~X11TopWindows() override { Disconnect(); }

    std::vector<TopWindowEntry> Enumerate() override
    {
        std::vector<TopWindowEntry> windows;
        if (!Connected())
            return windows;
        const std::vector<xcb_window_t> ids = WindowManagerPresent() ? ClientList() : RootChildren();
        std::vector<std::string> titles = Titles(ids);
        windows.reserve(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i)
            windows.push_back({ids[i], std::move(titles[i])});
        return windows;
    }

    bool Activate(WindowHandle handle) override
    {
        if (handle == 0 || handle > 0xffffffffu || !Connected())
            return false;
        const auto window = static_cast<xcb_window_t>(handle);
        return WindowManagerPresent() ? ActivateThroughManager(window) : FocusDirectly(window);
    }

    void SendEnter() override
    {
        if (!Connected())
            return;
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(conn, &xcb_test_id);
        if (!xtest || !xtest->present)
            return;
        const xcb_keycode_t key = ReturnKeycode();
        if (key == 0)
            return;
        xcb_test_fake_input(conn, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        const xcb_void_cookie_t release =
            xcb_test_fake_input_checked(conn, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        // Waiting for the server's answer makes sure both events were
        // processed before the caller goes on.
        std::free(xcb_request_check(conn, release));
    }

    bool ClearTitle(WindowHandle handle) override
    {
        if (handle == 0 || handle > 0xffffffffu || !Connected())
            return false;
        const auto window = static_cast<xcb_window_t>(handle);
        xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, ewmh._NET_WM_NAME, ewmh.UTF8_STRING, 8, 0, "");
        const xcb_void_cookie_t done = xcb_change_property_checked(conn, XCB_PROP_MODE_REPLACE, window,
                                                                   XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
        xcb_generic_error_t* error = xcb_request_check(conn, done);
        std::free(error);
        return error == nullptr;
    }

private:
    xcb_connection_t* conn = nullptr;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;
    int screenNumber = 0;
    xcb_window_t root = XCB_NONE;

    // Opens the connection on first use, and again after the server went
    // away.
    bool Connected()
    {
        if (conn && xcb_connection_has_error(conn))
            Disconnect();
        if (conn)
            return true;
        xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
        if (!c || xcb_connection_has_error(c)) {
            if (c)
                xcb_disconnect(c);
            return false;
        }
        const xcb_setup_t* setup = xcb_get_setup(c);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        if (!it.rem) {
            xcb_disconnect(c);
            return false;
        }
        conn = c;
        root = it.data->root;
        std::memset(&ewmh, 0, sizeof ewmh);
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(conn, &ewmh);
        ewmhReady = cookies && xcb_ewmh_init_atoms_replies(&ewmh, cookies, nullptr);
        if (!ewmhReady) {
            Disconnect();
            return false;
        }
        return true;
    }

    void Disconnect()
    {
        if (ewmhReady)
            xcb_ewmh_connection_wipe(&ewmh);
        ewmhReady = false;
        if (conn)
            xcb_disconnect(conn);
        conn = nullptr;
        root = XCB_NONE;
    }

    // A window property that names one window, or XCB_NONE.
    xcb_window_t WindowProperty(xcb_window_t owner, xcb_atom_t property)
    {
        const xcb_get_property_cookie_t cookie = xcb_get_property(conn, 0, owner, property, XCB_ATOM_WINDOW, 0, 1);
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(conn, cookie, nullptr));
        if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
            xcb_get_property_value_length(reply.get()) < 4)
            return XCB_NONE;
        xcb_window_t value = XCB_NONE;
        std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
        return value;
    }

    // A window manager is running when the root names a check window that
    // names itself; a stale property left by one that exited fails this.
    bool WindowManagerPresent()
    {
        const xcb_window_t check = WindowProperty(root, ewmh._NET_SUPPORTING_WM_CHECK);
        return check != XCB_NONE && WindowProperty(check, ewmh._NET_SUPPORTING_WM_CHECK) == check;
    }

    std::vector<xcb_window_t> ClientList()
    {
        std::vector<xcb_window_t> ids;
        xcb_ewmh_get_windows_reply_t clients{};
        if (xcb_ewmh_get_client_list_reply(&ewmh, xcb_ewmh_get_client_list(&ewmh, screenNumber), &clients, nullptr)) {
            ids.assign(clients.windows, clients.windows + clients.windows_len);
            xcb_ewmh_get_windows_reply_wipe(&clients);
        }
        return ids;
    }

    bool IsManaged(xcb_window_t window)
    {
        for (const xcb_window_t client : ClientList())
            if (client == window)
                return true;
        return false;
    }

    std::vector<xcb_window_t> RootChildren()
    {
        std::vector<xcb_window_t> ids;
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(conn, xcb_query_tree(conn, root), nullptr));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            ids.assign(children, children + xcb_query_tree_children_length(tree.get()));
        }
        return ids;
    }

    static std::string PropertyText(const xcb_get_property_reply_t* reply)
    {
        if (!reply || reply->format != 8)
            return {};
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
        return std::string(data, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }

    // Titles in the code page: _NET_WM_NAME (UTF-8) where a window has it,
    // else WM_NAME. Every request is sent before the first reply is read.
    std::vector<std::string> Titles(const std::vector<xcb_window_t>& ids)
    {
        std::vector<xcb_get_property_cookie_t> netNames, names;
        netNames.reserve(ids.size());
        names.reserve(ids.size());
        for (const xcb_window_t id : ids) {
            netNames.push_back(xcb_get_property(conn, 0, id, ewmh._NET_WM_NAME, ewmh.UTF8_STRING, 0, kTitleUnits));
            names.push_back(xcb_get_property(conn, 0, id, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, kTitleUnits));
        }
        std::vector<std::string> titles(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            Reply<xcb_get_property_reply_t> net(xcb_get_property_reply(conn, netNames[i], nullptr));
            Reply<xcb_get_property_reply_t> plain(xcb_get_property_reply(conn, names[i], nullptr));
            if (net && net->type == ewmh.UTF8_STRING) {
                titles[i] = Utf8ToCodePage(PropertyText(net.get()));
            } else if (plain && plain->type == ewmh.UTF8_STRING) {
                titles[i] = Utf8ToCodePage(PropertyText(plain.get()));
            } else if (plain && plain->type == XCB_ATOM_STRING) {
                // Latin-1, which the code page agrees with in every printable
                // character.
                titles[i] = PropertyText(plain.get());
            }
        }
        return titles;
    }

    bool FocusIsIn(xcb_window_t window)
    {
        Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
        if (!focus)
            return false;
        // The focus may rest on a child of the window.
        xcb_window_t w = focus->focus;
        for (int depth = 0; depth < 64 && w != XCB_NONE && w != root && w != XCB_INPUT_FOCUS_POINTER_ROOT; ++depth) {
            if (w == window)
                return true;
            Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(conn, xcb_query_tree(conn, w), nullptr));
            if (!tree)
                return false;
            w = tree->parent;
        }
        return false;
    }

    xcb_window_t ActiveWindow()
    {
        xcb_window_t active = XCB_NONE;
        if (!xcb_ewmh_get_active_window_reply(&ewmh, xcb_ewmh_get_active_window(&ewmh, screenNumber), &active, nullptr))
            return XCB_NONE;
        return active;
    }

    // Asks the window manager to activate the window (as a pager or task
    // bar would, so focus-stealing rules do not apply) and waits until it
    // did, so that the Enter that follows reaches the game.
    bool ActivateThroughManager(xcb_window_t window)
    {
        xcb_ewmh_request_change_active_window(&ewmh, screenNumber, window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                              XCB_CURRENT_TIME, ActiveWindow());
        xcb_flush(conn);
        // Some managers focus a frame around the window rather than the
        // window itself; when the focus has not arrived in time, the
        // manager's report that the window is active is enough, as long as
        // it still manages the window (a manager may leave the property
        // naming a window that is long gone).
        const auto deadline = std::chrono::steady_clock::now() + kActivationTimeout;
        for (;;) {
            if (xcb_connection_has_error(conn))
                return false;
            if (FocusIsIn(window))
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return ActiveWindow() == window && IsManaged(window);
            std::this_thread::sleep_for(kActivationPoll);
        }
    }

    bool FocusDirectly(xcb_window_t window)
    {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(conn, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        const xcb_void_cookie_t focus =
            xcb_set_input_focus_checked(conn, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        if (xcb_generic_error_t* error = xcb_request_check(conn, focus)) {
            std::free(error); // not viewable, or gone
            return false;
        }
        return FocusIsIn(window);
    }

    xcb_keycode_t ReturnKeycode()
    {
        const xcb_setup_t* setup = xcb_get_setup(conn);
        const xcb_keycode_t first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        if (count <= 0)
            return 0;
        Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
            conn, xcb_get_keyboard_mapping(conn, first, static_cast<std::uint8_t>(count)), nullptr));
        if (!map || map->keysyms_per_keycode == 0)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        const int total = xcb_get_keyboard_mapping_keysyms_length(map.get());
        for (int i = 0; i < total; ++i)
            if (syms[i] == kReturnKeysym)
                return static_cast<xcb_keycode_t>(first + i / map->keysyms_per_keycode);
        return 0;
    }
};

} // namespace

std::unique_ptr<TopWindowService> MakeTopWindowService() { return std::make_unique<X11TopWindows>(); }

} // namespace kb
