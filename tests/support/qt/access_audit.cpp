#include "tests/support/qt/access_audit.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include "qml_cpp/base/pop_ups.h"

namespace zov::testing {

namespace {

bool inherits_any(const QObject* object, std::initializer_list<const char*> classes) {
    for (const char* name : classes)
        if (object->inherits(name))
            return true;
    return false;
}

// The pop-up window an item belongs to, or null.
QQuickItem* popup_of(QQuickItem* item) {
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (up->inherits("QQuickPopupItem"))
            return up;
    return nullptr;
}

bool is_inside(const QQuickItem* item, const QQuickItem* ancestor) {
    for (const QQuickItem* up = item; up; up = up->parentItem())
        if (up == ancestor)
            return true;
    return false;
}

bool interactive_role(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

QAccessibleInterface* exposed(QQuickItem* item) {
    return QAccessible::queryAccessibleInterface(item);
}

// A user acts on it: the controls, and what assistive technology is told is one.
bool is_interactive(QQuickItem* item) {
    if (item->activeFocusOnTab() ||
        inherits_any(item, {"QQuickAbstractButton", "QQuickComboBox", "QQuickSlider", "QQuickTextInput"}))
        return true;
    QAccessibleInterface* iface = exposed(item);
    return iface && (interactive_role(iface->role()) ||
                     (iface->role() == QAccessible::ListItem && iface->actionInterface() &&
                      !iface->actionInterface()->actionNames().isEmpty()));
}

struct survey {
    std::vector<QPointer<QQuickItem>> controls; // a list may drop an entry while Tab scrolls it
    std::vector<QQuickItem*> dialogs;           // what is heard as a dialog
    std::set<QString> texts;                    // every text shown
    std::vector<QQuickItem*> headings;          // texts drawn as headings
    std::vector<QQuickItem*> scroll_bars;
    std::vector<QQuickItem*> speakers; // the speakers of a room picture
    std::vector<QQuickItem*> heard_headings;
    std::vector<QQuickItem*> panels; // what a screen reader moves into and names: panes, groups, lists
    std::vector<QQuickItem*> charts;
    std::vector<QQuickItem*> legend_entries;
    std::vector<QQuickItem*> menu_bars;
    std::vector<QQuickItem*> text_panels; // scroll views and panes that show text
};

bool inside_button(const QQuickItem* item) {
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->inherits("QQuickAbstractButton"))
            return true;
    return false;
}

// A text drawn as a heading: bold, at the section headers' size or larger, and not a button's caption.
bool drawn_as_heading(const QQuickItem* item) {
    if (!item->inherits("QQuickText") || item->property("text").toString().trimmed().isEmpty())
        return false;
    const QFont font = item->property("font").value<QFont>();
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    return font.bold() && pixels >= 16 && !inside_button(item);
}

// Some visible text lies under it.
bool shows_text(const QQuickItem* item) {
    for (const QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || child->opacity() <= 0)
            continue;
        if (child->inherits("QQuickText") && !child->property("text").toString().trimmed().isEmpty())
            return true;
        if (shows_text(child))
            return true;
    }
    return false;
}

bool is_heard_heading(const QQuickItem* item) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<QQuickItem*>(item));
    return item->isVisible() && iface && iface->role() == QAccessible::Heading;
}

// A heading is heard somewhere under it.
bool holds_heading(const QQuickItem* item) {
    for (const QQuickItem* child : item->childItems())
        if (is_heard_heading(child) || (child->isVisible() && holds_heading(child)))
            return true;
    return false;
}

bool is_dialog(QAccessibleInterface* iface) {
    return iface && (iface->role() == QAccessible::Dialog || iface->role() == QAccessible::AlertMessage);
}

// The controls and texts a user sees under `item`; a hidden or transparent item hides all below it.
void collect(QQuickItem* item, survey& out) {
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (item->inherits("QQuickText"))
        out.texts.insert(item->property("text").toString());
    if (drawn_as_heading(item))
        out.headings.push_back(item);
    // Also a bar drawn only while its content moves: a screen reader reaches it all the same.
    if (item->inherits("QQuickScrollBar"))
        out.scroll_bars.push_back(item);
    if (item->objectName() == QLatin1String("legendEntry"))
        out.legend_entries.push_back(item);
    if (item->inherits("QQuickMenuBar"))
        out.menu_bars.push_back(item);
    // Qt Quick Controls hears these as panes once a screen reader runs, whatever they are heard as here.
    const bool panel_by_kind = inherits_any(item, {"QQuickScrollView", "QQuickPane"}) && !popup_of(item);
    if (panel_by_kind && shows_text(item))
        out.text_panels.push_back(item);
    if (QAccessibleInterface* iface = exposed(item)) {
        switch (iface->role()) {
        case QAccessible::Heading:
            out.heard_headings.push_back(item);
            break;
        case QAccessible::Pane:
        case QAccessible::Grouping:
        case QAccessible::List:
        case QAccessible::PageTabList:
            out.panels.push_back(item);
            break;
        case QAccessible::Chart:
            out.charts.push_back(item);
            break;
        default:
            break;
        }
    }
    if (item->objectName() == QLatin1String("speakerMarker"))
        out.speakers.push_back(item);
    if (is_interactive(item))
        out.controls.emplace_back(item);
    if (is_dialog(exposed(item)))
        out.dialogs.push_back(item);
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

QString describe(QQuickItem* item) {
    QString name = item->objectName();
    for (QQuickItem* up = item->parentItem(); name.isEmpty() && up; up = up->parentItem())
        if (!up->objectName().isEmpty())
            name = QStringLiteral("in ") + up->objectName();
    return QStringLiteral("%1 (%2)").arg(name, QLatin1String(item->metaObject()->className()));
}

// The text a control shows itself, without access-key marks; empty when it shows only signs.
QString shown_text(QQuickItem* item, QAccessibleInterface* iface) {
    if (!item->inherits("QQuickAbstractButton") || iface->role() == QAccessible::EditableText)
        return {};
    QString text = item->property("text").toString();
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))).replace(QRegularExpression("&(.)"), "\\1");
    return text.contains(QRegularExpression(QStringLiteral("\\w{2}"))) ? text.trimmed() : QString();
}

// On or off: a switch, a check box, a toggle, by its kind or as it is heard.
bool is_toggle(QQuickItem* item, QAccessibleInterface* iface) {
    if (iface->role() == QAccessible::PageTab || iface->role() == QAccessible::MenuItem)
        return false;
    return inherits_any(item, {"QQuickSwitch", "QQuickCheckBox", "QQuickRadioButton", "QQuickSwitchDelegate",
                               "QQuickCheckDelegate", "QQuickRadioDelegate"}) ||
           (item->inherits("QQuickAbstractButton") && item->property("checkable").toBool()) ||
           iface->state().checkable;
}

QString role_name(QAccessible::Role role) {
    const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return key ? QLatin1String(key) : QString::number(role);
}

// What is wrong with how a toggle is heard, or empty.
QString toggle_finding(QQuickItem* item, QAccessibleInterface* iface) {
    const QAccessible::Role role = iface->role();
    if (role != QAccessible::CheckBox && role != QAccessible::RadioButton)
        return QStringLiteral(": a switch heard as %1, not as a check box").arg(role_name(role));
    if (!iface->state().checkable)
        return QStringLiteral(": a switch heard without a checked state");
    const bool checked = item->property("checked").toBool();
    if (bool(iface->state().checked) != checked)
        return checked ? QStringLiteral(": heard as not checked while it is")
                       : QStringLiteral(": heard as checked while it is not");
    return {};
}

bool acts(QAccessibleInterface* iface) {
    const QAccessibleActionInterface* actions = iface->actionInterface();
    if (!actions)
        return false;
    const QStringList names = actions->actionNames();
    if (iface->role() == QAccessible::EditableText)
        return names.contains(QAccessibleActionInterface::setFocusAction());
    if (iface->role() == QAccessible::Slider)
        return names.contains(QAccessibleActionInterface::increaseAction());
    for (const QString& name :
         {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
          QAccessibleActionInterface::showMenuAction()})
        if (names.contains(name))
            return true;
    return false;
}

// Shown whole: inside the window and every clipping item above it.
bool in_view(QQuickItem* item, const QQuickWindow& window) {
    const QRectF area = item->mapRectToScene(item->boundingRect()).adjusted(1, 1, -1, -1);
    if (!QRectF(0, 0, window.width(), window.height()).contains(area))
        return false;
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->clip() && !up->mapRectToScene(up->boundingRect()).contains(area))
            return false;
    return true;
}

// The group a control is heard in (a card, a dialog, the menu bar), or null for the window.
QQuickItem* group_of(QQuickItem* item) {
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickMenuBar"))
            return up;
        if (QAccessibleInterface* iface = exposed(up))
            if (iface->role() == QAccessible::Grouping || iface->role() == QAccessible::Dialog)
                return up;
    }
    return nullptr;
}

// The list whose entries the arrow keys move through, if `item` is in one.
QQuickItem* key_list_of(QQuickItem* item) {
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (inherits_any(up, {"QQuickListView", "QQuickGridView"}))
            return up->property("keyNavigationEnabled").toBool() ? up : nullptr;
    return nullptr;
}

// The curves a chart draws, as its graph object names them (a `graph` property of an item above it
// holding an object with `plot_names`), else none known.
QStringList plotted_curves(QQuickItem* chart) {
    for (QQuickItem* up = chart; up; up = up->parentItem()) {
        const QVariant graph = up->property("graph");
        if (auto* object = graph.value<QObject*>())
            return object->property("plot_names").toStringList();
    }
    return {};
}

// The name of a pop-up as a finding tells it: its objectName, else what it is heard as.
QString pop_up_name(QQuickItem* item) {
    const QObject* pop_up = zov3_qml_cpp::pop_up_of(item);
    if (pop_up && !pop_up->objectName().isEmpty())
        return pop_up->objectName();
    QAccessibleInterface* iface = exposed(item);
    return iface && !iface->text(QAccessible::Name).isEmpty() ? iface->text(QAccessible::Name)
                                                              : describe(item);
}

} // namespace

QStringList audit_access(QQuickWindow& window) {
    QStringList findings;
    // A modal window of its own (a file dialog) holds the keyboard: only names are heard here.
    QWindow* const blocker = QGuiApplication::modalWindow();
    const bool keyboard_elsewhere = blocker && blocker != &window;
    // As a user who turns to the window: its focus comes back with it.
    if (!keyboard_elsewhere && !window.isActive()) {
        window.requestActivate();
        if (!QTest::qWaitForWindowActive(&window, 2000))
            findings << QStringLiteral("the window never became active");
    }
    QCoreApplication::processEvents();
    QQuickItem* const start = window.activeFocusItem();
    QQuickItem* const modal = start ? popup_of(start) : nullptr;

    survey seen;
    collect(modal ? modal : window.contentItem(), seen);

    // A modal window that took the keyboard while a menu or list stayed open under it takes the keys
    // typed for that.
    if (modal)
        for (QQuickItem* item : zov3_qml_cpp::open_pop_up_items(window)) {
            const QObject* pop_up = zov3_qml_cpp::pop_up_of(item);
            if (item == modal || !pop_up || pop_up->property("modal").toBool() ||
                pop_up->inherits("QQuickToolTip"))
                continue;
            findings << QStringLiteral("%1 stays open under %2, which takes the keys meant for it")
                            .arg(pop_up_name(item), pop_up_name(modal));
        }
    for (QQuickItem* dialog : seen.dialogs) {
        if (exposed(dialog)->text(QAccessible::Name).trimmed().isEmpty())
            findings << describe(dialog) + QStringLiteral(": heard as a dialog with no name");
        for (QQuickItem* up = dialog->parentItem(); up; up = up->parentItem())
            if (is_dialog(exposed(up))) {
                findings << describe(dialog) + QStringLiteral(": heard as a dialog inside the dialog %1")
                                                   .arg(pop_up_name(up));
                break;
            }
    }

    // What a screen-reader user moves through a page by: its headings, heard as headings by their text.
    for (QQuickItem* heading : seen.headings) {
        QAccessibleInterface* iface = exposed(heading);
        const QString text = heading->property("text").toString().trimmed();
        if (!iface || iface->role() != QAccessible::Heading)
            findings << QStringLiteral("the heading \"%1\" is heard as %2, not as a heading")
                            .arg(text, iface ? role_name(iface->role()) : QStringLiteral("nothing"));
        else if (!iface->text(QAccessible::Name).contains(text))
            findings << QStringLiteral("the heading \"%1\" is heard as \"%2\"")
                            .arg(text, iface->text(QAccessible::Name));
    }
    for (QQuickItem* heading : seen.heard_headings)
        if (exposed(heading)->text(QAccessible::Name).trimmed().isEmpty())
            findings << describe(heading) + QStringLiteral(": an empty heading");
    for (QQuickItem* panel : seen.panels)
        if (exposed(panel)->text(QAccessible::Name).trimmed().isEmpty())
            findings << describe(panel) +
                            QStringLiteral(": a %1 with no name").arg(role_name(exposed(panel)->role()));
    // A chart tells what it shows: each of its curves, by the name its legend gives it.
    for (QQuickItem* chart : seen.charts) {
        QAccessibleInterface* iface = exposed(chart);
        const QString told =
            iface->text(QAccessible::Name) + QLatin1Char(' ') + iface->text(QAccessible::Description);
        if (iface->text(QAccessible::Name).trimmed().isEmpty())
            findings << describe(chart) + QStringLiteral(": a chart with no name");
        for (const QString& curve : plotted_curves(chart))
            if (!told.contains(curve))
                findings << describe(chart) +
                                QStringLiteral(": a chart that does not tell its curve \"%1\"").arg(curve);
        // And the span it shows: from one frequency to another, from one level to another.
        static const QRegularExpression span(
            QStringLiteral("\\d[^\\d]+\\d[\\d.,\\s]*k?Hz.*\\d[^\\d]+\\d[\\d.,\\s]*dB"));
        if (!span.match(told).hasMatch())
            findings << describe(chart) + QStringLiteral(": a chart that does not tell the span it shows");
    }
    // A panel of text is entered by its name and read by its headings.
    for (QQuickItem* panel : seen.text_panels) {
        QAccessibleInterface* iface = exposed(panel);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            findings << describe(panel) + QStringLiteral(": a panel of text with no name");
        if (!holds_heading(panel))
            findings << describe(panel) + QStringLiteral(": a panel of text without a heading");
    }
    // The menu bar is heard by its name, each of its titles as the entry that opens a menu.
    for (QQuickItem* bar : seen.menu_bars) {
        QAccessibleInterface* iface = exposed(bar);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            findings << describe(bar) + QStringLiteral(": a menu bar with no name");
        std::vector<QQuickItem*> titles;
        const std::function<void(QQuickItem*)> find_titles = [&](QQuickItem* under) {
            for (QQuickItem* child : under->childItems()) {
                if (child->inherits("QQuickMenuBarItem") && child->isVisible())
                    titles.push_back(child);
                find_titles(child);
            }
        };
        find_titles(bar);
        for (QQuickItem* title : titles) {
            QAccessibleInterface* heard = exposed(title);
            const QAccessible::Role role = heard ? heard->role() : QAccessible::NoRole;
            if (role != QAccessible::MenuItem && role != QAccessible::ButtonMenu)
                findings << describe(title) + QStringLiteral(": a menu's title heard as %1, not as a menu")
                                                  .arg(role_name(role));
        }
    }
    for (QQuickItem* entry : seen.legend_entries) {
        QAccessibleInterface* iface = exposed(entry);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            findings << describe(entry) + QStringLiteral(": a legend entry not heard");
    }
    for (QQuickItem* bar : seen.scroll_bars) {
        QAccessibleInterface* iface = exposed(bar);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            findings << describe(bar) + QStringLiteral(": a scroll bar with no name");
    }
    // A speaker of the room picture is heard by its full name, not by the few letters drawn on it.
    for (QQuickItem* speaker : seen.speakers) {
        QAccessibleInterface* iface = exposed(speaker);
        const QString name = iface ? iface->text(QAccessible::Name).trimmed() : QString();
        for (QQuickItem* label : speaker->findChildren<QQuickItem*>()) {
            const QString drawn =
                label->inherits("QQuickText") ? label->property("text").toString() : QString();
            if (!drawn.isEmpty() &&
                (name.isEmpty() || name.startsWith(drawn + QLatin1Char(',')) || name == drawn))
                findings << QStringLiteral(
                                "a speaker of the room is heard as \"%1\", the letters drawn on it")
                                .arg(name);
        }
    }

    // Tab once round, from where the focus is.
    std::vector<QPointer<QQuickItem>> reached;
    for (int presses = 0; presses < 200 && !keyboard_elsewhere; ++presses) {
        QTest::keyClick(&window, Qt::Key_Tab);
        QQuickItem* focused = window.activeFocusItem();
        if (!focused || std::find(reached.begin(), reached.end(), focused) != reached.end())
            break;
        reached.emplace_back(focused);
        if (!in_view(focused, window))
            findings << describe(focused) + QStringLiteral(": Tab lands on it out of view");
        if (modal && !is_inside(focused, modal))
            findings << describe(focused) + QStringLiteral(": Tab leaves the modal window for it");
    }
    if (start) {
        start->forceActiveFocus(Qt::TabFocusReason);
        // A focus scope (a dialog holding the focus itself) hands it to what Tab reached last.
        QQuickItem* now = window.activeFocusItem();
        if (now && now != start && is_inside(now, start))
            now->setFocus(false);
    }
    QCoreApplication::processEvents();

    const auto was_reached = [&](QQuickItem* item) {
        for (const QPointer<QQuickItem>& stop : reached)
            if (stop && (stop == item || is_inside(stop, item)))
                return true;
        if (QQuickItem* list = key_list_of(item))
            for (const QPointer<QQuickItem>& stop : reached)
                if (stop && is_inside(stop, list))
                    return true;
        return false;
    };
    const QRegularExpression identifier(QStringLiteral("^[a-z][A-Za-z0-9_]*$"));
    std::map<std::pair<QQuickItem*, QString>, QQuickItem*> named; // by group and name
    bool any_reachable = false;
    bool focus_on_control = false;
    for (QQuickItem* item : seen.controls) {
        if (!item)
            continue;
        const QString what = describe(item);
        const bool in_menu_bar = [&] {
            for (QQuickItem* up = item; up; up = up->parentItem())
                if (up->inherits("QQuickMenuBar"))
                    return true;
            return false;
        }();
        if (start && is_inside(start, item))
            focus_on_control = true;
        if (item->isEnabled() && !in_menu_bar && !keyboard_elsewhere) {
            any_reachable = true;
            if (!was_reached(item))
                findings << what + QStringLiteral(": the keyboard cannot reach it");
        }
        QAccessibleInterface* iface = exposed(item);
        if (!iface) {
            findings << what + QStringLiteral(": not exposed to assistive technology");
            continue;
        }
        if (iface->state().disabled == item->isEnabled())
            findings << what + (item->isEnabled()
                                    ? QStringLiteral(": heard as disabled while it is enabled")
                                    : QStringLiteral(": heard as enabled while it is disabled"));
        const QString name = iface->text(QAccessible::Name).trimmed();
        if (name.isEmpty()) {
            findings << what + QStringLiteral(": no accessible name");
            continue;
        }
        if (identifier.match(name).hasMatch() && seen.texts.count(name) == 0)
            findings << what + QStringLiteral(": named by the identifier \"%1\"").arg(name);
        // Entries of a list may repeat a name; their descriptions tell them apart.
        if (iface->role() != QAccessible::ListItem) {
            const auto [at, fresh] = named.emplace(std::pair{group_of(item), name}, item);
            if (!fresh)
                findings << what + QStringLiteral(": shares the name \"%1\" with %2")
                                       .arg(name, describe(at->second));
        }
        if (name.size() > 80)
            findings << what + QStringLiteral(": named by a paragraph of %1 characters").arg(name.size());
        const QString text = shown_text(item, iface);
        if (!text.isEmpty() && !name.contains(text, Qt::CaseInsensitive))
            findings << what + QStringLiteral(": named \"%1\" while it shows \"%2\"").arg(name, text);
        if (!acts(iface))
            findings << what + QStringLiteral(": \"%1\" offers no action").arg(name);
        if (is_toggle(item, iface)) {
            const QString wrong = toggle_finding(item, iface);
            if (!wrong.isEmpty())
                findings << what + wrong;
        }
    }
    // A dialog may hold the focus itself, heard by its name, so that no button is pressed by a key
    // typed before it showed.
    if (modal && start == modal && !exposed(modal)->text(QAccessible::Name).trimmed().isEmpty())
        focus_on_control = true;
    if (any_reachable && !focus_on_control)
        findings << QStringLiteral("no control has the keyboard focus (it is on %1)")
                        .arg(start ? describe(start) : QStringLiteral("nothing"));
    return findings;
}

} // namespace zov::testing
