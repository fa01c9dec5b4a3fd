// A first start on a real X server with a window manager: no archive yet,
// the game in a Wine prefix. The player clicks the game's line, "Use this
// game" and Ok, and has a working archive.
//
// With KB_SCREENSHOT_DIR set, the screen is saved there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "Fakes.h"
#include "frame/Principale.h"
#include "frame/QtDialogService.h"
#include "platform/FileHelpers.h"
#include "play/Dialog_Gioco.h"
#include "maintenance/Dialog_SetNewArc.h"

using namespace kb;

namespace {

void SaveScreenAs(const char* name)
{
    const char* folder = std::getenv("KB_SCREENSHOT_DIR");
    if (folder == nullptr)
        return;
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(folder) + "/" + name, "png");
}

bool Shown(QWidget* w) { return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }

void Click(QWidget* w, QPoint at = {})
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
}

} // namespace

TEST(FirstStartOnTheDesktop, ThreeClicksFromNoArchiveToAWorkingOne)
{
    kbtest::TempDir dir;
    kbtest::Harness h;
    Principale window(h.ctx);
    QtDialogService dialogs(h.ctx, &window);
    h.ctx.services.mainView = &window;
    h.ctx.services.dialogs = &dialogs;
    const fs::path home = dir / "home";
    h.gameLocations.folders[KnownFolder::Home] = {home};
    const fs::path game = home / ".wine" / "drive_c" / "GOG Games" / "Tomb Raider 4";
    fs::create_directories(game);
    kbtest::WriteFile(game / "tomb4.exe", "MZ");
    for (int i = 0; i < 3; ++i)
        kbtest::WriteSavegame(game / ("savegame." + std::to_string(i)), "The Tomb of Seth",
                              static_cast<std::int16_t>(i));
    fs::create_directories(dir / "program");

    int clicks = 0;
    QTimer player;
    player.setInterval(50);
    QObject::connect(&player, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* finder = qobject_cast<Dialog_Gioco*>(modal); finder && Shown(finder) && clicks == 0) {
            SaveScreenAs("first-start-finder.png");
            auto* list = finder->findChild<QListWidget*>("List_Giochi");
            Click(list->viewport(), list->visualItemRect(list->item(0)).center());
            ++clicks;
            Click(finder->findChild<QPushButton*>("Pul_Ok"));
            ++clicks;
        } else if (auto* properties = qobject_cast<Dialog_SetNewArc*>(modal);
                   properties && Shown(properties) && clicks == 2) {
            SaveScreenAs("first-start-new-archive.png");
            Click(properties->findChild<QPushButton*>("Pul_Ok"));
            ++clicks;
        }
    });
    player.start();
    window.Form_Load(dir / "program" / "kestrelbox", "");
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (h.ctx.RowCount == 0 && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    player.stop();
    SaveScreenAs("first-start-archive.png");
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(h.ctx.RowCount, 3);
    EXPECT_EQ(TrimPath(h.ctx.Archive.GameFolder), game);
    EXPECT_EQ(TrimPath(h.ctx.Archive.GameExePath), game / "tomb4.exe");
    EXPECT_TRUE(FolderExists(game.parent_path() / "Kestrelbox archive"));
    EXPECT_TRUE(h.ctx.ArchiveChanged);
    window.close();
}
