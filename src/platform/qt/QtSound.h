// The Qt sound service with its sound library named: the library is loaded
// on the first sound that plays, not before.
#pragma once

#include <memory>

#include <QString>

#include "platform/Services.h"

namespace kb::qt {

// library: the sound library's path, with or without its suffix. Where it
// is missing or can't be loaded, the program stays quiet.
std::unique_ptr<SoundService> MakeQtSound(const QString& library);

} // namespace kb::qt
