#include "store/List.h"

#include <charconv>

#include "base/Context.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"

namespace kb {

namespace {

// The code-page mark that a note's line break shows as.
constexpr const char* kBreakMark = " \xB6 ";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Appends n blanks.
void Pad(std::string& line, std::size_t n) { line.append(n, ' '); }

// The counter, right-aligned in a field of 4; wider counters are shown whole.
void AppendCounter(std::string& line, std::int16_t counter)
{
    char digits[8];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, counter);
    (void)error; // six characters always fit
    const auto length = static_cast<std::size_t>(end - digits);
    if (length < 4)
        Pad(line, 4 - length);
    line.append(digits, length);
}

// Line breaks of a text that ShownListLine can show without the code-page
// conversion (only ASCII and break bytes), or -1.
long AsciiBreaks(const std::string& text)
{
    long breaks = 0;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == kNoteBreak || c == '\r')
            ++breaks;
        else if (u >= 0x80)
            return -1;
    }
    return breaks;
}

bool IsPrintableAscii(const std::string& text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || IsControl(u))
            return false;
    }
    return true;
}

// Appends a piece of a line as shown: a line break (kNoteBreak or CR, with
// the line feed after it) as the mark, a lone line feed or tab and every
// other control byte as a blank. mark is the break mark as it is appended.
void AppendShown(std::string& shown, const std::string& text, const std::string& mark)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool isBreak = c == kNoteBreak || c == '\r';
        if (!isBreak && !IsControl(static_cast<unsigned char>(c)))
            continue;
        shown.append(text, from, i - from);
        if (isBreak) {
            shown += mark;
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            shown += ' ';
        }
        from = i + 1;
    }
    shown.append(text, from, std::string::npos);
}

} // namespace

ListFlags MakeListFlags()
{
    ListFlags flags{GetResString(319), GetResString(320), {}, false};
    flags.breakMark = CodePageToUtf8(kBreakMark);
    flags.ascii = IsPrintableAscii(flags.slotFolder) && IsPrintableAscii(flags.withShot);
    return flags;
}

std::string BuildListLine(const SavegameEntry& row, bool hasShot)
{
    return BuildListLine(row, hasShot, MakeListFlags());
}

std::string BuildListLine(const SavegameEntry& row, bool hasShot, const ListFlags& flags)
{
    std::string line;
    line.reserve(38 + row.LevelName.size() + row.NoteText.size());
    if (row.FolderIndex == 0)
        line += flags.slotFolder;
    else
        line += ' ';
    if (hasShot)
        line += flags.withShot;
    else
        line += ' ';
    line += ' ';
    AppendCounter(line, row.SaveCounter);
    line += ' ';
    // Longer level names are shown whole.
    line += row.LevelName;
    if (row.LevelName.size() < 29)
        Pad(line, 29 - row.LevelName.size());
    line += row.NoteText;
    return line;
}

std::string ShownListLine(const SavegameEntry& row, bool hasShot, const ListFlags& flags)
{
    // A level name without breaks and a note of ASCII and breaks: the line
    // is made as shown in one go, the break marks already in UTF-8. Anything
    // else takes the general way.
    const long noteBreaks = flags.ascii && AsciiBreaks(row.LevelName) == 0 ? AsciiBreaks(row.NoteText) : -1;
    if (noteBreaks < 0)
        return DisplayListLine(BuildListLine(row, hasShot, flags));
    std::string line;
    line.reserve(38 + row.LevelName.size() + row.NoteText.size() +
                 static_cast<std::size_t>(noteBreaks) * flags.breakMark.size());
    if (row.FolderIndex == 0)
        line += flags.slotFolder;
    else
        line += ' ';
    if (hasShot)
        line += flags.withShot;
    else
        line += ' ';
    line += ' ';
    AppendCounter(line, row.SaveCounter);
    line += ' ';
    AppendShown(line, row.LevelName, flags.breakMark);
    if (row.LevelName.size() < 29)
        Pad(line, 29 - row.LevelName.size());
    AppendShown(line, row.NoteText, flags.breakMark);
    return line;
}

std::string ListLine(Context& ctx, int i)
{
    const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(i)];
    return BuildListLine(row, FileExists(ShotPath(ctx, row)));
}

std::string DisplayListLine(const std::string& line)
{
    // Plain ASCII lines without note breaks or control bytes are shown as
    // they are.
    bool plain = true;
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || IsControl(u)) {
            plain = false;
            break;
        }
    }
    if (plain)
        return line;
    std::string shown;
    shown.reserve(line.size() + 8);
    AppendShown(shown, line, kBreakMark);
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
