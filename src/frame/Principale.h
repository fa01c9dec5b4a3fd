// The main window: the savegame list and the details of the current
// savegame, the menu bar, the command buttons and the timer. Each handler
// reads its controls, hands over to the core and shows the result.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>

#include "base/Views.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kb {

struct Context;

class Principale final : public QMainWindow, public MainView, public CaptionSink {
    Q_OBJECT

public:
    explicit Principale(Context& ctx, QWidget* parent = nullptr);
    ~Principale() override;

    // Captions, start-up, the start sound; then the timer runs.
    void Form_Load(const std::filesystem::path& programFile, const std::string& commandLine);
    // Shut-down, once, however the window is closed.
    void Form_Unload();

    void List1_Click();
    void List1_DblClick();
    void Pul_StartTomb_Click();
    void Pul_Play_Click();
    void Pul_CambiaProp_Click();
    void Pul_Zoom_Click();
    void Pul_Cerca_Click();
    void Pul_Precedente_Click();
    void Pul_Seguente_Click();
    void Timer1_Timer();

    void mnu_New_Click();
    void mnu_Load_Click();
    void mnu_Save_Click();
    void mnu_SaveAs_Click();
    void mnu_Exit_Click();
    void mnu_Archivia_Click();
    void mnu_Find_Click();
    void mnu_Examine_Click();
    void mnu_PropSavegame_Click();
    void mnu_Copy_Click();
    void mnu_Move_Click();
    void mnu_Delete_Click();
    void mnu_Reorder_Click();
    void mnu_Scansione_Click();
    void mnu_PrefArchive_Click();
    void mnu_PrefManager_Click();
    void mnu_ShowHelp_Click();

    // MainView
    void ClearList() override;
    void SetListLines(const std::vector<std::string>& lines) override;
    void ReplaceListLine(int index, const std::string& line) override;
    std::vector<int> SelectedLines() override;
    void SetLineSelected(int index, bool selected) override;
    void ClearSelection() override;
    void SetPathText(const std::string& text) override;
    void SetNoteText(const std::string& text) override;
    void SetPicture(const std::filesystem::path& picture) override;
    void SetFolderTotal(const std::string& text) override;
    void SetSavegameTotal(const std::string& text) override;
    void SetFoundText(const std::string& text) override;

    // CaptionSink: texts for this window and for any other top-level window
    // of the program that exists at the time.
    void SetCaption(const std::string& window, const std::string& control, const std::string& text) override;
    void SetToolTip(const std::string& window, const std::string& control, const std::string& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Decodes a picture into Image1 at its size.
    void ShowPicture(const std::filesystem::path& picture);
    void BuildMenus();
    // Fixed size around the 617 × 412 client area, which opens at 86, 122.
    void PlaceWindow();
    QObject* FindControl(const std::string& window, const std::string& control);

    Context& ctx_;
    QListWidget* List1 = nullptr;
    QLineEdit* Text_PathSavegame = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* Text_TotCartelle = nullptr;
    QLineEdit* Text_TotSavegame = nullptr;
    QLineEdit* Text_Trovati = nullptr;
    QPlainTextEdit* Text_Note = nullptr;
    QTimer* Timer1 = nullptr;
    // Until the window is first painted, the picture to show in Image1
    // waits, so that the first frame doesn't wait for its decoding.
    bool painted_ = false;
    std::optional<std::filesystem::path> pendingPicture_;
    bool loaded_ = false;
    bool unloaded_ = false;
};

} // namespace kb
