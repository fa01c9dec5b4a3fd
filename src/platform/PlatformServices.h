// Factories for the operating-system services. Each has one implementation
// per system; CMake picks the file that defines it.
#pragma once

#include <memory>

#include "platform/Services.h"

namespace kb {

std::unique_ptr<TopWindowService> MakeTopWindowService(); // platform/{x11,win32,none}
std::unique_ptr<ShellService> MakeShellService(); // platform/{posix,win32}
std::unique_ptr<SoundService> MakeSoundService(); // platform/{qt,win32}
std::unique_ptr<VolumeService> MakeVolumeService(); // platform/{qt,win32}
std::unique_ptr<TrashService> MakeTrashService(); // platform/qt: the desktop program only
std::unique_ptr<GameLocationService> MakeGameLocationService(); // platform/{posix,win32}

} // namespace kb
