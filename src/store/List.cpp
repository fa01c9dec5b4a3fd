#include "store/List.h"

#include "base/Context.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"

namespace kb {

namespace {

std::string PadLeft(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string PadRight(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

} // namespace

std::string BuildListLine(const SavegameEntry& row, bool hasShot)
{
    const ListFlags flags{GetResString(319), GetResString(320)};
    return BuildListLine(row, hasShot, flags);
}

std::string BuildListLine(const SavegameEntry& row, bool hasShot, const ListFlags& flags)
{
    std::string line;
    line.reserve(40 + row.NoteText.size());
    line += row.FolderIndex == 0 ? flags.slotFolder : std::string(" ");
    line += hasShot ? flags.withShot : std::string(" ");
    line += ' ';
    // Wider counters and longer level names are shown whole.
    line += PadLeft(std::to_string(row.SaveCounter), 4);
    line += ' ';
    line += PadRight(row.LevelName, 29);
    line += row.NoteText;
    return line;
}

std::string ListLine(Context& ctx, int i)
{
    const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(i)];
    return BuildListLine(row, FileExists(ShotPath(ctx, row)));
}

std::string DisplayListLine(const std::string& line)
{
    // Plain ASCII lines without note breaks are shown as they are.
    bool plain = true;
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) {
            plain = false;
            break;
        }
    if (plain)
        return line;
    std::string shown;
    shown.reserve(line.size() + 8);
    std::size_t from = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c != kNoteBreak && c != '\r' && c != '\n' && c != '\t')
            continue;
        shown.append(line, from, i - from);
        if (c == kNoteBreak || c == '\r') {
            shown += " \xB6 "; // pilcrow in the code page
            if (i + 1 < line.size() && line[i + 1] == '\n')
                ++i;
        } else {
            shown += ' ';
        }
        from = i + 1;
    }
    shown.append(line, from, std::string::npos);
    return CodePageToUtf8(shown);
}

int CollectSelection(Context& ctx)
{
    ctx.SelectedCount = 0;
    for (const int line : ctx.View().SelectedLines()) {
        if (line < 0 || line >= ctx.RowCount || ctx.SelectedCount >= kTableCapacity)
            continue;
        ctx.SelectedRows[static_cast<std::size_t>(ctx.SelectedCount)] = static_cast<std::int16_t>(line);
        ++ctx.SelectedCount;
    }
    return ctx.SelectedCount;
}

void ShowSelection(Context& ctx)
{
    CollectSelection(ctx);
    MainView& view = ctx.View();
    view.SetPathText("");
    if (ctx.SelectedCount == 1) {
        const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(ctx.SelectedRows[0])];
        view.SetPathText(DisplayPath(SavegamePath(ctx, row)));
        std::string note = row.NoteText;
        for (char& c : note)
            if (c == kNoteBreak)
                c = '\r';
        view.SetNoteText(CodePageToUtf8(note));
        const fs::path shot = ShotPath(ctx, row);
        ctx.CurrentShotPath = FileExists(shot) ? shot : ctx.DefaultShotPath;
        view.SetPicture(ctx.CurrentShotPath);
    } else if (ctx.SelectedCount > 1) {
        view.SetPathText(Res(321, " " + std::to_string(ctx.SelectedCount)));
        view.SetNoteText("");
    }
}

void SelectOnly(Context& ctx, int i)
{
    ctx.View().ClearSelection();
    ctx.View().SetLineSelected(i, true);
    ShowSelection(ctx);
}

void RefreshListLine(Context& ctx, int i) { ctx.View().ReplaceListLine(i, DisplayListLine(ListLine(ctx, i))); }

} // namespace kb
