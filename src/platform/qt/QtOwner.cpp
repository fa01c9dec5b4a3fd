#include "platform/qt/QtOwner.h"

#include <QApplication>
#include <QWidget>

namespace kb::qt {

namespace {

QWidget* ShownOnTop(const QWidget* except)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != except && top->isVisible() && top->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return top;
    return nullptr;
}

} // namespace

QWidget* DialogOwner(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* onTop = ShownOnTop(nullptr))
        return onTop;
    return fallback;
}

void KeepInFront(QWidget* dialog)
{
    if (ShownOnTop(dialog) != nullptr)
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

} // namespace kb::qt
