// What the program logic needs from its windows. The desktop build's
// windows implement these; tests use recording fakes. All texts are UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kb {

namespace fs = std::filesystem;

// The main window's savegame list and details area.
class MainView {
public:
    virtual ~MainView() = default;
    // List1
    virtual void ClearList() = 0;
    virtual void SetListLines(const std::vector<std::string>& lines) = 0;
    virtual void ReplaceListLine(int index, const std::string& line) = 0;
    virtual std::vector<int> SelectedLines() = 0; // ascending
    virtual void SetLineSelected(int index, bool selected) = 0;
    virtual void ClearSelection() = 0;
    // Details
    virtual void SetPathText(const std::string& text) = 0; // Text_PathSavegame
    virtual void SetNoteText(const std::string& text) = 0; // Text_Note
    virtual void SetPicture(const fs::path& picture) = 0; // Image1; empty clears
    virtual void SetFolderTotal(const std::string& text) = 0; // Text_TotCartelle
    virtual void SetSavegameTotal(const std::string& text) = 0; // Text_TotSavegame
    virtual void SetFoundText(const std::string& text) = 0; // Text_Trovati
};

// Receives window texts from the string table: control is the object name,
// empty for the window title.
class CaptionSink {
public:
    virtual ~CaptionSink() = default;
    virtual void SetCaption(const std::string& window, const std::string& control, const std::string& text) = 0;
    virtual void SetToolTip(const std::string& window, const std::string& control, const std::string& text) = 0;
};

} // namespace kb
