// Sound effects through Qt Multimedia: the wave file plays asynchronously,
// a new sound stops one still playing, and without an audio output the
// program simply stays quiet.
#include <memory>

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "platform/FileHelpers.h"
#include "platform/PlatformServices.h"
#include "platform/qt/QtText.h"

namespace kb {

namespace {

class QtSound final : public SoundService {
public:
    void PlayWave(const fs::path& wave) override
    {
        if (!FileExists(wave)) {
            // A missing sound file gives the system's default sound.
            QApplication::beep();
            return;
        }
        if (QMediaDevices::defaultAudioOutput().isNull())
            return;
        if (!effect_)
            effect_ = std::make_unique<QSoundEffect>();
        effect_->stop();
        effect_->setSource(QUrl::fromLocalFile(qt::FromPath(wave)));
        effect_->play();
    }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace

std::unique_ptr<SoundService> MakeSoundService() { return std::make_unique<QtSound>(); }

} // namespace kb
