#include "base/Strings.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/FileHelpers.h"

namespace kb {

namespace {

struct StringEntry {
    int id;
    const char* text;
};

constexpr StringEntry kTable[] = {
#include "resources/StringTable.inc"
};

// The table sorted by id, made once; read-only afterwards.
const std::vector<StringEntry>& SortedTable()
{
    static const std::vector<StringEntry> sorted = [] {
        std::vector<StringEntry> entries(std::begin(kTable), std::end(kTable));
        std::sort(entries.begin(), entries.end(),
                  [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
        return entries;
    }();
    return sorted;
}

const StringEntry* Find(int id)
{
    const std::vector<StringEntry>& table = SortedTable();
    const auto it =
        std::lower_bound(table.begin(), table.end(), id, [](const StringEntry& e, int key) { return e.id < key; });
    return (it == table.end() || it->id != id) ? nullptr : &*it;
}

} // namespace

bool HasResString(int id) { return Find(id) != nullptr; }

std::vector<int> ResStringIds()
{
    std::vector<int> ids;
    for (const StringEntry& e : kTable)
        ids.push_back(e.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string GetResString(int id, const std::vector<std::string>& arguments)
{
    const StringEntry* entry = Find(id);
    std::string text = entry ? entry->text : "";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string key = "~" + std::to_string(i + 1);
        const std::size_t at = text.find(key);
        if (at != std::string::npos)
            text.replace(at, key.size(), arguments[i]);
    }
    return text;
}

std::string WithLineFeeds(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Quoted(const std::filesystem::path& path) { return Quoted(DisplayPath(path)); }

} // namespace kb
