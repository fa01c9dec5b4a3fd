// Window titles, control captions and tooltips from the string table.
#pragma once

#include <string>
#include <vector>

namespace kb {

class CaptionSink;

struct CaptionEntry {
    const char* window; // object name of the window
    const char* control; // object name of the control; empty for the title
    int id; // string table id
    bool toolTip; // false: caption
};

// Every window text in the order it is applied: window by window, the title
// first, then the controls by id, a control's caption before its tooltip.
const std::vector<CaptionEntry>& CaptionTable();

// Gives each window its texts. windowName empty: every window; otherwise
// only that window's entries (a window created later gets its texts the
// same way).
void ApplyCaptions(CaptionSink& sink, const std::string& windowName = {});

} // namespace kb
