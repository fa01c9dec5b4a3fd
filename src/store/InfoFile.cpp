#include "store/InfoFile.h"

#include <array>
#include <map>
#include <system_error>
#include <optional>
#include <string>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "store/Savegame.h"
#include "store/SlotFiles.h"

namespace kb {

namespace {

// Upper case in the code page, built from the platform's own lower-case
// folding so that both agree on which letters pair up.
std::string UpperText(std::string text)
{
    std::array<char, 256> upper{};
    for (int b = 0; b < 256; ++b)
        upper[static_cast<std::size_t>(b)] = static_cast<char>(b);
    for (int b = 255; b >= 0; --b) {
        const std::string lowered = LowerText(std::string(1, static_cast<char>(b)));
        const auto l = static_cast<unsigned char>(lowered[0]);
        if (l != b)
            upper[l] = static_cast<char>(b);
    }
    for (char& c : text)
        c = upper[static_cast<unsigned char>(c)];
    return text;
}

const std::string kLineEnd = "\r\n";
// A line that holds a lone carriage return.
const std::string kEmptyLine = "\r\r\n";

} // namespace

std::string InfoFileSectionOf(const fs::path& folder, const std::vector<InfoLine>& lines)
{
    // Only the text written into the file is upper-cased; the folder itself
    // is reached by its own name.
    const std::string heading = UpperText(Utf8ToCodePage(DisplayPath(folder)));
    std::string text = heading + kLineEnd;
    text += std::string(heading.size() + 1, '-') + kLineEnd;
    text += kEmptyLine;
    for (const InfoLine& line : lines) {
        text += SavegameFileName(line.Number);
        if (line.Number < 10)
            text += ' ';
        text += ' ';
        if (line.Complete) {
            text += std::to_string(line.SaveCounter);
            text += "  ";
            text += Trim(line.LevelName);
        } else {
            // No counter is made up for a file whose header can't be read.
            text += "?  ";
            text += GetResString(kStrUnreadableHeader);
        }
        text += kLineEnd;
    }
    text += kEmptyLine;
    return text;
}

std::string InfoFileSection(Context& ctx, const fs::path& folder, std::int16_t& count, bool* listed)
{
    const std::optional<std::map<int, SlotFiles>> slots = ListSlotFilesChecked(folder, ctx.Archive.MaxSavegameNumber);
    if (listed)
        *listed = slots.has_value();
    std::vector<InfoLine> lines;
    for (const auto& [n, files] : slots.value_or(std::map<int, SlotFiles>{})) {
        if (files.savegame.empty())
            continue;
        SavegameHeader header = ReadSavegameHeader(folder / PathFromNarrow(files.savegame));
        lines.push_back({n, header.SaveCounter, std::move(header.LevelName), header.Complete});
    }
    count = static_cast<std::int16_t>(lines.size());
    return InfoFileSectionOf(folder, lines);
}

std::int16_t WriteInfoFile(Context& ctx, const fs::path& folder, const fs::path& infoFilePath, bool append,
                           bool* written)
{
    std::int16_t count = 0;
    bool listed = false;
    const std::string section = InfoFileSection(ctx, folder, count, &listed);
    if (!listed) {
        if (written)
            *written = false;
        return 0;
    }

    // An existing file is reached under the name it has on disk.
    fs::path target = infoFilePath;
    if (!FileSize(infoFilePath))
        if (const std::optional<fs::path> existing = DirectorySearch(infoFilePath, true))
            target = *existing;

    bool ok = true;
    std::string content;
    if (append) {
        // Only a file that is surely absent starts anew; one whose state or
        // content can't be read is never replaced.
        const EntryKind kind = EntryKindOf(target);
        if (kind == EntryKind::Unknown) {
            ok = false;
        } else if (kind != EntryKind::Missing) {
            const std::optional<std::string> old = ReadFileBytes(target);
            if (old)
                content = *old;
            else
                ok = false;
        }
    }
    content += section;
    ok = ok && WriteFileAtomic(target, content);
    if (written)
        *written = ok;
    return count;
}

} // namespace kb
