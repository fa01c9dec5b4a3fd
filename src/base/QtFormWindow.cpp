#include "base/QtFormWindow.h"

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

// Families like the original's, the most alike first. Only those installed
// count; the system's default sans-serif comes last.
const char* const kFamilies[] = {"MS Sans Serif", "Microsoft Sans Serif", "Arial",     "Liberation Sans",
                                 "Arimo",         "Nimbus Sans",          "Helvetica", "FreeSans",
                                 "DejaVu Sans",   "DejaVu Sans Condensed"};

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

bool CaptionsFit(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QStyle* style = QApplication::style();
    const int box =
        style ? style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) : 0;
    for (const TightCaption& c : kTightest)
        if (metrics.horizontalAdvance(QString::fromUtf8(GetResString(c.id))) > c.width - (c.checkBox ? box : 0))
            return false;
    return true;
}

struct ChosenFont {
    QString family;
    double pointSize;
};

// The first family, by likeness, whose captions fit at the original size;
// failing that, the one that fits at the largest size down to the smallest.
ChosenFont ChooseFont()
{
    QStringList families;
    for (const char* name : kFamilies)
        if (QFontDatabase::hasFamily(QString::fromLatin1(name)))
            families << QString::fromLatin1(name);
    families << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    ChosenFont best{families.front(), 0};
    for (const QString& family : families) {
        for (double size = kOriginalPointSize; size >= kSmallestPointSize; size -= kPointStep) {
            QFont font(family);
            font.setPointSizeF(size);
            if (size <= best.pointSize)
                break;
            if (CaptionsFit(font)) {
                best = {family, size};
                break;
            }
        }
        if (best.pointSize >= kOriginalPointSize)
            break;
    }
    if (best.pointSize == 0)
        best.pointSize = kSmallestPointSize;
    return best;
}

} // namespace

QFont ProgramFont(bool bold)
{
    // Measured once: the fonts installed don't change while the program runs.
    static const ChosenFont chosen = ChooseFont();
    QFont font(chosen.family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(chosen.pointSize);
    font.setBold(bold);
    return font;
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
    if (window == nullptr || captioned == nullptr)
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
