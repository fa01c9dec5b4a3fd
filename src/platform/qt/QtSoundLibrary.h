// The library that plays the sound effects, loaded on the first sound so
// that a start links no audio library: its name beside the program and its
// entry points, shared by the Qt sound service and the library itself.
#pragma once

class QString;

namespace kb::qt {

// In the program's folder.
inline constexpr const char* kSoundLibraryName = "libkestrelbox_sound.so";

// A player; owned by the caller until it is closed.
using SoundOpen = void* (*)();
// Plays a wave file asynchronously, stopping a sound still playing; stays
// quiet without an audio output.
using SoundPlay = void (*)(void* player, const QString* wave);
using SoundClose = void (*)(void* player);

inline constexpr const char* kSoundOpen = "kestrelbox_sound_open";
inline constexpr const char* kSoundPlay = "kestrelbox_sound_play";
inline constexpr const char* kSoundClose = "kestrelbox_sound_close";

} // namespace kb::qt
