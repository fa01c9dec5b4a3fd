// The help window: the help text, read-only, in a window of the program's
// own, for when no program of the system opens the help file. One window
// serves the whole run; showing it again replaces its text.
#pragma once

#include <QWidget>

#include "frame/MainCommands.h"

class QPlainTextEdit;

namespace kb {

class Dialog_Help final : public QWidget {
    Q_OBJECT

public:
    explicit Dialog_Help(QWidget* parent = nullptr);
    void Present(const HelpForm& form);

private:
    QPlainTextEdit* Text_Help = nullptr;
};

} // namespace kb
