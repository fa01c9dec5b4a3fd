// The savegame properties and find windows: where their controls sit, what
// they say, and how the windows hand their widgets to the forms.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>

#include "base/Strings.h"
#include "frame/Captions.h"
#include "maintenance/CercaForm.h"
#include "maintenance/Dialog_Cerca.h"
#include "maintenance/Dialog_Note.h"
#include "maintenance/NoteForm.h"
#include "play/ArchiveFixture.h"
#include "store/List.h"

using namespace kb;

namespace {

struct Control {
    const char* name;
    const char* parent; // the window, or the frame the control sits in
    QRect place;
    int caption; // string id, 0 for none
};

// A key press and release, as typed.
void Key(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

QString CaptionOf(QWidget* w)
{
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(w))
        return frame->title();
    return {};
}

void CheckControls(QDialog& dialog, QSize client, int title, const std::vector<Control>& controls)
{
    EXPECT_EQ(dialog.size(), client);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(dialog.windowTitle().toStdString(), GetResString(title));
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        auto* w = dialog.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.place);
        EXPECT_EQ(w->parentWidget()->objectName().toStdString(), c.parent);
        if (c.caption != 0) {
            EXPECT_EQ(CaptionOf(w).toStdString(), GetResString(c.caption));
        }
    }
}

struct Windows : ::testing::Test, kbtest::ArchiveFixture {
    fs::path slot1 = main / "Slot1";
    void SetUp() override
    {
        fs::create_directories(slot1);
        Slot(slot1, 0, "Level A", 12, true, true);
        Scan();
        Select({slot1 / "savegame.0"});
        kb::CollectSelection(ctx);
    }
};

} // namespace

TEST_F(Windows, SavegamePropertiesControlsAndCaptions)
{
    NoteForm form;
    ImpostaValori(ctx, form);
    Dialog_Note dialog(ctx, form);
    ApplyCaptions(dialog, "Dialog_Note");
    dialog.show();
    CheckControls(dialog, {435, 330}, 152,
                  {
                      {"Label1", "Dialog_Note", {24, 18, 58, 16}, 161},
                      {"Text_Path", "Dialog_Note", {84, 15, 337, 19}, 0},
                      {"Label2", "Dialog_Note", {27, 42, 52, 16}, 160},
                      {"Text_Livello", "Dialog_Note", {84, 39, 337, 19}, 0},
                      {"Label3", "Dialog_Note", {24, 69, 346, 16}, 159},
                      {"Text_NuovoNSalvataggio", "Dialog_Note", {378, 66, 43, 19}, 0},
                      {"Frame1", "Dialog_Note", {9, 87, 418, 91}, 158},
                      {"Text_Commento", "Dialog_Note", {18, 102, 400, 64}, 0},
                      {"Frame2", "Dialog_Note", {6, 186, 421, 88}, 153},
                      {"Label_ScreenShot", "Frame2", {12, 27, 349, 19}, 0},
                      {"Pul_SfogliaScreen", "Frame2", {366, 27, 46, 22}, 154},
                      {"Check_EliminaShot", "Frame2", {12, 60, 259, 16}, 155},
                      {"Label_Avviso", "Dialog_Note", {9, 277, 418, 16}, 0},
                      {"Pul_Ok", "Dialog_Note", {12, 297, 79, 22}, 157},
                      {"Pul_Annulla", "Dialog_Note", {342, 297, 82, 22}, 156},
                  });
    auto* path = dialog.findChild<QLineEdit*>("Text_Path");
    EXPECT_TRUE(path->isReadOnly());
    EXPECT_EQ(path->text().toStdString(), DisplayPath(slot1 / "savegame.0"));
    EXPECT_EQ(path->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(path->palette().color(QPalette::Base), QColor(0, 64, 0));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text_Livello")->text(), " 12  Level A");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text_NuovoNSalvataggio")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    auto* shot = dialog.findChild<QLabel*>("Label_ScreenShot");
    EXPECT_EQ(shot->text().toStdString(), DisplayPath(slot1 / "shot0.jpg"));
    EXPECT_EQ(shot->palette().color(QPalette::WindowText), QColor(128, 255, 128));
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("Check_EliminaShot")->isChecked());
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QWidget*>("Pul_Ok"));
}

TEST_F(Windows, SavegamePropertiesTypedLineBreaksReachTheFileAsCrLf)
{
    NoteForm form;
    ImpostaValori(ctx, form);
    Dialog_Note dialog(ctx, form);
    dialog.show();
    auto* note = dialog.findChild<QPlainTextEdit*>("Text_Commento");
    EXPECT_EQ(note->toPlainText(), "note of Level A");
    note->clear();
    note->setFocus();
    note->insertPlainText("one");
    Key(note, Qt::Key_Return);
    note->insertPlainText("two");
    dialog.findChild<QLineEdit*>("Text_NuovoNSalvataggio")->setText("13");
    dialog.findChild<QPushButton*>("Pul_Ok")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(kbtest::ReadFile(slot1 / "note0.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(ctx.SavegameTable[0].SaveCounter, 13);
}

TEST_F(Windows, FindControlsCaptionsAndPlace)
{
    ctx.Prefs.FindInNotes = kFlagOff;
    CercaForm form;
    ImpostaValori(ctx, form);
    Dialog_Cerca dialog(ctx, form);
    ApplyCaptions(dialog, "Dialog_Cerca");
    dialog.show();
    CheckControls(dialog, {312, 253}, 116,
                  {
                      {"Frame1", "Dialog_Cerca", {9, 3, 292, 115}, 122},
                      {"Label1", "Frame1", {12, 27, 46, 13}, 125},
                      {"Text_Cerca", "Dialog_Cerca", {66, 27, 223, 19}, 0},
                      {"Check_NomeLivello", "Frame1", {9, 66, 265, 16}, 124},
                      {"Check_Note", "Frame1", {9, 84, 271, 16}, 123},
                      {"Frame2", "Dialog_Cerca", {9, 129, 292, 67}, 117},
                      {"Check_ConNote", "Frame2", {9, 18, 274, 22}, 119},
                      {"Check_ConScreenShot", "Frame2", {9, 42, 274, 13}, 118},
                      {"Pul_Cerca", "Dialog_Cerca", {9, 216, 94, 28}, 121},
                      {"Pul_Annulla", "Dialog_Cerca", {207, 216, 94, 28}, 120},
                  });
    EXPECT_EQ(dialog.pos(), dialog.screen()->geometry().topLeft() + QPoint(291, 243));
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QWidget*>("Text_Cerca"));
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("Check_NomeLivello")->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("Check_Note")->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("Check_ConNote")->isChecked());
    for (const char* name : {"Pul_Cerca", "Pul_Annulla"}) {
        auto* button = dialog.findChild<QPushButton*>(name);
        EXPECT_FALSE(button->isDefault()) << name;
        EXPECT_FALSE(button->autoDefault()) << name;
    }

    // Enter and Escape neither search nor close.
    auto* text = dialog.findChild<QLineEdit*>("Text_Cerca");
    text->setText("level");
    for (QWidget* target : {static_cast<QWidget*>(text), dialog.findChild<QWidget*>("Pul_Cerca"),
                            dialog.findChild<QWidget*>("Pul_Annulla")}) {
        target->setFocus();
        Key(target, Qt::Key_Return);
        Key(target, Qt::Key_Enter);
        Key(target, Qt::Key_Escape);
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ctx.FoundCount, 0);

    // A click on a text option reaches the preferences at once.
    dialog.findChild<QCheckBox*>("Check_Note")->click();
    EXPECT_TRUE(IsOn(ctx.Prefs.FindInNotes));
    dialog.findChild<QPushButton*>("Pul_Cerca")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ctx.FoundCount, 1);
}
