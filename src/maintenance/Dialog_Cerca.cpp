#include "maintenance/Dialog_Cerca.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "maintenance/CercaForm.h"
#include "platform/qt/QtText.h"

namespace kb {

namespace {
constexpr QPoint kOpenAt{291, 243}; // from the screen's top-left corner
}

Dialog_Cerca::Dialog_Cerca(Context& ctx, CercaForm& form, QWidget* parent)
    : QtFormWindow("Dialog_Cerca", QSize(312, 253), parent)
    , ctx_(ctx)
    , form_(form)
{
    QGroupBox* frame1 = AddFrame(this, "Frame1", {9, 3, 292, 115});
    AddLabel(frame1, "Label1", {12, 27, 46, 13});
    Check_NomeLivello = AddCheck(frame1, "Check_NomeLivello", {9, 66, 265, 16});
    Check_Note = AddCheck(frame1, "Check_Note", {9, 84, 271, 16});
    Text_Cerca = AddField(this, "Text_Cerca", {66, 27, 223, 19});
    NameAfter(Text_Cerca, "Label1");
    QGroupBox* frame2 = AddFrame(this, "Frame2", {9, 129, 292, 67});
    Check_ConNote = AddCheck(frame2, "Check_ConNote", {9, 18, 274, 22});
    Check_ConScreenShot = AddCheck(frame2, "Check_ConScreenShot", {9, 42, 274, 13});
    QPushButton* find = AddButton(this, "Pul_Cerca", {9, 216, 94, 28});
    QPushButton* cancel = AddButton(this, "Pul_Annulla", {207, 216, 94, 28});
    setTabOrder(Text_Cerca, Check_NomeLivello);

    // A box ticked by a click, a key or an assistive tool.
    connect(Check_NomeLivello, &QCheckBox::toggled, this, [this] { Run(&Check_NomeLivello_Click); });
    connect(Check_Note, &QCheckBox::toggled, this, [this] { Run(&Check_Note_Click); });
    connect(find, &QPushButton::clicked, this, [this] { Run(&Pul_Cerca_Click); });
    connect(cancel, &QPushButton::clicked, this, [this] { Run(&Pul_Annulla_Click); });
    Refill();

    const QScreen* shown = parent != nullptr && parent->screen() != nullptr ? parent->screen() : screen();
    move((shown != nullptr ? shown->geometry().topLeft() : QPoint()) + kOpenAt);
    Text_Cerca->setFocus();
}

void Dialog_Cerca::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape do nothing here; the close box still closes.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QtFormWindow::keyPressEvent(event);
    }
}

void Dialog_Cerca::Load()
{
    setWindowTitle(qt::FromUtf8(form_.Title));
    if (qt::ToUtf8(Text_Cerca->text()) != form_.Text_Cerca)
        Text_Cerca->setText(qt::FromUtf8(form_.Text_Cerca));
    Check_NomeLivello->setChecked(form_.Check_NomeLivello);
    Check_Note->setChecked(form_.Check_Note);
    Check_ConNote->setChecked(form_.Check_ConNote);
    Check_ConScreenShot->setChecked(form_.Check_ConScreenShot);
}

void Dialog_Cerca::Store()
{
    form_.Text_Cerca = qt::ToUtf8(Text_Cerca->text());
    form_.Check_NomeLivello = Check_NomeLivello->isChecked();
    form_.Check_Note = Check_Note->isChecked();
    form_.Check_ConNote = Check_ConNote->isChecked();
    form_.Check_ConScreenShot = Check_ConScreenShot->isChecked();
}

void Dialog_Cerca::Run(void (*handler)(Context&, CercaForm&)) { QtFormWindow::Run(ctx_, form_, handler); }

} // namespace kb
