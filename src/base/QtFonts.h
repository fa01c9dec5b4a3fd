// The savegame list's font.
#pragma once

#include <QFont>

namespace kb {

// A fixed-pitch font, in which the list's columns line up.
QFont ListFont();

} // namespace kb
