// The savegame properties window. It shows a NoteForm and runs its
// handlers; the form decides everything.
#pragma once

#include "base/QtFormWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kb {

struct Context;
struct NoteForm;

class Dialog_Note final : public QtFormWindow {
    Q_OBJECT

public:
    Dialog_Note(Context& ctx, NoteForm& form, QWidget* parent = nullptr);

private:
    void Load() override;
    void Store() override;
    void Run(void (*handler)(Context&, NoteForm&));

    Context& ctx_;
    NoteForm& form_;
    QLineEdit* Text_Path = nullptr;
    QLineEdit* Text_Livello = nullptr;
    QLineEdit* Text_NuovoNSalvataggio = nullptr;
    QPlainTextEdit* Text_Commento = nullptr;
    QLabel* Label_ScreenShot = nullptr;
    QLabel* Label_Avviso = nullptr;
    QCheckBox* Check_EliminaShot = nullptr;
};

} // namespace kb
