#include "play/ParkedState.h"

#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Context.h"
#include "platform/FileHelpers.h"
#include "store/SlotFiles.h"

namespace kb {

namespace {

// Record layout, one item a line:
//   kestrelbox-parked 1
//   game <game folder, narrow form>
//   file <size> <digest> <name>        a parked file in the temporary folder
//   played <slot> <size> <digest>      what the last play put into a slot
const char* const kStateName = "parked.state";
const std::string kHeader = "kestrelbox-parked 1";

fs::path StatePath(const Context& ctx) { return ctx.TempFolder / kStateName; }

template <typename T> bool ParseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end;
}

// Splits off the first blank-separated word of rest.
std::string Word(std::string& rest)
{
    const std::size_t blank = rest.find(' ');
    std::string word = rest.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    return word;
}

struct ParkedRecord {
    std::string game;
    std::map<std::string, FileFingerprint> files;
    std::vector<PlayedSlotFile> played;
};

std::optional<ParkedRecord> ParseRecord(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader)
        return std::nullopt;
    ParkedRecord record;
    bool haveGame = false;
    while (std::getline(lines, line)) {
        std::string rest = line;
        const std::string key = Word(rest);
        if (key == "game" && !haveGame && !rest.empty()) {
            record.game = rest;
            haveGame = true;
        } else if (key == "file") {
            FileFingerprint print;
            if (!ParseNumber(Word(rest), print.size) || !ParseNumber(Word(rest), print.digest) || rest.empty() ||
                !record.files.emplace(rest, print).second)
                return std::nullopt;
        } else if (key == "played") {
            PlayedSlotFile slot;
            if (!ParseNumber(Word(rest), slot.SlotNumber) || !ParseNumber(Word(rest), slot.Size) ||
                !ParseNumber(rest, slot.Digest))
                return std::nullopt;
            record.played.push_back(slot);
        } else {
            return std::nullopt;
        }
    }
    if (!haveGame)
        return std::nullopt;
    return record;
}

// The parked files of the temporary folder by name, with their bytes'
// fingerprints; nullopt when the folder or a file can't be read.
std::optional<std::map<std::string, FileFingerprint>> ParkedFiles(const Context& ctx)
{
    const std::optional<std::map<int, SlotFiles>> listed = ListSlotFilesChecked(ctx.TempFolder, 0x7FFF);
    if (!listed)
        return std::nullopt;
    std::map<std::string, FileFingerprint> files;
    for (const auto& [n, slot] : *listed)
        for (const std::string* name : {&slot.savegame, &slot.note, &slot.shot}) {
            if (name->empty())
                continue;
            const std::optional<FileFingerprint> print = Fingerprint(ctx.TempFolder / PathFromNarrow(*name));
            if (!print)
                return std::nullopt;
            files[*name] = *print;
        }
    return files;
}

bool Printable(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

} // namespace

void ForgetParkedState(Context& ctx)
{
    if (!ctx.TempFolder.empty())
        DeleteFileForced(StatePath(ctx));
}

bool SaveParkedState(Context& ctx)
{
    if (ctx.TempFolder.empty())
        return false;
    if (!ctx.SlotsParked) {
        ForgetParkedState(ctx);
        return true;
    }
    const std::string game = NarrowPath(ctx.ParkedGameFolder);
    const std::optional<std::map<std::string, FileFingerprint>> files = ParkedFiles(ctx);
    if (game.empty() || !Printable(game) || !files) {
        ForgetParkedState(ctx);
        return false;
    }
    std::string text = kHeader + "\n" + "game " + game + "\n";
    for (const auto& [name, print] : *files) {
        if (!Printable(name)) {
            ForgetParkedState(ctx);
            return false;
        }
        text += "file " + std::to_string(print.size) + " " + std::to_string(print.digest) + " " + name + "\n";
    }
    for (const PlayedSlotFile& slot : ctx.PlayedSlotFiles)
        text += "played " + std::to_string(slot.SlotNumber) + " " + std::to_string(slot.Size) + " " +
                std::to_string(slot.Digest) + "\n";
    return WriteFileAtomic(StatePath(ctx), text);
}

bool ResumeParkedState(Context& ctx)
{
    if (ctx.TempFolder.empty() || !FileExists(StatePath(ctx)))
        return false;
    const std::optional<std::string> text = ReadFileBytes(StatePath(ctx), 1 << 20);
    const std::optional<ParkedRecord> record = text ? ParseRecord(*text) : std::nullopt;
    // The record only ever names the folder the archive uses now, so what it
    // holds can't send the parked files anywhere else.
    const fs::path game = TrimPath(ctx.Archive.GameFolder);
    const std::optional<std::map<std::string, FileFingerprint>> files = ParkedFiles(ctx);
    if (!record || game.empty() || !SamePathText(PathFromNarrow(record->game), game) || !files ||
        *files != record->files || files->empty()) {
        ForgetParkedState(ctx);
        return false;
    }
    ctx.SlotsParked = true;
    ctx.ParkedGameFolder = game;
    ctx.PlayedSlotFiles = record->played;
    ctx.ParkedLinks.clear(); // they go back as copies
    return true;
}

} // namespace kb
