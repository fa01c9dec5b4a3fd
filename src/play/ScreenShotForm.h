// The screen-shot viewer (Dialog_ScreenShot) as a form, and the main
// window's Zoom button that opens it.
//
// The viewer is modeless and one window serves the whole run: Zoom hands a
// filled form to the dialog service, which shows it in the open viewer (the
// new picture replaces the old one) or in a new one, and returns at once.
// The window keeps its own copy of the form and runs Form_Resize on it
// whenever its size changes, Form_Unload when it closes.
#pragma once

#include <filesystem>

#include "base/Dialogs.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

struct ScreenShotForm : FormBase {
    // Image1: the picture file, stretched to the box below. When it is empty
    // or no readable picture, the window shows Placeholder instead (and
    // nothing when that can't be read either).
    fs::path Image1;
    fs::path Placeholder;
    int Image1_Width = 320;
    int Image1_Height = 240;
    // The window as Form_Resize sees it: its client area in pixels and
    // whether it is minimized.
    int ClientWidth = 321;
    int ClientHeight = 240;
    bool Minimized = false;
};

// The Zoom button: the current screen-shot, enlarged in the viewer.
void Pul_Zoom_Click(Context& ctx);

void ImpostaValori(Context& ctx, ScreenShotForm& form);
// The picture fills the client area; a minimized window changes nothing.
void Form_Resize(Context& ctx, ScreenShotForm& form);
void Form_Unload(Context& ctx, ScreenShotForm& form);

} // namespace kb
