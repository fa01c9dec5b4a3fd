#include "maintenance/QtFormWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/qt/QtText.h"

namespace kb::qt {

namespace {

QFont SansFont(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

} // namespace

void PathColours(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, QColor(0, 64, 0));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(role, QColor(128, 255, 128));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

FormWindow::FormWindow(const char* name, int clientWidth, int clientHeight, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(clientWidth, clientHeight);
    setFont(SansFont(false));
}

void FormWindow::CentreOnScreen()
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void FormWindow::SetCaption(const std::string&, const std::string& control, const std::string& text)
{
    const QString caption = FromUtf8(text);
    if (control.empty()) {
        setWindowTitle(caption);
        return;
    }
    QObject* target = findChild<QObject*>(FromUtf8(control));
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(caption);
    else if (auto* box = qobject_cast<QGroupBox*>(target))
        box->setTitle(caption);
}

void FormWindow::SetToolTip(const std::string&, const std::string& control, const std::string& text)
{
    if (auto* w = findChild<QWidget*>(FromUtf8(control)))
        w->setToolTip(FromUtf8(text));
}

QPushButton* FormWindow::Button(const char* name, const QRect& place)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

QLabel* FormWindow::Label(const char* name, const QRect& place, bool bold)
{
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    if (bold)
        label->setFont(SansFont(true));
    return label;
}

QLabel* FormWindow::PathLabel(const char* name, const QRect& place)
{
    QLabel* label = Label(name, place, false);
    label->setFrameShape(QFrame::Box);
    PathColours(label);
    return label;
}

QLineEdit* FormWindow::TextField(const char* name, const QRect& place)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(place);
    return field;
}

QCheckBox* FormWindow::CheckBox(const char* name, const QRect& place)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    return box;
}

} // namespace kb::qt
