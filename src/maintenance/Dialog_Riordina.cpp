#include "maintenance/Dialog_Riordina.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "maintenance/RiordinaForm.h"
#include "platform/qt/QtText.h"

namespace kb {

Dialog_Riordina::Dialog_Riordina(Context& ctx, RiordinaForm& form, QWidget* parent)
    : QtFormWindow("Dialog_Riordina", QSize(460, 354), parent)
    , ctx_(ctx)
    , form_(form)
{
    // The frames are made first, so that they lie under the controls they
    // group (which are placed in the window's own coordinates).
    AddFrame(this, "Frame1", {9, 6, 442, 100});
    AddFrame(this, "Frame3", {9, 112, 442, 150});
    AddLabel(this, "Label1", {18, 30, 84, 16});
    Text_PercorsoBase = AddField(this, "Text_PercorsoBase", {105, 27, 270, 19});
    Text_PercorsoBase->setReadOnly(true);
    OnDarkGreen(Text_PercorsoBase, QColor(128, 255, 128));
    QPushButton* browse = AddButton(this, "Pul_PercorsoBase", {384, 27, 58, 19});
    AddLabel(this, "Label2", {18, 63, 84, 16});
    Text_NomeCartelle = AddField(this, "Text_NomeCartelle", {105, 60, 150, 19});
    AddLabel(this, "Label9", {270, 63, 100, 16});
    Text_MaxSavegame = AddField(this, "Text_MaxSavegame", {384, 60, 58, 19});

    Check_EliminaSorgente = AddCheck(this, "Check_EliminaSorgente", {18, 132, 420, 17});
    Check_EliminaUguali = AddCheck(this, "Check_EliminaUguali", {18, 154, 420, 17});
    Check_NonMescolare = AddCheck(this, "Check_NonMescolare", {18, 176, 420, 17});
    Check_CreaInfo = AddCheck(this, "Check_CreaInfo", {18, 198, 420, 17});
    AddLabel(this, "Label3", {18, 230, 260, 16});
    Text_MaxPerCartella = AddField(this, "Text_MaxPerCartella", {285, 227, 45, 19});
    NameAfter(Text_PercorsoBase, "Label1");
    NameAfter(Text_NomeCartelle, "Label2");
    NameAfter(Text_MaxSavegame, "Label9");
    NameAfter(Text_MaxPerCartella, "Label3");

    QPushButton* shots = AddButton(this, "Pul_CopiaShot", {9, 270, 300, 22});
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(9, 300, 442, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    QPushButton* reorder = AddButton(this, "Pul_Riordina", {9, 324, 80, 22});
    QPushButton* cancel = AddButton(this, "Pul_Annulla", {371, 324, 80, 22});

    connect(browse, &QPushButton::clicked, this, [this] { Run(&Pul_PercorsoBase_Click); });
    connect(shots, &QPushButton::clicked, this, [this] { Run(&Pul_CopiaShot_Click); });
    connect(reorder, &QPushButton::clicked, this, [this] { Run(&Pul_Riordina_Click); });
    connect(cancel, &QPushButton::clicked, this, [this] { Run(&Pul_Annulla_Click); });
    // Every change of a text or a box counts, typed or made by an assistive
    // tool; the window's own refills don't (Run ignores them).
    connect(Text_NomeCartelle, &QLineEdit::textChanged, this, [this] { Run(&Text_NomeCartelle_Change); });
    connect(Text_MaxSavegame, &QLineEdit::textChanged, this, [this] { Run(&Text_MaxSavegame_Change); });
    connect(Text_MaxPerCartella, &QLineEdit::textChanged, this, [this] { Run(&Text_MaxPerCartella_Change); });
    connect(Check_EliminaSorgente, &QCheckBox::toggled, this, [this] { Run(&Check_EliminaSorgente_Click); });
    connect(Check_EliminaUguali, &QCheckBox::toggled, this, [this] { Run(&Check_EliminaUguali_Click); });
    connect(Check_NonMescolare, &QCheckBox::toggled, this, [this] { Run(&Check_NonMescolare_Click); });
    connect(Check_CreaInfo, &QCheckBox::toggled, this, [this] { Run(&Check_CreaInfo_Click); });

    // During a run only the bar changes; the window is repainted with it,
    // while clicks and keys wait until the run is over.
    form_.ProgressChanged = [this](const RiordinaForm& f) {
        ProgressBar1->setValue(f.ProgressBar1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    Refill();
    Text_PercorsoBase->setFocus();
}

Dialog_Riordina::~Dialog_Riordina() { form_.ProgressChanged = nullptr; }

void Dialog_Riordina::Load()
{
    Text_PercorsoBase->setText(qt::FromPath(form_.Text_PercorsoBase));
    Text_NomeCartelle->setText(qt::FromUtf8(form_.Text_NomeCartelle));
    Text_MaxSavegame->setText(qt::FromUtf8(form_.Text_MaxSavegame));
    Text_MaxPerCartella->setText(qt::FromUtf8(form_.Text_MaxPerCartella));
    Check_EliminaSorgente->setChecked(form_.Check_EliminaSorgente);
    Check_EliminaUguali->setChecked(form_.Check_EliminaUguali);
    Check_NonMescolare->setChecked(form_.Check_NonMescolare);
    Check_CreaInfo->setChecked(form_.Check_CreaInfo);
    ProgressBar1->setValue(form_.ProgressBar1);
}

void Dialog_Riordina::Store()
{
    // Text_PercorsoBase is read-only: the form keeps it.
    form_.Text_NomeCartelle = qt::ToUtf8(Text_NomeCartelle->text());
    form_.Text_MaxSavegame = qt::ToUtf8(Text_MaxSavegame->text());
    form_.Text_MaxPerCartella = qt::ToUtf8(Text_MaxPerCartella->text());
    form_.Check_EliminaSorgente = Check_EliminaSorgente->isChecked();
    form_.Check_EliminaUguali = Check_EliminaUguali->isChecked();
    form_.Check_NonMescolare = Check_NonMescolare->isChecked();
    form_.Check_CreaInfo = Check_CreaInfo->isChecked();
}

void Dialog_Riordina::Run(void (*handler)(Context&, RiordinaForm&))
{
    running_ = true;
    QtFormWindow::Run(ctx_, form_, handler);
    running_ = false;
}

void Dialog_Riordina::closeEvent(QCloseEvent* event)
{
    if (running_)
        event->ignore();
    else
        QtFormWindow::closeEvent(event);
}

void Dialog_Riordina::reject()
{
    if (!running_)
        QtFormWindow::reject();
}

} // namespace kb
