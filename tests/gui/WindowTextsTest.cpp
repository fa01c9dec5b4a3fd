// Every window of the program, opened offscreen: each caption fits its
// control with the font the program uses, and each control has a name for
// assistive tools.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "Fakes.h"
#include "base/QtFormWindow.h"
#include "frame/Captions.h"
#include "frame/Dialog_GetDir.h"
#include "frame/Dialog_Pref.h"
#include "frame/Principale.h"
#include "maintenance/Dialog_Cerca.h"
#include "maintenance/Dialog_Note.h"
#include "maintenance/Dialog_Riordina.h"
#include "maintenance/Dialog_SetNewArc.h"
#include "play/Dialog_Cattura.h"
#include "play/Dialog_Gioco.h"

using namespace kb;

namespace {

// Each window as the program shows it, with its captions applied.
struct EveryWindow : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    PrefForm pref;
    SetNewArcForm setNewArc;
    RiordinaForm riordina;
    NoteForm note;
    CercaForm cerca;
    GetDirForm getDir;
    CatturaForm cattura;
    GiocoForm gioco;

    void ForEachWindow(const std::function<void(QWidget&)>& check)
    {
        h.ctx.ProgramFolder = dir.path();
        std::vector<std::unique_ptr<QWidget>> windows;
        auto principale = std::make_unique<Principale>(h.ctx);
        ApplyCaptions(*principale);
        windows.push_back(std::move(principale));
        const auto add = [&](auto* window, const char* name) {
            ApplyCaptions(*window, name);
            windows.emplace_back(window);
        };
        add(new Dialog_Pref(h.ctx, pref), "Dialog_Pref");
        add(new Dialog_SetNewArc(h.ctx, setNewArc), "Dialog_SetNewArc");
        add(new Dialog_Riordina(h.ctx, riordina), "Dialog_Riordina");
        add(new Dialog_Note(h.ctx, note), "Dialog_Note");
        add(new Dialog_Cerca(h.ctx, cerca), "Dialog_Cerca");
        add(new Dialog_GetDir(h.ctx, getDir), "Dialog_GetDir");
        add(new Dialog_Cattura(h.ctx, cattura, QImage()), "Dialog_Cattura");
        ImpostaValori(h.ctx, gioco, {}, true);
        add(new Dialog_Gioco(h.ctx, gioco), "Dialog_Gioco");
        for (const std::unique_ptr<QWidget>& w : windows) {
            SCOPED_TRACE(w->objectName().toStdString());
            check(*w);
        }
    }
};

// The room a control gives its caption, and the caption.
struct Room {
    QString text;
    QRect room;
    QFont font;
    bool wraps = false;
};

std::optional<Room> CaptionRoom(QWidget* w)
{
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.rect = box->rect();
        return Room{box->text(), box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box), box->font()};
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return Room{button->text(), contents, button->font()};
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const int margin = label->margin() + (label->indent() > 0 ? label->indent() : 0);
        return Room{label->text(), label->contentsRect().adjusted(margin, margin, -margin, -margin), label->font(),
                    label->wordWrap()};
    }
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        // The title sits on the frame's top line, inset from both ends.
        return Room{frame->title(), frame->rect().adjusted(8, 0, -8, 0), frame->font()};
    }
    return std::nullopt;
}

} // namespace

TEST_F(EveryWindow, EveryCaptionFitsItsControlInTheProgramsFont)
{
    // Where the platform has no fonts at all (offscreen under Wine), text
    // is drawn in stand-in boxes and measures nothing real.
    if (QFontInfo(ProgramFont()).family().isEmpty())
        GTEST_SKIP() << "no fonts on this platform";
    ForEachWindow([](QWidget& window) {
        for (const CaptionEntry& e : CaptionTable()) {
            if (e.toolTip || *e.control == '\0' || window.objectName() != QLatin1String(e.window))
                continue;
            auto* control = window.findChild<QWidget*>(QLatin1String(e.control));
            if (control == nullptr || control->inherits("QMenu"))
                continue; // menus and their items size themselves
            const std::optional<Room> room = CaptionRoom(control);
            ASSERT_TRUE(room.has_value()) << e.control;
            const QFontMetrics metrics(room->font);
            if (room->wraps) {
                const QRect needed = metrics.boundingRect(room->room, Qt::TextWordWrap, room->text);
                EXPECT_LE(needed.height(), room->room.height())
                    << e.control << ": \"" << room->text.toStdString() << "\"";
                continue;
            }
            EXPECT_LE(metrics.horizontalAdvance(room->text), room->room.width())
                << e.control << " (string " << e.id << "): \"" << room->text.toStdString() << "\" in "
                << QFontInfo(room->font).family().toStdString() << " " << room->font.pointSizeF() << " pt";
        }
    });
}

TEST_F(EveryWindow, TheProgramsFontIsTheSameEverywhere)
{
    // The main window's client area and every dialog take it.
    const QFont font = ProgramFont();
    ForEachWindow([&](QWidget& window) {
        auto* client = window.objectName() == "Principale" ? window.findChild<QWidget*>("client") : &window;
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->font().family(), font.family());
        EXPECT_EQ(client->font().pointSizeF(), font.pointSizeF());
    });
}

namespace {

// Every control below an accessible object that has no name, as
// "window/control (role)".
void Unnamed(QAccessibleInterface* node, std::vector<std::string>& missing, int depth = 0)
{
    if (node == nullptr || depth > 12)
        return;
    switch (node->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ComboBox:
    case QAccessible::StaticText:
    case QAccessible::Graphic:
    case QAccessible::Grouping:
        if (node->text(QAccessible::Name).trimmed().isEmpty()) {
            const QObject* o = node->object();
            missing.push_back((o ? o->objectName().toStdString() : std::string("?")) + " (role " +
                              std::to_string(static_cast<int>(node->role())) + ")");
        }
        break;
    default:
        break;
    }
    // A list's or a combo's own items are what they hold, not controls.
    if (node->role() == QAccessible::List || node->role() == QAccessible::ComboBox)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        Unnamed(node->child(i), missing, depth + 1);
}

} // namespace

TEST_F(EveryWindow, EveryControlHasANameForAssistiveTools)
{
    ForEachWindow([](QWidget& window) {
        std::vector<std::string> missing;
        Unnamed(QAccessible::queryAccessibleInterface(&window), missing);
        EXPECT_TRUE(missing.empty()) << [&] {
            std::string all;
            for (const std::string& m : missing)
                all += " " + m;
            return all;
        }();
    });
}
