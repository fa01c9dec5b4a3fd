#include "base/QtFormWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/QtText.h"

namespace kb {

namespace {

const QColor kDarkGreen(0, 64, 0);

template <typename W> W* Place(W* widget, const char* name, const QRect& place)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(place);
    return widget;
}

} // namespace

QFont ProgramFont(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QtFormWindow::QtFormWindow(const char* name, QSize client, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(client);
    setFont(ProgramFont());
}

void QtFormWindow::SetCaption(const std::string& window, const std::string& control, const std::string& text)
{
    if (qt::FromUtf8(window) != objectName())
        return;
    const QString caption = qt::FromUtf8(text);
    if (control.empty()) {
        setWindowTitle(caption);
        return;
    }
    SetControlCaption(findChild<QObject*>(qt::FromUtf8(control)), caption);
}

void QtFormWindow::SetToolTip(const std::string& window, const std::string& control, const std::string& text)
{
    if (qt::FromUtf8(window) != objectName())
        return;
    if (auto* target = findChild<QWidget*>(qt::FromUtf8(control)))
        target->setToolTip(qt::FromUtf8(text));
}

QGroupBox* AddFrame(QWidget* parent, const char* name, const QRect& place)
{
    return Place(new QGroupBox(parent), name, place);
}

QLabel* AddLabel(QWidget* parent, const char* name, const QRect& place)
{
    QLabel* label = Place(new QLabel(parent), name, place);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* AddField(QWidget* parent, const char* name, const QRect& place)
{
    return Place(new QLineEdit(parent), name, place);
}

QCheckBox* AddCheck(QWidget* parent, const char* name, const QRect& place)
{
    return Place(new QCheckBox(parent), name, place);
}

QPushButton* AddButton(QWidget* parent, const char* name, const QRect& place)
{
    QPushButton* button = Place(new QPushButton(parent), name, place);
    button->setAutoDefault(false);
    return button;
}

void TextOnDarkGreen(QWidget* widget, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, kDarkGreen);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
}

void OnDarkGreen(QWidget* widget, const QColor& text)
{
    TextOnDarkGreen(widget, text);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, kDarkGreen);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

bool SetControlCaption(QObject* control, const QString& caption)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(caption);
    else
        return false;
    return true;
}

} // namespace kb
