#include "store/SlotFiles.h"

#include "platform/FileHelpers.h"

namespace kb {

namespace {

bool StartsWithNoCase(const std::string& name, std::size_t at, const char* piece, std::size_t length)
{
    if (name.size() < at + length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        char c = name[at + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != piece[i])
            return false;
    }
    return true;
}

// The slot number of "<prefix><digits><suffix>" compared without regard to
// case, or -1. The digits must be written as the file-name builders write
// them: decimal, no sign, no leading zeros.
template <std::size_t P, std::size_t S>
int SlotNumberOf(const std::string& name, const char (&prefix)[P], const char (&suffix)[S])
{
    constexpr std::size_t p = P - 1, s = S - 1;
    if (name.size() <= p + s || !StartsWithNoCase(name, 0, prefix, p) ||
        !StartsWithNoCase(name, name.size() - s, suffix, s))
        return -1;
    const std::size_t digits = name.size() - p - s;
    if (digits > 5 || (digits > 1 && name[p] == '0'))
        return -1;
    int value = 0;
    for (std::size_t i = p; i < p + digits; ++i) {
        const char c = name[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::map<int, SlotFiles> ListSlotFiles(const fs::path& folder, int max)
{
    if (folder.empty() || max < 0)
        return {};
    return SlotFilesOf(ListFolder(folder), max);
}

std::optional<std::map<int, SlotFiles>> ListSlotFilesChecked(const fs::path& folder, int max)
{
    if (folder.empty())
        return std::nullopt;
    const std::optional<std::vector<DirEntry>> entries = ListFolderChecked(folder);
    if (!entries)
        return std::nullopt;
    return SlotFilesOf(*entries, max);
}

std::map<int, SlotFiles> SlotFilesOf(const std::vector<DirEntry>& entries, int max)
{
    std::map<int, SlotFiles> slots;
    if (max < 0)
        return slots;
    for (const DirEntry& entry : entries) {
        if (!entry.IsPlainFile())
            continue;
        std::string SlotFiles::*field = nullptr;
        int n = SlotNumberOf(entry.name, "savegame.", "");
        if (n >= 0) {
            field = &SlotFiles::savegame;
        } else if ((n = SlotNumberOf(entry.name, "note", ".txt")) >= 0) {
            field = &SlotFiles::note;
        } else if ((n = SlotNumberOf(entry.name, "shot", ".jpg")) >= 0) {
            field = &SlotFiles::shot;
        }
        if (!field || n > max)
            continue;
        std::string& slot = slots[n].*field;
        if (slot.empty()) // the first match wins, as in a directory search
            slot = entry.name;
    }
    return slots;
}

} // namespace kb
