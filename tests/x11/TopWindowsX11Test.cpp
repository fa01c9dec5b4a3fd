// The X11 top-level window service against a real X server, with and
// without a window manager (run_under_xvfb.sh runs this binary once in each
// setting and says which through KB_EXPECT_WINDOW_MANAGER).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

#include "base/Context.h"
#include "base/StringIds.h"
#include "platform/PlatformServices.h"
#include "base/Strings.h"
#include "play/GameLaunch.h"
#include "play/GameWatch.h"
#include "store/Scan.h"
#include "util/Fakes.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kGameTitle = "Tomb Raider - The Last Revelation";
constexpr std::uint32_t kReturnKeysym = 0xff0d;

bool ExpectWindowManager()
{
    const char* value = std::getenv("KB_EXPECT_WINDOW_MANAGER");
    return value && std::string(value) == "1";
}

// Polls until done() holds or the limit has passed.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// A test client of its own on the display: it makes the stand-in windows
// and watches what happens to them.
class X11Desktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = xcb_connect(nullptr, &screenNumber);
        ASSERT_TRUE(conn && !xcb_connection_has_error(conn)) << "cannot open the X display";
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        screen = it.data;
        root = screen->root;
        netWmName = Atom("_NET_WM_NAME");
        utf8String = Atom("UTF8_STRING");
        clientList = Atom("_NET_CLIENT_LIST");
        activeWindow = Atom("_NET_ACTIVE_WINDOW");
        wmCheck = Atom("_NET_SUPPORTING_WM_CHECK");
        if (ExpectWindowManager()) {
            ASSERT_TRUE(WaitUntil([&] { return WindowProperty(root, wmCheck) != XCB_NONE; }))
                << "the window manager did not come up";
        } else {
            ASSERT_EQ(WindowProperty(root, wmCheck), XCB_NONE) << "a window manager is running";
        }

        service = kb::MakeTopWindowService();
        h.ctx.services.topWindows = service.get();
    }

    void TearDown() override
    {
        if (!conn)
            return;
        for (const xcb_window_t w : windows)
            xcb_destroy_window(conn, w);
        xcb_flush(conn);
        // The next test's window ids may be the same numbers again; the
        // window manager must have let go of these first.
        if (ExpectWindowManager()) {
            WaitUntil([&] {
                for (const xcb_window_t w : windows)
                    if (Listed(w))
                        return false;
                return true;
            });
        }
        xcb_disconnect(conn);
    }

    xcb_atom_t Atom(const char* name)
    {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            conn, xcb_intern_atom(conn, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : XCB_NONE;
    }

    std::vector<std::uint32_t> Property32(xcb_window_t owner, xcb_atom_t property)
    {
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn, xcb_get_property(conn, 0, owner, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
        std::vector<std::uint32_t> values;
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
        }
        return values;
    }

    xcb_window_t WindowProperty(xcb_window_t owner, xcb_atom_t property)
    {
        const std::vector<std::uint32_t> values = Property32(owner, property);
        return values.empty() ? XCB_NONE : values[0];
    }

    xcb_window_t ActiveWindow() { return WindowProperty(root, activeWindow); }

    xcb_window_t Focus()
    {
        Reply<xcb_get_input_focus_reply_t> reply(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
        return reply ? reply->focus : XCB_NONE;
    }

    bool Listed(xcb_window_t window)
    {
        for (const std::uint32_t w : Property32(root, clientList))
            if (w == window)
                return true;
        return false;
    }

    bool Viewable(xcb_window_t window)
    {
        Reply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, window), nullptr));
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    void SetText(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::string& text)
    {
        xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                            static_cast<std::uint32_t>(text.size()), text.data());
    }

    // A window with WM_NAME and, when given, _NET_WM_NAME; shown and waited
    // for until the window manager lists it (or, without one, until it is
    // viewable) unless show is false.
    xcb_window_t MakeWindow(const std::string& wmName, const std::optional<std::string>& netName, bool show = true)
    {
        const xcb_window_t window = xcb_generate_id(conn);
        const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE};
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, window, root, 10, 10, 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        windows.push_back(window);
        SetText(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, wmName);
        if (netName)
            SetText(window, netWmName, utf8String, *netName);
        if (show) {
            xcb_map_window(conn, window);
            xcb_flush(conn);
            const bool up = ExpectWindowManager() ? WaitUntil([&] { return Listed(window); })
                                                  : WaitUntil([&] { return Viewable(window); });
            EXPECT_TRUE(up) << "window \"" << wmName << "\" did not appear";
        }
        xcb_flush(conn);
        return window;
    }

    xcb_keycode_t ReturnKeycode()
    {
        const xcb_setup_t* setup = xcb_get_setup(conn);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
            conn, xcb_get_keyboard_mapping(conn, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr));
        if (!map || map->keysyms_per_keycode == 0)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        for (int i = 0; i < xcb_get_keyboard_mapping_keysyms_length(map.get()); ++i)
            if (syms[i] == kReturnKeysym)
                return static_cast<xcb_keycode_t>(setup->min_keycode + i / map->keysyms_per_keycode);
        return 0;
    }

    struct KeyEvent {
        std::uint8_t type;
        xcb_keycode_t key;
        xcb_window_t window;
    };

    // Key events that arrive within the limit, until want of them came.
    std::vector<KeyEvent> ReadKeys(std::size_t want, std::chrono::milliseconds limit = 5s)
    {
        std::vector<KeyEvent> keys;
        WaitUntil(
            [&] {
                while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(conn)}) {
                    const std::uint8_t type = event->response_type & 0x7f;
                    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
                        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
                        keys.push_back({type, key->detail, key->event});
                    }
                }
                return keys.size() >= want;
            },
            limit);
        return keys;
    }

    void DropEvents()
    {
        Sync();
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(conn)}) { }
    }

    // A round trip: everything the server sent before it has arrived.
    void Sync() { std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr)); }

    xcb_connection_t* conn = nullptr;
    int screenNumber = 0;
    xcb_screen_t* screen = nullptr;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t netWmName = XCB_NONE, utf8String = XCB_NONE, clientList = XCB_NONE, activeWindow = XCB_NONE,
               wmCheck = XCB_NONE;
    std::vector<xcb_window_t> windows;
    std::unique_ptr<kb::TopWindowService> service;
    kbtest::Harness h;
};

TEST_F(X11Desktop, FindsTheGameWindowByItsWholeTitleInAnyLetterCase)
{
    const std::string around = kGameTitle + " - Readme";
    MakeWindow(around, around);
    EXPECT_EQ(kb::FindTopWindow(h.ctx, kGameTitle), 0u);

    const xcb_window_t upper = MakeWindow("TOMB RAIDER - THE LAST REVELATION", "TOMB RAIDER - THE LAST REVELATION");
    EXPECT_EQ(kb::FindTopWindow(h.ctx, kGameTitle), upper);

    // A second window with the title: the one listed first is still used.
    MakeWindow("tomb raider - the last revelation", "tomb raider - the last revelation");
    EXPECT_EQ(kb::FindTopWindow(h.ctx, kGameTitle), upper);
}

TEST_F(X11Desktop, ReadsUtf8TitlesIntoTheCodePageAndFallsBackToWmName)
{
    const xcb_window_t net = MakeWindow("ascii fallback", "Caf\xc3\xa9 \xe2\x80\x94 Notes");
    const xcb_window_t plain = MakeWindow("Only WM_NAME", std::nullopt);
    kb::ListTopWindows(h.ctx);
    std::optional<std::string> netTitle, plainTitle;
    for (std::int32_t i = 0; i < h.ctx.TopWindowCount; ++i) {
        const kb::TopWindowEntry& entry = h.ctx.TopWindowList[static_cast<std::size_t>(i)];
        if (entry.Handle == net)
            netTitle = entry.Title;
        if (entry.Handle == plain)
            plainTitle = entry.Title;
    }
    EXPECT_EQ(netTitle, std::optional<std::string>("Caf\xe9 \x97 Notes"));
    EXPECT_EQ(plainTitle, std::optional<std::string>("Only WM_NAME"));
}

TEST_F(X11Desktop, BringsTheRunningGameForwardAndSendsItOneEnter)
{
    const xcb_keycode_t returnKey = ReturnKeycode();
    ASSERT_NE(returnKey, 0) << "the keyboard map has no Return key";
    const xcb_window_t game = MakeWindow("TOMB RAIDER - THE LAST REVELATION", "TOMB RAIDER - THE LAST REVELATION");
    const xcb_window_t other = MakeWindow("Notes", "Notes");
    // Another window holds the focus before the start button is pressed.
    if (ExpectWindowManager()) {
        ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == other; })) << "the new window did not get the focus";
    } else {
        xcb_set_input_focus(conn, XCB_INPUT_FOCUS_POINTER_ROOT, other, XCB_CURRENT_TIME);
        ASSERT_EQ(Focus(), other);
    }
    DropEvents();

    kbtest::CurrentFolderGuard guard;
    kbtest::TempDir dir;
    h.ctx.Archive.GameFolder = dir.path();
    h.ctx.Archive.GameExePath = dir / "tomb4.exe";
    kb::Pul_StartTomb_Click(h.ctx);

    EXPECT_TRUE(h.shell.opened.empty()) << "a second copy of the game was started";
    EXPECT_TRUE(h.ctx.CaptureArmed);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), dir.path()));
    if (ExpectWindowManager()) {
        // The window manager answers the activation request in its own time.
        EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == game; })) << "the game window was not activated";
    }
    EXPECT_EQ(Focus(), game);

    const std::vector<KeyEvent> keys = ReadKeys(2);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].type, XCB_KEY_PRESS);
    EXPECT_EQ(keys[1].type, XCB_KEY_RELEASE);
    for (const KeyEvent& key : keys) {
        EXPECT_EQ(key.key, returnKey);
        EXPECT_EQ(key.window, game);
    }
}

TEST_F(X11Desktop, StartsTheGameWhenTheTitledWindowIsNotShown)
{
    // Without a window manager the hidden window is listed but cannot take
    // the focus; with one it is not a managed window at all. Either way the
    // game is started and no keystroke is sent.
    const xcb_window_t hidden = MakeWindow(kGameTitle, kGameTitle, false);
    EXPECT_FALSE(service->Activate(hidden));
    DropEvents();

    kbtest::CurrentFolderGuard guard;
    kbtest::TempDir dir;
    h.ctx.Archive.GameFolder = dir.path();
    h.ctx.Archive.GameExePath = dir / "tomb4.exe";
    kb::Pul_StartTomb_Click(h.ctx);

    ASSERT_EQ(h.shell.opened.size(), 1u);
    EXPECT_EQ(h.shell.opened[0].file, dir / "tomb4.exe");
    EXPECT_TRUE(ReadKeys(1, 300ms).empty());
}

TEST_F(X11Desktop, TheGameWindowClosingOffersTheImportOfItsNewSavegames)
{
    kbtest::CurrentFolderGuard guard;
    kbtest::TempDir dir;
    kb::Context& ctx = h.ctx;
    ctx.Archive.SubfolderBaseName = "Slot";
    ctx.Archive.MainFolder = dir / "arc";
    ctx.Archive.GameFolder = dir / "game";
    ctx.Archive.GameExePath = dir / "game" / "tomb4.exe";
    ctx.TempFolder = dir / "temp";
    fs::create_directories(ctx.TempFolder);
    kbtest::WriteSavegame(ctx.Archive.MainFolder / "Slot1" / "savegame.0", "Archived", 10);
    kbtest::WriteFile(ctx.Archive.GameExePath, "program");
    kb::ScanArchive(ctx);
    ctx.Prefs.ImportAtGameExit = kb::kFlagOn;

    const xcb_window_t game = MakeWindow(kGameTitle, kGameTitle);
    kb::Pul_StartTomb_Click(ctx);
    ASSERT_TRUE(ctx.GameWatched);
    EXPECT_EQ(ctx.WatchedGameWindow, game);
    kb::WatchGameWindow(ctx);
    EXPECT_TRUE(ctx.GameWatched);
    EXPECT_TRUE(h.messages.shown.empty());

    // The game saves and its window closes.
    kbtest::WriteSavegame(ctx.Archive.GameFolder / "savegame.0", "Written by the game", 11);
    xcb_destroy_window(conn, game);
    xcb_flush(conn);
    windows.erase(std::find(windows.begin(), windows.end(), game));
    h.messages.answers = {kb::Answer::Yes};
    EXPECT_TRUE(WaitUntil([&] {
        kb::WatchGameWindow(ctx);
        return !ctx.GameWatched;
    })) << "the closing was not noticed";
    ASSERT_FALSE(h.messages.shown.empty());
    EXPECT_EQ(h.messages.shown[0].text, kb::Res(kb::kStrAskImportAfterGame, kb::kCRLF));
    EXPECT_TRUE(fs::exists(ctx.Archive.MainFolder / "Slot2" / "savegame.0"));
}

} // namespace
