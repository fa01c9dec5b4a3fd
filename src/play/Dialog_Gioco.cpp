#include "play/Dialog_Gioco.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

#include "base/StringIds.h"
#include "platform/qt/QtText.h"
#include "play/GameFinder.h"

namespace kb {

Dialog_Gioco::Dialog_Gioco(Context& ctx, GiocoForm& form, QWidget* parent)
    : QtFormWindow("Dialog_Gioco", QSize(560, 206), parent)
    , ctx_(ctx)
    , form_(form)
{
    Label1 = AddLabel(this, "Label1", {8, 8, 544, 32});
    Label1->setWordWrap(true);
    List_Giochi = new QListWidget(this);
    List_Giochi->setObjectName(QStringLiteral("List_Giochi"));
    NameAs(List_Giochi, kStrNameInstallations);
    List_Giochi->setGeometry(8, 44, 544, 114);
    List_Giochi->setSelectionMode(QAbstractItemView::SingleSelection);
    List_Giochi->setTextElideMode(Qt::ElideMiddle);
    List_Giochi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List_Giochi->setWordWrap(false);
    Label1->setBuddy(List_Giochi);
    Pul_Ok = AddButton(this, "Pul_Ok", {8, 168, 150, 28});
    Pul_Sfoglia = AddButton(this, "Pul_Sfoglia", {205, 168, 150, 28});
    QPushButton* cancel = AddButton(this, "Pul_Annulla", {402, 168, 150, 28});
    Pul_Ok->setDefault(true);

    // Any change of the chosen line, however it came (a click, the keys,
    // an assistive tool that selects without moving the cursor), reaches
    // the form.
    connect(List_Giochi, &QListWidget::itemSelectionChanged, this, [this] { Run(&List_Giochi_Click); });
    connect(List_Giochi, &QListWidget::itemActivated, this, [this] { Run(&Pul_Ok_Click); });
    connect(Pul_Ok, &QPushButton::clicked, this, [this] { Run(&Pul_Ok_Click); });
    connect(Pul_Sfoglia, &QPushButton::clicked, this, [this] { Run(&Pul_Sfoglia_Click); });
    connect(cancel, &QPushButton::clicked, this, [this] { Run(&Pul_Annulla_Click); });
    Refill();
    List_Giochi->setFocus();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void Dialog_Gioco::Load()
{
    if (!form_.Title.empty())
        setWindowTitle(qt::FromUtf8(form_.Title));
    Label1->setText(qt::FromUtf8(form_.Label1));
    const QSignalBlocker block(List_Giochi);
    QStringList lines;
    for (const std::string& line : form_.List_Giochi)
        lines << qt::FromUtf8(line);
    QStringList shown;
    for (int i = 0; i < List_Giochi->count(); ++i)
        shown << List_Giochi->item(i)->text();
    if (shown != lines) {
        List_Giochi->clear();
        List_Giochi->addItems(lines);
        for (int i = 0; i < List_Giochi->count(); ++i)
            List_Giochi->item(i)->setToolTip(lines[i]);
    }
    List_Giochi->setCurrentRow(form_.List_Giochi_ListIndex);
    if (form_.List_Giochi_ListIndex < 0)
        List_Giochi->clearSelection();
    Pul_Ok->setEnabled(form_.Pul_Ok_Enabled);
    Pul_Sfoglia->setVisible(form_.Pul_Sfoglia_Visible);
}

void Dialog_Gioco::Store()
{
    const QList<QListWidgetItem*> chosen = List_Giochi->selectedItems();
    form_.List_Giochi_ListIndex = chosen.isEmpty() ? -1 : List_Giochi->row(chosen.front());
}

void Dialog_Gioco::Run(void (*handler)(Context&, GiocoForm&)) { QtFormWindow::Run(ctx_, form_, handler); }

} // namespace kb
