// Opens the program's dialogs for the core. The archive properties dialog is
// not part of this version yet: asking for it tells the player so.
#pragma once

#include "frame/Views.h"

namespace kb {

struct Context;

class QtDialogService final : public DialogService {
public:
    explicit QtDialogService(Context& ctx)
        : ctx_(ctx)
    {
    }
    bool ShowArchiveProperties() override;

private:
    Context& ctx_;
};

} // namespace kb
