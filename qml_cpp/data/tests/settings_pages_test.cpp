// The graph legend and the two kinds of settings page.

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "core/basic_property.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/data/plot_colors.h"
#include "qml_cpp/data/qgraph_legend.h"
#include "qml_cpp/data/qsettings_graph.h"
#include "qml_cpp/data/qsettings_room_3d.h"
#include "tests/support/qt/qt_message_log.h"

namespace zov3_qml_cpp {
namespace {

TEST(GraphLegend, ListsNamesOnceInTheirPlotColours) {
    qgraph_legend legend;
    QSignalSpy changed(&legend, &qgraph_legend::legend_changed);
    legend.add(QStringLiteral("Front Left"));
    // The first argument picks the colour and the second is the name listed, so "Position 3" is
    // shown in the colour of "Curve 3".
    legend.add(QStringLiteral("Curve 3"), QStringLiteral("Position 3"));
    // The listed name decides what is a duplicate, so this call changes nothing: the colour of
    // "Curve 3" stays and three adds give two signals.
    legend.add(QStringLiteral("Curve 4"), QStringLiteral("Position 3")); // name already listed
    EXPECT_EQ(legend.names(), (QStringList{"Front Left", "Position 3"}));
    EXPECT_EQ(legend.colors(), (QStringList{plot_color_for_name(QStringLiteral("Front Left")).name(),
                                            plot_color_for_name(QStringLiteral("Curve 3")).name()}));
    // Colours are handed out as lower-case hex text, so the fixed #0000FF of "Front Left" reads
    // "#0000ff".
    EXPECT_TRUE(legend.colors()[0].contains(QRegularExpression(QStringLiteral("^#[0-9a-f]{6}$"))));
    EXPECT_EQ(changed.size(), 2);

    // Removing a name that is not listed must not signal, as nothing changed for the view.
    legend.remove(QStringLiteral("Never added"));
    EXPECT_EQ(changed.size(), 2);
    legend.remove(QStringLiteral("Front Left"));
    EXPECT_EQ(legend.names(), (QStringList{"Position 3"}));
    EXPECT_EQ(legend.colors().size(), 1);
    EXPECT_EQ(changed.size(), 3);
    legend.remove(QStringLiteral("Front Left")); // no longer listed
    EXPECT_EQ(changed.size(), 3);

    legend.removeAll();
    EXPECT_TRUE(legend.names().isEmpty());
    EXPECT_TRUE(legend.colors().isEmpty());
    EXPECT_EQ(changed.size(), 4);
    // After removeAll the name no longer counts as listed, so it can be added again.
    legend.add(QStringLiteral("Curve 4"), QStringLiteral("Position 3"));
    EXPECT_EQ(legend.names(), (QStringList{"Position 3"}));
}

// A few rows for a page, each with its own label storage.
struct rows {
    // Each property sits behind its own pointer, so its address holds when the vector grows and
    // the references given to earlier rows stay valid.
    std::vector<std::unique_ptr<zov::stored_basic_property<QString>>> labels;

    std::vector<std::unique_ptr<QPropertyInterfaceBase>> make(int n) {
        std::vector<std::unique_ptr<QPropertyInterfaceBase>> made;
        for (int i = 0; i < n; ++i) {
            labels.push_back(
                std::make_unique<zov::stored_basic_property<QString>>(QStringLiteral("Row %1").arg(i)));
            made.push_back(std::make_unique<QPIStaticText>(*labels.back()));
        }
        return made;
    }
};

TEST(SettingsPages, GraphPageOwnsItsGraphAndLists) {
    // Declared outside the block so that the labels outlive the page and the rows built on them.
    rows r;
    // Two watchers for two moments: weak tells when the shared ownership ends, graph when the
    // object itself is destroyed.
    std::weak_ptr<qgraph> weak;
    QPointer<qgraph> graph;
    {
        // The page is a child of this local object, so the end of the block deletes it.
        QObject owner;
        auto* page = new QSettingsGraph(&owner, QStringLiteral("Levels"));
        weak = page->weak_graph();
        graph = page->graph();
        EXPECT_EQ(page->graph()->title(), QStringLiteral("Levels"));
        EXPECT_EQ(page->property("graph").value<QObject*>(), page->graph());
        EXPECT_EQ(page->settings()->parent(), page);
        EXPECT_EQ(page->menu()->parent(), page);

        page->settings_list().replace_items(r.make(3));
        EXPECT_EQ(page->settings()->rowCount(), 3);
        EXPECT_EQ(page->settings_list().items()[0]->parent(), page->settings());

        // Replacing with nothing announces the removal of the old rows.
        QSignalSpy removing(page->settings(), &QAbstractItemModel::rowsAboutToBeRemoved);
        // Three rows were there, so a single removal from 0 to 2 is expected. Unlike a first fill,
        // replacing existing rows is announced.
        page->settings_list().replace_items({});
        ASSERT_EQ(removing.size(), 1);
        EXPECT_EQ(removing[0][1].toInt(), 0);
        EXPECT_EQ(removing[0][2].toInt(), 2);
        EXPECT_EQ(page->settings()->rowCount(), 0);

        std::vector<std::unique_ptr<qmenu_item>> entries;
        entries.push_back(std::make_unique<qmenu_item>(nullptr, QStringLiteral("Zoom in graph")));
        page->menu_list().replace_items(std::move(entries));
        const QModelIndex first = page->menu()->index(0);
        EXPECT_EQ(page->menu()->data(first, 257).value<QObject*>()->property("text"),
                  QStringLiteral("Zoom in graph"));
        // The menu is read through the same kind of list as the settings, so role 0 again equals
        // role 257.
        EXPECT_EQ(page->menu()->data(first, 0), page->menu()->data(first, 257));
        zov::testing::qt_message_log log;
        EXPECT_FALSE(page->menu()->data(first, 258).isValid());
        EXPECT_TRUE(
            log.contains(QtDebugMsg, QStringLiteral("data access on qt_vector with unsupported role: 258")));
    }
    // The page took its graph with it; the graph goes at the next event loop turn.
    EXPECT_TRUE(weak.expired());
    // No event loop runs in the test, so deferred deletions are carried out by hand. The null
    // receiver means those of every object. Without this call the graph would still exist at the
    // next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(graph.isNull());
}

TEST(SettingsPages, RoomPageSignalsEveryTitleAndStartsWithAnEmptyRoom) {
    qsettings_room_3d page(nullptr, QStringLiteral("Configuration"));
    EXPECT_TRUE(page.room()->speakers().isEmpty());
    EXPECT_EQ(page.room()->parent(), &page);
    EXPECT_FALSE(page.room()->valid());
    QSignalSpy titled(&page, &qsettings_room_3d::title_changed);
    // Sets the title the page already has, and it still signals. With the change through the
    // property below that makes two.
    page.set_title(QStringLiteral("Configuration"));
    page.setProperty("title", QStringLiteral("Zone 2"));
    EXPECT_EQ(titled.size(), 2);
    EXPECT_EQ(page.title(), QStringLiteral("Zone 2"));

    QSignalSpy valid(page.room(), &qt_3d_room::valid_changed);
    page.room()->setup(true);
    // The second call leaves the room valid as before, so unlike the title it adds no signal.
    page.room()->setup(true);
    EXPECT_EQ(valid.size(), 1);
}

} // namespace
} // namespace zov3_qml_cpp
