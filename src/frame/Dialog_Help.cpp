#include "frame/Dialog_Help.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace kb {

Dialog_Help::Dialog_Help(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Dialog_Help"));
    // The program ends with its main window, whether or not help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    Text_Help = new QPlainTextEdit(this);
    Text_Help->setObjectName(QStringLiteral("Text_Help"));
    Text_Help->setReadOnly(true);
    Text_Help->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text_Help->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text_Help);
    resize(600, 480);
}

void Dialog_Help::Present(const HelpForm& form)
{
    setWindowTitle(qt::FromUtf8(form.Title));
    Text_Help->setAccessibleName(windowTitle().trimmed());
    Text_Help->setPlainText(qt::WithLineFeeds(form.Text_Help));
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

} // namespace kb
