#include "platform/qt/QtProgress.h"

#include <QApplication>
#include <QCoreApplication>

#include "platform/qt/QtText.h"

namespace kb::qt {

QtProgress::~QtProgress() { End(); }

void QtProgress::Begin(const std::string& text, int total)
{
    End();
    QWidget* parent = parent_ ? parent_.data() : QApplication::activeWindow();
    dialog_ = new QProgressDialog(FromUtf8(text), QStringLiteral("Cancel"), 0, total > 0 ? total : 1, parent);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(500);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

bool QtProgress::Step(int done)
{
    if (!dialog_)
        return true;
    // A modal progress dialog handles the pending events in setValue, so
    // the windows repaint; it shows itself once half a second has passed.
    dialog_->setValue(done);
    return !dialog_->wasCanceled();
}

void QtProgress::End()
{
    if (!dialog_)
        return;
    dialog_->close();
    delete dialog_;
    dialog_ = nullptr;
}

} // namespace kb::qt
