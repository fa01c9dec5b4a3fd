#include "Fakes.h"
#include "ValidSavegame.h"

#include <fstream>
#include <random>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kbtest {

bool UnderWine()
{
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

kb::Answer FakeMessages::Show(const std::string& text, kb::Buttons buttons, kb::Icon icon)
{
    shown.push_back({text, buttons, icon});
    if (!answers.empty()) {
        const kb::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (buttons) {
    case kb::Buttons::YesNo:
        return kb::Answer::No;
    case kb::Buttons::OkCancel:
        return kb::Answer::Cancel;
    default:
        return kb::Answer::Ok;
    }
}

const std::string& FakeMessages::LastText() const
{
    static const std::string none;
    return shown.empty() ? none : shown.back().text;
}

std::optional<fs::path> FakeFileDialogs::OpenFile(const kb::FileDialogRequest& request)
{
    openRequests.push_back(request);
    if (openAnswers.empty())
        return std::nullopt;
    auto a = openAnswers.front();
    openAnswers.pop_front();
    return a;
}

std::optional<fs::path> FakeFileDialogs::SaveFile(const kb::FileDialogRequest& request)
{
    saveRequests.push_back(request);
    if (saveAnswers.empty())
        return std::nullopt;
    auto a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
}

bool FakeClipboard::SaveAsJpeg(const fs::path& path)
{
    saved.push_back(path);
    // Like a real writer: no folder is made, and a folder in the file's
    // place can't be replaced.
    std::error_code ec;
    if (!saveSucceeds || !fs::is_directory(path.parent_path(), ec) || fs::is_directory(path, ec))
        return false;
    WriteFile(path, jpeg);
    return true;
}

void FakeMainView::ClearList()
{
    lines.clear();
    selected.clear();
    ++clears;
}

void FakeMainView::SetListLines(const std::vector<std::string>& newLines)
{
    lines = newLines;
    selected.assign(lines.size(), false);
}

void FakeMainView::ReplaceListLine(int index, const std::string& line)
{
    if (index >= 0 && index < static_cast<int>(lines.size()))
        lines[static_cast<std::size_t>(index)] = line;
}

std::vector<int> FakeMainView::SelectedLines()
{
    std::vector<int> out;
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (selected[i])
            out.push_back(static_cast<int>(i));
    return out;
}

void FakeMainView::SetLineSelected(int index, bool on)
{
    if (index >= 0 && index < static_cast<int>(selected.size()))
        selected[static_cast<std::size_t>(index)] = on;
}

void FakeMainView::ClearSelection() { selected.assign(selected.size(), false); }

void FakeMainView::Select(const std::vector<int>& indices)
{
    ClearSelection();
    for (const int i : indices)
        SetLineSelected(i, true);
}

TempDir::TempDir()
{
    std::random_device rd;
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        root = base / ("kestrelbox-test-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(root, ec))
            break;
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(root, ec);
}

bool FakeTrash::MoveToTrash(const fs::path& file)
{
    if (std::find(refused.begin(), refused.end(), file) != refused.end())
        return false;
    std::error_code ec;
    if (folder.empty())
        fs::remove(file, ec);
    else
        fs::rename(file, folder / file.filename(), ec);
    if (ec)
        return false;
    trashed.push_back(file);
    return true;
}

namespace {

std::string Folded(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::vector<std::string> FakeGameLocations::RegistrySubkeys(const std::string& key)
{
    std::vector<std::string> subkeys;
    const std::string prefix = Folded(key) + "\\";
    for (const auto& [name, values] : registry) {
        const std::string folded = Folded(name);
        if (folded.size() <= prefix.size() || folded.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = name.substr(prefix.size());
        const std::string child = rest.substr(0, rest.find('\\'));
        if (std::find(subkeys.begin(), subkeys.end(), child) == subkeys.end())
            subkeys.push_back(child);
    }
    return subkeys;
}

std::optional<std::string> FakeGameLocations::RegistryText(const std::string& key, const std::string& value)
{
    for (const auto& [name, values] : registry) {
        if (Folded(name) != Folded(key))
            continue;
        for (const auto& [valueName, text] : values)
            if (Folded(valueName) == Folded(value))
                return text;
    }
    return std::nullopt;
}

Harness::Harness()
{
    ctx.services = {&messages, &fileDialogs, &sound,    &clipboard, &shell, &topWindows,
                    &view,     &dialogs,     &progress, &volumes,   &trash, &gameLocations};
    for (std::size_t i = 0; i < 7; ++i)
        ctx.SoundFiles[i] = "s" + std::to_string(i + 1) + ".wav";
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string SavegameBytes(const std::string& level, std::int16_t counter, std::size_t size, char fill)
{
    return ValidSavegameBytes(level, counter, size, fill);
}

void WriteSavegame(const fs::path& path, const std::string& level, std::int16_t counter, std::size_t size)
{
    // The fill differs per counter so that copies can be told apart.
    WriteFile(path, SavegameBytes(level, counter, size, static_cast<char>('a' + (counter & 15))));
}

std::map<std::string, std::string> Snapshot(const fs::path& root)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file())
            files[fs::relative(it->path(), root).generic_string()] = ReadFile(it->path());
    return files;
}

} // namespace kbtest
