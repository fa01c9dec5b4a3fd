#include "play/Dialog_ScreenShot.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>

#include "base/Context.h"
#include "platform/qt/QtText.h"

namespace kb {

Dialog_ScreenShot::Dialog_ScreenShot(Context& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ctx_(ctx)
{
    setObjectName(QStringLiteral("Dialog_ScreenShot"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setGeometry(0, 0, form_.Image1_Width, form_.Image1_Height);
    resize(form_.ClientWidth, form_.ClientHeight);
}

void Dialog_ScreenShot::Present(const ScreenShotForm& form)
{
    const ScreenShotForm shown = form_;
    form_ = form;
    // The window keeps its size and its picture box; only the picture is new.
    form_.ClientWidth = shown.ClientWidth;
    form_.ClientHeight = shown.ClientHeight;
    form_.Image1_Width = shown.Image1_Width;
    form_.Image1_Height = shown.Image1_Height;

    QPixmap picture;
    if (form_.Image1.empty() || !picture.load(qt::FromPath(form_.Image1))) {
        // No picture, or none that can be read: the placeholder.
        if (form_.Placeholder.empty() || !picture.load(qt::FromPath(form_.Placeholder)))
            picture = QPixmap();
    }
    if (picture.isNull())
        Image1->clear();
    else
        Image1->setPixmap(picture);

    setWindowTitle(qt::FromUtf8(form_.Title));
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // An empty title stays empty, without the program's name in its place:
    // once the window system has what the toolkit sent, the title is
    // cleared over it.
    if (form_.Title.empty()) {
        QGuiApplication::sync();
        ctx_.TopWindows().ClearTitle(static_cast<WindowHandle>(winId()));
    }
    raise();
    activateWindow();
}

void Dialog_ScreenShot::Form_Resize()
{
    form_.ClientWidth = width();
    form_.ClientHeight = height();
    form_.Minimized = isMinimized();
    kb::Form_Resize(ctx_, form_);
    Image1->setGeometry(0, 0, form_.Image1_Width, form_.Image1_Height);
}

void Dialog_ScreenShot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Dialog_ScreenShot::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Restored from minimized: the size is taken again from the window.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void Dialog_ScreenShot::closeEvent(QCloseEvent* event)
{
    kb::Form_Unload(ctx_, form_);
    event->accept();
}

} // namespace kb
