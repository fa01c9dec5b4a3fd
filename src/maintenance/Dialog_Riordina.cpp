#include "maintenance/Dialog_Riordina.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "platform/qt/QtText.h"

namespace kb {

namespace {

QGroupBox* Frame(QWidget* parent, const char* name, const QRect& place)
{
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(place);
    return frame;
}

} // namespace

Dialog_Riordina::Dialog_Riordina(Context& ctx, RiordinaForm& form, QWidget* parent)
    : FormWindow("Dialog_Riordina", 460, 354, parent)
    , ctx_(ctx)
    , form_(form)
{
    // The frames are drawn first, under the controls they group.
    Frame(this, "Frame1", {9, 6, 442, 100});
    Frame(this, "Frame3", {9, 112, 442, 150});
    Label("Label1", {18, 30, 84, 16}, false);
    Text_PercorsoBase = TextField("Text_PercorsoBase", {105, 27, 270, 19});
    Text_PercorsoBase->setReadOnly(true);
    qt::PathColours(Text_PercorsoBase);
    QPushButton* browse = Button("Pul_PercorsoBase", {384, 27, 58, 19});
    Label("Label2", {18, 63, 84, 16}, false);
    Text_NomeCartelle = TextField("Text_NomeCartelle", {105, 60, 150, 19});
    Label("Label9", {270, 63, 100, 16}, false);
    Text_MaxSavegame = TextField("Text_MaxSavegame", {384, 60, 58, 19});

    Check_EliminaSorgente = CheckBox("Check_EliminaSorgente", {18, 132, 420, 17});
    Check_EliminaUguali = CheckBox("Check_EliminaUguali", {18, 154, 420, 17});
    Check_NonMescolare = CheckBox("Check_NonMescolare", {18, 176, 420, 17});
    Check_CreaInfo = CheckBox("Check_CreaInfo", {18, 198, 420, 17});
    Label("Label3", {18, 230, 260, 16}, false);
    Text_MaxPerCartella = TextField("Text_MaxPerCartella", {285, 227, 45, 19});

    QPushButton* shots = Button("Pul_CopiaShot", {9, 270, 300, 22});
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(9, 300, 442, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    QPushButton* reorder = Button("Pul_Riordina", {9, 324, 80, 22});
    QPushButton* cancel = Button("Pul_Annulla", {371, 324, 80, 22});

    connect(browse, &QPushButton::clicked, this, [this] { Run(&Pul_PercorsoBase_Click); });
    connect(shots, &QPushButton::clicked, this, [this] { Run(&Pul_CopiaShot_Click); });
    connect(reorder, &QPushButton::clicked, this, [this] { Run(&Pul_Riordina_Click); });
    connect(cancel, &QPushButton::clicked, this, [this] { Run(&Pul_Annulla_Click); });
    connect(Text_NomeCartelle, &QLineEdit::textEdited, this, [this] { Run(&Text_NomeCartelle_Change); });
    connect(Text_MaxSavegame, &QLineEdit::textEdited, this, [this] { Run(&Text_MaxSavegame_Change); });
    connect(Text_MaxPerCartella, &QLineEdit::textEdited, this, [this] { Run(&Text_MaxPerCartella_Change); });
    connect(Check_EliminaSorgente, &QCheckBox::clicked, this, [this] { Run(&Check_EliminaSorgente_Click); });
    connect(Check_EliminaUguali, &QCheckBox::clicked, this, [this] { Run(&Check_EliminaUguali_Click); });
    connect(Check_NonMescolare, &QCheckBox::clicked, this, [this] { Run(&Check_NonMescolare_Click); });
    connect(Check_CreaInfo, &QCheckBox::clicked, this, [this] { Run(&Check_CreaInfo_Click); });

    // During a run only the bar changes; the window is repainted with it,
    // while clicks and keys wait until the run is over.
    form_.ProgressChanged = [this](const RiordinaForm& f) {
        ProgressBar1->setValue(f.ProgressBar1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    CentreOnScreen();
}

Dialog_Riordina::~Dialog_Riordina() { form_.ProgressChanged = nullptr; }

void Dialog_Riordina::ToWidgets()
{
    if (!form_.Title.empty())
        setWindowTitle(qt::FromUtf8(form_.Title));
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

void Dialog_Riordina::FromWidgets()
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

void Dialog_Riordina::Run(Handler handler)
{
    FromWidgets();
    handler(ctx_, form_);
    ToWidgets();
    if (form_.Closed)
        accept();
}

} // namespace kb
