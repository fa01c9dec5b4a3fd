#include "store/SlotFiles.h"

#include <algorithm>
#include <utility>

#include "platform/FileHelpers.h"
#include "platform/FileNames.h"

namespace kb {

namespace {

bool StartsWithNoCase(const std::string& name, std::size_t at, const char* piece, std::size_t length)
{
    if (name.size() < at + length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (FoldAscii(name[at + i]) != piece[i])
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

const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}

} // namespace

SlotFileTable::SlotFileTable(std::vector<DirEntry> entries, int max)
    : entries_(std::move(entries))
{
    if (max < 0)
        return;
    // Room for the usual slot counts at once; a larger max grows only as far
    // as the numbers found.
    slots_.reserve(static_cast<std::size_t>(std::min(max, 63)) + 1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const DirEntry& entry = entries_[i];
        if (!entry.IsPlainFile())
            continue;
        // The first letter tells which of the three names it can be.
        int kind = 0;
        int n = -1;
        switch (entry.name.empty() ? '\0' : entry.name[0]) {
        case 'n':
        case 'N':
            kind = 1;
            n = SlotNumberOf(entry.name, "note", ".txt");
            break;
        case 's':
        case 'S':
            n = SlotNumberOf(entry.name, "savegame.", "");
            if (n < 0) {
                kind = 2;
                n = SlotNumberOf(entry.name, "shot", ".jpg");
            }
            break;
        default:
            break;
        }
        if (n < 0 || n > max)
            continue;
        const auto slot = static_cast<std::size_t>(n);
        if (slot >= slots_.size())
            slots_.resize(slot + 1, {kNone, kNone, kNone});
        std::int32_t& at = slots_[slot][static_cast<std::size_t>(kind)];
        if (at == kNone) // the first match wins, as in a directory search
            at = static_cast<std::int32_t>(i);
    }
}

bool SlotFileTable::Any(int n) const
{
    if (n < 0 || n >= End())
        return false;
    const auto& slot = slots_[static_cast<std::size_t>(n)];
    return slot[0] != kNone || slot[1] != kNone || slot[2] != kNone;
}

const std::string& SlotFileTable::Name(int n, int kind) const
{
    if (n < 0 || n >= End())
        return EmptyName();
    const std::int32_t at = slots_[static_cast<std::size_t>(n)][static_cast<std::size_t>(kind)];
    return at == kNone ? EmptyName() : entries_[static_cast<std::size_t>(at)].name;
}

std::string SlotFileTable::Take(int n, int kind)
{
    if (n < 0 || n >= End())
        return {};
    const std::int32_t at = slots_[static_cast<std::size_t>(n)][static_cast<std::size_t>(kind)];
    if (at == kNone)
        return {};
    std::string& stored = entries_[static_cast<std::size_t>(at)].name;
    std::string name = std::move(stored);
    stored.clear();
    return name;
}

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
    const SlotFileTable table(entries, max);
    for (int n = 0; n < table.End(); ++n)
        if (table.Any(n))
            slots.emplace(n, SlotFiles{table.Savegame(n), table.Note(n), table.Shot(n)});
    return slots;
}

} // namespace kb
