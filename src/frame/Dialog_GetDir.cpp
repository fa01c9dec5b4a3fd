#include "frame/Dialog_GetDir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/StringIds.h"
#include "frame/Captions.h"
#include "frame/GetDirForm.h"
#include "platform/qt/QtText.h"

namespace kb {

Dialog_GetDir::Dialog_GetDir(Context& ctx, GetDirForm& form, QWidget* parent)
    : QtFormWindow("Dialog_GetDir", QSize(372, 300), parent)
    , ctx_(ctx)
    , form_(form)
{
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(8, 8, 356, 24);
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(8, 40, 356, 150);
    Text_Path = AddField(this, "Text_Path", {8, 198, 356, 22});
    Text_Path->setReadOnly(true);
    Text_Path->setStyleSheet(QStringLiteral("QLineEdit { background-color: #004000; color: #00ff00; }"));
    Pul_NuovaCartella = AddButton(this, "Pul_NuovaCartella", {8, 228, 120, 26});
    Text_NomeCartella = AddField(this, "Text_NomeCartella", {136, 230, 228, 22});
    NameAs(Drive1, kStrNameDrive);
    NameAs(Dir1, kStrNameFolders);
    NameAs(Text_Path, kStrNameChosenFolder);
    NameAs(Text_NomeCartella, kStrNameNewFolder);
    OKButton = AddButton(this, "OKButton", {176, 264, 90, 28});
    CancelButton = AddButton(this, "CancelButton", {274, 264, 90, 28});
    // Enter opens the highlighted folder, or in the name field creates the
    // folder; no button takes it.
    for (QPushButton* button : {Pul_NuovaCartella, OKButton, CancelButton})
        button->setAutoDefault(false);
    ApplyCaptions(*this, "Dialog_GetDir");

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
    connect(Text_NomeCartella, &QLineEdit::returnPressed, this, [this] { Run(&Pul_NuovaCartella_Click); });
    connect(OKButton, &QPushButton::clicked, this, [this] { Run(&OKButton_Click); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Run(&CancelButton_Click); });
    Load();
}

void Dialog_GetDir::Load()
{
    // Without a title of the mode's own, the window keeps string 127.
    if (!form_.Title.empty())
        setWindowTitle(qt::FromUtf8(form_.Title));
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
}

void Dialog_GetDir::Run(void (*handler)(Context&, GetDirForm&)) { QtFormWindow::Run(ctx_, form_, handler); }

void Dialog_GetDir::Store() { form_.Text_NomeCartella = qt::ToUtf8(Text_NomeCartella->text()); }

} // namespace kb
