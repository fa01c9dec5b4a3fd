// What the scan benchmark takes from Qt where the desktop program is built.
#pragma once

#include <string>

// False where the desktop program is not built: no start-up figures.
bool HaveGui();
// A screen-shot as the capture writes one: a 640 × 480 picture of a game
// scene, as JPEG bytes.
std::string ScreenShotJpeg();
