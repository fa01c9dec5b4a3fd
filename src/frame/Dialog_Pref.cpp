#include "frame/Dialog_Pref.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "frame/PrefForm.h"
#include "platform/qt/QtText.h"

namespace kb {

Dialog_Pref::Dialog_Pref(Context& ctx, PrefForm& form, QWidget* parent)
    : QtFormWindow("Dialog_Pref", QSize(476, 253), parent)
    , ctx_(ctx)
    , form_(form)
{
    Check_TutteLeDir = AddCheck(this, "Check_TutteLeDir", {12, 15, 451, 16});
    Check_AvvioAutomatico = AddCheck(this, "Check_AvvioAutomatico", {12, 36, 442, 25});
    AddLabel(this, "Label1", {33, 66, 370, 16});
    Label_DirScreenShot = AddLabel(this, "Label_DirScreenShot", {33, 84, 373, 19});
    NameAfter(Label_DirScreenShot, "Label1");
    Label_DirScreenShot->setFrameStyle(QFrame::Box | QFrame::Plain);
    OnDarkGreen(Label_DirScreenShot, QColor(128, 255, 128));
    QPushButton* browse = AddButton(this, "Pul_Sfoglia", {414, 84, 55, 19});
    Check_Suoni = AddCheck(this, "Check_Suoni", {15, 114, 436, 16});
    Check_Cestino = AddCheck(this, "Check_Cestino", {12, 138, 451, 16});
    Check_ImportaUscita = AddCheck(this, "Check_ImportaUscita", {12, 162, 451, 16});
    Check_ImportaSubito = AddCheck(this, "Check_ImportaSubito", {33, 183, 430, 16});
    QPushButton* ok = AddButton(this, "Pul_Ok", {9, 219, 70, 22});
    QPushButton* cancel = AddButton(this, "Pul_Annulla", {399, 219, 70, 22});

    connect(browse, &QPushButton::clicked, this, [this] { Run(&Pul_Sfoglia_Click); });
    connect(ok, &QPushButton::clicked, this, [this] { Run(&Pul_Ok_Click); });
    connect(cancel, &QPushButton::clicked, this, [this] { Run(&Pul_Annulla_Click); });
    Load();
    Check_TutteLeDir->setFocus();
}

void Dialog_Pref::Load()
{
    Check_TutteLeDir->setChecked(form_.Check_TutteLeDir);
    Check_AvvioAutomatico->setChecked(form_.Check_AvvioAutomatico);
    Check_Suoni->setChecked(form_.Check_Suoni);
    Check_Cestino->setChecked(form_.Check_Cestino);
    Check_ImportaUscita->setChecked(form_.Check_ImportaUscita);
    Check_ImportaSubito->setChecked(form_.Check_ImportaSubito);
    Label_DirScreenShot->setText(qt::FromPath(form_.Label_DirScreenShot));
}

void Dialog_Pref::Store()
{
    form_.Check_TutteLeDir = Check_TutteLeDir->isChecked();
    form_.Check_AvvioAutomatico = Check_AvvioAutomatico->isChecked();
    form_.Check_Suoni = Check_Suoni->isChecked();
    form_.Check_Cestino = Check_Cestino->isChecked();
    form_.Check_ImportaUscita = Check_ImportaUscita->isChecked();
    form_.Check_ImportaSubito = Check_ImportaSubito->isChecked();
}

void Dialog_Pref::Run(void (*handler)(Context&, PrefForm&)) { QtFormWindow::Run(ctx_, form_, handler); }

} // namespace kb
