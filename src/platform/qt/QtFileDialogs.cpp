#include "platform/qt/QtFileDialogs.h"

#include <QFileDialog>

#include "platform/qt/QtOwner.h"
#include "platform/qt/QtText.h"

namespace kb::qt {

QString InitialDialogPath(const FileDialogRequest& request)
{
    if (request.fileName.is_absolute() || request.initialFolder.empty())
        return FromPath(request.fileName);
    return FromPath(request.initialFolder / request.fileName);
}

namespace {

std::optional<fs::path> Ask(QWidget* fallback, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(DialogOwner(fallback), FromUtf8(request.title), InitialDialogPath(request),
                       FileDialogFilter(request.filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave && !request.askOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    KeepInFront(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return std::nullopt;
    return ToPath(chosen.front());
}

} // namespace

std::optional<fs::path> QtFileDialogs::OpenFile(const FileDialogRequest& request)
{
    return Ask(parent_, request, QFileDialog::AcceptOpen);
}

std::optional<fs::path> QtFileDialogs::SaveFile(const FileDialogRequest& request)
{
    return Ask(parent_, request, QFileDialog::AcceptSave);
}

} // namespace kb::qt
