// Info files: a plain-text listing, for people to read, of the savegames of
// one or more folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kb {

namespace fs = std::filesystem;
struct Context;

// Writes the section of one folder (given without a trailing separator) to
// the info file: a new file when append is off, added after the old content
// when it is on. The file is replaced only by a complete new one, so a
// failure leaves the old content as it was.
//
// Returns the number of savegame lines written; written (when given) tells
// whether the file was written at all.
std::int16_t WriteInfoFile(Context& ctx, const fs::path& folder, const fs::path& infoFilePath, bool append,
                           bool* written = nullptr);

// The text of one section, in the code page, with CR LF line ends. A
// savegame whose header can't be read is marked so on its line. listed
// (when given) tells whether the folder could be listed; when not, the
// section names no savegame and WriteInfoFile writes nothing.
std::string InfoFileSection(Context& ctx, const fs::path& folder, std::int16_t& count, bool* listed = nullptr);

// One savegame line of a section: the savegame's number and its header.
struct InfoLine {
    int Number = 0;
    std::int16_t SaveCounter = 0;
    std::string LevelName; // code-page text
    bool Complete = true; // false: the header could not be read whole
};

// The section of folder from savegame lines already known, by ascending
// number (the same text InfoFileSection gives for a folder holding them).
std::string InfoFileSectionOf(const fs::path& folder, const std::vector<InfoLine>& lines);

} // namespace kb
