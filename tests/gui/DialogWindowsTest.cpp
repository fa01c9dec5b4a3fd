#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "Fakes.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "frame/Captions.h"
#include "frame/Dialog_Pref.h"
#include "frame/MainCommands.h"
#include "frame/QtDialogService.h"
#include "maintenance/Dialog_Riordina.h"
#include "maintenance/Dialog_SetNewArc.h"
#include "store/Scan.h"

using namespace kb;

namespace {

struct Place {
    const char* name;
    QRect place;
    int caption; // string id; 0: none
    int toolTip = 0;
};

QString CaptionOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return {};
}

void ExpectPlaces(QWidget& window, const std::vector<Place>& places)
{
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        auto* w = window.findChild<QWidget*>(QLatin1String(p.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), p.place);
        if (p.caption) {
            EXPECT_EQ(CaptionOf(w).toStdString(), GetResString(p.caption));
        }
        if (p.toolTip) {
            EXPECT_EQ(w->toolTip().toStdString(), GetResString(p.toolTip));
        }
    }
}

struct SettingsWindows : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
};

} // namespace

TEST_F(SettingsWindows, ArchivePropertiesControlsAndTitle)
{
    h.ctx.Prefs.ArchiveFilePath = dir / "a.ksb";
    h.ctx.Archive.MainFolder = dir / "arc";
    SetNewArcForm form;
    ImpostaValori(h.ctx, form);
    Dialog_SetNewArc window(h.ctx, form);
    ApplyCaptions(window, "Dialog_SetNewArc");
    EXPECT_EQ(window.size(), QSize(613, 171));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.windowTitle().toStdString(), " Properties of archive: " + (dir / "a.ksb").string());
    ExpectPlaces(window, {
                             {"Label1", {6, 21, 178, 22}, 214},
                             {"Label_PathArchivio", {186, 15, 361, 19}, 0},
                             {"pul_sfoglia_dir", {552, 15, 55, 19}, 208, 209},
                             {"Label2", {6, 48, 172, 16}, 213},
                             {"Label_PathTr", {186, 42, 361, 19}, 0},
                             {"pul_sfoglia_tr", {552, 42, 55, 19}, 206, 207},
                             {"Label7", {6, 75, 172, 13}, 212},
                             {"Label_TrExe", {186, 69, 361, 19}, 0},
                             {"pul_sfoglia_nome_tomb", {552, 69, 55, 19}, 204, 205},
                             {"Label3", {6, 105, 223, 13}, 210, 211},
                             {"Text_nome_dir", {186, 99, 139, 19}, 0},
                             {"Label9", {357, 102, 166, 13}, 215},
                             {"Text_MaxSavegame", {522, 99, 25, 19}, 0},
                             {"Pul_Ok", {6, 141, 67, 19}, 203},
                             {"Pul_Cancel", {537, 141, 67, 19}, 202},
                         });
    auto* path = window.findChild<QLabel*>(QStringLiteral("Label_PathArchivio"));
    EXPECT_EQ(path->text().toStdString(), (dir / "arc").string());
    EXPECT_EQ(path->palette().color(QPalette::WindowText), QColor(128, 255, 128));
    EXPECT_EQ(path->palette().color(QPalette::Window), QColor(0, 64, 0));
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("Label1"))->font().bold());

    // A click runs the form's handler on what was typed.
    window.findChild<QLineEdit*>(QStringLiteral("Text_MaxSavegame"))->setText(QString());
    window.findChild<QPushButton*>(QStringLiteral("Pul_Ok"))->click();
    EXPECT_EQ(h.messages.LastText(), GetResString(kStrMissingMaxSavegame));
    window.findChild<QPushButton*>(QStringLiteral("Pul_Cancel"))->click();
    EXPECT_TRUE(form.Closed);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(SettingsWindows, PreferencesControls)
{
    h.ctx.Prefs.SoundEnabled = kFlagOn;
    h.ctx.Prefs.ShotFolder = dir / "shots";
    PrefForm form;
    ImpostaValori(h.ctx, form);
    Dialog_Pref window(h.ctx, form);
    ApplyCaptions(window, "Dialog_Pref");
    EXPECT_EQ(window.size(), QSize(476, 253));
    EXPECT_EQ(window.windowTitle().toStdString(), GetResString(166));
    ExpectPlaces(window, {
                             {"Check_TutteLeDir", {12, 15, 451, 16}, 172},
                             {"Check_AvvioAutomatico", {12, 36, 442, 25}, 171},
                             {"Label1", {33, 66, 370, 16}, 173},
                             {"Label_DirScreenShot", {33, 84, 373, 19}, 0},
                             {"Pul_Sfoglia", {414, 84, 55, 19}, 167},
                             {"Check_Suoni", {15, 114, 436, 16}, 170},
                             {"Check_Cestino", {12, 138, 451, 16}, 1963},
                             {"Check_ImportaUscita", {12, 162, 451, 16}, 1964},
                             {"Check_ImportaSubito", {33, 183, 430, 16}, 1965},
                             {"Pul_Ok", {9, 219, 70, 22}, 169},
                             {"Pul_Annulla", {399, 219, 70, 22}, 168},
                         });
    EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("Check_Suoni"))->isChecked());
    window.findChild<QCheckBox*>(QStringLiteral("Check_Suoni"))->setChecked(false);
    window.findChild<QPushButton*>(QStringLiteral("Pul_Ok"))->click();
    EXPECT_EQ(h.ctx.Prefs.SoundEnabled, kFlagOff);
    EXPECT_TRUE(form.Closed);
}

TEST_F(SettingsWindows, ReorderControlsAndProgress)
{
    RiordinaForm form;
    ImpostaValori(h.ctx, form);
    Dialog_Riordina window(h.ctx, form);
    ApplyCaptions(window, "Dialog_Riordina");
    EXPECT_EQ(window.windowTitle().toStdString(), GetResString(175));
    ExpectPlaces(window, {
                             {"Frame1", {9, 6, 442, 100}, 186},
                             {"Label1", {18, 30, 84, 16}, 190},
                             {"Text_PercorsoBase", {105, 27, 270, 19}, 0},
                             {"Pul_PercorsoBase", {384, 27, 58, 19}, 187},
                             {"Label2", {18, 63, 84, 16}, 189},
                             {"Text_NomeCartelle", {105, 60, 150, 19}, 0},
                             {"Label9", {270, 63, 100, 16}, 188},
                             {"Text_MaxSavegame", {384, 60, 58, 19}, 0},
                             {"Frame3", {9, 112, 442, 150}, 179},
                             {"Check_EliminaSorgente", {18, 132, 420, 17}, 183},
                             {"Check_EliminaUguali", {18, 154, 420, 17}, 182},
                             {"Check_NonMescolare", {18, 176, 420, 17}, 181},
                             {"Check_CreaInfo", {18, 198, 420, 17}, 180},
                             {"Label3", {18, 230, 260, 16}, 184, 185},
                             {"Text_MaxPerCartella", {285, 227, 45, 19}, 0},
                             {"Pul_CopiaShot", {9, 270, 300, 22}, 176},
                             {"ProgressBar1", {9, 300, 442, 16}, 0},
                             {"Pul_Riordina", {9, 324, 80, 22}, 178},
                             {"Pul_Annulla", {371, 324, 80, 22}, 177},
                         });
    EXPECT_TRUE(window.findChild<QLineEdit*>(QStringLiteral("Text_PercorsoBase"))->isReadOnly());

    // A tick and a typed number reach the form through their handlers.
    window.findChild<QCheckBox*>(QStringLiteral("Check_CreaInfo"))->click();
    EXPECT_TRUE(form.CreateInfoFiles);
    auto* max = window.findChild<QLineEdit*>(QStringLiteral("Text_MaxSavegame"));
    max->setFocus();
    max->insert(QStringLiteral("15"));
    EXPECT_EQ(form.NewMaxSavegameNumber, 15);
    // The run pushes the bar out as it moves.
    ASSERT_TRUE(form.ProgressChanged);
    form.ProgressBar1 = 40;
    form.ProgressChanged(form);
    EXPECT_EQ(window.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 40);
}

TEST_F(SettingsWindows, AReorderRunsInTheModalWindowWhileTheBarMoves)
{
    // An archive of two sub-folders, reordered through the program's own
    // dialog service: typed settings, the Reorder button, the summary.
    h.ctx.Archive.MainFolder = dir / "old";
    h.ctx.Archive.SubfolderBaseName = "Slot";
    h.ctx.Archive.GameFolder = dir / "game";
    for (int k = 1; k <= 2; ++k)
        for (int n = 0; n < 3; ++n)
            kbtest::WriteSavegame(dir / "old" / ("Slot" + std::to_string(k)) / ("savegame." + std::to_string(n)), "L",
                                  static_cast<std::int16_t>(10 - 3 * k - n));
    fs::create_directories(dir / "new");
    ScanArchive(h.ctx);
    QtDialogService service(h.ctx);
    h.ctx.services.dialogs = &service;

    std::vector<int> bar;
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        found = window->objectName() == QStringLiteral("Dialog_Riordina");
        auto* progress = window->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        QObject::connect(progress, &QProgressBar::valueChanged, [&, window](int v) {
            bar.push_back(v);
            // The close box does nothing while the run copies.
            if (v == 17)
                window->close();
            EXPECT_TRUE(window->isVisible());
        });
        for (const auto& [name, text] : {std::pair{"Text_NomeCartelle", "Re"}, std::pair{"Text_MaxSavegame", "3"}}) {
            auto* field = window->findChild<QLineEdit*>(QLatin1String(name));
            field->setText(QLatin1String(text));
            emit field->textEdited(field->text());
        }
        window->findChild<QPushButton*>(QStringLiteral("Pul_Riordina"))->click();
    });
    // The read-only target field is filled through the form, as the
    // chooser's OK does.
    RiordinaForm form;
    ImpostaValori(h.ctx, form);
    form.Text_PercorsoBase = dir / "new";
    Text_PercorsoBase_Change(h.ctx, form);
    service.ShowRiordina(form);

    EXPECT_TRUE(found);
    EXPECT_TRUE(form.Closed);
    EXPECT_EQ(bar, (std::vector<int>{17, 33, 50, 67, 83, 100}));
    EXPECT_EQ(kbtest::Snapshot(dir / "new").size(), 6u);
    EXPECT_TRUE(fs::exists(dir / "new" / "Re2" / "savegame.1"));
    EXPECT_NE(h.messages.LastText().find("Savegames = 6\rSubfolders = 2\r"), std::string::npos);
}

TEST_F(SettingsWindows, HelpWindowShowsTheTextReadOnlyAndIsReused)
{
    kbtest::WriteFile(dir / "help_savegame.txt", "First line\r\nCaf\xE9\r\n");
    h.ctx.ProgramFolder = dir.path();
    h.shell.result = false; // no program opens text files
    QtDialogService dialogs(h.ctx);
    h.ctx.services.dialogs = &dialogs;

    mnu_ShowHelp_Click(h.ctx);
    Dialog_Help* window = dialogs.HelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(window->windowTitle(), " Kestrelbox help - help_savegame.txt");
    auto* text = window->findChild<QPlainTextEdit*>("Text_Help");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("First line\nCaf\xC3\xA9\n"));

    kbtest::WriteFile(dir / "help_savegame.txt", "Changed\r\n");
    mnu_ShowHelp_Click(h.ctx);
    EXPECT_EQ(dialogs.HelpWindow(), window);
    EXPECT_EQ(text->toPlainText(), "Changed\n");
    window->close();
}
