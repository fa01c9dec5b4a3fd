// The standard open-file and save-file dialogs.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/Services.h"

namespace kb::qt {

class QtFileDialogs final : public FileDialogService {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr)
        : parent_(parent)
    {
    }
    std::optional<fs::path> OpenFile(const FileDialogRequest& request) override;
    std::optional<fs::path> SaveFile(const FileDialogRequest& request) override;

private:
    QPointer<QWidget> parent_;
};

// Where a dialog opens: the proposed name inside the initial folder, or the
// proposed name alone when it is a full path.
QString InitialDialogPath(const FileDialogRequest& request);

} // namespace kb::qt
