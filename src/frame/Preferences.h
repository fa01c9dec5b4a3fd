// The program-wide settings record and its 524-byte preferences file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kb {

namespace fs = std::filesystem;

// Stored flag values. Do not change: preferences file format.
inline constexpr std::int16_t kFlagOn = -1;
inline constexpr std::int16_t kFlagOff = 0;
inline std::int16_t Flag(bool on) { return on ? kFlagOn : kFlagOff; }
inline bool IsOn(std::int16_t flag) { return flag != kFlagOff; }

// Size of the preferences file. Do not change: stored format.
inline constexpr std::size_t kPreferencesFileSize = 524;

struct Preferences {
    fs::path ArchiveFilePath;
    std::int16_t Reserved = 0; // carried from the file read to the file written
    fs::path ShotFolder;
    std::int16_t FindInNotes = kFlagOn;
    std::int16_t FindInLevelName = kFlagOn;
    std::int16_t AllSubfolders = kFlagOff;
    std::int16_t SoundEnabled = kFlagOff;
    std::int16_t CaptureEnabled = kFlagOn;
};

} // namespace kb
