// Opens the program's dialog windows for the core: each window gets its
// captions, shows its form and returns once it has closed.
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
    void ShowSetNewArc(SetNewArcForm& form) override;
    void ShowPref(PrefForm& form) override;
    void ShowRiordina(RiordinaForm& form) override;
    void ShowNote(NoteForm& form) override;
    void ShowCerca(CercaForm& form) override;

private:
    Context& ctx_;
};

} // namespace kb
