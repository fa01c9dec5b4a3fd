// Opens the program's dialog windows for the core. Dialogs whose windows are
// not part of this version yet tell the player so and close at once.
#pragma once

#include "base/Dialogs.h"

namespace kb {

struct Context;

class QtDialogService final : public DialogService {
public:
    explicit QtDialogService(Context& ctx)
        : ctx_(ctx)
    {
    }
    void ShowGetDir(GetDirForm& form) override;
    void ShowSetNewArc(SetNewArcForm& form) override;
    void ShowNote(NoteForm& form) override;
    void ShowCerca(CercaForm& form) override;

private:
    Context& ctx_;
};

} // namespace kb
