// The small interfaces through which the program talks to a person and to
// the operating system. The desktop build supplies real ones; tests supply
// scripted fakes that record what was shown and answer as told.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kb {

namespace fs = std::filesystem;

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Critical, Exclamation };
enum class Answer { Ok, Cancel, Yes, No };

// Message boxes carry the program's title; text is UTF-8.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual Answer Show(const std::string& text, Buttons buttons, Icon icon) = 0;
};

struct FileDialogRequest {
    std::string title; // UTF-8
    std::string filter; // "Description|*.ext"
    fs::path initialFolder;
    fs::path fileName; // proposed name or full path
    bool askOverwrite = false;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual std::optional<fs::path> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<fs::path> SaveFile(const FileDialogRequest& request) = 0;
};

// Plays a wave file without waiting; a new sound stops one still playing.
class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void PlayWave(const fs::path& wave) = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual bool HasPicture() = 0;
    virtual void Clear() = 0;
    // Writes the clipboard picture as a JPEG file; true on success.
    virtual bool SaveAsJpeg(const fs::path& path) = 0;
};

class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens a document or starts a program; working folder = folder when
    // not empty, else the file's own folder. True when it was started.
    virtual bool OpenDocument(const fs::path& file, const std::string& parameters, bool hidden,
                              const fs::path& folder) = 0;
};

// Shows how far a long piece of work has come, and keeps the program's
// windows painting meanwhile. Begin may wait a moment before anything shows,
// so short work shows nothing. Step returns false when the player asked to
// stop; work that can't stop half-way may ignore that.
class ProgressService {
public:
    virtual ~ProgressService() = default;
    virtual void Begin(const std::string& text, int total) = 0; // text: UTF-8
    virtual bool Step(int done) = 0;
    virtual void End() = 0;
};

// The drives (Windows) or mounted volumes (elsewhere) a person can pick a
// folder on.
struct Volume {
    std::string Name; // as the drive list shows it, UTF-8
    fs::path Root; // its top folder: "C:\\" or "/media/usb"
};

class VolumeService {
public:
    virtual ~VolumeService() = default;
    // In the order a drive list shows them; the system's root comes first.
    virtual std::vector<Volume> Volumes() = 0;
    // False when the medium is missing or can't be read.
    virtual bool IsReady(const fs::path& root) = 0;
};

// The system's trash (the freedesktop trash, the Windows Recycle Bin), from
// which the player can take a file back.
class TrashService {
public:
    virtual ~TrashService() = default;
    // Moves one file there. False when the trash can't take it (no trash on
    // that medium, no trash at all); the file then stays where it is.
    virtual bool MoveToTrash(const fs::path& file) = 0;
};

using WindowHandle = std::uint64_t;

struct TopWindowEntry {
    WindowHandle Handle = 0;
    std::string Title; // code-page text, as the window system reports it
};

class TopWindowService {
public:
    virtual ~TopWindowService() = default;
    // Every top-level window, titled or not, in the window system's order.
    virtual std::vector<TopWindowEntry> Enumerate() = 0;
    // Brings the application owning window to the front and gives it the
    // input focus. False when that fails.
    virtual bool Activate(WindowHandle window) = 0;
    // One Enter keystroke to the window that has the focus.
    virtual void SendEnter() = 0;
    // Gives one of the program's own windows an empty title, as the window
    // system shows it (the toolkit puts the program's name in place of an
    // empty title). False when that fails.
    virtual bool ClearTitle(WindowHandle) { return false; }
};

// What the system can tell about where games are installed. Paths come back
// as the system spells them; a place this system doesn't have gives nothing.
enum class KnownFolder {
    ProgramFiles, // Windows: the 64-bit and 32-bit program folders
    ProgramFilesX86,
    LocalAppData, // Windows: the user's local application data (VirtualStore's parent)
    DriveRoots, // Windows: the root of every fixed drive
    Home, // elsewhere: the user's home folder
    DataHome, // elsewhere: the user's data folder (~/.local/share)
};

class GameLocationService {
public:
    virtual ~GameLocationService() = default;
    virtual std::vector<fs::path> Folders(KnownFolder which) = 0;
    // The Windows registry: key is "HKLM\\…" or "HKCU\\…", read as written
    // (a 32-bit view's WOW6432Node is part of the key). Texts are UTF-8;
    // nothing comes back where there is no registry or no such key.
    virtual std::vector<std::string> RegistrySubkeys(const std::string& key) = 0;
    virtual std::optional<std::string> RegistryText(const std::string& key, const std::string& value) = 0;
};

} // namespace kb
