#include "maintenance/Dialog_Note.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/StringIds.h"
#include "maintenance/NoteForm.h"
#include "platform/qt/QtText.h"

namespace kb {

Dialog_Note::Dialog_Note(Context& ctx, NoteForm& form, QWidget* parent)
    : QtFormWindow("Dialog_Note", QSize(435, 330), parent)
    , ctx_(ctx)
    , form_(form)
{
    AddLabel(this, "Label1", {24, 18, 58, 16});
    Text_Path = AddField(this, "Text_Path", {84, 15, 337, 19});
    Text_Path->setReadOnly(true);
    OnDarkGreen(Text_Path, QColor(0, 255, 0));
    AddLabel(this, "Label2", {27, 42, 52, 16});
    Text_Livello = AddField(this, "Text_Livello", {84, 39, 337, 19});
    Text_Livello->setReadOnly(true);
    OnDarkGreen(Text_Livello, QColor(0, 255, 0));
    AddLabel(this, "Label3", {24, 69, 346, 16});
    Text_NuovoNSalvataggio = AddField(this, "Text_NuovoNSalvataggio", {378, 66, 43, 19});
    NameAfter(Text_Path, "Label1");
    NameAfter(Text_Livello, "Label2");
    NameAfter(Text_NuovoNSalvataggio, "Label3");
    Text_NuovoNSalvataggio->setAlignment(Qt::AlignCenter);

    AddFrame(this, "Frame1", {9, 87, 418, 91});
    Text_Commento = new QPlainTextEdit(this);
    NameAfter(Text_Commento, "Frame1");
    Text_Commento->setObjectName(QStringLiteral("Text_Commento"));
    Text_Commento->setGeometry(18, 102, 400, 64);
    Text_Commento->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text_Commento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text_Commento->setTabChangesFocus(true);

    QGroupBox* frame2 = AddFrame(this, "Frame2", {6, 186, 421, 88});
    Label_ScreenShot = AddLabel(frame2, "Label_ScreenShot", {12, 27, 349, 19});
    Label_ScreenShot->setFrameStyle(QFrame::Box | QFrame::Plain);
    OnDarkGreen(Label_ScreenShot, QColor(128, 255, 128));
    QPushButton* browse = AddButton(frame2, "Pul_SfogliaScreen", {366, 27, 46, 22});
    Check_EliminaShot = AddCheck(frame2, "Check_EliminaShot", {12, 60, 259, 16});

    // Between the screen-shot frame and the buttons: what the game will
    // make of the savegame, when it won't load it.
    Label_Avviso = AddLabel(this, "Label_Avviso", {9, 277, 418, 16});
    NameAs(Label_Avviso, kStrNameSavegameCheck);
    QPalette warning = Label_Avviso->palette();
    warning.setColor(QPalette::WindowText, QColor(192, 0, 0));
    Label_Avviso->setPalette(warning);

    QPushButton* ok = AddButton(this, "Pul_Ok", {12, 297, 79, 22});
    QPushButton* cancel = AddButton(this, "Pul_Annulla", {342, 297, 82, 22});
    // A focused button answers Enter, as the player's platform does it.
    ok->setAutoDefault(true);
    cancel->setAutoDefault(true);

    connect(ok, &QPushButton::clicked, this, [this] { Run(&Pul_Ok_Click); });
    connect(cancel, &QPushButton::clicked, this, [this] { Run(&Pul_Annulla_Click); });
    connect(browse, &QPushButton::clicked, this, [this] { Run(&Pul_SfogliaScreen_Click); });
    Load();
    ok->setFocus();
}

void Dialog_Note::Load()
{
    setWindowTitle(qt::FromUtf8(form_.Title));
    Text_Path->setText(qt::FromUtf8(form_.Text_Path));
    Text_Path->setCursorPosition(0);
    Text_Livello->setText(qt::FromUtf8(form_.Text_Livello));
    Text_Livello->setCursorPosition(0);
    Text_NuovoNSalvataggio->setText(qt::FromUtf8(form_.Text_NuovoNSalvataggio));
    const QString note = qt::WithLineFeeds(form_.Text_Commento);
    if (Text_Commento->toPlainText() != note)
        Text_Commento->setPlainText(note);
    Label_ScreenShot->setText(form_.Label_ScreenShot.empty() ? QString() : qt::FromPath(form_.Label_ScreenShot));
    Check_EliminaShot->setChecked(form_.Check_EliminaShot);
    Label_Avviso->setText(qt::FromUtf8(form_.Label_Avviso));
}

void Dialog_Note::Store()
{
    // Enter in the note gives LF; the form counts it as CR LF.
    form_.Text_Commento = qt::ToUtf8(Text_Commento->toPlainText());
    form_.Text_NuovoNSalvataggio = qt::ToUtf8(Text_NuovoNSalvataggio->text());
    form_.Check_EliminaShot = Check_EliminaShot->isChecked();
}

void Dialog_Note::Run(void (*handler)(Context&, NoteForm&)) { QtFormWindow::Run(ctx_, form_, handler); }

} // namespace kb
