// The archive properties window: shows a SetNewArcForm and runs its
// handlers.
#pragma once

#include "base/QtFormWindow.h"

class QLabel;
class QLineEdit;

namespace kb {

struct Context;
struct SetNewArcForm;

class Dialog_SetNewArc final : public QtFormWindow {
    Q_OBJECT

public:
    Dialog_SetNewArc(Context& ctx, SetNewArcForm& form, QWidget* parent = nullptr);
    // The title that the form was opened with goes over the caption table's.
    void SetCaption(const std::string& window, const std::string& control, const std::string& text) override;

private:
    void Load() override;
    void Store() override;
    void Run(void (*handler)(Context&, SetNewArcForm&));

    Context& ctx_;
    SetNewArcForm& form_;
    QLabel* Label_PathArchivio = nullptr;
    QLabel* Label_PathTr = nullptr;
    QLabel* Label_TrExe = nullptr;
    QLineEdit* Text_nome_dir = nullptr;
    QLineEdit* Text_MaxSavegame = nullptr;
};

} // namespace kb
