// The folder chooser's window: the drive list, the folder list, the open
// folder, the new folder's name and the three buttons. It copies its
// controls into the form, runs the form's handler and shows the result.
#pragma once

#include "base/QtFormWindow.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kb {

struct Context;
struct GetDirForm;

class Dialog_GetDir final : public QtFormWindow {
    Q_OBJECT

public:
    Dialog_GetDir(Context& ctx, GetDirForm& form, QWidget* parent = nullptr);

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLineEdit* Text_Path = nullptr;
    QLineEdit* Text_NomeCartella = nullptr;
    QPushButton* Pul_NuovaCartella = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void Load() override;
    void Store() override;

private:
    void Run(void (*handler)(Context&, GetDirForm&));

    Context& ctx_;
    GetDirForm& form_;
};

} // namespace kb
