#include "frame/Principale.h"

#include <algorithm>
#include <utility>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTimer>

#include "base/Context.h"
#include "base/QtFonts.h"
#include "base/QtFormWindow.h"
#include "base/StringIds.h"
#include "frame/Captions.h"
#include "frame/MainCommands.h"
#include "frame/StartUp.h"
#include "maintenance/CercaForm.h"
#include "platform/qt/QtText.h"
#include "play/CatturaForm.h"
#include "play/GameLaunch.h"
#include "play/GameWatch.h"
#include "play/Import.h"
#include "play/Play.h"
#include "play/ScreenShotForm.h"
#include "frame/FileMenu.h"
#include "store/ArchiveFile.h"
#include "store/List.h"

namespace kb {

namespace {

constexpr int kClientWidth = 617;
constexpr int kClientHeight = 412;
constexpr int kClientLeft = 86;
constexpr int kClientTop = 122;
constexpr int kTimerInterval = 500; // ms

// Bright green on dark green.
void Colour(QWidget* widget) { TextOnDarkGreen(widget, QColor(0, 255, 0)); }

// Paints the list's lines whose savegame the game would not load in their
// own colour; the line's text stays as it is. A line is judged only when it
// is painted (the first time: one read of its file), so a long list costs
// nothing more to fill.
class CheckedLineDelegate final : public QStyledItemDelegate {
public:
    CheckedLineDelegate(Context& ctx, QObject* parent)
        : QStyledItemDelegate(parent)
        , ctx_(ctx)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A line without a row (the list is being refilled) is no savegame.
        if (index.row() >= ctx_.RowCount || RowCheck(ctx_, index.row()) == SavegameCheck::Valid)
            return;
        const QColor flagged(255, 160, 64); // amber on the list's dark green
        option->palette.setColor(QPalette::Text, flagged);
        option->palette.setColor(QPalette::HighlightedText, flagged);
    }

private:
    Context& ctx_;
};

QLineEdit* ReadOnlyField(QWidget* parent, const char* name, const QRect& place, bool centred)
{
    QLineEdit* field = AddField(parent, name, place);
    field->setReadOnly(true);
    if (centred)
        field->setAlignment(Qt::AlignCenter);
    Colour(field);
    return field;
}

QLabel* BoldLabel(QWidget* parent, const char* name, const QRect& place)
{
    QLabel* label = AddLabel(parent, name, place);
    label->setFont(ProgramFont(true));
    return label;
}

} // namespace

Principale::Principale(Context& ctx, QWidget* parent)
    : QMainWindow(parent)
    , ctx_(ctx)
{
    setObjectName(QStringLiteral("Principale"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    BuildControls();
    BuildMenus();
    PlaceWindow();
}

Principale::~Principale() = default;

void Principale::BuildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    // The program's font, also where the application's font is another.
    client->setFont(ProgramFont(false));
    setCentralWidget(client);

    List1 = new QListWidget(client);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(9, 6, 598, 108);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setUniformItemSizes(true);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideRight);
    List1->setFont(ListFont());
    Colour(List1);
    List1->setItemDelegate(new CheckedLineDelegate(ctx_, List1));
    connect(List1, &QListWidget::itemSelectionChanged, this, &Principale::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Principale::List1_DblClick);

    NameAs(List1, kStrNameSavegameList);
    BoldLabel(client, "Label4", {12, 126, 46, 16});
    Text_PathSavegame = ReadOnlyField(client, "Text_PathSavegame", {60, 123, 547, 22}, false);
    NameAfter(Text_PathSavegame, "Label4");

    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(9, 159, 320, 240);
    Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Image1->setLineWidth(1);
    Image1->setAlignment(Qt::AlignCenter);
    NameAs(Image1, kStrNameScreenShot);
    Image1->installEventFilter(this);

    BoldLabel(client, "Label5", {348, 165, 64, 13});
    Text_TotCartelle = ReadOnlyField(client, "Text_TotCartelle", {417, 162, 52, 19}, true);
    NameAfter(Text_TotCartelle, "Label5");
    BoldLabel(client, "Label6", {486, 165, 61, 16});
    Text_TotSavegame = ReadOnlyField(client, "Text_TotSavegame", {555, 162, 52, 19}, true);
    NameAfter(Text_TotSavegame, "Label6");

    connect(AddButton(client, "Pul_Cerca", {345, 201, 85, 19}), &QPushButton::clicked, this,
            &Principale::Pul_Cerca_Click);
    Text_Trovati = ReadOnlyField(client, "Text_Trovati", {444, 201, 88, 19}, true);
    NameAs(Text_Trovati, kStrNameFoundCount);
    QPushButton* previous = AddButton(client, "Pul_Precedente", {546, 201, 28, 19});
    previous->setText(QStringLiteral("<<"));
    connect(previous, &QPushButton::clicked, this, &Principale::Pul_Precedente_Click);
    QPushButton* next = AddButton(client, "Pul_Seguente", {576, 201, 28, 19});
    next->setText(QStringLiteral(">>"));
    connect(next, &QPushButton::clicked, this, &Principale::Pul_Seguente_Click);

    Text_Note = new QPlainTextEdit(client);
    Text_Note->setObjectName(QStringLiteral("Text_Note"));
    Text_Note->setGeometry(345, 234, 262, 94);
    Text_Note->setReadOnly(true);
    Text_Note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text_Note->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Colour(Text_Note);
    NameAs(Text_Note, kStrNameNote);

    connect(AddButton(client, "Pul_CambiaProp", {345, 336, 127, 22}), &QPushButton::clicked, this,
            &Principale::Pul_CambiaProp_Click);
    connect(AddButton(client, "Pul_Play", {489, 336, 118, 22}), &QPushButton::clicked, this,
            &Principale::Pul_Play_Click);
    connect(AddButton(client, "Pul_Zoom", {345, 375, 127, 22}), &QPushButton::clicked, this,
            &Principale::Pul_Zoom_Click);
    connect(AddButton(client, "Pul_StartTomb", {489, 375, 118, 22}), &QPushButton::clicked, this,
            &Principale::Pul_StartTomb_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTimerInterval);
    connect(Timer1, &QTimer::timeout, this, &Principale::Timer1_Timer);
}

void Principale::BuildMenus()
{
    using Handler = void (Principale::*)();
    struct Item {
        const char* name;
        Handler handler;
    };
    struct Menu {
        const char* name;
        std::vector<Item> items;
    };
    const Menu menus[] = {
        {"mnu_File",
         {{"mnu_New", &Principale::mnu_New_Click},
          {"mnu_Load", &Principale::mnu_Load_Click},
          {"mnu_Save", &Principale::mnu_Save_Click},
          {"mnu_SaveAs", &Principale::mnu_SaveAs_Click},
          {"mnu_Exit", &Principale::mnu_Exit_Click}}},
        {"mnu_Savegames",
         {{"mnu_Archivia", &Principale::mnu_Archivia_Click},
          {"mnu_Find", &Principale::mnu_Find_Click},
          {"mnu_Examine", &Principale::mnu_Examine_Click},
          {"mnu_PropSavegame", &Principale::mnu_PropSavegame_Click},
          {"mnu_Copy", &Principale::mnu_Copy_Click},
          {"mnu_Move", &Principale::mnu_Move_Click},
          {"mnu_Delete", &Principale::mnu_Delete_Click}}},
        {"mnu_Tools",
         {{"mnu_Reorder", &Principale::mnu_Reorder_Click}, {"mnu_Scansione", &Principale::mnu_Scansione_Click}}},
        {"mnu_Preference",
         {{"mnu_PrefArchive", &Principale::mnu_PrefArchive_Click},
          {"mnu_PrefManager", &Principale::mnu_PrefManager_Click}}},
        {"mnu_Help", {{"mnu_ShowHelp", &Principale::mnu_ShowHelp_Click}}},
    };
    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false);
    for (const Menu& m : menus) {
        QMenu* menu = bar->addMenu(QLatin1String(m.name));
        menu->setObjectName(QLatin1String(m.name));
        for (const Item& i : m.items) {
            QAction* action = menu->addAction(QLatin1String(i.name));
            action->setObjectName(QLatin1String(i.name));
            connect(action, &QAction::triggered, this, i.handler);
        }
    }
}

void Principale::PlaceWindow()
{
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    const int menuHeight = menuBar()->sizeHint().height();
    setGeometry(kClientLeft, kClientTop - menuHeight, kClientWidth, kClientHeight + menuHeight);
}

// --- handlers --------------------------------------------------------------

void Principale::Form_Load(const std::filesystem::path& programFile, const std::string& commandLine)
{
    // The main window's own texts: each dialog takes its own when it opens.
    ApplyCaptions(*this, "Principale");
    PlaceWindow();
    StartUp(ctx_, programFile, commandLine);
    PlaySoundEffect(ctx_, 6);
    loaded_ = true;
    Timer1->start();
    // With no archive yet, the games found are offered once the window is up.
    QTimer::singleShot(0, this, [this] { OfferFoundGames(ctx_); });
}

void Principale::Form_Unload()
{
    if (!loaded_ || unloaded_)
        return;
    unloaded_ = true;
    Timer1->stop();
    ShutDown(ctx_);
}

void Principale::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void Principale::List1_Click() { ShowSelection(ctx_); }
void Principale::List1_DblClick() { CollectSelection(ctx_); }
void Principale::Pul_StartTomb_Click() { kb::Pul_StartTomb_Click(ctx_); }
void Principale::Pul_Play_Click() { kb::mnu_Examine_Click(ctx_); }
void Principale::Pul_CambiaProp_Click() { kb::mnu_PropSavegame_Click(ctx_); }
void Principale::Pul_Zoom_Click() { kb::Pul_Zoom_Click(ctx_); }
void Principale::Pul_Cerca_Click() { kb::Pul_Cerca_Click(ctx_); }
void Principale::Pul_Precedente_Click() { kb::Pul_Precedente_Click(ctx_); }
void Principale::Pul_Seguente_Click() { kb::Pul_Seguente_Click(ctx_); }
void Principale::Timer1_Timer()
{
    PickUpScreenShot(ctx_);
    WatchGameWindow(ctx_);
}

void Principale::mnu_New_Click() { kb::mnu_New_Click(ctx_); }
void Principale::mnu_Load_Click() { kb::mnu_Load_Click(ctx_); }
void Principale::mnu_Save_Click() { kb::mnu_Save_Click(ctx_); }
void Principale::mnu_SaveAs_Click() { kb::mnu_SaveAs_Click(ctx_); }
void Principale::mnu_Exit_Click() { close(); }
void Principale::mnu_Archivia_Click() { kb::mnu_Archivia_Click(ctx_); }
void Principale::mnu_Find_Click() { kb::Pul_Cerca_Click(ctx_); }
void Principale::mnu_Examine_Click() { kb::mnu_Examine_Click(ctx_); }
void Principale::mnu_PropSavegame_Click() { kb::mnu_PropSavegame_Click(ctx_); }
void Principale::mnu_Copy_Click() { kb::mnu_Copy_Click(ctx_); }
void Principale::mnu_Move_Click() { kb::mnu_Move_Click(ctx_); }
void Principale::mnu_Delete_Click() { kb::mnu_Delete_Click(ctx_); }
void Principale::mnu_Reorder_Click() { kb::mnu_Reorder_Click(ctx_); }
void Principale::mnu_Scansione_Click() { kb::mnu_Scansione_Click(ctx_); }
void Principale::mnu_PrefArchive_Click() { kb::mnu_PrefArchive_Click(ctx_); }
void Principale::mnu_PrefManager_Click() { kb::mnu_PrefManager_Click(ctx_); }
void Principale::mnu_ShowHelp_Click() { kb::mnu_ShowHelp_Click(ctx_); }

// --- MainView: the core changes the list without running the click handler

void Principale::ClearList()
{
    const QSignalBlocker block(List1);
    List1->clear();
}

void Principale::SetListLines(const std::vector<std::string>& lines)
{
    const QSignalBlocker block(List1);
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        shown << qt::FromUtf8(line);
    List1->clear();
    List1->addItems(shown);
}

void Principale::ReplaceListLine(int index, const std::string& line)
{
    const QSignalBlocker block(List1);
    if (QListWidgetItem* item = List1->item(index))
        item->setText(qt::FromUtf8(line));
}

std::vector<int> Principale::SelectedLines()
{
    std::vector<int> lines;
    const QModelIndexList rows = List1->selectionModel()->selectedRows();
    lines.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex& row : rows)
        lines.push_back(row.row());
    std::sort(lines.begin(), lines.end());
    return lines;
}

void Principale::SetLineSelected(int index, bool selected)
{
    if (index < 0 || index >= List1->count())
        return;
    const QSignalBlocker block(List1);
    const QModelIndex line = List1->model()->index(index, 0);
    List1->selectionModel()->select(line, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    if (selected) {
        // The keyboard and shift-click go on from the line chosen for the
        // player, and it comes into view.
        List1->selectionModel()->setCurrentIndex(line, QItemSelectionModel::NoUpdate);
        List1->scrollTo(line);
    }
}

void Principale::ClearSelection()
{
    const QSignalBlocker block(List1);
    List1->clearSelection();
}

void Principale::SetPathText(const std::string& text)
{
    Text_PathSavegame->setText(qt::FromUtf8(text));
    Text_PathSavegame->setCursorPosition(0);
}

void Principale::SetNoteText(const std::string& text) { Text_Note->setPlainText(qt::WithLineFeeds(text)); }

void Principale::SetPicture(const std::filesystem::path& picture)
{
    if (!painted_ || pendingPicture_) {
        pendingPicture_ = picture;
        return;
    }
    ShowPicture(picture);
}

bool Principale::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::Paint && !painted_) {
        // The first frame is being drawn: the picture follows right after.
        painted_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (pendingPicture_)
                    ShowPicture(*std::exchange(pendingPicture_, std::nullopt));
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void Principale::ShowPicture(const std::filesystem::path& picture)
{
    // Decoded straight at the frame's size: a JPEG reader scales while it
    // decodes, so a large screen-shot is never decoded whole and scaled
    // again.
    QImage image;
    if (!picture.empty()) {
        QImageReader reader(qt::FromPath(picture));
        reader.setScaledSize(Image1->contentsRect().size());
        image = reader.read();
    }
    if (image.isNull()) {
        Image1->clear();
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(std::move(image)));
}

void Principale::SetFolderTotal(const std::string& text) { Text_TotCartelle->setText(qt::FromUtf8(text)); }
void Principale::SetSavegameTotal(const std::string& text) { Text_TotSavegame->setText(qt::FromUtf8(text)); }
void Principale::SetFoundText(const std::string& text) { Text_Trovati->setText(qt::FromUtf8(text)); }

// --- CaptionSink ---------------------------------------------------------

QObject* Principale::FindControl(const std::string& window, const std::string& control)
{
    const QString windowName = qt::FromUtf8(window);
    QObject* owner = nullptr;
    if (windowName == objectName()) {
        owner = this;
    } else {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == windowName)
                owner = top;
    }
    if (owner == nullptr || control.empty())
        return owner;
    return owner->findChild<QObject*>(qt::FromUtf8(control));
}

void Principale::SetCaption(const std::string& window, const std::string& control, const std::string& text)
{
    QObject* target = FindControl(window, control);
    const QString caption = qt::FromUtf8(text);
    if (target == nullptr)
        return;
    if (control.empty()) {
        if (auto* w = qobject_cast<QWidget*>(target))
            w->setWindowTitle(caption);
    } else if (auto* menu = qobject_cast<QMenu*>(target)) {
        menu->setTitle(caption);
    } else if (auto* action = qobject_cast<QAction*>(target)) {
        action->setText(caption);
    } else if (!SetControlCaption(target, caption)) {
        if (auto* w = qobject_cast<QWidget*>(target))
            w->setWindowTitle(caption);
    }
    if (!control.empty()) {
        QObject* owner = FindControl(window, {});
        PassCaptionOn(qobject_cast<QWidget*>(owner), target, caption);
    }
}

void Principale::SetToolTip(const std::string& window, const std::string& control, const std::string& text)
{
    QObject* target = FindControl(window, control);
    const QString tip = qt::FromUtf8(text);
    if (auto* action = qobject_cast<QAction*>(target))
        action->setToolTip(tip);
    else if (auto* w = qobject_cast<QWidget*>(target))
        w->setToolTip(tip);
}

} // namespace kb
