#include "frame/Strings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kb {

namespace {

struct StringEntry {
    int id;
    const char* text;
};

constexpr StringEntry kTable[] = {
#include "resources/StringTable.inc"
};

const StringEntry* Find(int id)
{
    const auto it = std::find_if(std::begin(kTable), std::end(kTable), [id](const StringEntry& e) { return e.id == id; });
    return it == std::end(kTable) ? nullptr : it;
}

} // namespace

bool HasResString(int id)
{
    return Find(id) != nullptr;
}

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

} // namespace kb
