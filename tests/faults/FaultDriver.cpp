// Runs one operation of the core against a prepared folder, so that a
// script can fail system calls inside it (strace), fill its disk, make its
// files unchangeable or run it as another user, and then compare byte
// manifests of the folder from before and after.
//
//   fault_driver prepare ROOT OP [FILE] build the folder for OP (and its
//                                       manifest)
//   fault_driver run ROOT OP [--setup-only] [--immutable PATH]...
//   fault_driver manifest ROOT FILE     write the manifest of ROOT
//   fault_driver check ROOT FILE        compare ROOT with a manifest
//   fault_driver selftest
//
// run exits 0 when the operation completed or showed a warning or error
// message; 3 when it stopped silently; it prints "completed" when the
// operation said it did its work. check exits 0 when no savegame, note or
// screen-shot content was lost, no info file lost its old lines, no file
// holds bytes that neither the folder had before nor a run without faults
// writes (a torn file), and, after --completed, the operation really did
// what it said; 1 otherwise, naming what is wrong.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Fakes.h"
#include "Manifest.h"
#include "frame/StartUp.h"
#include "maintenance/CopyMoveDelete.h"
#include "maintenance/NoteForm.h"
#include "maintenance/RiordinaForm.h"
#include "play/Import.h"
#include "play/Play.h"
#include "store/ArchiveFile.h"
#include "store/List.h"
#include "store/Scan.h"

namespace {

namespace fs = std::filesystem;
using kbtest::WriteFile;
using kbtest::WriteSavegame;

// restart: a start-up on whatever an earlier, killed run left behind.
// copy: into a folder whose own savegames the player has deleted (No);
// move-self: a move into the savegames' own folder; reorder-keep and
// reorder-delete: a new tree, the old archive kept or deleted; shots: the
// copy of every screen-shot; properties: a new counter and note.
const char* const kOps[] = {"play",           "replay", "restore",   "restore-progress", "import", "startup",
                            "restart",        "move",   "copy",      "move-self",        "delete", "reorder-keep",
                            "reorder-delete", "shots",  "properties"};

bool KnownOp(const std::string& op)
{
    for (const char* known : kOps)
        if (op == known)
            return true;
    return false;
}

struct World {
    fs::path root, main, game, program, temp;
    explicit World(const fs::path& r)
        : root(r)
        , main(r / "arc")
        , game(r / "game")
        , program(r / "prog")
        , temp(r / "prog" / "temp")
    {
    }

    kb::ArchiveProperties Archive() const
    {
        kb::ArchiveProperties a;
        a.SubfolderBaseName = "Slot";
        a.MainFolder = main;
        a.GameFolder = game;
        a.GameExePath = game / "tomb4.exe";
        a.MaxSavegameNumber = 15;
        return a;
    }
};

void Prepare(const World& w, const std::string& op)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(w.root, ec))
        fs::remove_all(entry.path(), ec);
    fs::create_directories(w.temp);
    WriteSavegame(w.main / "Slot1" / "savegame.2", "A2", 12);
    WriteSavegame(w.main / "Slot1" / "savegame.7", "A7", 17);
    WriteFile(w.main / "Slot1" / "note7.txt", "note of A7\r\n");
    WriteFile(w.main / "Slot1" / "shot7.jpg", "jpeg of A7");
    WriteSavegame(w.main / "Slot2" / "savegame.2", "B2", 22);
    WriteFile(w.main / "Slot2" / "shot2.jpg", "jpeg of B2");
    WriteFile(w.main / "info.txt", "OLD SECTION\r\n------------\r\n\r\r\nsavegame.2  12  A2\r\n\r\r\n");
    for (int n = 0; n <= 3; ++n)
        WriteSavegame(w.game / ("savegame." + std::to_string(n)), "G" + std::to_string(n),
                      static_cast<std::int16_t>(100 + n));
    WriteFile(w.game / "note1.txt", "note of G1\r\n");
    WriteFile(w.game / "shot2.jpg", "jpeg of G2");
    WriteFile(w.game / "note5.txt", "lone note of slot 5");
    WriteSavegame(w.game / "savegame.20", "G20", 120);
    WriteFile(w.game / "tomb4.exe", "program");
    WriteFile(w.program / "default_shot.jpg", "jpg");
    kb::WriteArchiveFile(w.root / "a.ksb", w.Archive());
    if (op == "move" || op == "shots")
        fs::create_directories(w.root / "target");
    if (op == "copy") {
        // Savegames of the target the player lets go: their bytes live on
        // in the game folder.
        WriteSavegame(w.root / "target" / "savegame.0", "G0", 100);
        WriteSavegame(w.root / "target" / "savegame.1", "G1", 101);
    }
    if (op == "reorder-keep" || op == "reorder-delete")
        fs::create_directories(w.root / "newarc");
    if (op == "startup") {
        // A play that was never put back, and a write killed half-way.
        WriteSavegame(w.temp / "savegame.0", "parked", 90);
        WriteFile(w.temp / "note4.txt", "lone parked note");
        WriteFile(w.game / ".savegame.1.kbnew-Ab12Cd", "half a copy");
    }
}

struct Driver {
    World w;
    kbtest::Harness h;
    kb::Context& ctx = h.ctx;

    explicit Driver(const fs::path& root)
        : w(root)
    {
        ctx.Archive = w.Archive();
        ctx.ProgramFolder = w.program;
        ctx.TempFolder = w.temp;
        // Scans read on this thread alone: strace counts the calls to fail
        // per thread, so every run must make them in the same order here.
        ctx.WorkerThreads = 1;
        ctx.Prefs.ShotFolder = w.program;
        ctx.PreferencesFilePath = w.program / "manager.prf";
    }

    void Select(const std::vector<fs::path>& savegames)
    {
        std::vector<int> rows;
        for (const fs::path& p : savegames)
            for (int i = 0; i < ctx.RowCount; ++i)
                if (kb::SavegamePath(ctx, ctx.SavegameTable[static_cast<std::size_t>(i)]) == p)
                    rows.push_back(i);
        h.view.Select(rows);
    }

    void Answer(std::initializer_list<kb::Answer> answers)
    {
        h.messages.answers.assign(answers.begin(), answers.end());
    }

    void FirstPlay()
    {
        kb::ScanArchive(ctx);
        Select({w.main / "Slot1" / "savegame.7", w.main / "Slot2" / "savegame.2"});
        kb::mnu_Examine_Click(ctx);
    }

    // The game saves into a free slot while the played copies are in.
    void GameSaves() { WriteSavegame(w.game / "savegame.5", "progress", 140); }

    void Setup(const std::string& op)
    {
        if (op != "replay" && op != "restore" && op != "restore-progress" && op != "startup" && op != "restart")
            kb::ScanArchive(ctx);
        if (op == "replay" || op == "restore" || op == "restore-progress")
            FirstPlay();
        if (op == "replay" || op == "restore-progress")
            GameSaves();
        setupWarned = Warned();
        h.messages.shown.clear();
    }

    bool reorderSummary = false;

    // A fault that hit the setup already (the first play before a restore)
    // leaves nothing for the operation to complete.
    bool setupWarned = false;

    void Run(const std::string& op)
    {
        if (op == "play") {
            Select({w.main / "Slot1" / "savegame.7", w.main / "Slot2" / "savegame.2"});
            kb::mnu_Examine_Click(ctx);
        } else if (op == "replay") {
            Answer({kb::Answer::Yes});
            Select({w.main / "Slot1" / "savegame.2"});
            kb::mnu_Examine_Click(ctx);
        } else if (op == "restore") {
            Answer({kb::Answer::Yes});
            kb::RestoreParkedSlots(ctx);
        } else if (op == "restore-progress") {
            Answer({kb::Answer::Yes, kb::Answer::Yes});
            kb::RestoreParkedSlots(ctx);
        } else if (op == "import") {
            Answer({kb::Answer::Yes});
            kb::mnu_Archivia_Click(ctx);
        } else if (op == "move") {
            // Into an empty folder, keeping the numbers.
            Answer({kb::Answer::No});
            Select({w.main / "Slot1" / "savegame.7", w.main / "Slot2" / "savegame.2"});
            kb::CollectSelection(ctx);
            kb::CopyOrMoveSelected(ctx, w.root / "target", true);
        } else if (op == "copy") {
            // Keeping the numbers; the target's own savegames deleted.
            Answer({kb::Answer::No, kb::Answer::No});
            Select({w.main / "Slot1" / "savegame.7", w.main / "Slot2" / "savegame.2"});
            kb::CollectSelection(ctx);
            kb::CopyOrMoveSelected(ctx, w.root / "target", false);
        } else if (op == "move-self") {
            Answer({kb::Answer::No, kb::Answer::No});
            Select({w.main / "Slot1" / "savegame.7", w.main / "Slot1" / "savegame.2"});
            kb::CollectSelection(ctx);
            kb::CopyOrMoveSelected(ctx, w.main / "Slot1", true);
        } else if (op == "delete") {
            Answer({kb::Answer::Yes});
            Select({w.main / "Slot1" / "savegame.7"});
            kb::mnu_Delete_Click(ctx);
        } else if (op == "reorder-keep" || op == "reorder-delete") {
            kb::RiordinaForm form;
            kb::ImpostaValori(ctx, form);
            form.Text_PercorsoBase = w.root / "newarc";
            kb::Text_PercorsoBase_Change(ctx, form);
            form.Text_NomeCartelle = "New";
            kb::Text_NomeCartelle_Change(ctx, form);
            form.Text_MaxSavegame = "15";
            kb::Text_MaxSavegame_Change(ctx, form);
            form.Check_CreaInfo = true;
            kb::Check_CreaInfo_Click(ctx, form);
            form.Check_EliminaSorgente = op == "reorder-delete";
            kb::Check_EliminaSorgente_Click(ctx, form);
            kb::Pul_Riordina_Click(ctx, form);
            reorderSummary = !h.messages.shown.empty() && h.messages.shown.back().icon == kb::Icon::None;
        } else if (op == "shots") {
            kb::CopyAllScreenShots(ctx, w.root / "target");
        } else if (op == "properties") {
            h.dialogs.note.scripts.push_back([this](kb::NoteForm& form) {
                form.Text_NuovoNSalvataggio = "99";
                form.Text_Commento = "a new note";
                kb::Pul_Ok_Click(ctx, form);
            });
            Select({w.main / "Slot1" / "savegame.7"});
            kb::CollectSelection(ctx);
            kb::RunSavegamePropertiesDialog(ctx);
        } else if (op == "startup" || op == "restart") {
            kb::StartUp(ctx, w.program / "kestrelbox", (w.root / "a.ksb").string());
        }
    }

    bool Warned() const
    {
        for (const kbtest::ShownMessage& m : h.messages.shown)
            if (m.icon == kb::Icon::Critical || m.icon == kb::Icon::Exclamation)
                return true;
        return false;
    }

    bool Completed(const std::string& op) const
    {
        // Judged from what the core did, not from the disk: the faults may
        // still be failing calls here.
        if (op == "play" || op == "replay")
            return ctx.SlotsParked && h.shell.opened.size() == (op == "play" ? 1u : 2u);
        if (op == "restore" || op == "restore-progress")
            return !ctx.SlotsParked;
        if (op == "import")
            return !h.messages.shown.empty() && h.messages.LastText() == "Imported  4 savegames.";
        if (op == "move" || op == "move-self") // the second also asks about the folder's savegames
            return h.messages.shown.size() == (op == "move" ? 2u : 3u) &&
                   h.messages.LastText().rfind("Moved2 savegames in ", 0) == 0;
        if (op == "copy")
            return !Warned() && h.messages.LastText().rfind("Copied 2 savegames in ", 0) == 0;
        if (op == "delete")
            return !Warned() && h.messages.LastText() == "Removed 1 savegames";
        if (op == "reorder-keep" || op == "reorder-delete")
            return reorderSummary; // the summary names what failed itself
        if (op == "shots")
            return !Warned() && h.messages.LastText().rfind("Copied 3 screenshots", 0) == 0;
        if (op == "properties")
            return !Warned() && h.messages.shown.empty();
        // Start-up always has parked files to keep, and says where; after a
        // kill nothing in particular is left to do.
        return op == "restart";
    }
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// An info file keeps its old lines: it is unchanged, or its old content is
// where the new one begins. The old contents lie beside the manifest file.
std::vector<std::string> InfoFilesCut(const fs::path& root, const fs::path& file)
{
    std::vector<std::string> cut;
    std::istringstream in(ReadAll(file.string() + ".info"));
    std::string line;
    for (int k = 0; std::getline(in, line); ++k) {
        const std::string now = ReadAll(root.parent_path() / line);
        const std::string old = ReadAll(file.string() + ".info." + std::to_string(k));
        if (now.compare(0, old.size(), old) != 0)
            cut.push_back(line);
    }
    return cut;
}

// Files whose bytes change by design: info files grow, the archive and
// preferences files are rewritten; a hidden temporary is not under a name.
bool ChangesByDesign(const std::string& rel)
{
    const std::string name = fs::path(rel).filename().string();
    return name == "info.txt" || fs::path(rel).extension() == ".ksb" || fs::path(rel).extension() == ".prf" ||
           kb::IsLeftoverTemporaryName(name);
}

// The savegame a note or screen-shot belongs to ("" for other files).
std::string SavegameOf(const std::string& rel)
{
    const fs::path p(rel);
    const std::string name = kb::LowerCase(p.filename().string());
    for (const char* kind : {"note", "shot"}) {
        const std::string prefix = kind;
        const std::string suffix = prefix == "note" ? ".txt" : ".jpg";
        if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size() + suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return (p.parent_path() /
                    ("savegame." + name.substr(prefix.size(), name.size() - prefix.size() - suffix.size())))
                .generic_string();
    }
    return "";
}

int Check(const fs::path& root, const fs::path& file, bool completed)
{
    const kbtest::Manifest before = kbtest::ManifestFromText(ReadAll(file));
    const kbtest::Manifest clean = kbtest::ManifestFromText(ReadAll(file.string() + ".clean"));
    const kbtest::Manifest after = kbtest::TakeManifest({root});
    std::set<std::string> known, present;
    for (const kbtest::Manifest* m : {&before, &clean})
        for (const auto& [rel, digest] : *m)
            known.insert(digest);
    for (const auto& [rel, digest] : after)
        present.insert(digest);
    auto gone = [&](const std::string& rel) {
        const auto it = before.find(rel);
        return it != before.end() && present.count(it->second) == 0;
    };
    std::vector<std::string> wrong;
    // What a run without faults loses too is the operation's work (a
    // deletion, a counter written anew); a note or screen-shot may be
    // deleted that way only with its savegame.
    const std::vector<std::string> lostByClean = kbtest::LostContents(before, clean);
    for (const std::string& rel : kbtest::LostContents(before, after)) {
        const bool byDesign = std::find(lostByClean.begin(), lostByClean.end(), rel) != lostByClean.end();
        const std::string savegame = SavegameOf(rel);
        const bool deleted = after.count(rel) == 0; // not written anew
        if (!byDesign || (deleted && !savegame.empty() && before.count(savegame) && !gone(savegame)))
            wrong.push_back("LOST " + rel);
    }
    for (const std::string& rel : InfoFilesCut(root, file))
        wrong.push_back("LOST " + rel + " (old lines lost)");
    for (const auto& [rel, digest] : after)
        if (!ChangesByDesign(rel) && known.count(digest) == 0)
            wrong.push_back("TORN " + rel);
    // An info file is whole sections, each ending with an empty line.
    for (const auto& [rel, digest] : after) {
        if (fs::path(rel).filename() != "info.txt")
            continue;
        const std::string text = ReadAll(root.parent_path() / rel);
        if (text.size() < 3 || text.compare(text.size() - 3, 3, "\r\r\n") != 0)
            wrong.push_back("TORN " + rel);
    }
    // Said done, but not done: the target's own savegames, which the
    // player let go, are still there after a copy; a deleted savegame is
    // still there.
    const std::string op = ReadAll(file.string() + ".op");
    std::vector<fs::path> mustBeGone;
    if (op == "copy")
        mustBeGone = {root / "target" / "savegame.0", root / "target" / "savegame.1"};
    if (op == "delete")
        mustBeGone = {root / "arc" / "Slot1" / "savegame.7"};
    for (const fs::path& p : mustBeGone) {
        std::error_code ec;
        if (completed && fs::exists(p, ec))
            wrong.push_back("REPORTED DONE, YET STILL THERE " + p.string());
    }
    for (const std::string& s : wrong)
        std::cout << s << "\n";
    return wrong.empty() ? 0 : 1;
}

int WriteManifest(const fs::path& root, const fs::path& file)
{
    const kbtest::Manifest manifest = kbtest::TakeManifest({root});
    std::ofstream(file) << kbtest::ManifestText(manifest);
    std::ofstream info(file.string() + ".info");
    int k = 0;
    for (const auto& [rel, digest] : manifest)
        if (fs::path(rel).filename() == "info.txt") {
            std::ofstream(file.string() + ".info." + std::to_string(k++), std::ios::binary)
                << ReadAll(root.parent_path() / rel);
            info << rel << "\n";
        }
    return 0;
}

// What the operation leaves when nothing fails, made in a folder of its own
// (named as root, so that the paths below it compare), as a manifest.
bool CleanRun(const fs::path& root, const std::string& op, const fs::path& manifest)
{
    std::string scratch = (fs::temp_directory_path() / "kb-clean.XXXXXX").string();
    if (!::mkdtemp(scratch.data()))
        return false;
    const fs::path clean = fs::path(scratch) / root.filename();
    fs::create_directories(clean);
    {
        Prepare(World(clean), op);
        Driver d(clean);
        d.Setup(op);
        d.Run(op);
    }
    const kbtest::Manifest m = kbtest::TakeManifest({clean});
    std::ofstream(manifest) << kbtest::ManifestText(m);
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return true;
}

int SelfTest()
{
    bool ok = kbtest::Sha256Hex("abc") == "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" &&
              kbtest::Sha256Hex("") == "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    const kbtest::Manifest before = {{"r/game/savegame.1", "d1"}, {"r/game/note1.txt", "d2"}, {"r/x.dat", "d3"}};
    const kbtest::Manifest moved = {{"r/arc/Slot3/savegame.0", "d1"}, {"r/temp/kept/NOTE1.TXT", "d2"}};
    ok = ok && kbtest::LostContents(before, moved).empty();
    ok = ok &&
         kbtest::LostContents(before, {{"r/game/savegame.1", "d1"}}) == std::vector<std::string>{"r/game/note1.txt"};
    std::cout << (ok ? "selftest ok\n" : "selftest FAILED\n");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "selftest")
        return SelfTest();
    if (args.size() < 3) {
        std::cerr << "usage: fault_driver prepare|run|manifest|check ROOT OP|FILE [options]\n";
        return 2;
    }
    const std::string& command = args[0];
    const fs::path root = args[1];
    if (command == "manifest")
        return WriteManifest(root, args[2]);
    if (command == "check")
        return Check(root, args[2], args.size() > 3 && args[3] == "--completed");
    const std::string& op = args[2];
    if (!KnownOp(op)) {
        std::cerr << "unknown operation " << op << "\n";
        return 2;
    }
    if (command == "prepare") {
        try {
            Prepare(World(root), op);
        } catch (const std::exception& e) {
            std::cerr << "prepare failed: " << e.what() << "\n";
            return 2;
        }
        std::ofstream probe(root / "game" / "tomb4.exe", std::ios::app);
        if (!probe.good())
            return 2;
        if (args.size() <= 3)
            return 0;
        std::ofstream(args[3] + ".op") << op;
        return WriteManifest(root, args[3]) == 0 && CleanRun(root, op, args[3] + ".clean") ? 0 : 2;
    }
    if (command != "run")
        return 2;
    bool setupOnly = false;
    std::vector<fs::path> immutable;
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--setup-only")
            setupOnly = true;
        else if (args[i] == "--immutable" && i + 1 < args.size())
            immutable.push_back(root / args[++i]);
    }
    Driver d(root);
    d.Setup(op);
    if (setupOnly)
        return 0;
    for (const fs::path& p : immutable)
        if (!kbtest::SetImmutable(p, true)) {
            std::cerr << "can't make " << p << " unchangeable\n";
            return 77;
        }
    d.Run(op);
    for (const fs::path& p : immutable)
        kbtest::SetImmutable(p, false);
    for (const kbtest::ShownMessage& m : d.h.messages.shown)
        std::cout << "message: " << m.text.substr(0, m.text.find('\r')) << "\n";
    if (d.Completed(op))
        std::cout << "completed\n";
    if (!d.setupWarned && !d.Completed(op) && !d.Warned()) {
        std::cout << "SILENT: " << op << " neither completed nor reported a failure\n";
        return 3;
    }
    return 0;
}
