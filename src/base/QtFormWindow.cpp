#include "base/QtFormWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/QtText.h"

namespace kb {

namespace {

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
    QObject* target = findChild<QObject*>(qt::FromUtf8(control));
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(caption);
    else if (auto* frame = qobject_cast<QGroupBox*>(target))
        frame->setTitle(caption);
}

void QtFormWindow::SetToolTip(const std::string& window, const std::string& control, const std::string& text)
{
    if (qt::FromUtf8(window) != objectName())
        return;
    if (auto* target = findChild<QWidget*>(qt::FromUtf8(control)))
        target->setToolTip(qt::FromUtf8(text));
}

QGroupBox* QtFormWindow::AddFrame(QWidget* parent, const char* name, const QRect& place)
{
    return Place(new QGroupBox(parent), name, place);
}

QLabel* QtFormWindow::AddLabel(QWidget* parent, const char* name, const QRect& place)
{
    QLabel* label = Place(new QLabel(parent), name, place);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* QtFormWindow::AddField(QWidget* parent, const char* name, const QRect& place)
{
    return Place(new QLineEdit(parent), name, place);
}

QCheckBox* QtFormWindow::AddCheck(QWidget* parent, const char* name, const QRect& place)
{
    return Place(new QCheckBox(parent), name, place);
}

QPushButton* QtFormWindow::AddButton(QWidget* parent, const char* name, const QRect& place)
{
    QPushButton* button = Place(new QPushButton(parent), name, place);
    button->setAutoDefault(false);
    return button;
}

void QtFormWindow::OnDarkGreen(QWidget* widget, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, QColor(0, 64, 0));
    palette.setColor(QPalette::Window, QColor(0, 64, 0));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace kb
