// The window that offers the game's installations found on this computer:
// shows a GiocoForm and runs its handlers.
#pragma once

#include "base/QtFormWindow.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kb {

struct Context;
struct GiocoForm;

class Dialog_Gioco final : public QtFormWindow {
    Q_OBJECT

public:
    Dialog_Gioco(Context& ctx, GiocoForm& form, QWidget* parent = nullptr);

private:
    void Load() override;
    void Store() override;
    void Run(void (*handler)(Context&, GiocoForm&));

    Context& ctx_;
    GiocoForm& form_;
    QLabel* Label1 = nullptr;
    QListWidget* List_Giochi = nullptr;
    QPushButton* Pul_Ok = nullptr;
    QPushButton* Pul_Sfoglia = nullptr;
};

} // namespace kb
