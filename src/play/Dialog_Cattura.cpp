#include "play/Dialog_Cattura.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

#include "base/StringIds.h"
#include "platform/qt/QtText.h"

namespace kb {

namespace {

constexpr int kClientWidth = 600;
constexpr int kClientHeight = 290;

// The slot items line up only in a fixed-pitch font.
QFont FixedFont()
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace

Dialog_Cattura::Dialog_Cattura(Context& ctx, const CatturaForm& form, const QImage& picture, QWidget* parent)
    : QtFormWindow("Dialog_Cattura", QSize(kClientWidth, kClientHeight), parent)
    , ctx_(ctx)
    , form_(form)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // It opens while the game is in front, often over the whole screen, and
    // the system may refuse a background program the focus: it stays on
    // top, so that the player sees it all the same.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    Image1 = AddLabel(this, "Image1", {8, 8, 320, 240});
    NameAs(Image1, kStrNameScreenShot);
    Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Image1->setLineWidth(1);
    Image1->setScaledContents(true);

    AddLabel(this, "Label1", {340, 8, 252, 16});

    Combo_Slot = new QComboBox(this);
    Combo_Slot->setObjectName(QStringLiteral("Combo_Slot"));
    Combo_Slot->setGeometry(340, 26, 252, 24);
    NameAfter(Combo_Slot, "Label1");
    Combo_Slot->setFont(FixedFont());
    // The slot chosen, however it was chosen.
    connect(Combo_Slot, &QComboBox::currentIndexChanged, this, &Dialog_Cattura::Combo_Slot_Click);

    QGroupBox* frame = AddFrame(this, "Frame2", {340, 58, 252, 150});
    Text_Note = new QPlainTextEdit(frame);
    Text_Note->setObjectName(QStringLiteral("Text_Note"));
    Text_Note->setGeometry(8, 22, 236, 120);
    NameAfter(Text_Note, "Frame2");
    Text_Note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text_Note->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    connect(AddButton(this, "Pul_Ok", {340, 218, 120, 30}), &QPushButton::clicked, this, &Dialog_Cattura::Pul_Ok_Click);
    connect(AddButton(this, "Pul_Annulla", {472, 218, 120, 30}), &QPushButton::clicked, this,
            &Dialog_Cattura::Pul_Annulla_Click);
    connect(AddButton(this, "Pul_SalvaScreenShot", {8, 256, 320, 26}), &QPushButton::clicked, this,
            &Dialog_Cattura::Pul_SalvaScreenShot_Click);

    // Stretched to the box, as the game's screen is larger.
    Image1->setPixmap(QPixmap::fromImage(picture));
    Refill();
}

void Dialog_Cattura::Present()
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
}

void Dialog_Cattura::Store()
{
    form_.Combo_Slot_ListIndex = Combo_Slot->currentIndex();
    form_.Text_Note = qt::ToUtf8(Text_Note->toPlainText());
}

void Dialog_Cattura::Load()
{
    if (!form_.Title.empty())
        setWindowTitle(qt::FromUtf8(form_.Title));
    {
        const QSignalBlocker block(Combo_Slot);
        QStringList items;
        for (const std::string& item : form_.Combo_Slot)
            items << qt::FromUtf8(item);
        QStringList shown;
        for (int i = 0; i < Combo_Slot->count(); ++i)
            shown << Combo_Slot->itemText(i);
        if (shown != items) {
            Combo_Slot->clear();
            Combo_Slot->addItems(items);
        }
        Combo_Slot->setCurrentIndex(form_.Combo_Slot_ListIndex);
    }
    const QString note = qt::FromUtf8(form_.Text_Note);
    if (Text_Note->toPlainText() != note)
        Text_Note->setPlainText(note);
}

void Dialog_Cattura::Handle(void (*handler)(Context&, CatturaForm&))
{
    Run(ctx_, form_, handler);
    // A modeless window goes when closed.
    if (form_.Closed)
        close();
}

void Dialog_Cattura::Combo_Slot_Click() { Handle(&kb::Combo_Slot_Click); }
void Dialog_Cattura::Pul_Ok_Click() { Handle(&kb::Pul_Ok_Click); }
void Dialog_Cattura::Pul_Annulla_Click() { Handle(&kb::Pul_Annulla_Click); }
void Dialog_Cattura::Pul_SalvaScreenShot_Click() { Handle(&kb::Pul_SalvaScreenShot_Click); }

void Dialog_Cattura::closeEvent(QCloseEvent* event)
{
    if (!form_.Closed) {
        Store();
        kb::Form_Unload(ctx_, form_);
        form_.Closed = true;
    }
    event->accept();
}

void Dialog_Cattura::reject() { close(); }

} // namespace kb
