// Scripted stand-ins for the services and windows, and a temporary folder
// per test.
#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Context.h"
#include "maintenance/SetNewArcForm.h"
#include "maintenance/CercaForm.h"
#include "frame/GetDirForm.h"
#include "maintenance/RiordinaForm.h"
#include "frame/MainCommands.h"
#include "frame/PrefForm.h"
#include "play/CatturaForm.h"
#include "play/GameFinder.h"
#include "play/ScreenShotForm.h"
#include "maintenance/NoteForm.h"

namespace kbtest {

namespace fs = std::filesystem;

struct ShownMessage {
    std::string text;
    kb::Buttons buttons;
    kb::Icon icon;
};

// Answers message boxes from a script; with the script empty it answers
// Ok, Cancel or No (the safe choice).
class FakeMessages : public kb::MessageBoxService {
public:
    std::vector<ShownMessage> shown;
    std::deque<kb::Answer> answers;
    kb::Answer Show(const std::string& text, kb::Buttons buttons, kb::Icon icon) override;
    const std::string& LastText() const;
};

class FakeFileDialogs : public kb::FileDialogService {
public:
    std::vector<kb::FileDialogRequest> openRequests, saveRequests;
    std::deque<std::optional<fs::path>> openAnswers, saveAnswers;
    std::optional<fs::path> OpenFile(const kb::FileDialogRequest& request) override;
    std::optional<fs::path> SaveFile(const kb::FileDialogRequest& request) override;
};

class FakeSound : public kb::SoundService {
public:
    std::vector<fs::path> played;
    void PlayWave(const fs::path& wave) override { played.push_back(wave); }
};

class FakeClipboard : public kb::ClipboardService {
public:
    bool picture = false;
    int clears = 0;
    std::vector<fs::path> saved;
    bool saveSucceeds = true;
    std::string jpeg = "\xFF\xD8 fake jpeg \xFF\xD9"; // what a save writes
    int looks = 0; // HasPicture calls
    bool HasPicture() override
    {
        ++looks;
        return picture;
    }
    void Clear() override
    {
        picture = false;
        ++clears;
    }
    bool SaveAsJpeg(const fs::path& path) override;
};

struct OpenedDocument {
    fs::path file;
    std::string parameters;
    bool hidden;
    fs::path folder;
};

class FakeShell : public kb::ShellService {
public:
    std::vector<OpenedDocument> opened;
    bool result = true;
    bool OpenDocument(const fs::path& file, const std::string& parameters, bool hidden, const fs::path& folder) override
    {
        opened.push_back({file, parameters, hidden, folder});
        return result;
    }
};

class FakeTopWindows : public kb::TopWindowService {
public:
    std::vector<kb::TopWindowEntry> windows;
    std::vector<kb::WindowHandle> activated;
    bool activateSucceeds = true;
    int enters = 0;
    std::vector<kb::TopWindowEntry> Enumerate() override { return windows; }
    bool Activate(kb::WindowHandle window) override
    {
        activated.push_back(window);
        return activateSucceeds;
    }
    void SendEnter() override { ++enters; }
};

// Records the progress reports of long work.
class FakeProgress : public kb::ProgressService {
public:
    std::vector<std::string> begun;
    std::vector<int> steps;
    int ends = 0;
    bool keepGoing = true;
    int stopAfter = -1; // when ≥ 0: the player stops once this many steps were reported
    void Begin(const std::string& text, int) override { begun.push_back(text); }
    bool Step(int done) override
    {
        steps.push_back(done);
        return keepGoing && (stopAfter < 0 || static_cast<int>(steps.size()) <= stopAfter);
    }
    void End() override { ++ends; }
};

// Drives or volumes as told; the system's root is there unless removed.
class FakeVolumes : public kb::VolumeService {
public:
    std::vector<kb::Volume> volumes{{"/", fs::temp_directory_path().root_path()}};
    std::vector<fs::path> notReady;
    std::vector<kb::Volume> Volumes() override { return volumes; }
    bool IsReady(const fs::path& root) override
    {
        return std::find(notReady.begin(), notReady.end(), root) == notReady.end();
    }
};

// The system's answers about installed games, as set by a test: folders by
// kind, and a registry of key → value name → text (subkeys follow from the
// keys, compared without regard to case as Windows does).
class FakeGameLocations : public kb::GameLocationService {
public:
    std::map<kb::KnownFolder, std::vector<fs::path>> folders;
    std::map<std::string, std::map<std::string, std::string>> registry;
    std::vector<fs::path> Folders(kb::KnownFolder which) override
    {
        const auto it = folders.find(which);
        return it == folders.end() ? std::vector<fs::path>{} : it->second;
    }
    std::vector<std::string> RegistrySubkeys(const std::string& key) override;
    std::optional<std::string> RegistryText(const std::string& key, const std::string& value) override;
};

// Records what the main window would show.
class FakeMainView : public kb::MainView {
public:
    std::vector<std::string> lines;
    std::vector<bool> selected;
    std::string path, note, folderTotal, savegameTotal, found;
    fs::path picture;
    int pictureSets = 0;
    int clears = 0;

    void ClearList() override;
    void SetListLines(const std::vector<std::string>& newLines) override;
    void ReplaceListLine(int index, const std::string& line) override;
    std::vector<int> SelectedLines() override;
    void SetLineSelected(int index, bool on) override;
    void ClearSelection() override;
    void SetPathText(const std::string& text) override { path = text; }
    void SetNoteText(const std::string& text) override { note = text; }
    void SetPicture(const fs::path& p) override
    {
        picture = p;
        ++pictureSets;
    }
    void SetFolderTotal(const std::string& text) override { folderTotal = text; }
    void SetSavegameTotal(const std::string& text) override { savegameTotal = text; }
    void SetFoundText(const std::string& text) override { found = text; }
    // Selects exactly these lines, as a user's clicks would.
    void Select(const std::vector<int>& indices);
};

// A dialog played by a script in place of a person: each opening runs the
// next script on the form (it sets fields and calls the form's handlers as
// clicks would). With no script left the dialog closes untouched, as by its
// close box.
template <typename Form> struct ScriptedDialog {
    using Script = std::function<void(Form&)>;
    std::deque<Script> scripts;
    int shown = 0;
    void Run(Form& form)
    {
        ++shown;
        if (scripts.empty())
            return;
        Script script = std::move(scripts.front());
        scripts.pop_front();
        script(form);
    }
};

class FakeDialogs : public kb::DialogService {
public:
    ScriptedDialog<kb::GetDirForm> getDir;
    ScriptedDialog<kb::SetNewArcForm> setNewArc;
    ScriptedDialog<kb::PrefForm> pref;
    ScriptedDialog<kb::RiordinaForm> riordina;
    // The chooser's own form runs, with the scripts in place of a person.
    bool ChooseFolder(kb::Context& ctx, const kb::FolderChoice& choice) override
    {
        return kb::RunFolderChooser(ctx, choice);
    }
    void ShowGetDir(kb::GetDirForm& form) override { getDir.Run(form); }
    void ShowSetNewArc(kb::SetNewArcForm& form) override { setNewArc.Run(form); }
    void ShowPref(kb::PrefForm& form) override { pref.Run(form); }
    void ShowRiordina(kb::RiordinaForm& form) override { riordina.Run(form); }
    // The modeless ones: each script plays the whole time the window is
    // open; the form as it was left is kept.
    ScriptedDialog<kb::CatturaForm> cattura;
    ScriptedDialog<kb::ScreenShotForm> screenShot;
    kb::CatturaForm lastCattura;
    kb::ScreenShotForm lastScreenShot;
    int viewerCloses = 0, captureCloses = 0;
    void ShowCattura(kb::CatturaForm& form) override
    {
        cattura.Run(form);
        lastCattura = form;
    }
    void ShowScreenShot(kb::ScreenShotForm& form) override
    {
        screenShot.Run(form);
        lastScreenShot = form;
    }
    void CloseScreenShotViewer() override { ++viewerCloses; }
    void CloseCaptureDialog() override { ++captureCloses; }
    ScriptedDialog<kb::NoteForm> note;
    ScriptedDialog<kb::CercaForm> cerca;
    void ShowNote(kb::NoteForm& form) override { note.Run(form); }
    void ShowCerca(kb::CercaForm& form) override { cerca.Run(form); }
    ScriptedDialog<kb::GiocoForm> gioco;
    kb::GiocoForm lastGioco;
    void ShowGioco(kb::GiocoForm& form) override
    {
        gioco.Run(form);
        lastGioco = form;
    }
    // The help window: what it was given; windowWorks false plays a
    // program that can't open one.
    std::vector<kb::HelpForm> helpShown;
    bool windowWorks = true;
    bool ShowHelp(kb::HelpForm& form) override
    {
        helpShown.push_back(form);
        return windowWorks;
    }
};

// A fresh folder under the system's temporary folder, removed afterwards.
// True when the tests run under Wine, whose behaviour differs from Windows
// in a few places (read-only folders, locked ranges).
bool UnderWine();

// The path with blanks before and after it, as a stored field may hold it.
inline fs::path Padded(const fs::path& path)
{
    fs::path padded("  ");
    padded += path.native();
    padded += "  ";
    return padded;
}

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return root; }
    fs::path operator/(const std::string& piece) const { return root / piece; }

private:
    fs::path root;
};

// Puts the process's current folder back after a test that lets the game
// launch change it.
class CurrentFolderGuard {
public:
    CurrentFolderGuard()
        : saved(fs::current_path())
    {
    }
    ~CurrentFolderGuard()
    {
        std::error_code ec;
        fs::current_path(saved, ec);
    }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    fs::path saved;
};

// A context with every fake plugged in.
// A trash that takes every file, or refuses the ones named in refused: a
// file it takes is moved into folder (when set) or deleted.
class FakeTrash : public kb::TrashService {
public:
    std::vector<fs::path> trashed;
    std::vector<fs::path> refused;
    fs::path folder;
    bool MoveToTrash(const fs::path& file) override;
};

struct Harness {
    kb::Context ctx;
    FakeMessages messages;
    FakeFileDialogs fileDialogs;
    FakeSound sound;
    FakeClipboard clipboard;
    FakeShell shell;
    FakeTopWindows topWindows;
    FakeMainView view;
    FakeDialogs dialogs;
    FakeProgress progress;
    FakeVolumes volumes;
    FakeTrash trash;
    FakeGameLocations gameLocations;
    Harness();
};

// Files for tests.
void WriteFile(const fs::path& path, const std::string& bytes);
std::string ReadFile(const fs::path& path);
// A savegame file that the game accepts (ValidSavegame.h): level name
// (NUL-padded) and save counter in its header, filled to size bytes with a
// pattern that tells files apart.
std::string SavegameBytes(const std::string& level, std::int16_t counter, std::size_t size = 200, char fill = 'x');
void WriteSavegame(const fs::path& path, const std::string& level, std::int16_t counter, std::size_t size = 200);
// Every file below root with its content, for before/after comparisons.
std::map<std::string, std::string> Snapshot(const fs::path& root);

} // namespace kbtest
