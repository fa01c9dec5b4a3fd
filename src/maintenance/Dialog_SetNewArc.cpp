#include "maintenance/Dialog_SetNewArc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "maintenance/SetNewArcForm.h"
#include "platform/qt/QtText.h"

namespace kb {

namespace {

QLabel* BoldLabel(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

Dialog_SetNewArc::Dialog_SetNewArc(Context& ctx, SetNewArcForm& form, QWidget* parent)
    : QtFormWindow("Dialog_SetNewArc", QSize(613, 171), parent)
    , ctx_(ctx)
    , form_(form)
{
    BoldLabel(AddLabel(this, "Label1", {6, 21, 178, 22}));
    Label_PathArchivio = AddLabel(this, "Label_PathArchivio", {186, 15, 361, 19});
    QPushButton* dir = AddButton(this, "pul_sfoglia_dir", {552, 15, 55, 19});
    BoldLabel(AddLabel(this, "Label2", {6, 48, 172, 16}));
    Label_PathTr = AddLabel(this, "Label_PathTr", {186, 42, 361, 19});
    QPushButton* tr = AddButton(this, "pul_sfoglia_tr", {552, 42, 55, 19});
    BoldLabel(AddLabel(this, "Label7", {6, 75, 172, 13}));
    Label_TrExe = AddLabel(this, "Label_TrExe", {186, 69, 361, 19});
    QPushButton* exe = AddButton(this, "pul_sfoglia_nome_tomb", {552, 69, 55, 19});
    BoldLabel(AddLabel(this, "Label3", {6, 105, 223, 13}));
    Text_nome_dir = AddField(this, "Text_nome_dir", {186, 99, 139, 19});
    BoldLabel(AddLabel(this, "Label9", {357, 102, 166, 13}));
    Text_MaxSavegame = AddField(this, "Text_MaxSavegame", {522, 99, 25, 19});
    NameAfter(Label_PathArchivio, "Label1");
    NameAfter(Label_PathTr, "Label2");
    NameAfter(Label_TrExe, "Label7");
    NameAfter(Text_nome_dir, "Label3");
    NameAfter(Text_MaxSavegame, "Label9");
    QPushButton* ok = AddButton(this, "Pul_Ok", {6, 141, 67, 19});
    QPushButton* cancel = AddButton(this, "Pul_Cancel", {537, 141, 67, 19});
    // The paths are shown in bordered labels, light green on dark green.
    for (QLabel* path : {Label_PathArchivio, Label_PathTr, Label_TrExe}) {
        path->setFrameStyle(QFrame::Box | QFrame::Plain);
        OnDarkGreen(path, QColor(128, 255, 128));
    }

    connect(dir, &QPushButton::clicked, this, [this] { Run(&pul_sfoglia_dir_Click); });
    connect(tr, &QPushButton::clicked, this, [this] { Run(&pul_sfoglia_tr_Click); });
    connect(exe, &QPushButton::clicked, this, [this] { Run(&pul_sfoglia_nome_tomb_Click); });
    connect(ok, &QPushButton::clicked, this, [this] { Run(&Pul_Ok_Click); });
    connect(cancel, &QPushButton::clicked, this, [this] { Run(&Pul_Cancel_Click); });
    Load();
    Text_MaxSavegame->setFocus();
    // Centred on the screen.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void Dialog_SetNewArc::SetCaption(const std::string& window, const std::string& control, const std::string& text)
{
    QtFormWindow::SetCaption(window, control, text);
    if (control.empty() && qt::FromUtf8(window) == objectName() && !form_.Title.empty())
        setWindowTitle(qt::FromUtf8(form_.Title));
}

void Dialog_SetNewArc::Load()
{
    if (!form_.Title.empty())
        setWindowTitle(qt::FromUtf8(form_.Title));
    Label_PathArchivio->setText(qt::FromPath(form_.Label_PathArchivio));
    Label_PathTr->setText(qt::FromPath(form_.Label_PathTr));
    Label_TrExe->setText(qt::FromPath(form_.Label_TrExe));
    Text_nome_dir->setText(qt::FromUtf8(form_.Text_nome_dir));
    Text_MaxSavegame->setText(qt::FromUtf8(form_.Text_MaxSavegame));
}

void Dialog_SetNewArc::Store()
{
    // The path labels can't be typed into: the form keeps them.
    form_.Text_nome_dir = qt::ToUtf8(Text_nome_dir->text());
    form_.Text_MaxSavegame = qt::ToUtf8(Text_MaxSavegame->text());
}

void Dialog_SetNewArc::Run(void (*handler)(Context&, SetNewArcForm&)) { QtFormWindow::Run(ctx_, form_, handler); }

} // namespace kb
