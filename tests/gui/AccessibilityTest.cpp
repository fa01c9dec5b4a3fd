// Changes made through the accessibility interface, as a screen reader or
// another assistive tool makes them, reach the forms as a click or a key
// does. (tests/x11 does the same over the desktop's accessibility bus.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "Fakes.h"
#include "frame/Captions.h"
#include "maintenance/Dialog_Cerca.h"
#include "maintenance/Dialog_Riordina.h"
#include "play/Dialog_Cattura.h"
#include "play/Dialog_Gioco.h"

using namespace kb;

namespace {

QAccessibleInterface* Accessible(QWidget* window, const char* name)
{
    auto* w = window->findChild<QWidget*>(QLatin1String(name));
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

void Toggle(QWidget* window, const char* name)
{
    QAccessibleInterface* box = Accessible(window, name);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->actionInterface(), nullptr);
    ASSERT_TRUE(box->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

struct ThroughAssistiveTools : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
};

} // namespace

TEST_F(ThroughAssistiveTools, ATickedBoxAndASetTextReachTheReorderForm)
{
    RiordinaForm form;
    Dialog_Riordina window(h.ctx, form);
    ApplyCaptions(window, "Dialog_Riordina");
    Toggle(&window, "Check_EliminaSorgente");
    EXPECT_TRUE(window.findChild<QCheckBox*>("Check_EliminaSorgente")->isChecked());
    EXPECT_TRUE(form.DeleteOldArchive);
    Toggle(&window, "Check_EliminaSorgente");
    EXPECT_FALSE(form.DeleteOldArchive);

    QAccessibleInterface* name = Accessible(&window, "Text_NomeCartelle");
    ASSERT_NE(name, nullptr);
    name->setText(QAccessible::Value, "Lara");
    EXPECT_EQ(form.NewSubfolderBaseName, "Lara");
    // The window's own refills are no changes: each handler ran once.
    EXPECT_EQ(window.findChild<QLineEdit*>("Text_NomeCartelle")->text(), "Lara");
}

TEST_F(ThroughAssistiveTools, ATickedFindOptionReachesThePreferences)
{
    h.ctx.Prefs.FindInNotes = kFlagOn;
    CercaForm form;
    ImpostaValori(h.ctx, form);
    Dialog_Cerca window(h.ctx, form);
    Toggle(&window, "Check_Note");
    EXPECT_EQ(h.ctx.Prefs.FindInNotes, kFlagOff);
}

TEST_F(ThroughAssistiveTools, AChosenListItemIsTheOneOkTakes)
{
    GiocoForm form;
    std::vector<GameCandidate> games(3);
    for (int i = 0; i < 3; ++i)
        games[static_cast<std::size_t>(i)].SaveFolder = dir / ("game" + std::to_string(i));
    ImpostaValori(h.ctx, form, games, true);
    Dialog_Gioco window(h.ctx, form);
    QAccessibleInterface* list = Accessible(&window, "List_Giochi");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableInterface(), nullptr);
    // An assistive tool selects the row; the cursor stays where it was.
    list->tableInterface()->unselectRow(0);
    list->tableInterface()->selectRow(2);
    window.findChild<QPushButton*>("Pul_Ok")->click();
    EXPECT_EQ(form.Chosen, 2);
}

TEST_F(ThroughAssistiveTools, ASlotChosenWithoutAClickIsTheOneTheCaptureLinks)
{
    kbtest::WriteSavegame(dir / "savegame.0", "Cleopatra's Palaces", 5);
    kbtest::WriteSavegame(dir / "savegame.1", "Temple of Poseidon", 9);
    h.ctx.Archive.GameFolder = dir.path();
    h.ctx.Archive.MaxSavegameNumber = 15;
    CatturaForm form;
    ImpostaValori(h.ctx, form);
    Dialog_Cattura window(h.ctx, form, QImage());
    auto* combo = window.findChild<QComboBox*>("Combo_Slot");
    ASSERT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1); // as an assistive tool sets the value
    EXPECT_EQ(window.Form().ChosenSlot, 1);
    EXPECT_EQ(window.Form().ChosenLevelName, "Temple of Poseidon");
}
