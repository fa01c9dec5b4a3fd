// Rebuilds the savegame table from the disk and shows it.
#pragma once

#include <filesystem>
#include <vector>

namespace kb {

namespace fs = std::filesystem;
struct Context;

// The archive's sub-folders in scan order, at most kTableCapacity of them.
// overflow is set when more were there.
std::vector<fs::path> BuildFolderList(Context& ctx, bool& overflow);

void ScanArchive(Context& ctx);

} // namespace kb
