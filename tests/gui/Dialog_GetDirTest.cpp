#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "frame/Dialog_GetDir.h"
#include "frame/QtDialogService.h"
#include "maintenance/CopyMoveDelete.h"
#include "play/ArchiveFixture.h"

namespace {

namespace fs = std::filesystem;

// Opened offscreen from Savegames ▸ Copy: a folder opened in the list, OK
// pressed, and the copy is there.
TEST(Dialog_GetDir, CopiesIntoTheFolderOpenedInTheList)
{
    kbtest::ArchiveFixture f;
    f.Slot(f.main / "Slot1", 4, "L4", 44, true, true);
    f.Slot(f.main / "Slot1", 6, "L6", 46);
    const fs::path target = f.dir / "copies";
    fs::create_directories(target);
    f.Scan();
    f.Select({f.main / "Slot1" / "savegame.4", f.main / "Slot1" / "savegame.6"});
    kb::QtDialogService dialogs(f.ctx);
    f.ctx.services.dialogs = &dialogs;
    kbtest::CurrentFolderGuard guard;
    fs::current_path(f.dir.path());

    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<kb::Dialog_GetDir*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Select target folder for savegames");
        EXPECT_EQ(dialog->Text_Path->text().toStdString(), f.dir.path().string());
        const QList<QListWidgetItem*> items = dialog->Dir1->findItems(QStringLiteral("copies"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        dialog->Dir1->setCurrentItem(items[0]);
        EXPECT_EQ(dialog->Text_Path->text().toStdString(), f.dir.path().string()); // highlighted only
        emit dialog->Dir1->itemActivated(items[0]);
        EXPECT_EQ(dialog->Text_Path->text().toStdString(), target.string());
        checked = true;
        dialog->OKButton->click();
    });
    kb::mnu_Copy_Click(f.ctx);
    EXPECT_TRUE(checked);
    EXPECT_EQ(kbtest::In(f.All(), "copies"),
              (kbtest::Files{{"savegame.4", kbtest::ReadFile(f.main / "Slot1" / "savegame.4")},
                             {"note4.txt", "note of L4\r\n"},
                             {"shot4.jpg", "jpeg of L4"},
                             {"savegame.6", kbtest::ReadFile(f.main / "Slot1" / "savegame.6")}}));
    EXPECT_EQ(f.h.messages.LastText(), "Copied 2 savegames in \"" + target.string() + "\"");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Dialog_GetDir, ControlsSitInPlaceWithTheirCaptions)
{
    kbtest::Harness h;
    kb::GetDirForm form;
    h.ctx.GetDirMode = kb::kGetDirPlain;
    kb::ImpostaValori(h.ctx, form);
    kb::Dialog_GetDir dialog(h.ctx, form);
    EXPECT_EQ(dialog.windowTitle().toStdString(), " Select a folder");
    EXPECT_EQ(dialog.Pul_NuovaCartella->text().toStdString(), "Create folder ->");
    EXPECT_EQ(dialog.OKButton->text().toStdString(), "OK");
    EXPECT_EQ(dialog.CancelButton->text().toStdString(), "Cancel");
    EXPECT_TRUE(dialog.Text_Path->isReadOnly());
    EXPECT_EQ(dialog.Drive1->count(), 1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{dialog.Drive1, dialog.Dir1, dialog.Text_Path, dialog.Text_NomeCartella,
                                         dialog.Pul_NuovaCartella, dialog.OKButton, dialog.CancelButton})
        EXPECT_TRUE(dialog.rect().contains(w->geometry())) << w->objectName().toStdString();
}

} // namespace
