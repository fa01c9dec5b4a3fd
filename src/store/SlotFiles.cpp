#include "store/SlotFiles.h"

#include "platform/FileHelpers.h"

namespace kb {

namespace {

// The slot number of "<prefix><digits><suffix>" (already lower-case), or -1.
// The digits must be written as the file-name builders write them: decimal,
// no sign, no leading zeros.
int SlotNumberOf(const std::string& name, const std::string& prefix, const std::string& suffix)
{
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 5 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::map<int, SlotFiles> ListSlotFiles(const fs::path& folder, int max)
{
    std::map<int, SlotFiles> slots;
    if (folder.empty() || max < 0)
        return slots;
    for (const DirEntry& entry : ListFolder(folder)) {
        if (!entry.IsPlainFile())
            continue;
        const std::string lower = LowerCase(entry.name);
        std::string SlotFiles::*field = nullptr;
        int n = SlotNumberOf(lower, "savegame.", "");
        if (n >= 0) {
            field = &SlotFiles::savegame;
        } else if ((n = SlotNumberOf(lower, "note", ".txt")) >= 0) {
            field = &SlotFiles::note;
        } else if ((n = SlotNumberOf(lower, "shot", ".jpg")) >= 0) {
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
