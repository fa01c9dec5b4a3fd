// A small archive on disk for the import, play and restore tests: a main
// folder, a game folder with the game program, a program folder with its
// temporary folder, and a context set up to use them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/FileHelpers.h"
#include "store/Scan.h"
#include "util/Fakes.h"
#include "util/Manifest.h"

namespace kbtest {

using Files = std::map<std::string, std::string>;

struct ArchiveFixture {
    TempDir dir;
    Harness h;
    kb::Context& ctx = h.ctx;
    fs::path main = dir / "arc";
    fs::path game = dir / "game";
    fs::path program = dir / "prog";
    fs::path temp = program / "temp";

    ArchiveFixture()
    {
        fs::create_directories(main);
        fs::create_directories(game);
        fs::create_directories(temp);
        WriteFile(game / "tomb4.exe", "program");
        ctx.Archive.SubfolderBaseName = "Slot";
        ctx.Archive.MainFolder = main;
        ctx.Archive.GameFolder = game;
        ctx.Archive.GameExePath = game / "tomb4.exe";
        ctx.Archive.MaxSavegameNumber = 15;
        ctx.ProgramFolder = program;
        ctx.TempFolder = temp;
        ctx.Prefs.ShotFolder = program;
    }

    // A savegame with a note and a screen-shot whose texts name it.
    void Slot(const fs::path& folder, int n, const std::string& level, std::int16_t counter, bool note = false,
              bool shot = false)
    {
        WriteSavegame(folder / ("savegame." + std::to_string(n)), level, counter);
        if (note)
            WriteFile(folder / ("note" + std::to_string(n) + ".txt"), "note of " + level + "\r\n");
        if (shot)
            WriteFile(folder / ("shot" + std::to_string(n) + ".jpg"), "jpeg of " + level);
    }

    void Scan() { kb::ScanArchive(ctx); }

    // Row index of the savegame file at path, or -1.
    int Row(const fs::path& savegame) const
    {
        for (int i = 0; i < ctx.RowCount; ++i)
            if (kb::SameName(kb::NarrowPath(kb::SavegamePath(ctx, ctx.SavegameTable[static_cast<std::size_t>(i)])),
                             kb::NarrowPath(savegame)))
                return i;
        return -1;
    }

    void Select(const std::vector<fs::path>& savegames)
    {
        std::vector<int> rows;
        for (const fs::path& p : savegames) {
            rows.push_back(Row(p));
            EXPECT_GE(rows.back(), 0) << p;
        }
        h.view.Select(rows);
    }

    Files All() const { return Snapshot(dir.path()); }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const ShownMessage& m : h.messages.shown)
            texts.push_back(m.text);
        return texts;
    }

    void Answer(std::initializer_list<kb::Answer> answers)
    {
        h.messages.answers.insert(h.messages.answers.end(), answers.begin(), answers.end());
    }
};

// The files of one folder of a snapshot, by bare name.
inline Files In(const Files& all, const std::string& folder)
{
    Files out;
    const std::string prefix = folder + "/";
    for (const auto& [path, bytes] : all)
        if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos)
            out[path.substr(prefix.size())] = bytes;
    return out;
}

// Makes a file or folder unchangeable for the life of the object, so that
// deleting, renaming or creating in it fails even for root.
class Immutable {
public:
    explicit Immutable(fs::path target)
        : path(std::move(target))
    {
        ok = Set(true);
    }
    ~Immutable()
    {
        if (ok)
            Set(false);
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool ok = false;

private:
    fs::path path;
    bool Set(bool on) { return SetImmutable(path, on); }
};

} // namespace kbtest
