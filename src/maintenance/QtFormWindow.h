// What the dialog windows share: a fixed-size modal window whose controls
// are found by name for their captions, and the few kinds of control they
// are built from. Each window copies its widgets into its form before a
// handler runs and back out after it.
#pragma once

#include <string>

#include <QDialog>

#include "base/Views.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kb::qt {

class FormWindow : public QDialog, public CaptionSink {
public:
    FormWindow(const char* name, int clientWidth, int clientHeight, QWidget* parent);

    // Texts from the string table, by control name (empty: the title).
    void SetCaption(const std::string& window, const std::string& control, const std::string& text) override;
    void SetToolTip(const std::string& window, const std::string& control, const std::string& text) override;

protected:
    // Opens centred on the screen rather than where the system puts it.
    void CentreOnScreen();

    QPushButton* Button(const char* name, const QRect& place);
    QLabel* Label(const char* name, const QRect& place, bool bold);
    // A bordered label that shows a path: light green on dark green.
    QLabel* PathLabel(const char* name, const QRect& place);
    QLineEdit* TextField(const char* name, const QRect& place);
    QCheckBox* CheckBox(const char* name, const QRect& place);
};

// The bordered, green display of a path field.
void PathColours(QWidget* widget);

} // namespace kb::qt
