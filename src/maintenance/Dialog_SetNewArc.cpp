#include "maintenance/Dialog_SetNewArc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/QtText.h"

namespace kb {

Dialog_SetNewArc::Dialog_SetNewArc(Context& ctx, SetNewArcForm& form, QWidget* parent)
    : FormWindow("Dialog_SetNewArc", 613, 171, parent)
    , ctx_(ctx)
    , form_(form)
{
    Label("Label1", {6, 21, 178, 22}, true);
    Label_PathArchivio = PathLabel("Label_PathArchivio", {186, 15, 361, 19});
    QPushButton* dir = Button("pul_sfoglia_dir", {552, 15, 55, 19});
    Label("Label2", {6, 48, 172, 16}, true);
    Label_PathTr = PathLabel("Label_PathTr", {186, 42, 361, 19});
    QPushButton* tr = Button("pul_sfoglia_tr", {552, 42, 55, 19});
    Label("Label7", {6, 75, 172, 13}, true);
    Label_TrExe = PathLabel("Label_TrExe", {186, 69, 361, 19});
    QPushButton* exe = Button("pul_sfoglia_nome_tomb", {552, 69, 55, 19});
    Label("Label3", {6, 105, 223, 13}, true);
    Text_nome_dir = TextField("Text_nome_dir", {186, 99, 139, 19});
    Label("Label9", {357, 102, 166, 13}, true);
    Text_MaxSavegame = TextField("Text_MaxSavegame", {522, 99, 25, 19});
    QPushButton* ok = Button("Pul_Ok", {6, 141, 67, 19});
    QPushButton* cancel = Button("Pul_Cancel", {537, 141, 67, 19});
    Text_MaxSavegame->setFocus();

    connect(dir, &QPushButton::clicked, this, [this] { Run(&pul_sfoglia_dir_Click); });
    connect(tr, &QPushButton::clicked, this, [this] { Run(&pul_sfoglia_tr_Click); });
    connect(exe, &QPushButton::clicked, this, [this] { Run(&pul_sfoglia_nome_tomb_Click); });
    connect(ok, &QPushButton::clicked, this, [this] { Run(&Pul_Ok_Click); });
    connect(cancel, &QPushButton::clicked, this, [this] { Run(&Pul_Cancel_Click); });
    CentreOnScreen();
}

void Dialog_SetNewArc::ToWidgets()
{
    if (!form_.Title.empty())
        setWindowTitle(qt::FromUtf8(form_.Title));
    Label_PathArchivio->setText(qt::FromPath(form_.Label_PathArchivio));
    Label_PathTr->setText(qt::FromPath(form_.Label_PathTr));
    Label_TrExe->setText(qt::FromPath(form_.Label_TrExe));
    Text_nome_dir->setText(qt::FromUtf8(form_.Text_nome_dir));
    Text_MaxSavegame->setText(qt::FromUtf8(form_.Text_MaxSavegame));
}

void Dialog_SetNewArc::FromWidgets()
{
    // The path labels can't be typed into: the form keeps them.
    form_.Text_nome_dir = qt::ToUtf8(Text_nome_dir->text());
    form_.Text_MaxSavegame = qt::ToUtf8(Text_MaxSavegame->text());
}

void Dialog_SetNewArc::Run(Handler handler)
{
    FromWidgets();
    handler(ctx_, form_);
    ToWidgets();
    if (form_.Closed)
        accept();
}

} // namespace kb
