#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QSaveFile>

#include "platform/qt/QtText.h"

namespace kb::qt {

bool QtClipboard::HasPicture()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasImage();
}

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

bool QtClipboard::SaveAsJpeg(const fs::path& path)
{
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull())
        return false;
    QSaveFile file(FromPath(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpg");
    if (!writer.write(picture)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kb::qt
