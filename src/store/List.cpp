#include "store/List.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "store/Savegame.h"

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

// What a byte is to a shown line: kept, a control byte shown as a blank, a
// line break shown as the mark, or a byte that needs the code page.
enum ByteKind : unsigned char { kPlain, kControl, kBreak, kHigh };

const std::array<unsigned char, 256>& ByteKinds()
{
    static const std::array<unsigned char, 256> kinds = [] {
        std::array<unsigned char, 256> k{};
        for (int c = 0; c < 256; ++c)
            k[static_cast<std::size_t>(c)] = c >= 0x80                                  ? kHigh
                                             : IsControl(static_cast<unsigned char>(c)) ? kControl
                                                                                        : kPlain;
        k[static_cast<unsigned char>(kNoteBreak)] = kBreak;
        k['\r'] = kBreak;
        return k;
    }();
    return kinds;
}

// Copies text to out as shown, runs of plain bytes at a time: a break (with
// the line feed after it) as the mark, a control byte as a blank. The text
// holds no byte that needs the code page.
char* CopyShown(const std::string& text, const std::string& mark, const std::array<unsigned char, 256>& kind, char* out)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* run = p;
        while (p < end && kind[static_cast<unsigned char>(*p)] == kPlain)
            ++p;
        out = std::copy(run, p, out);
        if (p == end)
            break;
        if (kind[static_cast<unsigned char>(*p)] == kBreak) {
            out = std::copy(mark.begin(), mark.end(), out);
            if (p + 1 < end && p[1] == '\n')
                ++p;
        } else {
            *out++ = ' ';
        }
        ++p;
    }
    return out;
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

// Appends a piece of a line as shown: a line break (CR, or kNoteBreak
// followed by a line feed; the line feed after either is part of it) as the mark, a lone line feed or tab and every
// other control byte as a blank. mark is the break mark as it is appended.
void AppendShown(std::string& shown, const std::string& text, const std::string& mark)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (const std::size_t length = CharacterLength(text, i); length > 1) {
            i += length - 1; // a double-byte character, kept whole
            continue;
        }
        const bool isBreak = c == '\r' || IsMarkedBreak(text, i);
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
    ListFlags flags{GetResString(kStrFolderSlotMark), GetResString(kStrWithShotMark), {}, false};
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
    // A level name of plain ASCII and a note of ASCII and line breaks: the
    // line is written as shown in one go, at its exact length, the break
    // marks already in UTF-8. Anything else takes the general way.
    const std::string& level = row.LevelName;
    const std::string& note = row.NoteText;
    const auto& kind = ByteKinds();
    bool fast = flags.ascii;
    for (std::size_t i = 0; fast && i < level.size(); ++i)
        fast = kind[static_cast<unsigned char>(level[i])] <= kControl;
    std::size_t breaks = 0, breakFeeds = 0;
    for (std::size_t i = 0; fast && i < note.size(); ++i) {
        const unsigned char k = kind[static_cast<unsigned char>(note[i])];
        if (k == kBreak) {
            // kNoteBreak without a line feed is (part of) a character: the
            // general way. Before this, only ASCII: it starts a character.
            if (note[i] == kNoteBreak && !IsMarkedBreak(note, i)) {
                fast = false;
                break;
            }
            ++breaks;
            if (i + 1 < note.size() && note[i + 1] == '\n') {
                ++breakFeeds;
                ++i;
            }
        } else {
            fast = k != kHigh;
        }
    }
    if (!fast)
        return DisplayListLine(BuildListLine(row, hasShot, flags));

    static const std::string blank(1, ' ');
    const std::string& slot = row.FolderIndex == 0 ? flags.slotFolder : blank;
    const std::string& shot = hasShot ? flags.withShot : blank;
    char digits[8];
    const auto [digitsEnd, error] = std::to_chars(digits, digits + sizeof digits, row.SaveCounter);
    (void)error; // six characters always fit
    const auto counterLength = static_cast<std::size_t>(digitsEnd - digits);
    const std::size_t counterField = std::max<std::size_t>(counterLength, 4);
    const std::size_t levelField = std::max<std::size_t>(level.size(), 29);
    const std::string& mark = flags.breakMark;

    std::string line(slot.size() + shot.size() + 1 + counterField + 1 + levelField + note.size() - breaks - breakFeeds +
                         breaks * mark.size(),
                     ' ');
    char* out = line.data();
    out = std::copy(slot.begin(), slot.end(), out);
    out = std::copy(shot.begin(), shot.end(), out);
    out += 1 + counterField - counterLength;
    out = std::copy(digits, digitsEnd, out);
    ++out;
    out = CopyShown(level, mark, kind, out);
    out += levelField - level.size();
    CopyShown(note, mark, kind, out);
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
    std::string utf8 = CodePageToUtf8(shown);
    // A byte the code page leaves undefined (0x8D on 1252, read as a C1
    // control character) shows as a blank too.
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i)
        if (utf8[i] == '\xC2' && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            utf8.replace(i, 2, " ");
        }
    return utf8;
}

SavegameCheck RowCheck(Context& ctx, int i, bool fresh)
{
    if (i < 0 || i >= ctx.RowCount)
        return SavegameCheck::Unreadable;
    SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(i)];
    if (!row.Check || fresh)
        row.Check = CheckSavegame(SavegamePath(ctx, row));
    return *row.Check;
}

bool Unloadable(SavegameCheck check)
{
    return check == SavegameCheck::BadChecksum || check == SavegameCheck::OtherLayout;
}

bool NoneLoads(const std::vector<fs::path>& savegames)
{
    bool failed = false;
    for (const fs::path& savegame : savegames) {
        const SavegameCheck check = CheckSavegame(savegame);
        if (check == SavegameCheck::Valid)
            return false;
        failed = failed || Unloadable(check);
    }
    return failed;
}

void WarnOfForeignSlotFolder(Context& ctx)
{
    // Parked savegames are the game folder's own, judged before they left.
    if (ctx.SlotsParked || ctx.SlotFolder.empty())
        return;
    int files = 0;
    for (int i = 0; i < ctx.RowCount; ++i) {
        if (ctx.SavegameTable[static_cast<std::size_t>(i)].FolderIndex != 0)
            continue;
        const SavegameCheck check = RowCheck(ctx, i);
        if (check == SavegameCheck::Valid) {
            ctx.ForeignFolderWarned.clear();
            return;
        }
        files += Unloadable(check) ? 1 : 0;
    }
    if (files == 0 || SamePathText(ctx.ForeignFolderWarned, ctx.SlotFolder))
        return;
    ctx.ForeignFolderWarned = ctx.SlotFolder;
    Refuse(ctx, Res(kStrFolderOfAnotherGame, DisplayPath(ctx.SlotFolder), files), Icon::Exclamation);
}

std::string CheckText(SavegameCheck check)
{
    switch (check) {
    case SavegameCheck::Valid:
        return {};
    case SavegameCheck::BadChecksum:
        return GetResString(kStrChecksumFails);
    case SavegameCheck::OtherLayout:
        return GetResString(kStrNotThisGamesSavegame);
    case SavegameCheck::Unreadable:
        break;
    }
    return GetResString(kStrSavegameUnreadable);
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
        std::string path = DisplayPath(SavegamePath(ctx, row));
        if (const std::string warning = CheckText(RowCheck(ctx, ctx.SelectedRows[0])); !warning.empty())
            path += "  " + warning;
        view.SetPathText(path);
        view.SetNoteText(CodePageToUtf8(NoteWithCRLF(row.NoteText)));
        const fs::path shot = ShotPath(ctx, row);
        ctx.CurrentShotPath = FileExists(shot) ? shot : ctx.DefaultShotPath;
        view.SetPicture(ctx.CurrentShotPath);
    } else if (ctx.SelectedCount > 1) {
        view.SetPathText(Res(kStrSelectedCount, " " + std::to_string(ctx.SelectedCount)));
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
