// The settings grids as a user meets them: graph and room cards, their menus,
// zooming the grid and the room view of a layout.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QAccessible>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QtCharts/QCategoryAxis>
#include <gtest/gtest.h>
#include <set>

#include "qml_cpp/binders/binding_storage.h"
#include "qml_cpp/data/plot_colors.h"
#include "qml_cpp/data/qgraph_legend.h"
#include "qml_cpp/data/qsettings_graph.h"
#include "qml_cpp/data/qsettings_room_3d.h"
#include "qml_cpp/module/qml_types.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// Clicks are sent in window coordinates, so the item's middle is mapped through all its parents to
// the scene and rounded to whole pixels. Call it right before the click, since a layout pass or a
// scroll moves the item and leaves the old point stale.
QPoint centre_of(QQuickItem* item) {
    return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
}

// Stands in for the back end's grid zoom: 70 to 280 % in steps of 15.
constexpr const char* zoom_double =
    "import QtQml 2.15\n"
    "QtObject {\n"
    "  property int grid_zoom: 100\n"
    "  function increase_grid_zoom() { if (grid_zoom < 280) grid_zoom += 15 }\n"
    "  function decrease_grid_zoom() { if (grid_zoom > 70) grid_zoom -= 15 }\n"
    "}\n";

// Makes a plausible measured response: x is the base-10 logarithm of the frequency from 15 Hz to
// 20 kHz, y the level in dB. `tilt` is the slope per decade and turns about x = 3, which is 1 kHz,
// so `level` is the height there before the ripple is added.
QVector<QPointF> curve(double level, double tilt) {
    QVector<QPointF> points;
    const double lo = std::log10(15.0), hi = std::log10(20000.0);
    for (int i = 0; i < 611; ++i) {
        // The product is a double before the division, so no step is lost to integer arithmetic.
        // Index 0 gives 15 Hz and index 610 gives 20 kHz, which is why 611 points divide by 610.
        const double x = lo + (hi - lo) * i / 610;
        // The sine adds a ripple of 2.5 dB either way. The last term is a bass roll-off that
        // starts below x = 1.6, about 40 Hz, and reaches 30 * (1.6 - 1.176), some 12.7 dB, at 15
        // Hz. With level 80 and tilt -2, the point at 1 kHz is 80 + 0 + 2.5 * sin(21), about 82.1.
        points.append({x, level + tilt * (x - 3) + 2.5 * std::sin(7 * x) - (x < 1.6 ? 30 * (1.6 - x) : 0)});
    }
    return points;
}

// Gives every test a fresh window, QML engine and zoom object. A test fills its C++ models, calls
// load() with a snippet of QML, sets the size with resize(), then finds items by object name and
// sends them input. The registration shared by all tests runs once, before the first of them.
class SettingsGridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        init_qml_resources();
        set_controls_style();
        register_enum_types();
        register_back_end_types();
        register_control_types();
    }

    // The member initialisers have already run, so the rig and its engine exist here. The zoom
    // object has to be in the context before load(), because the grid components look it up by
    // this name when their bindings are evaluated.
    SettingsGridTest() {
        QQmlComponent component(&rig->engine());
        component.setData(zoom_double, QUrl());
        back_end.reset(component.create());
        rig->set_context_property(QStringLiteral("back_end_singleton"), back_end.get());
    }

    int zoom() const { return back_end->property("grid_zoom").toInt(); }
    QQuickItem* root() const { return qobject_cast<QQuickItem*>(rig->root()); }
    QQuickWindow* window() const { return &rig->window(); }

    // The visible items named `name` inside `within`, top to bottom.
    std::vector<QQuickItem*> named(const QString& name, QQuickItem* within = nullptr) const {
        auto found = rig->find_all(name);
        // An item is not its own ancestor, so `within` itself is dropped even when it bears the
        // name. Without `within` the whole window is searched.
        if (within)
            std::erase_if(found, [within](QQuickItem* i) { return !within->isAncestorOf(i); });
        return found;
    }

    // Loads `body` (QML using the grid components) into the window.
    bool load(const QByteArray& body, const QVariantMap& properties) {
        EXPECT_TRUE(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("view.qml")));
        // WriteOnly truncates, so a second load in one test would replace the first document
        // rather than add to it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "import QtQuick 2.15\nimport \"qrc:/views/components/grid\"\nimport \"qrc:/views/widgets\"\n"
            "import \"qrc:/views/widgets/room\"\n" +
            body);
        // Closing flushes the text to disk; the engine reads the file by its URL on the next line
        // and could otherwise find it empty or cut short.
        file.close();
        return rig->load(QUrl::fromLocalFile(file.fileName()).toString(), properties);
    }

    // The root item is sized together with the window, so that the layout gets the wanted size at
    // once and does not depend on the root following its window.
    void resize(QSize size) {
        window()->resize(size);
        root()->setSize(size);
    }

    void shoot(const QString& name) {
        QTest::qWait(100); // charts lay themselves out from the event loop
        EXPECT_FALSE(rig->screenshot(name).isEmpty()) << name.toStdString();
    }

    QTemporaryDir dir;
    // Declared before the rig and therefore destroyed after it: the engine's context holds only a
    // plain pointer to this object, and bindings may read it until the rig is gone.
    std::unique_ptr<QObject> back_end;
    std::unique_ptr<view_rig> rig = std::make_unique<view_rig>();
};

// Settings rows for a page: a switch and a read-only text, kept with their storage.
struct page_rows {
    // The switch row is bound to the address of this member, so the struct must not be moved or
    // copied away while its rows are on show. It starts true, which is the checked state the
    // accessibility test expects.
    bool flag = true;
    // Each call builds new rows and hands their ownership to the caller. Only the `control` part
    // of what the makers return is kept. Two rows come back, the switch first.
    std::vector<std::unique_ptr<QPropertyInterfaceBase>> make() {
        std::vector<std::unique_ptr<QPropertyInterfaceBase>> rows;
        rows.push_back(
            make_switch<QPIBoolType>(zov::binding<bool>(&flag), QStringLiteral("Use target"), {}).control);
        rows.push_back(
            make_readonly_text(zov::readonly_binding<std::string>([] { return std::string("82.0 dB"); }),
                               QStringLiteral("Level"))
                .control);
        return rows;
    }
};

// Runs one long session on two pages, where each step starts from the zoom, focus and popup state
// the step before left behind. Steps can't be reordered without working out the expected zoom
// values again.
TEST_F(SettingsGridTest, GraphCardsShowCurvesRowsAndTheirMenu) {
    qt_vector<QSettingsGraph> pages;
    page_rows rows_a, rows_b;
    auto* front = new QSettingsGraph(nullptr, QStringLiteral("Front Left"));
    auto* centre = new QSettingsGraph(nullptr, QStringLiteral("Center"));
    front->settings_list().replace_items(rows_a.make());
    centre->settings_list().replace_items(rows_b.make());
    int invoked = 0;
    std::vector<std::unique_ptr<qmenu_item>> entries;
    for (const char* text : {"Reset graph zoom", "Zoom in graph", "Zoom out graph"}) {
        entries.push_back(std::make_unique<qmenu_item>(nullptr, QString::fromLatin1(text)));
        // The counter is captured by reference and shared by all three entries, so the later check
        // for 1 also shows that one click runs a single action.
        QObject::connect(entries.back().get(), &qaction::invoked, [&invoked] { ++invoked; });
    }
    // Only the front page gets entries. The centre page keeps an empty menu, and that difference
    // is what the check for a single caret rests on.
    front->menu_list().replace_items(std::move(entries));
    // The list takes ownership here; `front` and `centre` stay usable as plain pointers for as
    // long as `pages` lives.
    pages.append(std::unique_ptr<QSettingsGraph>(front));
    pages.append(std::unique_ptr<QSettingsGraph>(centre));
    qgraph_legend legend;

    ASSERT_TRUE(load("Column {\n"
                     "  property alias model: grid.model\n"
                     "  property alias legend: legendView.legend_model\n"
                     "  GraphSettingsGrid { id: grid; width: parent.width; height: parent.height - 48 }\n"
                     "  GraphLegend { id: legendView; x: 24; width: parent.width - 48; height: 40 }\n"
                     "}\n",
                     {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&pages)},
                      {QStringLiteral("legend"), QVariant::fromValue<QObject*>(&legend)}}));
    // At zoom 100 a card is 650 wide, so two need 1300 and fit in 1400. At zoom 160 a card is 1040
    // wide, two need 2080, and the grid has to fall back to one column. The width was set by
    // resize() and stays the same throughout the test.
    resize({1400, 700});
    ASSERT_TRUE(front->graph()->valid());
    front->graph()->set_max(95);
    // Only the first entry spells out std::tuple; the braced ones after it are converted to the
    // element type deduced from that one.
    for (const auto& [name, level, tilt] :
         {std::tuple{"Front Left", 80.0, -2.0}, {"Target", 75.0, -4.0}, {"Result", 72.0, -3.0}}) {
        front->graph()->add_or_replace_plot(QString::fromLatin1(name), curve(level, tilt),
                                            plot_color_for_name(QString::fromLatin1(name)));
        legend.add(QString::fromLatin1(name));
    }
    // This curve and the centre page's plot are not added to the legend, which is why three legend
    // entries are expected although more curves are drawn.
    front->graph()->replace_plot_secondary(QStringLiteral("Filter"), curve(0, 0),
                                           plot_color_for_name("Filter"));
    centre->graph()->add_or_replace_plot(QStringLiteral("Center"), curve(78, -1),
                                         plot_color_for_name("Center"));

    auto cards = named(QStringLiteral("graphCard"));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_DOUBLE_EQ(cards[0]->width(), 650.0);
    EXPECT_TRUE(view_rig::wait_until([&] { return cards[0]->y() == cards[1]->y(); })); // two columns fit
    EXPECT_EQ(named(QStringLiteral("legendEntry")).size(), 3u);
    // Only the page with a menu has a caret.
    auto carets = named(QStringLiteral("menuButton"));
    ASSERT_EQ(carets.size(), 1u);
    EXPECT_TRUE(cards[0]->isAncestorOf(carets[0]));
    shoot(QStringLiteral("graph_settings_grid"));

    // The caret opens the menu; choosing an entry runs its action.
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre_of(carets[0]));
    // The popup opens through the event loop, so its entries are polled for. The assertion stops
    // the test here, since the lines below index into the list.
    ASSERT_TRUE(view_rig::wait_until([&] { return named("popupEntry").size() == 3; }));
    shoot(QStringLiteral("graph_card_menu"));
    auto entries_shown = named(QStringLiteral("popupEntry"));
    EXPECT_EQ(entries_shown[1]->property("text").toString(), QStringLiteral("Zoom in graph"));
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre_of(entries_shown[1]));
    EXPECT_EQ(invoked, 1);
    // The popup has to be gone before the caret takes the focus, or the arrow keys would go to the
    // menu instead of the graph.
    ASSERT_TRUE(view_rig::wait_until([&] { return named("popupEntry").empty(); }));

    // Arrow keys on the focused caret pan the graph.
    carets[0]->forceActiveFocus();
    // The home range is the view before panning. The live axis minimum is compared with its left
    // end, so two presses of Left must bring lower frequencies into view.
    const double before = front->graph()->home_x_range().first;
    view_rig::key(*window(), Qt::Key_Left);
    view_rig::key(*window(), Qt::Key_Left);
    QObject* x_axis =
        named(QStringLiteral("chartView"), cards[0])[0]->parentItem()->property("xAxis").value<QObject*>();
    EXPECT_LT(x_axis->property("min").toDouble(), before);

    // The Menu key, Alt and key code 16 in the rows open the menu too.
    auto switches = named(QStringLiteral("switch"), cards[0]);
    ASSERT_EQ(switches.size(), 1u);
    // The same switch on every card: heard with the card it is on, and with its state.
    QAccessibleInterface* use_target = QAccessible::queryAccessibleInterface(switches[0]);
    ASSERT_NE(use_target, nullptr);
    EXPECT_EQ(use_target->text(QAccessible::Name), QStringLiteral("Front Left, Use target"));
    EXPECT_EQ(use_target->role(), QAccessible::CheckBox);
    EXPECT_TRUE(use_target->state().checked);
    for (int key : {int(Qt::Key_Menu), int(Qt::Key_Alt), 16}) {
        // The focus is set again on each pass, because the menu opened and closed by the pass
        // before may have taken it from the switch.
        switches[0]->forceActiveFocus();
        // Built by hand so that the bare code 16 travels the same way as the two named keys. No
        // release is sent: the press alone has to open the menu.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &press);
        EXPECT_TRUE(view_rig::wait_until([&] { return named("popupEntry").size() == 3; })) << key;
        view_rig::key(*window(), Qt::Key_Escape);
        EXPECT_TRUE(view_rig::wait_until([&] { return named("popupEntry").empty(); })) << key;
    }

    // Zoom: the buttons and the keys change the back end's zoom and the card width follows.
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre_of(named("zoomIn")[0]));
    EXPECT_EQ(zoom(), 115);
    // 650 * 1.15 is 747.5, so the width must not be rounded to whole pixels.
    EXPECT_DOUBLE_EQ(named("graphCard")[0]->width(), 650 * 1.15);
    named(QStringLiteral("graphSettingsGrid"))[0]->forceActiveFocus();
    // Two steps of 15 down from 115 give 100 and then 85.
    view_rig::key(*window(), Qt::Key_Minus);
    view_rig::key(*window(), Qt::Key_Minus);
    EXPECT_EQ(zoom(), 85);
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre_of(named("zoomOut")[0]));
    // The first click has already gone from 85 to 70, the lower limit; this one must leave the
    // zoom there.
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre_of(named("zoomOut")[0]));
    EXPECT_EQ(zoom(), 70);
    back_end->setProperty("grid_zoom", 160);
    cards = named(QStringLiteral("graphCard"));
    EXPECT_TRUE(view_rig::wait_until([&] { return cards[0]->y() != cards[1]->y(); })); // one column now
    auto row_lists = named(QStringLiteral("settingsRows"), cards[0]);
    ASSERT_EQ(row_lists.size(), 1u);
    // With two columns both rows share one line, hence a list only 40 high.
    EXPECT_EQ(row_lists[0]->property("columns").toInt(), 2);
    EXPECT_DOUBLE_EQ(row_lists[0]->height(), 40.0);
    shoot(QStringLiteral("graph_settings_grid_zoom160"));
    // The pages, rows and legend are locals and go at the end of this body, before the fixture's
    // members. Dropping the rig here takes the view down while the models it reads still exist.
    rig.reset();
}

TEST_F(SettingsGridTest, OnAShortScreenEachCardShowsItsSettingsBesideAGraphThatGivesUpHeight) {
    qt_vector<QSettingsGraph> pages;
    page_rows rows_a, rows_b;
    for (page_rows* rows : {&rows_a, &rows_b}) {
        auto* page = new QSettingsGraph(nullptr, QStringLiteral("Front Left"));
        page->settings_list().replace_items(rows->make());
        pages.append(std::unique_ptr<QSettingsGraph>(page));
    }
    ASSERT_TRUE(
        load("GraphSettingsGrid {}\n", {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&pages)}}));
    // The grid's share of 1280x690, less than that (the graph must give up height), 1366x706 and 1920x1020.
    const struct {
        QSize window;
        // `smaller_graph` is read only when `beside` is true. At 1366 two cards of 650 would fit
        // by width, so that case shows the height choosing the layout too.
        bool beside, smaller_graph;
    } rows[] = {{{1280, 490}, true, false},
                {{1280, 430}, true, true},
                {{1366, 526}, true, false},
                {{1920, 870}, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window.width());
        resize(row.window);
        // Besides taking the picture, this waits in the event loop, so the geometry read below is
        // the one settled for the new size.
        shoot(QStringLiteral("graph_settings_grid_%1x%2").arg(row.window.width()).arg(row.window.height()));
        const auto cards = named(QStringLiteral("graphCard"));
        ASSERT_EQ(cards.size(), 2u);
        QQuickItem* graph = named(QStringLiteral("chartView"), cards[0])[0];
        QQuickItem* settings = named(QStringLiteral("settingsRows"), cards[0])[0];
        const QRectF graph_at = graph->mapRectToScene(graph->boundingRect());
        const QRectF settings_at = settings->mapRectToScene(settings->boundingRect());
        if (row.beside) {
            // One card a row, the settings to the right of the graph, and the first card seen whole.
            EXPECT_GE(settings_at.left(), graph_at.right());
            EXPECT_GT(cards[1]->y(), cards[0]->y());
            // The bottom edge is measured in the scene, so anything placed above the card counts
            // against the window height as well.
            EXPECT_LE(cards[0]->mapRectToScene(cards[0]->boundingRect()).bottom(), row.window.height());
            if (row.smaller_graph)
                EXPECT_LT(graph->height(), 325.0);
            else
                EXPECT_DOUBLE_EQ(graph->height(), 325.0);
        } else {
            EXPECT_GE(settings_at.top(), graph_at.bottom());
            EXPECT_EQ(cards[1]->y(), cards[0]->y());
        }
    }
}

TEST_F(SettingsGridTest, TheWheelScrollsThePageWhereverThePointerIsButOverAGraphItZooms) {
    qt_vector<QSettingsGraph> pages;
    page_rows rows_a, rows_b;
    std::vector<QSettingsGraph*> made;
    for (page_rows* rows : {&rows_a, &rows_b}) {
        made.push_back(new QSettingsGraph(nullptr, QStringLiteral("Front Left")));
        made.back()->settings_list().replace_items(rows->make());
        pages.append(std::unique_ptr<QSettingsGraph>(made.back()));
    }
    ASSERT_TRUE(
        load("GraphSettingsGrid {}\n", {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&pages)}}));
    resize({1280, 430});
    shoot(QStringLiteral("graph_settings_grid_wheel"));
    qgraph& graph = *made[0]->graph();
    graph.add_or_replace_plot(QStringLiteral("Target"), curve(75, 0), Qt::black);
    QQuickItem* flick = nullptr;
    // The flickable is found by its class because the test needs its contentY, the scroll
    // position. It must be a direct child of the grid item.
    for (QQuickItem* item : named(QStringLiteral("graphSettingsGrid"))[0]->childItems())
        if (item->inherits("QQuickFlickable"))
            flick = item;
    ASSERT_NE(flick, nullptr);
    // At the item's centre, or for a card at its top left corner, in its margin.
    const auto wheel_over = [&](QQuickItem* item, int delta) {
        const QPointF at = item->objectName() == QLatin1String("graphCard")
                               ? item->mapToScene(QPointF(8, 8))
                               : item->mapToScene(item->boundingRect().center());
        // The empty point is the pixel delta; the movement is in the angle delta, where 120 is one
        // notch of a common wheel and a negative value scrolls down.
        QWheelEvent event(at, window()->mapToGlobal(at.toPoint()), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window(), &event);
    };
    const auto cards = named(QStringLiteral("graphCard"));
    // Over the graph the wheel zooms it, which its help says, and the page stays.
    QQuickItem* area = named(QStringLiteral("graphArea"), cards[0])[0];
    EXPECT_TRUE(area->property("help").toString().contains(QStringLiteral("wheel")));
    // Downwards comes first on purpose: the page is at its top, where an upward notch could not
    // move it and would prove nothing.
    wheel_over(area, -120);
    // A fixed wait, because the check is that nothing moves and there is no condition to poll for.
    QTest::qWait(100);
    EXPECT_DOUBLE_EQ(flick->property("contentY").toDouble(), 0.0);
    wheel_over(area, 120);
    EXPECT_EQ(graph.zoom_step(), 1u);
    // Over the settings rows and the card's margin the page scrolls down.
    for (QQuickItem* over : {named(QStringLiteral("settingsRows"), cards[0])[0], cards[0]}) {
        // Read again on each pass, since the first pass has already scrolled the page.
        // wheel_over() maps the item anew too, so it aims at where the item is now.
        const double before = flick->property("contentY").toDouble();
        wheel_over(over, -120);
        EXPECT_TRUE(view_rig::wait_until([&] { return flick->property("contentY").toDouble() > before; }))
            << over->objectName().toStdString();
    }
}

// 7.1.4: front, centre, subwoofer, surround, back and four ceiling speakers.
const QList<int> layout_7_1_4 = {4, 5, 1, 2, 6, 7, 10, 11, 20, 21, 24, 25};

TEST_F(SettingsGridTest, RoomCardsDrawTheLayoutAtEveryZoom) {
    qt_vector<qsettings_room_3d> pages;
    page_rows rows;
    auto* page = new qsettings_room_3d(nullptr, QStringLiteral("Living Room"));
    page->settings_list().replace_items(rows.make());
    qt_3d_room* room = page->room();
    room->set_speakers(layout_7_1_4);
    room->set_current_speaker(20);
    room->set_number_of_positions(5);
    room->set_current_position(3);
    pages.append(std::unique_ptr<qsettings_room_3d>(page));

    ASSERT_TRUE(
        load("Room3DSettingsGrid {}\n", {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&pages)}}));
    EXPECT_TRUE(room->valid());
    for (int z : {100, 70, 280}) {
        back_end->setProperty("grid_zoom", z);
        // At 280 % the card is 650 * 2.8 = 1820 wide, so it needs the 1920 window; the two smaller
        // zooms fit in 1280.
        resize(z > 100 ? QSize(1920, 1080) : QSize(1280, 720));
        auto cards = named(QStringLiteral("roomCard"));
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_DOUBLE_EQ(cards[0]->width(), 650.0 * z / 100);
        EXPECT_TRUE(named(QStringLiteral("menuButton")).empty());
        QQuickItem* view3d = named(QStringLiteral("room3D"))[0];
        // A card taller than the screen: the room gives up height so that the rows show.
        if (z <= 100)
            EXPECT_DOUBLE_EQ(view3d->height(), 325.0 * z / 100);
        else
            EXPECT_LT(view3d->height(), 325.0 * z / 100);

        const auto speakers = named(QStringLiteral("speakerMarker"), view3d);
        ASSERT_EQ(speakers.size(), std::size_t(layout_7_1_4.size()));
        int current = 0;
        for (QQuickItem* s : speakers) {
            if (s->property("current").toBool()) {
                ++current;
                EXPECT_EQ(s->property("speakerId").toInt(), 20);
            }
            // The marker's whole rectangle has to lie inside, not just its centre, so a marker cut
            // off at an edge fails at whichever zoom it happens.
            const QRectF inside(0, 0, view3d->width(), view3d->height());
            EXPECT_TRUE(inside.contains(QRectF(s->x(), s->y(), s->width(), s->height())))
                << s->property("speakerId").toInt() << " at zoom " << z;
        }
        // Together with the id check in the loop this means that speaker 20 is marked as current,
        // and no other.
        EXPECT_EQ(current, 1);
        const auto seats = named(QStringLiteral("seatMarker"), view3d);
        ASSERT_EQ(seats.size(), 5u);
        // The current position is larger and named so, not only coloured.
        const QQuickItem* current_seat = *std::find_if(
            seats.begin(), seats.end(), [](QQuickItem* s) { return s->property("number").toInt() == 3; });
        for (QQuickItem* s : seats) {
            const int number = s->property("number").toInt();
            EXPECT_EQ(s->property("current").toBool(), number == 3);
            QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(s);
            ASSERT_NE(heard, nullptr);
            EXPECT_EQ(heard->text(QAccessible::Name), number == 3
                                                          ? QStringLiteral("Position 3, being measured")
                                                          : QStringLiteral("Position %1").arg(number));
            if (number != 3)
                EXPECT_GT(current_seat->width(), s->width());
        }
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(view3d);
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->text(QAccessible::Name), "Room");
        EXPECT_EQ(heard->text(QAccessible::Description),
                  "Speaker being measured: Top Front Left, Position 3 of 5");
        shoot(QStringLiteral("room_7_1_4_zoom%1").arg(z));
    }

    // The view follows the room: another current speaker, no positions.
    room->set_current_speaker(4);
    room->set_number_of_positions(0);
    QQuickItem* view3d = named(QStringLiteral("room3D"))[0];
    EXPECT_TRUE(named(QStringLiteral("seatMarker"), view3d).empty());
    for (QQuickItem* s : named(QStringLiteral("speakerMarker"), view3d))
        EXPECT_EQ(s->property("current").toBool(), s->property("speakerId").toInt() == 4);
    rig.reset();
}

TEST_F(SettingsGridTest, EverySpeakerHasItsOwnPlaceNearerOnesOnTop) {
    qt_3d_room room(nullptr, {});
    QList<int> all;
    for (int id = 1; id <= 33; ++id)
        all.append(id);
    // Ids 1 to 33 have a place in the room. The two extra ones must be left out without an error,
    // so 35 ids go in and 33 markers are expected.
    room.set_speakers(all + QList<int>{0, 99}); // no place for these
    room.set_current_speaker(7);
    ASSERT_TRUE(load("Room3D {}\n", {{QStringLiteral("room"), QVariant::fromValue<QObject*>(&room)}}));
    resize({650, 325});
    const auto speakers = named(QStringLiteral("speakerMarker"));
    ASSERT_EQ(speakers.size(), 33u);
    std::set<int> ids;
    std::set<std::pair<int, int>> centres;
    for (QQuickItem* s : speakers) {
        ids.insert(s->property("speakerId").toInt());
        // Centres are cut to whole pixels, so two speakers whose centres fall in the same pixel
        // count as one and the set ends up smaller than 33.
        centres.insert({int(s->x() + s->width() / 2), int(s->y() + s->height() / 2)});
        // A marker without this property passes; one that declares it must not leave it empty.
        EXPECT_FALSE(s->property("accessibleName").isValid() &&
                     s->property("accessibleName").toString().isEmpty());
    }
    EXPECT_EQ(ids.size(), 33u);
    EXPECT_EQ(centres.size(), 33u);
    // Each is heard by its own full name, never by the letters drawn on it ("C", "FR", "SW L").
    std::set<QString> heard;
    for (QQuickItem* s : speakers) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(s);
        ASSERT_NE(iface, nullptr);
        const QString name = iface->text(QAccessible::Name);
        const int id = s->property("speakerId").toInt();
        // Both forms are tested because the current speaker's name goes on after a comma: a label
        // "SR" would be wrong as "SR" and as "SR, being measured".
        for (QQuickItem* label : s->findChildren<QQuickItem*>())
            if (label->inherits("QQuickText"))
                EXPECT_FALSE(name.startsWith(label->property("text").toString() + ",") ||
                             name == label->property("text").toString())
                    << id << " heard as " << name.toStdString();
        heard.insert(name);
        if (id == 1)
            EXPECT_EQ(name, "Center");
        if (id == 7)
            EXPECT_EQ(name, "Surround Right, being measured");
        if (id == 2)
            EXPECT_EQ(name, "Subwoofer Left");
    }
    EXPECT_EQ(heard.size(), 33u);
    // A back speaker is drawn over the front ones.
    const auto z_of = [&](int id) {
        for (QQuickItem* s : speakers)
            if (s->property("speakerId").toInt() == id)
                return s->z();
        return -1.0;
    };
    EXPECT_GT(z_of(10), z_of(1));
    EXPECT_GT(z_of(6), z_of(4));
    shoot(QStringLiteral("room_every_speaker"));
    rig.reset();
}

TEST_F(SettingsGridTest, EachRoomViewSetsItsRoomUpOnceAndReleasesIt) {
    // Each round makes a rig of its own, so that its destruction can be timed; the fixture's is
    // not needed.
    rig.reset();
    qt_3d_room room(nullptr, layout_7_1_4);
    QSignalSpy valid(&room, &qt_3d_room::valid_changed);
    for (int round = 1; round <= 2; ++round) {
        auto shown = std::make_unique<view_rig>(QSize(650, 325));
        ASSERT_TRUE(shown->load(QStringLiteral("qrc:/views/widgets/room/Room3D.qml"),
                                {{QStringLiteral("room"), QVariant::fromValue<QObject*>(&room)}}));
        // One signal is expected for each setup and one for each release: 1 and 2 in the first
        // round, 3 and 4 in the second. A view that set the room up twice would break the count
        // even if the final state were right.
        ASSERT_EQ(valid.size(), 2 * round - 1);
        EXPECT_TRUE(valid.last().at(0).toBool());
        EXPECT_TRUE(room.valid());
        // Destroying the rig destroys the view, which must release the room at once. The room
        // itself lives on, so the next round shows that it can be set up again.
        shown.reset();
        ASSERT_EQ(valid.size(), 2 * round);
        EXPECT_FALSE(room.valid());
    }
}

} // namespace
} // namespace zov3_qml_cpp
