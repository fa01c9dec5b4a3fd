// Sound effects: the wave file plays asynchronously, a new sound stops one
// still playing, and without an audio output the program simply stays
// quiet. The audio libraries are loaded with the sound library, on the first
// sound, so a start that plays none doesn't pay for them.
#include "platform/qt/QtSound.h"

#include <QApplication>
#include <QLibrary>

#include "platform/FileHelpers.h"
#include "platform/PlatformServices.h"
#include "platform/qt/QtSoundLibrary.h"
#include "platform/qt/QtText.h"

namespace kb {

namespace qt {

namespace {

class QtSound final : public SoundService {
public:
    explicit QtSound(const QString& library)
        : library_(library)
    {
    }
    ~QtSound() override
    {
        if (player_ != nullptr)
            close_(player_);
    }
    QtSound(const QtSound&) = delete;
    QtSound& operator=(const QtSound&) = delete;

    void PlayWave(const fs::path& wave) override
    {
        if (!FileExists(wave)) {
            // A missing sound file gives the system's default sound.
            QApplication::beep();
            return;
        }
        if (!Load())
            return;
        const QString file = FromPath(wave);
        play_(player_, &file);
    }

private:
    // Loads the library and opens its player, once.
    bool Load()
    {
        if (tried_)
            return player_ != nullptr;
        tried_ = true;
        // Never unloaded: the player's code stays until the process ends.
        QLibrary library(library_);
        if (!library.load())
            return false;
        const auto open = reinterpret_cast<SoundOpen>(library.resolve(kSoundOpen));
        play_ = reinterpret_cast<SoundPlay>(library.resolve(kSoundPlay));
        close_ = reinterpret_cast<SoundClose>(library.resolve(kSoundClose));
        if (open != nullptr && play_ != nullptr && close_ != nullptr)
            player_ = open();
        return player_ != nullptr;
    }

    QString library_;
    bool tried_ = false;
    void* player_ = nullptr;
    SoundPlay play_ = nullptr;
    SoundClose close_ = nullptr;
};

} // namespace

std::unique_ptr<SoundService> MakeQtSound(const QString& library) { return std::make_unique<QtSound>(library); }

} // namespace qt

std::unique_ptr<SoundService> MakeSoundService()
{
    return qt::MakeQtSound(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QLatin1String(qt::kSoundLibraryName));
}

} // namespace kb
