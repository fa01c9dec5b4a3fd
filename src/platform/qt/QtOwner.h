// Which of the program's windows a new dialog or message box belongs to, so
// that it opens in front of the window the player is working in.
#pragma once

class QWidget;

namespace kb::qt {

// The modal dialog in use, else the program's active window, else a shown
// window of the program that keeps itself on top of others, else fallback.
QWidget* DialogOwner(QWidget* fallback);

// While a window of the program keeps itself on top, a dialog it opens
// would open underneath it: such a dialog keeps itself on top too.
void KeepInFront(QWidget* dialog);

} // namespace kb::qt
