#include "GuiFigures.h"

bool HaveGui() { return false; }
int RunProgramChild(int, char**, const std::filesystem::path&, const std::filesystem::path&) { return 1; }
int RunBareChild(int, char**, const std::filesystem::path&) { return 1; }
