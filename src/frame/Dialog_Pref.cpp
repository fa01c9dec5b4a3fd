#include "frame/Dialog_Pref.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/QtText.h"

namespace kb {

Dialog_Pref::Dialog_Pref(Context& ctx, PrefForm& form, QWidget* parent)
    : FormWindow("Dialog_Pref", 476, 181, parent)
    , ctx_(ctx)
    , form_(form)
{
    Check_TutteLeDir = CheckBox("Check_TutteLeDir", {12, 15, 451, 16});
    Check_AvvioAutomatico = CheckBox("Check_AvvioAutomatico", {12, 36, 442, 25});
    Label("Label1", {33, 66, 370, 16}, false);
    Label_DirScreenShot = PathLabel("Label_DirScreenShot", {33, 84, 373, 19});
    QPushButton* browse = Button("Pul_Sfoglia", {414, 84, 55, 19});
    Check_Suoni = CheckBox("Check_Suoni", {15, 114, 436, 16});
    QPushButton* ok = Button("Pul_Ok", {9, 147, 70, 22});
    QPushButton* cancel = Button("Pul_Annulla", {399, 147, 70, 22});
    Check_TutteLeDir->setFocus();

    connect(browse, &QPushButton::clicked, this, [this] { Run(&Pul_Sfoglia_Click); });
    connect(ok, &QPushButton::clicked, this, [this] { Run(&Pul_Ok_Click); });
    connect(cancel, &QPushButton::clicked, this, [this] { Run(&Pul_Annulla_Click); });
}

void Dialog_Pref::ToWidgets()
{
    Check_TutteLeDir->setChecked(form_.Check_TutteLeDir);
    Check_AvvioAutomatico->setChecked(form_.Check_AvvioAutomatico);
    Check_Suoni->setChecked(form_.Check_Suoni);
    Label_DirScreenShot->setText(qt::FromPath(form_.Label_DirScreenShot));
}

void Dialog_Pref::FromWidgets()
{
    form_.Check_TutteLeDir = Check_TutteLeDir->isChecked();
    form_.Check_AvvioAutomatico = Check_AvvioAutomatico->isChecked();
    form_.Check_Suoni = Check_Suoni->isChecked();
}

void Dialog_Pref::Run(Handler handler)
{
    FromWidgets();
    handler(ctx_, form_);
    ToWidgets();
    if (form_.Closed)
        accept();
}

} // namespace kb
