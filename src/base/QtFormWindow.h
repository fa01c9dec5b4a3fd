// What the program's dialog windows share: a fixed-size
// dialog window that takes its captions from the string table, and the
// controls placed at fixed pixel positions in the look of the main window.
#pragma once

#include <QDialog>
#include <QFont>

#include "base/Views.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;

namespace kb {

struct Context;

// The program's windows' font and, bold, their labels'. Where the bitmap
// font of the original platform is missing, a sans-serif of similar width
// stands in.
QFont ProgramFont(bool bold = false);

// Controls placed at fixed pixel positions, under their control names, for
// the dialogs and the main window alike.
QGroupBox* AddFrame(QWidget* parent, const char* name, const QRect& place);
QLabel* AddLabel(QWidget* parent, const char* name, const QRect& place);
QLineEdit* AddField(QWidget* parent, const char* name, const QRect& place);
QCheckBox* AddCheck(QWidget* parent, const char* name, const QRect& place);
QPushButton* AddButton(QWidget* parent, const char* name, const QRect& place);
// Text of that colour on the main window's dark green: in the widget's text
// area (fields, lists), or on the whole widget (labels and fields of the
// dialogs).
void TextOnDarkGreen(QWidget* widget, const QColor& text);
void OnDarkGreen(QWidget* widget, const QColor& text);

// A control's caption: a button's or label's text, a frame's title. False
// when the control is of none of these kinds.
bool SetControlCaption(QObject* control, const QString& caption);

class QtFormWindow : public QDialog, public CaptionSink {
public:
    // name: the window's object name, as the caption table knows it;
    // client: the fixed size of its client area.
    QtFormWindow(const char* name, QSize client, QWidget* parent);

    // Texts for this window's own controls; other windows' are ignored.
    void SetCaption(const std::string& window, const std::string& control, const std::string& text) override;
    void SetToolTip(const std::string& window, const std::string& control, const std::string& text) override;

protected:
    virtual void Load() = 0; // form to widgets
    virtual void Store() = 0; // widgets to form
    // A control's event: the widgets go into the form, the handler runs,
    // the form comes back into the widgets, and the window closes when the
    // handler closed the form.
    template <typename Form> void Run(Context& ctx, Form& form, void (*handler)(Context&, Form&))
    {
        Store();
        handler(ctx, form);
        Load();
        if (form.Closed)
            accept();
    }
};

} // namespace kb
