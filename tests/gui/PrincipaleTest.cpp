#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "Fakes.h"
#include "base/StringIds.h"
#include "frame/Captions.h"
#include "frame/Principale.h"
#include "base/Strings.h"
#include "platform/FileHelpers.h"

using namespace kb;

namespace {

struct MainWindow : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    Principale window{h.ctx};
    void SetUp() override { h.ctx.services.mainView = &window; }

    template <typename T = QWidget> T* Control(const char* name)
    {
        T* control = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QStringList Texts(const QList<QAction*>& actions)
    {
        QStringList texts;
        for (QAction* a : actions)
            texts << a->text();
        return texts;
    }
};

} // namespace

TEST_F(MainWindow, FixedClientAreaWithoutMaximizeOrMinimize)
{
    window.show();
    window.layout()->activate();
    EXPECT_EQ(window.centralWidget()->size(), QSize(617, 412));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.size(), QSize(617, 412 + window.menuBar()->height()));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window.centralWidget()->mapToGlobal(QPoint(0, 0)), QPoint(86, 122));
}

TEST_F(MainWindow, ControlsSitWhereTheLayoutPutsThem)
{
    const struct {
        const char* name;
        QRect place;
    } controls[] = {
        {"List1", {9, 6, 598, 108}},
        {"Label4", {12, 126, 46, 16}},
        {"Text_PathSavegame", {60, 123, 547, 22}},
        {"Image1", {9, 159, 320, 240}},
        {"Label5", {348, 165, 64, 13}},
        {"Text_TotCartelle", {417, 162, 52, 19}},
        {"Label6", {486, 165, 61, 16}},
        {"Text_TotSavegame", {555, 162, 52, 19}},
        {"Pul_Cerca", {345, 201, 85, 19}},
        {"Text_Trovati", {444, 201, 88, 19}},
        {"Pul_Precedente", {546, 201, 28, 19}},
        {"Pul_Seguente", {576, 201, 28, 19}},
        {"Text_Note", {345, 234, 262, 94}},
        {"Pul_CambiaProp", {345, 336, 127, 22}},
        {"Pul_Play", {489, 336, 118, 22}},
        {"Pul_Zoom", {345, 375, 127, 22}},
        {"Pul_StartTomb", {489, 375, 118, 22}},
    };
    for (const auto& c : controls) {
        QWidget* control = Control(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), c.place) << c.name;
        EXPECT_EQ(control->parentWidget(), window.centralWidget()) << c.name;
        EXPECT_TRUE(control->isEnabled()) << c.name;
    }

    for (const char* name :
         {"List1", "Text_PathSavegame", "Text_TotCartelle", "Text_TotSavegame", "Text_Trovati", "Text_Note"}) {
        QWidget* field = Control(name);
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(0, 64, 0)) << name;
        EXPECT_EQ(field->palette().color(QPalette::Text), QColor(0, 255, 0)) << name;
    }
    for (const char* name : {"Text_PathSavegame", "Text_TotCartelle", "Text_TotSavegame", "Text_Trovati"})
        EXPECT_TRUE(Control<QLineEdit>(name)->isReadOnly()) << name;
    EXPECT_TRUE(Control<QPlainTextEdit>("Text_Note")->isReadOnly());

    auto* list = Control<QListWidget>("List1");
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
    EXPECT_EQ(list->font().families().value(0), "Courier");
    EXPECT_DOUBLE_EQ(list->font().pointSizeF(), 9.75);
    EXPECT_TRUE(Control("Label5")->font().bold());

    auto* timer = window.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 500);
}

TEST_F(MainWindow, CaptionsAndMenusFromTheStringTable)
{
    ApplyCaptions(window);
    EXPECT_EQ(window.windowTitle(), " Kestrelbox - by Quillon");
    EXPECT_EQ(Texts(window.menuBar()->actions()), QStringList({"File", "Savegames", "Tools", "Preferences", "Help"}));

    const struct {
        const char* menu;
        QStringList items;
    } menus[] = {
        {"mnu_File", {"New", "Load ", "Save ", "Save as ...", "Exit"}},
        {"mnu_Savegames",
         {"Import  savegames from Tomb Raider folder", "Find", "Play selected savegames", "Properties", "Copy", "Move",
          "Delete"}},
        {"mnu_Tools", {"Reorder archive", "Rescan archive and tr folder"}},
        {"mnu_Preference", {"Archive", "Kestrelbox manager"}},
        {"mnu_Help", {"Help"}},
    };
    for (const auto& m : menus) {
        auto* menu = Control<QMenu>(m.menu);
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            EXPECT_FALSE(a->isSeparator()) << m.menu;
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
        }
        EXPECT_EQ(Texts(menu->actions()), m.items) << m.menu;
    }

    EXPECT_EQ(Control<QPushButton>("Pul_StartTomb")->text(), "Start Tomb Raider ");
    EXPECT_EQ(Control("Pul_StartTomb")->toolTip(), QString::fromStdString(GetResString(227)));
    EXPECT_EQ(Control<QPushButton>("Pul_Play")->text(), "Play savegame ");
    EXPECT_EQ(Control("Pul_Play")->toolTip(), QString::fromStdString(GetResString(229)));
    EXPECT_EQ(Control<QPushButton>("Pul_CambiaProp")->text(), "Change ");
    EXPECT_EQ(Control<QLabel>("Label4")->text(), "Path:");
    EXPECT_EQ(Control<QPushButton>("Pul_Precedente")->text(), "<<");
    EXPECT_EQ(Control<QPushButton>("Pul_Seguente")->text(), ">>");
}

TEST_F(MainWindow, ListKeepsTheSelectionAndShowsWhatTheUserPicks)
{
    h.ctx.SlotFolder = dir.path();
    for (int i = 0; i < 4; ++i) {
        h.ctx.SavegameTable[static_cast<std::size_t>(i)].SavegameName = "savegame." + std::to_string(i);
        kbtest::WriteSavegame(dir / ("savegame." + std::to_string(i)), "L", static_cast<std::int16_t>(i));
    }
    h.ctx.RowCount = 4;
    window.SetListLines({"a", "b", "c", "d"});
    EXPECT_EQ(Control<QListWidget>("List1")->count(), 4);

    // The core's own changes don't run the click handler.
    window.SetLineSelected(3, true);
    window.SetLineSelected(1, true);
    EXPECT_EQ(window.SelectedLines(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(Control<QLineEdit>("Text_PathSavegame")->text().isEmpty());
    window.SetLineSelected(3, false);
    EXPECT_EQ(window.SelectedLines(), std::vector<int>{1});
    window.ReplaceListLine(1, "b2");
    EXPECT_EQ(Control<QListWidget>("List1")->item(1)->text(), "b2");
    EXPECT_EQ(window.SelectedLines(), std::vector<int>{1});
    window.ClearSelection();
    EXPECT_TRUE(window.SelectedLines().empty());

    // A user's pick shows the details.
    auto* list = Control<QListWidget>("List1");
    list->item(2)->setSelected(true);
    EXPECT_EQ(Control<QLineEdit>("Text_PathSavegame")->text().toStdString(), DisplayPath(dir / "savegame.2"));
    list->item(0)->setSelected(true);
    EXPECT_EQ(Control<QLineEdit>("Text_PathSavegame")->text(), "Selected  2 savegames");

    // A double click collects the selection and opens nothing.
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(h.ctx.SelectedCount, 2);
    EXPECT_TRUE(h.messages.shown.empty());
}

TEST_F(MainWindow, LinesTheGameWouldNotLoadShowInTheirOwnColour)
{
    h.ctx.SlotFolder = dir.path();
    std::string bad = kbtest::SavegameBytes("L", 1);
    bad[150] = static_cast<char>(bad[150] + 1);
    std::string other = kbtest::SavegameBytes("L", 2);
    other[40] = 'x';
    const std::string files[] = {kbtest::SavegameBytes("L", 0), bad, other};
    for (int i = 0; i < 3; ++i) {
        h.ctx.SavegameTable[static_cast<std::size_t>(i)].SavegameName = "savegame." + std::to_string(i);
        kbtest::WriteFile(dir / ("savegame." + std::to_string(i)), files[i]);
    }
    h.ctx.RowCount = 3;
    const std::vector<std::string> lines(3, "     1 Level A");
    window.SetListLines(lines);
    window.show();
    auto* list = Control<QListWidget>("List1");
    const QImage shot = list->viewport()->grab().toImage();
    // The list's own text is green on dark green: no red in it.
    auto reddish = [&](int row) {
        const QRect place = list->visualItemRect(list->item(row));
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                if (QColor(shot.pixel(x * shot.width() / list->viewport()->width(),
                                      y * shot.height() / list->viewport()->height()))
                        .red() > 128)
                    return true;
        return false;
    };
    EXPECT_FALSE(reddish(0));
    EXPECT_TRUE(reddish(1));
    EXPECT_TRUE(reddish(2));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->item(i)->text().toStdString(), lines[static_cast<std::size_t>(i)]); // the text is the line's
}

TEST_F(MainWindow, FullTableFillsInOneGo)
{
    std::vector<std::string> lines(10001, "TI   17 Level A");
    window.SetListLines(lines);
    auto* list = Control<QListWidget>("List1");
    EXPECT_EQ(list->count(), 10001);
    list->selectAll();
    const std::vector<int> selected = window.SelectedLines();
    ASSERT_EQ(selected.size(), 10001u);
    EXPECT_TRUE(std::is_sorted(selected.begin(), selected.end()));
    EXPECT_EQ(selected.back(), 10000);
}

TEST_F(MainWindow, PictureIsStretchedToTheFrameAndClearedByAnEmptyPath)
{
    QImage shot(640, 480, QImage::Format_RGB32);
    shot.fill(Qt::red);
    ASSERT_TRUE(shot.save(QString::fromStdString((dir / "shot0.jpg").string()), "jpg"));
    auto* image = Control<QLabel>("Image1");
    // Before the window is first painted the picture waits; the last one
    // asked for comes right after the first frame.
    window.SetPicture(dir / "missing.jpg");
    window.SetPicture(dir / "shot0.jpg");
    EXPECT_TRUE(image->pixmap().isNull());
    window.show();
    for (int i = 0; i < 100 && image->pixmap().isNull(); ++i)
        QApplication::processEvents();
    EXPECT_EQ(image->pixmap().size(), image->contentsRect().size());
    EXPECT_GT(image->pixmap().toImage().pixelColor(100, 100).red(), 200);
    window.SetPicture({});
    EXPECT_TRUE(image->pixmap().isNull());
    window.SetPicture(dir / "shot0.jpg");
    window.SetPicture(dir / "missing.jpg");
    EXPECT_TRUE(image->pixmap().isNull());
}

TEST_F(MainWindow, ButtonsAndMenuItemsOfOneCommandBehaveAlike)
{
    const struct {
        const char* button;
        const char* action;
        int id;
    } pairs[] = {
        {"Pul_CambiaProp", "mnu_PropSavegame", 271},
        {"Pul_Cerca", "mnu_Find", 274},
    };
    for (const auto& p : pairs) {
        h.messages.shown.clear();
        Control<QPushButton>(p.button)->click();
        window.findChild<QAction*>(p.action)->trigger();
        ASSERT_EQ(h.messages.shown.size(), 2u) << p.button;
        EXPECT_EQ(h.messages.shown[0].text, Res(p.id, kCR));
        EXPECT_EQ(h.messages.shown[1].text, h.messages.shown[0].text);
    }
}

TEST_F(MainWindow, ShutDownRunsOnceHoweverTheWindowCloses)
{
    window.Form_Load(dir / "kestrelbox", "");
    EXPECT_EQ(window.windowTitle(), " Kestrelbox - by Quillon");
    EXPECT_TRUE(window.findChild<QTimer*>("Timer1")->isActive());
    h.messages.shown.clear();
    h.ctx.PendingShotLink = true; // shut-down then warns once
    window.show();
    window.findChild<QAction*>("mnu_Exit")->trigger();
    window.close();
    window.Form_Unload();
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text, Res(kStrShotNotImported, kCR));
    EXPECT_FALSE(window.findChild<QTimer*>("Timer1")->isActive());
    EXPECT_TRUE(FileExists(dir / "manager.prf"));
}
