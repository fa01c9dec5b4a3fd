#include "base/QtFormWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "base/Strings.h"
#include "platform/qt/QtText.h"

namespace kb {

namespace {

const QColor kDarkGreen(0, 64, 0);

template <typename W> W* Place(W* widget, const char* name, const QRect& place)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(place);
    return widget;
}

} // namespace

namespace {

// The original windows' font: 8.25 points, in a family whose letters are
// narrower than most sans-serif fonts'.
constexpr double kOriginalPointSize = 8.25;
// Below this the text gets too small to read; a family that needs less is
// not taken.
constexpr double kSmallestPointSize = 7.0;
constexpr double kPointStep = 0.25;

// Families like the original's, the most alike first, each with the size
// to try first: the original's in its own family, elsewhere the largest at
// which the captions fit in the family as Debian 12 ships it (Arial shares
// Liberation Sans' widths). Only those installed count; the system's
// default sans-serif comes last.
struct Family {
    const char* name;
    double pointSize;
};
const Family kFamilies[] = {
    {"MS Sans Serif", kOriginalPointSize},
    {"Microsoft Sans Serif", kOriginalPointSize},
    {"Arial", 7.75},
    {"Liberation Sans", 7.75},
    {"Arimo", 7.75},
    {"Nimbus Sans", 7.75},
    {"Helvetica", 7.75},
    {"FreeSans", 7.75},
    {"DejaVu Sans", 7.0},
    {"DejaVu Sans Condensed", 7.75},
};

// The captions with the least room in the program's windows: a check box's
// room is its width less the box and its spacing. Where these fit, every
// caption does (the windows' test checks them all).
struct TightCaption {
    int id;
    int width;
    bool checkBox;
};
const TightCaption kTightest[] = {
    {172, 451, true}, // Dialog_Pref, Check_TutteLeDir
    {171, 442, true}, // Dialog_Pref, Check_AvvioAutomatico
    {159, 346, false}, // Dialog_Note, Label3
};

// The share of its room that the widest of the tightest captions takes in
// font: 1 or less where they all fit.
double CaptionsShare(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QStyle* style = QApplication::style();
    const int box =
        style ? style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) : 0;
    double share = 0;
    for (const TightCaption& c : kTightest) {
        const int room = c.width - (c.checkBox ? box : 0);
        const int needed = metrics.horizontalAdvance(QString::fromUtf8(GetResString(c.id)));
        share = std::max(share, room > 0 ? static_cast<double>(needed) / room : 2.0);
    }
    return share;
}

// The font of that family and size, as the program shows it: the font
// measured is then the one loaded for showing.
QFont SizedFont(const QString& family, double pointSize, bool bold = false)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Letters fitted to whole pixels by the font's own hints, crisp as the
    // original windows' bitmap font. The system's usual light hinting runs
    // FreeType's auto-hinter instead, which analyses each face when it is
    // loaded and every glyph again, and places glyphs at fractions of a
    // pixel, so a letter is drawn once for each fraction it lands on: about
    // 3M instructions more at start.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

struct ChosenFont {
    QString family;
    double pointSize;
};

// The largest size, in steps down from the given one to the smallest, at
// which the captions fit in family; 0 where they don't fit even at the
// smallest. Each size measured costs loading the font at that size, so the
// given size is the one known to fit, and where it doesn't, the size to try
// next follows from the measure: text widths grow about in proportion to
// the size.
double LargestFittingSize(const QString& family, double from)
{
    const double share = CaptionsShare(SizedFont(family, from));
    if (share <= 1)
        return from;
    for (double size = std::min(from - kPointStep, std::floor(from / share / kPointStep) * kPointStep);
         size >= kSmallestPointSize; size -= kPointStep)
        if (CaptionsShare(SizedFont(family, size)) <= 1)
            return size;
    return 0;
}

// The first installed family, by likeness, at the largest size at which the
// captions fit; where they fit in none, the first at the smallest size.
ChosenFont ChooseFont()
{
    // The names as installed, without asking for each name's substitutes:
    // that costs a pass over the font configuration per name. A family
    // that several foundries make is listed as "Family [Foundry]".
    QStringList installed;
    for (const QString& listed : QFontDatabase::families()) {
        const qsizetype foundry = listed.indexOf(QLatin1String(" ["));
        installed << (foundry < 0 ? listed : listed.left(foundry));
    }
    std::vector<ChosenFont> families;
    for (const Family& f : kFamilies)
        if (installed.contains(QLatin1String(f.name), Qt::CaseInsensitive))
            families.push_back({QString::fromLatin1(f.name), f.pointSize});
    families.push_back({QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), kOriginalPointSize});
    for (const ChosenFont& f : families)
        if (const double size = LargestFittingSize(f.family, f.pointSize); size > 0)
            return {f.family, size};
    return {families.front().family, kSmallestPointSize};
}

} // namespace

QFont ProgramFont(bool bold)
{
    // Measured once: the fonts installed don't change while the program runs.
    static const ChosenFont chosen = ChooseFont();
    return SizedFont(chosen.family, chosen.pointSize, bold);
}

namespace {

constexpr const char* kNamedAfter = "kbNamedAfter";

QString NameFromCaption(QString caption)
{
    caption = caption.trimmed();
    while (!caption.isEmpty() && (caption.back() == '.' || caption.back() == ':' || caption.back() == ' '))
        caption.chop(1);
    return caption;
}

} // namespace

void NameAfter(QWidget* control, const char* captionedName)
{
    control->setProperty(kNamedAfter, QString::fromLatin1(captionedName));
}

void NameAs(QWidget* control, int id) { control->setAccessibleName(qt::FromUtf8(GetResString(id))); }

void PassCaptionOn(QWidget* window, const QObject* captioned, const QString& caption)
{
    // Only labels and frames name other controls: a button's or a menu's
    // caption costs no search of the window.
    if (window == nullptr ||
        (qobject_cast<const QLabel*>(captioned) == nullptr && qobject_cast<const QGroupBox*>(captioned) == nullptr))
        return;
    const QString from = captioned->objectName();
    // Asking a control for a property it lacks costs a search of its
    // class's properties by name: only controls with properties of their
    // own are asked.
    for (QWidget* control : window->findChildren<QWidget*>())
        if (!control->dynamicPropertyNames().isEmpty() && control->property(kNamedAfter).toString() == from)
            control->setAccessibleName(NameFromCaption(caption));
}

QtFormWindow::QtFormWindow(const char* name, QSize client, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(client);
    setFont(ProgramFont());
}

void QtFormWindow::SetCaption(const std::string& window, const std::string& control, const std::string& text)
{
    if (qt::FromUtf8(window) != objectName())
        return;
    const QString caption = qt::FromUtf8(text);
    if (control.empty()) {
        setWindowTitle(caption);
        return;
    }
    QObject* target = findChild<QObject*>(qt::FromUtf8(control));
    SetControlCaption(target, caption);
    PassCaptionOn(this, target, caption);
}

void QtFormWindow::SetToolTip(const std::string& window, const std::string& control, const std::string& text)
{
    if (qt::FromUtf8(window) != objectName())
        return;
    if (auto* target = findChild<QWidget*>(qt::FromUtf8(control)))
        target->setToolTip(qt::FromUtf8(text));
}

QGroupBox* AddFrame(QWidget* parent, const char* name, const QRect& place)
{
    return Place(new QGroupBox(parent), name, place);
}

QLabel* AddLabel(QWidget* parent, const char* name, const QRect& place)
{
    QLabel* label = Place(new QLabel(parent), name, place);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* AddField(QWidget* parent, const char* name, const QRect& place)
{
    return Place(new QLineEdit(parent), name, place);
}

QCheckBox* AddCheck(QWidget* parent, const char* name, const QRect& place)
{
    return Place(new QCheckBox(parent), name, place);
}

QPushButton* AddButton(QWidget* parent, const char* name, const QRect& place)
{
    QPushButton* button = Place(new QPushButton(parent), name, place);
    button->setAutoDefault(false);
    return button;
}

void TextOnDarkGreen(QWidget* widget, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, kDarkGreen);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
}

void OnDarkGreen(QWidget* widget, const QColor& text)
{
    TextOnDarkGreen(widget, text);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, kDarkGreen);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

bool SetControlCaption(QObject* control, const QString& caption)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(caption);
    else
        return false;
    return true;
}

} // namespace kb
