#include "platform/qt/QtClipboard.h"

#include "platform/FileHelpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QBuffer>

#include "platform/ClipboardProbe.h"
#include "platform/qt/QtText.h"

namespace kb::qt {

QtClipboard::QtClipboard() = default;
QtClipboard::~QtClipboard() = default;

bool QtClipboard::HasPicture()
{
    picture_ = QImage();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Another program's picture is read by the window system's probe where
    // it has one: on X11 without waiting for the owner (Qt waits seconds
    // for one that hangs); on Windows with the clipboard's own calls, which
    // also read a bitmap put there without OLE under Wine, where Qt's OLE
    // reading finds it but gets no data.
    if (!clipboard->ownsClipboard()) {
        if (!probeMade_) {
            probe_ = MakeClipboardProbe(QGuiApplication::platformName().toStdString());
            probeMade_ = true;
        }
        if (probe_) {
            switch (probe_->Poll()) {
            case ClipboardProbe::Answer::Picture: {
                const std::string& bytes = probe_->Bytes();
                picture_ = QImage::fromData(
                    QByteArrayView(reinterpret_cast<const uchar*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
                return !picture_.isNull();
            }
            case ClipboardProbe::Answer::Unusable:
                break; // no display of its own: Qt reads it
            default:
                return false;
            }
        }
    }
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr || !data->hasImage())
        return false;
    picture_ = clipboard->image();
    return !picture_.isNull();
}

void QtClipboard::Clear()
{
    picture_ = QImage();
    QGuiApplication::clipboard()->clear();
}

bool QtClipboard::SaveAsJpeg(const fs::path& path)
{
    if (picture_.isNull())
        return false;
    // The picture is encoded in memory and written with the file helpers'
    // atomic write, which checks every byte written and forces them to disk
    // before the name is taken: a write cut short is a failure, and the old
    // screen-shot stays whole.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    // JPEG has no alpha: a transparent picture is put on white.
    QImage opaque = picture_;
    if (opaque.hasAlphaChannel()) {
        opaque = QImage(picture_.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(0, 0, picture_);
    }
    if (!writer.write(opaque))
        return false;
    return WriteFileAtomic(path, std::string(encoded.constData(), static_cast<std::size_t>(encoded.size())));
}

} // namespace kb::qt
