// The parked savegames across runs. A command that leaves the game's own
// savegames parked in the temporary folder (the command-line program, which
// ends after every command) records them in a small file there, so that the
// next start, of either program, knows them as parked and offers them back.
#pragma once

#include <filesystem>

namespace kb {

namespace fs = std::filesystem;
struct Context;

// Writes the record while the savegames are parked, and removes it when
// they are not. False when it could not be written (the next start then
// keeps the parked files in a folder of their own, as after any run).
bool SaveParkedState(Context& ctx);

// At start-up, before the temporary folder is cleaned: when the record is
// there, names the current game folder, and the temporary folder holds
// exactly the files it lists with the bytes it lists, the savegames count
// as parked again. Otherwise the record is removed and false returned.
bool ResumeParkedState(Context& ctx);

// Removes the record: from now on the parked files belong to this run alone.
void ForgetParkedState(Context& ctx);

} // namespace kb
