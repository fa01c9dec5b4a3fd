// The screen-shot viewer's window: one picture stretched over its whole
// client area. One window serves the whole run; showing it again replaces
// its picture.
#pragma once

#include <QWidget>

#include "play/ScreenShotForm.h"

class QLabel;

namespace kb {

struct Context;

class Dialog_ScreenShot final : public QWidget {
    Q_OBJECT

public:
    explicit Dialog_ScreenShot(Context& ctx, QWidget* parent = nullptr);

    // Takes the form (its picture replaces the one shown), shows the window
    // and makes it the active one.
    void Present(const ScreenShotForm& form);
    const ScreenShotForm& Form() const { return form_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Resize();

    Context& ctx_;
    ScreenShotForm form_;
    QLabel* Image1 = nullptr;
};

} // namespace kb
