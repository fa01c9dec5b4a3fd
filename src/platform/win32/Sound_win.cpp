// Wave-file playback on Windows. Each call replaces a sound still playing;
// a missing file gives the system's default sound.
#include <windows.h>
#include <mmsystem.h>

#include "platform/PlatformServices.h"

namespace kb {

namespace {

class WinSound final : public SoundService {
public:
    void PlayWave(const fs::path& wave) override { PlaySoundW(wave.c_str(), nullptr, SND_ASYNC | SND_FILENAME); }
};

} // namespace

std::unique_ptr<SoundService> MakeSoundService() { return std::make_unique<WinSound>(); }

} // namespace kb
