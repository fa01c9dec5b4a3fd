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

// The program's font (its windows', menus' and messages') and, bold, its
// labels'. The family is chosen by measuring: the most alike of the
// installed sans-serif families in which the tightest captions fit their
// controls, at 8.25 points or else at the largest size down to 7 points
// that lets them fit.
QFont ProgramFont(bool bold = false);

// Names a control for assistive tools after the caption of a label or frame
// of the same window (the caption without its padding of blanks, dots and
// colons), kept up to date whenever captions are applied.
void NameAfter(QWidget* control, const char* captionedName);
// Names a control for assistive tools with a text of the string table.
void NameAs(QWidget* control, int id);
// A caption was set on a control of window: the controls named after it
// take it.
void PassCaptionOn(QWidget* window, const QObject* captioned, const QString& caption);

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
    // A change of a widget reaches the form however it was made (a click,
    // a key, an assistive tool), except while the form is being copied into
    // the widgets.
    template <typename Form> void Run(Context& ctx, Form& form, void (*handler)(Context&, Form&))
    {
        if (refilling_)
            return;
        Store();
        handler(ctx, form);
        Refill();
        if (form.Closed)
            accept();
    }
    // Load, with the widgets' change signals that it causes ignored.
    void Refill()
    {
        refilling_ = true;
        Load();
        refilling_ = false;
    }

private:
    bool refilling_ = false;
};

} // namespace kb
