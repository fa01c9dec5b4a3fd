#include "GuiFigures.h"

bool HaveGui() { return false; }
std::string ScreenShotJpeg() { return {}; }
