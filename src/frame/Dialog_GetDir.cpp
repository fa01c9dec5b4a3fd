#include "frame/Dialog_GetDir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/Context.h"
#include "base/Strings.h"
#include "maintenance/FolderChooserForm.h"
#include "platform/FileHelpers.h"
#include "platform/qt/QtText.h"

namespace kb {

Dialog_GetDir::Dialog_GetDir(Context& ctx, GetDirForm& form, QWidget* parent)
    : QDialog(parent)
    , ctx_(ctx)
    , form_(form)
{
    setObjectName(QStringLiteral("Dialog_GetDir"));
    setModal(true);
    setFixedSize(372, 300);

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(8, 8, 356, 24);
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(8, 40, 356, 150);
    Text_Path = new QLineEdit(this);
    Text_Path->setObjectName(QStringLiteral("Text_Path"));
    Text_Path->setGeometry(8, 198, 356, 22);
    Text_Path->setReadOnly(true);
    Text_Path->setStyleSheet(QStringLiteral("QLineEdit { background-color: #004000; color: #00ff00; }"));
    Pul_NuovaCartella = new QPushButton(qt::FromUtf8(GetResString(128)), this);
    Pul_NuovaCartella->setObjectName(QStringLiteral("Pul_NuovaCartella"));
    Pul_NuovaCartella->setGeometry(8, 228, 120, 26);
    Text_NomeCartella = new QLineEdit(this);
    Text_NomeCartella->setObjectName(QStringLiteral("Text_NomeCartella"));
    Text_NomeCartella->setGeometry(136, 230, 228, 22);
    OKButton = new QPushButton(qt::FromUtf8(GetResString(130)), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(176, 264, 90, 28);
    OKButton->setDefault(false);
    OKButton->setAutoDefault(false);
    CancelButton = new QPushButton(qt::FromUtf8(GetResString(129)), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(274, 264, 90, 28);
    CancelButton->setAutoDefault(false);
    Pul_NuovaCartella->setAutoDefault(false);

    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        form_.Dir1Index = Dir1->row(item);
        Run(&Dir1_Change);
    });
    connect(Drive1, &QComboBox::activated, this, [this](int index) {
        if (index == form_.Drive1Index)
            return;
        form_.Drive1Index = index;
        Run(&Drive1_Change);
    });
    connect(Pul_NuovaCartella, &QPushButton::clicked, this, [this] { Run(&Pul_NuovaCartella_Click); });
    // Enter in the name field creates the folder, as its button does.
    connect(Text_NomeCartella, &QLineEdit::returnPressed, this, [this] { Run(&Pul_NuovaCartella_Click); });
    connect(OKButton, &QPushButton::clicked, this, [this] { Run(&OKButton_Click); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Run(&CancelButton_Click); });
    Show();
}

void Dialog_GetDir::Show()
{
    showing_ = true;
    setWindowTitle(qt::FromUtf8(form_.Title.empty() ? GetResString(127) : form_.Title));
    Drive1->clear();
    for (const std::string& name : form_.Drive1)
        Drive1->addItem(qt::FromUtf8(name));
    Drive1->setCurrentIndex(form_.Drive1Index);
    Dir1->clear();
    for (const std::string& name : form_.Dir1)
        Dir1->addItem(qt::FromUtf8(name));
    Dir1->setCurrentRow(form_.Dir1Index);
    Text_Path->setText(qt::FromPath(form_.OpenFolder));
    Text_NomeCartella->setText(qt::FromUtf8(form_.Text_NomeCartella));
    showing_ = false;
}

void Dialog_GetDir::Run(void (*handler)(Context&, GetDirForm&))
{
    if (showing_)
        return;
    form_.Text_NomeCartella = Text_NomeCartella->text().toStdString();
    handler(ctx_, form_);
    if (form_.Closed) {
        form_.DialogResult ? accept() : reject();
        return;
    }
    Show();
}

} // namespace kb
