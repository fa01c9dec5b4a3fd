// The screen-shot pick-up, the capture dialog and the viewer on a real X
// server with a window manager (run_under_xvfb.sh starts both). Another
// program (xclip) owns the CLIPBOARD selection, as a screen-shot tool or
// the game would.
//
// With KB_SCREENSHOT_DIR set, the screen is saved there as PNG files while
// the windows are up, to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <functional>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include "Fakes.h"
#include "base/StringIds.h"
#include "frame/Principale.h"
#include "frame/QtDialogService.h"
#include "platform/PlatformServices.h"
#include "base/Strings.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtText.h"
#include "play/CatturaForm.h"
#include "play/Dialog_Cattura.h"
#include "play/Dialog_ScreenShot.h"
#include "play/ScreenShotForm.h"

using namespace kb;

namespace {

// A tick that waited for a silent clipboard owner would take seconds (Qt's
// own read waits up to 5 s, ours gives up after 2 s). A tick may still take a
// while on a loaded machine, most of all the one that decodes a large
// picture, so the bound stays well clear of those waits.
constexpr qint64 kTickLimitMs = 1000;

// Runs the event loop until done() holds or limitMs have passed.
bool WaitFor(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

void SaveScreen(const char* name)
{
    const char* folder = std::getenv("KB_SCREENSHOT_DIR");
    if (folder == nullptr)
        return;
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(folder) + "/" + name, "png");
}

struct Desktop : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    Principale window{h.ctx};
    qt::QtClipboard clipboard;
    QtDialogService dialogs{h.ctx, &window, &clipboard};
    QProcess xclip;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        h.ctx.services.mainView = &window;
        h.ctx.services.clipboard = &clipboard;
        h.ctx.services.dialogs = &dialogs;
        h.ctx.ProgramFolder = dir.path();
        h.ctx.Archive.GameFolder = dir / "game";
        h.ctx.Archive.MaxSavegameNumber = 15;
        fs::create_directories(dir / "game");
        window.show();
        ASSERT_TRUE(WaitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 5000));
    }
    void TearDown() override
    {
        if (xclip.state() != QProcess::NotRunning) {
            xclip.kill();
            xclip.waitForFinished(2000);
        }
    }

    // Another program takes the CLIPBOARD selection with a PNG picture.
    void OfferPicture(const QImage& picture)
    {
        const QString file = qt::FromPath(dir / "offered.png");
        ASSERT_TRUE(picture.save(file, "png"));
        if (QStandardPaths::findExecutable("xclip").isEmpty())
            GTEST_SKIP() << "xclip is not installed (Debian package xclip)";
        xclip.start("xclip", {"-quiet", "-selection", "clipboard", "-t", "image/png", "-i", file});
        ASSERT_TRUE(xclip.waitForStarted(2000));
    }

    static QImage Picture(int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(30, 90, 160));
        for (int y = 0; y < height; y += 20)
            for (int x = 0; x < width; ++x)
                picture.setPixelColor(x, y, QColor(230, 200, 60));
        return picture;
    }
};

} // namespace

TEST_F(Desktop, PictureFromAnotherProgramOpensTheCaptureDialogAndOkSavesIt)
{
    kbtest::WriteSavegame(dir / "game" / "savegame.0", "Valley of the Kings", 17);
    kbtest::WriteSavegame(dir / "game" / "savegame.2", "KV5", 240);
    h.ctx.CaptureArmed = true;
    window.findChild<QTimer*>("Timer1")->start(); // ticks every 500 ms

    QElapsedTimer clock;
    clock.start();
    OfferPicture(Picture(800, 600));
    ASSERT_TRUE(WaitFor(
        [&] {
            Dialog_Cattura* d = dialogs.CaptureDialog();
            return d && d->isVisible() && d->windowHandle() && d->windowHandle()->isExposed();
        },
        3000));
    EXPECT_LT(clock.elapsed(), 1000) << "the capture dialog took " << clock.elapsed() << " ms";
    QPointer<Dialog_Cattura> dialog = dialogs.CaptureDialog();
    EXPECT_EQ(h.topWindows.enters, 1);
    EXPECT_EQ(dialog->findChild<QLabel*>("Image1")->pixmap().size(), QSize(800, 600));
    EXPECT_EQ(dialog->findChild<QComboBox*>("Combo_Slot")->count(), 3);

    auto* combo = dialog->findChild<QComboBox*>("Combo_Slot");
    combo->setCurrentIndex(2);
    dialog->Combo_Slot_Click();
    dialog->findChild<QPlainTextEdit*>("Text_Note")->setPlainText("entrance\nhall");
    SaveScreen("capture-dialog.png");

    dialog->findChild<QPushButton*>("Pul_Ok")->click();
    ASSERT_TRUE(WaitFor([&] { return dialog.isNull(); }, 2000));
    QImage saved;
    ASSERT_TRUE(saved.load(qt::FromPath(dir / "game" / "shot2.jpg"), "jpeg"));
    EXPECT_EQ(saved.size(), QSize(800, 600));
    EXPECT_EQ(kbtest::ReadFile(dir / "game" / "note2.txt"), "entrance\x8D\nhall\r\n");
    EXPECT_TRUE(h.ctx.CaptureArmed);
    EXPECT_FALSE(h.ctx.CaptureOpen);
    // The clipboard was emptied: xclip lost the selection, and no second
    // dialog opens.
    EXPECT_TRUE(WaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 3000));
    EXPECT_FALSE(WaitFor([&] { return dialogs.CaptureDialog() != nullptr; }, 1200));
}

TEST_F(Desktop, AnOwnerThatNeverAnswersDoesNotHoldTheWindowUp)
{
    // A client of its own takes the selection and never reads its events.
    xcb_connection_t* owner = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(owner));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(owner)).data;
    const xcb_window_t ownerWindow = xcb_generate_id(owner);
    xcb_create_window(owner, XCB_COPY_FROM_PARENT, ownerWindow, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(owner, xcb_intern_atom(owner, 0, 9, "CLIPBOARD"), nullptr);
    ASSERT_NE(atom, nullptr);
    xcb_set_selection_owner(owner, ownerWindow, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    xcb_flush(owner);
    QThread::msleep(50);

    // Ticks over more than the give-up time: each returns at once.
    for (int tick = 0; tick < 6; ++tick) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(clipboard.HasPicture());
        EXPECT_LT(clock.elapsed(), kTickLimitMs) << "tick " << tick;
        QThread::msleep(500);
    }
    xcb_disconnect(owner);

    // Once a program that answers holds the clipboard, the picture is seen.
    OfferPicture(Picture(64, 32));
    EXPECT_TRUE(WaitFor([&] { return clipboard.HasPicture(); }, 3000));
    EXPECT_EQ(clipboard.Picture().size(), QSize(64, 32));
}

TEST_F(Desktop, ALargePictureArrivesInPiecesWithoutHoldingTheTicksUp)
{
    // Noise does not compress: several MiB of PNG, more than one property
    // holds, so the owner sends it in pieces.
    QImage noise(1600, 1200, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xFF000000u | (seed >> 8);
        }
    }
    OfferPicture(noise);
    ASSERT_GT(fs::file_size(dir / "offered.png"), 4u << 20);
    QElapsedTimer total;
    total.start();
    bool seen = false;
    while (!seen && total.elapsed() < 10000) {
        QElapsedTimer tick;
        tick.start();
        seen = clipboard.HasPicture();
        EXPECT_LT(tick.elapsed(), kTickLimitMs);
        QThread::msleep(100);
    }
    ASSERT_TRUE(seen);
    EXPECT_EQ(clipboard.Picture().convertToFormat(QImage::Format_RGB32), noise);
}

TEST_F(Desktop, ViewerShowsThePictureAndFollowsItsWindow)
{
    ASSERT_TRUE(Picture(640, 480).save(qt::FromPath(dir / "shot1.jpg"), "jpeg"));
    h.ctx.CurrentShotPath = dir / "shot1.jpg";
    Pul_Zoom_Click(h.ctx);
    Dialog_ScreenShot* viewer = dialogs.Viewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(WaitFor([&] { return viewer->windowHandle() && viewer->windowHandle()->isExposed(); }, 5000));
    auto* image = viewer->findChild<QLabel*>("Image1");
    EXPECT_EQ(image->pixmap().size(), QSize(640, 480));
    EXPECT_EQ(image->geometry(), QRect(QPoint(0, 0), viewer->size()));

    // Resized from outside, as the player drags its border: the window
    // manager passes the new size on.
    xcb_connection_t* player = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(player));
    const std::uint32_t size[] = {700, 520};
    xcb_configure_window(player, static_cast<xcb_window_t>(viewer->winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(player);
    EXPECT_TRUE(WaitFor([&] { return viewer->size() == QSize(700, 520); }, 3000))
        << viewer->width() << "x" << viewer->height();
    EXPECT_EQ(image->geometry(), QRect(0, 0, 700, 520));
    xcb_disconnect(player);
    SaveScreen("viewer.png");

    // Minimized, the picture keeps its size; restored, it fills the window.
    viewer->showMinimized();
    WaitFor([&] { return viewer->isMinimized(); }, 2000);
    EXPECT_EQ(image->geometry(), QRect(0, 0, 700, 520));
    viewer->showNormal();
    EXPECT_TRUE(WaitFor([&] { return !viewer->isMinimized() && viewer->windowHandle()->isExposed(); }, 3000));
    EXPECT_EQ(image->geometry(), QRect(QPoint(0, 0), viewer->size()));

    viewer->close();
    EXPECT_FALSE(h.ctx.ViewerOpen);
}

namespace {

// A window's title property as the window manager reads it.
std::string TitleProperty(xcb_window_t window, const char* name)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return "(no display)";
    }
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    std::string value = "(missing)";
    if (atom) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        if (reply && reply->type != XCB_NONE)
            value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        std::free(atom);
    }
    xcb_disconnect(c);
    return value;
}

} // namespace

TEST_F(Desktop, ViewerTitleIsEmptyAsTheWindowSystemShowsIt)
{
    const std::unique_ptr<TopWindowService> topWindows = MakeTopWindowService();
    h.ctx.services.topWindows = topWindows.get();
    ASSERT_TRUE(Picture(64, 48).save(qt::FromPath(dir / "shot1.jpg"), "jpeg"));
    h.ctx.CurrentShotPath = dir / "shot1.jpg";
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Pul_Zoom_Click(h.ctx);
        Dialog_ScreenShot* viewer = dialogs.Viewer();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(WaitFor([&] { return viewer->windowHandle() && viewer->windowHandle()->isExposed(); }, 5000));
        const auto id = static_cast<xcb_window_t>(viewer->winId());
        EXPECT_EQ(TitleProperty(id, "_NET_WM_NAME"), "");
        EXPECT_EQ(TitleProperty(id, "WM_NAME"), "");
        for (const TopWindowEntry& w : topWindows->Enumerate()) {
            if (w.Handle == id) {
                EXPECT_EQ(w.Title, "");
            }
        }
    }
    dialogs.Viewer()->close();
}

namespace {

// The managed windows, bottom first, as the window manager stacks them.
std::vector<xcb_window_t> StackingOrder()
{
    std::vector<xcb_window_t> order;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return order;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_CLIENT_LIST_STACKING";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (atom) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1024), nullptr);
        if (reply) {
            const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            order.assign(ids, ids + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        std::free(atom);
    }
    xcb_disconnect(c);
    return order;
}

// Where the window stands in the stacking order; -1 when it is not there.
int StackPosition(const std::vector<xcb_window_t>& order, WId window)
{
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == static_cast<xcb_window_t>(window))
            return static_cast<int>(i);
    return -1;
}

} // namespace

TEST_F(Desktop, TheCaptureDialogsOwnDialogsOpenInFrontOfIt)
{
    kbtest::WriteSavegame(dir / "game" / "savegame.0", "Valley of the Kings", 17);
    qt::QtFileDialogs fileDialogs(&window);
    qt::QtMessageBox messages(&window);
    h.ctx.services.fileDialogs = &fileDialogs;
    h.ctx.services.messages = &messages;
    h.ctx.Prefs.ShotFolder = dir.path();
    CatturaForm form;
    ImpostaValori(h.ctx, form);
    dialogs.ShowCattura(form);
    QPointer<Dialog_Cattura> capture = dialogs.CaptureDialog();
    ASSERT_TRUE(WaitFor([&] { return capture->windowHandle() && capture->windowHandle()->isExposed(); }, 5000));
    // The player works in the main window meanwhile; the capture dialog
    // still stands above it.
    window.activateWindow();
    WaitFor([&] { return QApplication::activeWindow() == &window; }, 2000);

    struct Seen {
        bool opened = false;
        int dialog = -1, captureDialog = -1;
        QString title;
    };
    // The file dialog, then a message box the capture dialog could show.
    const auto look = [&](Seen& seen) {
        QTimer::singleShot(0, [&] {
            WaitFor(
                [&] {
                    QWidget* modal = QApplication::activeModalWidget();
                    return modal && modal->windowHandle() && modal->windowHandle()->isExposed();
                },
                5000);
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            seen.opened = true;
            seen.title = modal->windowTitle();
            // The window manager has stacked it once it answers.
            WaitFor([&] { return StackPosition(StackingOrder(), modal->winId()) >= 0; }, 2000);
            QThread::msleep(100);
            const std::vector<xcb_window_t> order = StackingOrder();
            seen.dialog = StackPosition(order, modal->winId());
            seen.captureDialog = StackPosition(order, capture->winId());
            SaveScreen("capture-own-dialog.png");
            modal->close();
        });
    };
    Seen save;
    look(save);
    capture->findChild<QPushButton*>("Pul_SalvaScreenShot")->click();
    ASSERT_TRUE(save.opened);
    EXPECT_EQ(save.title.toStdString(), GetResString(kStrSaveShotTitle));
    EXPECT_GE(save.captureDialog, 0);
    EXPECT_GT(save.dialog, save.captureDialog) << "the save dialog opened underneath the capture dialog";

    Seen box;
    look(box);
    ShowMessage(h.ctx, "message", Buttons::Ok, Icon::Critical);
    ASSERT_TRUE(box.opened);
    EXPECT_GT(box.dialog, box.captureDialog) << "the message opened underneath the capture dialog";
    capture->close();
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
