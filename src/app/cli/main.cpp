// kestrelbox-cli: the archive's commands from a terminal or a script, over
// the same routines as the window, without Qt.
//
//   kestrelbox-cli [--archive FILE.ksb] [--prf FILE.prf] COMMAND [ARGS]
//
// Messages go to standard error, results to standard output, both UTF-8.
// Exit status: 0 done, 1 the command failed, 2 bad usage, 3 a question
// that --yes or --no did not answer.
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli/ConsoleServices.h"
#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "frame/StartUp.h"
#include "maintenance/CercaForm.h"
#include "platform/CodePage.h"
#include "platform/Console.h"
#include "platform/FileHelpers.h"
#include "platform/PlatformServices.h"
#include "play/Import.h"
#include "play/ParkedState.h"
#include "play/Play.h"
#include "store/ArchiveFile.h"
#include "store/Savegame.h"

namespace kb::cli {

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitUnanswered = 3;

struct Request {
    fs::path archive;
    fs::path preferences;
    std::string command;
    std::vector<std::string> words; // the command's own arguments, options among them
};

// Writes text to standard output as it is (UTF-8).
void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

int Usage(ConsoleMessages& messages, const std::string& problem)
{
    if (!problem.empty())
        messages.Say(problem);
    messages.Say(GetResString(kStrCliUsage));
    return kExitUsage;
}

int FromOutcome(Outcome outcome) { return outcome == Outcome::Failed ? kExitFailed : kExitDone; }

std::string JsonText(const std::string& utf8)
{
    std::string out = "\"";
    for (const char ch : utf8) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

// A note as text: each stored line break (a CR of the file, with the line
// feed after it) one line feed.
std::string NoteAsText(const std::string& note)
{
    std::string text;
    for (std::size_t i = 0; i < note.size(); ++i) {
        if (note[i] != kNoteBreak) {
            text += note[i];
            continue;
        }
        text += '\n';
        if (i + 1 < note.size() && note[i + 1] == '\n')
            ++i;
    }
    return CodePageToUtf8(text);
}

const SavegameEntry& Row(const Context& ctx, int i) { return ctx.SavegameTable[static_cast<std::size_t>(i)]; }

int List(Context& ctx, const ListView& view, bool json)
{
    if (!json) {
        for (int i = 0; i < ctx.RowCount; ++i) {
            const std::string line =
                static_cast<std::size_t>(i) < view.lines.size() ? view.lines[static_cast<std::size_t>(i)] : "";
            Print(line + "\t" + DisplayPath(SavegamePath(ctx, Row(ctx, i))) + "\n");
        }
        return kExitDone;
    }
    Print("[");
    for (int i = 0; i < ctx.RowCount; ++i) {
        const SavegameEntry& row = Row(ctx, i);
        const fs::path savegame = SavegamePath(ctx, row);
        const fs::path shot = ShotPath(ctx, row);
        std::string item = i == 0 ? "\n" : ",\n";
        item += "  {\"path\": " + JsonText(DisplayPath(savegame));
        item += ", \"folder\": " + JsonText(DisplayPath(RowFolder(ctx, row)));
        item += ", \"counter\": " + std::to_string(row.SaveCounter);
        item += ", \"level\": " + JsonText(CodePageToUtf8(Trim(row.LevelName)));
        item += ", \"note\": " + JsonText(NoteAsText(row.NoteText));
        item += ", \"shot\": " + (FileExists(shot) ? JsonText(DisplayPath(shot)) : std::string("null"));
        item += std::string(", \"in_game_folder\": ") + (row.FolderIndex == 0 ? "true" : "false");
        item += std::string(", \"valid\": ") + (CheckSavegame(savegame) == SavegameCheck::Valid ? "true" : "false");
        item += "}";
        Print(item);
    }
    Print(ctx.RowCount > 0 ? "\n]\n" : "]\n");
    return kExitDone;
}

int Verify(Context& ctx)
{
    bool anyFailed = false;
    for (int i = 0; i < ctx.RowCount; ++i) {
        const fs::path savegame = SavegamePath(ctx, Row(ctx, i));
        const SavegameCheck check = CheckSavegame(savegame);
        if (check == SavegameCheck::Valid)
            continue;
        anyFailed = true;
        const int reason = check == SavegameCheck::BadChecksum   ? kStrCliChecksumFails
                           : check == SavegameCheck::OtherLayout ? kStrCliNotThisGamesSavegame
                                                                 : kStrCliSavegameUnreadable;
        Print(DisplayPath(savegame) + "\t" + GetResString(reason) + "\n");
    }
    return anyFailed ? kExitFailed : kExitDone;
}

// The table row of a savegame named on the command line, or -1.
int RowOfPath(const Context& ctx, const fs::path& given)
{
    std::error_code ec;
    const fs::path wanted = fs::absolute(given, ec);
    for (int i = 0; i < ctx.RowCount; ++i) {
        const fs::path row = SavegamePath(ctx, Row(ctx, i));
        if (SamePathText(row, wanted) || SameFileChecked(row, wanted).value_or(false))
            return i;
    }
    return -1;
}

// Selects the savegames named on the command line; false, after a message,
// when one of them is not in the table.
bool SelectPaths(Context& ctx, ConsoleMessages& messages, ListView& view, const std::vector<std::string>& paths)
{
    std::set<int> rows;
    for (const std::string& path : paths) {
        const int row = RowOfPath(ctx, PathFromUtf8(path));
        if (row < 0) {
            messages.Say(Res(kStrCliNotInArchive, path));
            return false;
        }
        rows.insert(row);
    }
    view.ClearSelection();
    for (const int row : rows)
        view.SetLineSelected(row, true);
    return true;
}

int Find(Context& ctx, ConsoleMessages& messages, const std::vector<std::string>& words)
{
    std::optional<std::string> text;
    FindRequest request;
    bool level = false, notes = false;
    for (const std::string& word : words) {
        if (word == "--level")
            level = true;
        else if (word == "--notes")
            notes = true;
        else if (word == "--with-note")
            request.WithNoteFile = true;
        else if (word == "--with-shot")
            request.WithShotFile = true;
        else if (!text && (word.empty() || word[0] != '-'))
            text = word;
        else
            return Usage(messages, Res(kStrCliNotAnOption, word, "find"));
    }
    if (!text)
        return Usage(messages, GetResString(kStrCliFindNeedsText));
    request.Text = Utf8ToCodePage(*text);
    // Without --level or --notes, the text options the find dialog last had.
    request.InLevelName = level || notes ? level : IsOn(ctx.Prefs.FindInLevelName);
    request.InNotes = level || notes ? notes : IsOn(ctx.Prefs.FindInNotes);
    if (FindSavegames(ctx, request) == 0) {
        messages.Say(GetResString(kStrNoSavegameFound));
        return kExitDone;
    }
    for (int k = 0; k < ctx.FoundCount; ++k)
        Print(DisplayPath(SavegamePath(ctx, Row(ctx, ctx.FoundList[static_cast<std::size_t>(k)]))) + "\n");
    return kExitDone;
}

// A command that changes files keeps the archive file and the record of
// parked savegames up to date, as the window does at exit.
void Finish(Context& ctx, ConsoleMessages& messages)
{
    AutoSaveArchive(ctx);
    if (!SaveParkedState(ctx))
        messages.Say(Res(kStrCliSetAsideNotRecorded, DisplayPath(ctx.TempFolder)));
}

int Run(const std::vector<std::string>& arguments)
{
    // Options before the command.
    Request request;
    std::optional<bool> answer;
    ConsoleMessages usage(stderr, std::nullopt);
    std::size_t at = 0;
    for (; at < arguments.size(); ++at) {
        const std::string& word = arguments[at];
        if (word == "--archive" || word == "--prf") {
            if (at + 1 >= arguments.size())
                return Usage(usage, Res(kStrCliNeedsFileName, word));
            (word == "--archive" ? request.archive : request.preferences) = PathFromUtf8(arguments[++at]);
        } else if (word == "--help" || word == "-h") {
            Print(GetResString(kStrCliUsage) + "\n"); // asked for: the result
            return kExitDone;
        } else if (!word.empty() && word[0] == '-') {
            return Usage(usage, Res(kStrCliNotAnOption, word, "kestrelbox-cli"));
        } else {
            break;
        }
    }
    if (at >= arguments.size())
        return Usage(usage, "");
    request.command = arguments[at++];
    static const std::set<std::string> commands{"list", "import", "play", "restore", "find", "verify"};
    if (commands.count(request.command) == 0)
        return Usage(usage, Res(kStrCliNotACommand, request.command));
    for (; at < arguments.size(); ++at) {
        const std::string& word = arguments[at];
        const bool asks = request.command == "import" || request.command == "restore";
        if (asks && (word == "--yes" || word == "--no")) {
            if (answer && *answer != (word == "--yes"))
                return Usage(usage, GetResString(kStrCliYesAndNo));
            answer = word == "--yes";
        } else if (asks || (request.command == "list" && word != "--json") || request.command == "verify" ||
                   (request.command == "play" && !word.empty() && word[0] == '-')) {
            return Usage(usage, Res(kStrCliNotAnOption, word, request.command));
        } else {
            request.words.push_back(word);
        }
    }
    if (request.command == "play" && request.words.empty())
        return Usage(usage, GetResString(kStrCliPlayNeedsPath));
    for (const fs::path* file : {&request.archive, &request.preferences})
        if (!file->empty() && !ResolvePlainFile(*file)) {
            usage.Say(Res(kStrCliFileUnreadable, DisplayPath(*file)));
            return kExitFailed;
        }

    Context ctx;
    ConsoleMessages messages(stderr, answer);
    ListView view;
    const std::unique_ptr<ShellService> shell = MakeShellService();
    const std::unique_ptr<TopWindowService> topWindows = MakeTopWindowService();
    ctx.services.messages = &messages;
    ctx.services.mainView = &view;
    ctx.services.shell = shell.get();
    ctx.services.topWindows = topWindows.get();
    // Sound, clipboard, dialogs, progress and the trash stay the silent
    // ones: a command has no windows and plays nothing.

    try {
        StartUpRequest start;
        start.archiveFile = request.archive;
        start.preferencesFile = request.preferences;
        start.offerImport = false;
        start.showsPictures = false;
        start.tidyUp = false;
        StartUp(ctx, RunningProgramFile(), start);
        ctx.Prefs.SoundEnabled = kFlagOff;
        if (ctx.Prefs.ArchiveFilePath.empty()) {
            messages.Say(GetResString(kStrCliNoArchiveOpen));
            return kExitFailed;
        }

        const std::string& command = request.command;
        if (command == "list")
            return List(ctx, view, !request.words.empty());
        if (command == "verify")
            return Verify(ctx);
        if (command == "find")
            return Find(ctx, messages, request.words);
        int status = kExitDone;
        if (command == "import") {
            status = FromOutcome(mnu_Archivia_Click(ctx));
        } else if (command == "play") {
            if (!SelectPaths(ctx, messages, view, request.words))
                return kExitFailed;
            status = FromOutcome(mnu_Examine_Click(ctx));
        } else if (command == "restore") {
            if (!ctx.SlotsParked)
                messages.Say(GetResString(kStrCliNothingSetAside));
            status = FromOutcome(RestoreParkedSlots(ctx));
        }
        Finish(ctx, messages);
        return status;
    } catch (const UnansweredQuestion&) {
        // Asked before anything that depends on the answer was done; what an
        // earlier step of the command finished is kept on record.
        Finish(ctx, messages);
        return kExitUnanswered;
    }
}

} // namespace

} // namespace kb::cli

int main(int argc, char** argv)
{
    kb::PrepareUtf8Output();
    return kb::cli::Run(kb::ProgramArgumentsUtf8(argc, argv));
}
