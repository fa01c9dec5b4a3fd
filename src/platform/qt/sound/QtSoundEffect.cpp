// The sound library: wave files through Qt Multimedia. The Qt sound service
// loads it on the first sound.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

#include "platform/qt/QtSoundLibrary.h"

extern "C" {

Q_DECL_EXPORT void* kestrelbox_sound_open() { return new QSoundEffect; }

Q_DECL_EXPORT void kestrelbox_sound_play(void* player, const QString* wave)
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
    auto* effect = static_cast<QSoundEffect*>(player);
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(*wave));
    effect->play();
}

Q_DECL_EXPORT void kestrelbox_sound_close(void* player) { delete static_cast<QSoundEffect*>(player); }
}
