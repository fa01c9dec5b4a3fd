#include "platform/qt/QtFileDialogs.h"

#include <QFileDialog>

#include "platform/qt/QtText.h"

namespace kb::qt {

QString InitialDialogPath(const FileDialogRequest& request)
{
    if (request.fileName.is_absolute() || request.initialFolder.empty())
        return FromPath(request.fileName);
    return FromPath(request.initialFolder / request.fileName);
}

std::optional<fs::path> QtFileDialogs::OpenFile(const FileDialogRequest& request)
{
    const QString chosen = QFileDialog::getOpenFileName(parent_, FromUtf8(request.title), InitialDialogPath(request),
                                                        FileDialogFilter(request.filter));
    if (chosen.isEmpty())
        return std::nullopt;
    return ToPath(chosen);
}

std::optional<fs::path> QtFileDialogs::SaveFile(const FileDialogRequest& request)
{
    QFileDialog::Options options;
    if (!request.askOverwrite)
        options |= QFileDialog::DontConfirmOverwrite;
    const QString chosen = QFileDialog::getSaveFileName(parent_, FromUtf8(request.title), InitialDialogPath(request),
                                                        FileDialogFilter(request.filter), nullptr, options);
    if (chosen.isEmpty())
        return std::nullopt;
    return ToPath(chosen);
}

} // namespace kb::qt
