// Opening and closing the program, and the preferences file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/Records.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

// Size of the preferences file. Do not change: stored format.
inline constexpr std::size_t kPreferencesFileSize = 524;

std::string PreferencesToBytes(const Preferences& prefs);
std::optional<Preferences> PreferencesFromBytes(const std::string& bytes);
// Reads a preferences file; nullopt when it can't be read or is too short.
std::optional<Preferences> ReadPreferencesFile(const fs::path& path);

// programFile: the program's own file; commandLine: the one optional
// argument as UTF-8 text (on Windows read wide from the system, so a path
// outside the code page arrives whole; elsewhere the argument's own bytes).
void StartUp(Context& ctx, const fs::path& programFile, const std::string& commandLine);
void ShutDown(Context& ctx);

} // namespace kb
