#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Fakes.h"
#include "frame/Principale.h"
#include "frame/QtDialogService.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtText.h"
#include "play/CatturaForm.h"
#include "play/Dialog_Cattura.h"
#include "play/Dialog_ScreenShot.h"
#include "play/ScreenShotForm.h"

using namespace kb;

namespace {

struct CaptureWindows : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    Principale window{h.ctx};
    qt::QtClipboard clipboard;
    QtDialogService dialogs{h.ctx, &window, &clipboard};
    void SetUp() override
    {
        h.ctx.services.mainView = &window;
        h.ctx.services.clipboard = &clipboard;
        h.ctx.services.dialogs = &dialogs;
        h.ctx.ProgramFolder = dir.path();
        h.ctx.Archive.GameFolder = dir / "game";
        h.ctx.Archive.MaxSavegameNumber = 15;
        h.ctx.CaptureArmed = true;
        fs::create_directories(dir / "game");
        kbtest::WriteSavegame(dir / "game" / "savegame.1", "Karnak", 21);
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    static QImage Picture(int width, int height, QColor colour)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    }
    bool SaveJpeg(const QImage& picture, const fs::path& path) { return picture.save(qt::FromPath(path), "jpg"); }
};

} // namespace

TEST_F(CaptureWindows, CaptureDialogShowsThePictureAndTheFormsControls)
{
    QGuiApplication::clipboard()->setImage(Picture(640, 480, Qt::darkGreen));
    PickUpScreenShot(h.ctx);
    Dialog_Cattura* dialog = dialogs.CaptureDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog->windowTitle(), "Tomb Raider screen-shot captured");

    const struct {
        const char* name;
        QRect place;
        const char* caption;
    } controls[] = {
        {"Image1", {8, 8, 320, 240}, ""},
        {"Label1", {340, 8, 252, 16}, "Link it at savegame :"},
        {"Combo_Slot", {340, 26, 252, 24}, ""},
        {"Frame2", {340, 58, 252, 150}, " Note for linked savegame  "},
        {"Pul_Ok", {340, 218, 120, 30}, "Ok"},
        {"Pul_Annulla", {472, 218, 120, 30}, "Cancel"},
        {"Pul_SalvaScreenShot", {8, 256, 320, 26}, "Save screenshot also in folder ..."},
    };
    for (const auto& c : controls) {
        auto* control = dialog->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.place) << c.name;
        QString caption;
        if (auto* button = qobject_cast<QPushButton*>(control))
            caption = button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(control))
            caption = box->title();
        else if (auto* label = qobject_cast<QLabel*>(control); label && c.caption[0] != '\0')
            caption = label->text();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.name;
    }
    auto* image = dialog->findChild<QLabel*>("Image1");
    EXPECT_TRUE(image->hasScaledContents());
    EXPECT_EQ(image->pixmap().size(), QSize(640, 480));

    // The form's slots, the single savegame preselected.
    auto* combo = dialog->findChild<QComboBox*>("Combo_Slot");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "SLOT  1 ->   21  Karnak");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(dialog->findChild<QPlainTextEdit*>("Text_Note")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(CaptureWindows, OkWritesTheShownPictureAndTheTypedNoteThenCloses)
{
    QGuiApplication::clipboard()->setImage(Picture(200, 150, Qt::red));
    PickUpScreenShot(h.ctx);
    QPointer<Dialog_Cattura> dialog = dialogs.CaptureDialog();
    ASSERT_TRUE(dialog);
    // Another picture on the clipboard meanwhile changes nothing.
    QGuiApplication::clipboard()->setImage(Picture(10, 10, Qt::blue));
    dialog->findChild<QPlainTextEdit*>("Text_Note")->setPlainText("a\nb");
    dialog->findChild<QPushButton*>("Pul_Ok")->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_EQ(kbtest::ReadFile(dir / "game" / "note1.txt"), "a\x8D\nb\r\n");
    QImage saved;
    ASSERT_TRUE(saved.load(qt::FromPath(dir / "game" / "shot1.jpg"), "jpg"));
    EXPECT_EQ(saved.size(), QSize(200, 150));
    EXPECT_FALSE(h.ctx.CaptureOpen);
    EXPECT_TRUE(h.ctx.CaptureArmed);
    EXPECT_FALSE(clipboard.HasPicture());
}

TEST_F(CaptureWindows, ClosingTheCaptureWindowArmsThePickUpAgain)
{
    QGuiApplication::clipboard()->setImage(Picture(20, 20, Qt::red));
    PickUpScreenShot(h.ctx);
    ASSERT_TRUE(h.ctx.CaptureOpen);
    EXPECT_FALSE(h.ctx.CaptureArmed);
    dialogs.CloseCaptureDialog(); // as shut-down does
    EXPECT_FALSE(h.ctx.CaptureOpen);
    EXPECT_TRUE(h.ctx.CaptureArmed);
    EXPECT_TRUE(kbtest::Snapshot(dir / "game").size() == 1); // nothing written
}

TEST_F(CaptureWindows, ViewerShowsThePictureStretchedAndFollowsItsSize)
{
    ASSERT_TRUE(SaveJpeg(Picture(640, 480, Qt::red), dir / "shot1.jpg"));
    ASSERT_TRUE(SaveJpeg(Picture(64, 48, Qt::gray), dir / "default_shot.jpg"));
    h.ctx.DefaultShotPath = dir / "default_shot.jpg";
    h.ctx.CurrentShotPath = dir / "shot1.jpg";
    Pul_Zoom_Click(h.ctx);
    Dialog_ScreenShot* viewer = dialogs.Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), "");
    EXPECT_TRUE(h.ctx.ViewerOpen);
    auto* image = viewer->findChild<QLabel*>("Image1");
    EXPECT_EQ(image->pixmap().size(), QSize(640, 480));
    EXPECT_EQ(viewer->size(), QSize(321, 240));
    EXPECT_EQ(image->geometry(), QRect(0, 0, 321, 240));

    viewer->resize(991, 773);
    QApplication::processEvents();
    EXPECT_EQ(image->geometry(), QRect(0, 0, 991, 773));

    // Again with a savegame without a readable picture: the placeholder, in
    // the same window.
    kbtest::WriteFile(dir / "shot2.jpg", "not a picture");
    for (const fs::path& none : {dir / "shot2.jpg", fs::path()}) {
        h.ctx.CurrentShotPath = none;
        Pul_Zoom_Click(h.ctx);
        EXPECT_EQ(dialogs.Viewer(), viewer);
        EXPECT_EQ(image->pixmap().size(), QSize(64, 48)) << none;
        EXPECT_EQ(image->geometry(), QRect(0, 0, 991, 773));
    }
    // Nothing readable at all: an empty picture, no crash.
    h.ctx.DefaultShotPath.clear();
    Pul_Zoom_Click(h.ctx);
    EXPECT_TRUE(image->pixmap().isNull());

    dialogs.CloseScreenShotViewer();
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(h.ctx.ViewerOpen);
}
