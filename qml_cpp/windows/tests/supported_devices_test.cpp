// The supported-devices window over the models the registry really holds:
// its rows per brand, their product pages, the excluded models, the pictures,
// and the view as a user meets it. Addresses handed to the desktop are caught
// by URL handlers, so nothing leaves the process.

// First: the library's headers use "slots" as a name, which Qt's headers define away.
#include "lib/zov_lib_impl.h"

#include <algorithm>
#include <string>

#include <QDesktopServices>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "qml_cpp/data/product_pages.h"
#include "qml_cpp/windows/qwindow_supported_devices.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// Catches what would reach the web browser, for every scheme a row could carry.
class url_catcher : public QObject {
    Q_OBJECT

public:
    // Qt finds the handler by name through the meta-object, so open has to stay a slot with
    // exactly this name and a QUrl parameter.
    url_catcher() {
        for (const char* scheme : schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // URL handlers are global to the process. Removing them here keeps Qt from calling into a
    // destroyed object when a later test opens an address.
    ~url_catcher() override {
        for (const char* scheme : schemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }

private:
    // Includes schemes that should be refused. If open_website let one through, it would appear in
    // opened and fail the count. A scheme missing from this list would go to the desktop instead.
    static constexpr const char* schemes[] = {"http", "https", "file", "javascript", "ftp"};
};

// The back end's face for the view: its `open_website`.
class website_opener : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void open_website(const QString& url) { open_website_url(QUrl(url)); }

private:
    // The namespace must be spelled out: inside this class a bare open_website finds the member
    // taking a QString, which hides the free function.
    static void open_website_url(const QUrl& url) { zov3_qml_cpp::open_website(url); }
};

// Pairs the value the view passes to select_brand with the library's own brand key, so the rows
// can be compared with what the registry returns.
struct brand_case {
    BRAND_WRAPPER::BRAND asked;
    int key;
    const char* name;
    const char* host;
};
// ALL is expected to list the Corvith models, the same as asking for Corvith. The hosts are
// written without a trailing slash, although the Veltrane variable is set with one, so the test
// also shows that the slash is not doubled.
const brand_case brands[] = {
    {BRAND_WRAPPER::ALL, zov::CORVITH, "Corvith", "https://corvith.test"},
    {BRAND_WRAPPER::CORVITH, zov::CORVITH, "Corvith", "https://corvith.test"},
    {BRAND_WRAPPER::VELTRANE, zov::VELTRANE, "Veltrane", "https://veltrane.test"},
    {BRAND_WRAPPER::DALVREN, zov::DALVREN, "Dalvren", "https://dalvren.test"},
};

class SupportedDevices : public ::testing::Test {
protected:
    // Runs before any fixture object is built, so the hosts are in the environment before a window
    // looks up a product page.
    static void SetUpTestSuite() {
        zov::testing::prepare_views();
        qputenv("ZOV_WEB_HOST_CORVITH", "https://corvith.test");
        qputenv("ZOV_WEB_HOST_DALVREN", "https://dalvren.test");
        qputenv("ZOV_WEB_HOST_VELTRANE", "https://veltrane.test/");
    }
    // The environment belongs to the whole process, so the hosts are removed before other suites
    // run.
    static void TearDownTestSuite() {
        for (const char* v : {"ZOV_WEB_HOST_CORVITH", "ZOV_WEB_HOST_DALVREN", "ZOV_WEB_HOST_VELTRANE"})
            qunsetenv(v);
    }

    // Reads a row through the model's value role, as preferences_host does for its controls.
    // Callers dereference the result at once, so the row must exist.
    static const qt_supported_device_information* row_at(qt_vector_base* rows, int i) {
        return rows->data(rows->index(i), qt_vector_base::value_role)
            .value<qt_supported_device_information*>();
    }

    // The firmware path leads nowhere on purpose: the model lists these tests need are still
    // filled without it.
    zov::zov_lib_impl library{nullptr, "/nonexistent/firmware"};
    // Built from library, so it must stay declared after it.
    qwindow_supported_devices window{nullptr, library.supported_models_by_brand()};
};

TEST_F(SupportedDevices, EachBrandListsItsRegisteredModelsSortedWithTheirProductPagesButNotTheExcludedOnes) {
    // Sums the rows of the three real brands. ALL is left out because it repeats Corvith, which
    // would be counted twice.
    int listed = 0;
    for (const brand_case& b : brands) {
        SCOPED_TRACE(b.name);
        zov::testing::qt_message_log log;
        // A new spy for each brand, so one selection must give exactly one signal. That holds even
        // for the step from ALL to CORVITH, where the models stay the same.
        QSignalSpy changed(&window, &qwindow_supported_devices::devices_changed);
        window.select_brand(b.asked);
        EXPECT_EQ(changed.size(), 1);

        // Keeps the order in which the registry returns the models and drops the excluded ones, so
        // rows are matched index by index and a change of order fails too.
        QStringList expected;
        for (const std::string_view m : library.supported_models(b.key))
            if (std::ranges::find(qwindow_supported_devices::excluded_models, m) ==
                std::end(qwindow_supported_devices::excluded_models))
                expected << QString::fromStdString(std::string(m));
        // Without this, an empty registry would match an empty list and the test would pass having
        // compared nothing.
        ASSERT_FALSE(expected.isEmpty());
        qt_vector_base* rows = window.devices();
        ASSERT_EQ(rows->rowCount(), expected.size());
        for (int i = 0; i < rows->rowCount(); ++i) {
            const auto* row = row_at(rows, i);
            SCOPED_TRACE(row->model_name().toStdString());
            EXPECT_EQ(row->model_name(), expected[i]);
            EXPECT_EQ(row->brand_name(), QLatin1String(b.name));
            // The list is the QObject parent of its rows, so a row pointer is good only while the
            // list keeps that row.
            EXPECT_EQ(row->parent(), rows);
            // Every listed model has its own page, not the brand's home page.
            EXPECT_TRUE(row->website().toString().startsWith(QLatin1String(b.host) + "/products/"))
                << row->website().toString().toStdString();
        }
        // Falling back to a brand's site logs a debug message, as the next test shows, so an empty
        // log means that no listed model lacked its page.
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('\n').toStdString();
        if (b.asked != BRAND_WRAPPER::ALL)
            listed += rows->rowCount();
    }
    // Every registered model is listed under its brand, less the three excluded.
    std::size_t registered = 0;
    for (const auto& [brand, models] : library.supported_models_by_brand())
        registered += models.size();
    // With 3 excluded models, 40 registered ones would have to give 37 listed rows. A model lost
    // from its brand, or listed twice, breaks the sum.
    EXPECT_EQ(static_cast<std::size_t>(listed) + std::size(qwindow_supported_devices::excluded_models),
              registered);
    // A mistyped exclusion would remove no row. This loop prints the name that matches no
    // registered model, which the sum alone could not tell.
    for (const std::string_view excluded : qwindow_supported_devices::excluded_models) {
        bool registered_somewhere = false;
        for (const auto& [brand, models] : library.supported_models_by_brand())
            registered_somewhere |= std::ranges::find(models, excluded) != models.end();
        EXPECT_TRUE(registered_somewhere) << excluded;
    }
}

TEST_F(SupportedDevices, SelectingAgainRebuildsTheRowsAndAModelWithoutAPageGetsItsBrandSite) {
    // A small registry of its own makes the result easy to predict: DV SUB10S is excluded, so row
    // 0 is DV AMP2 and row 1 is Prototype X.
    qwindow_supported_devices own(nullptr, {{zov::DALVREN, {"DV AMP2", "DV SUB10S", "Prototype X"}}});
    own.select_brand(BRAND_WRAPPER::DALVREN);
    // QPointer turns null when its object is deleted, which lets the test see the old row go
    // without touching freed memory. The cast is needed because row_at returns a const pointer.
    QPointer<QObject> first = const_cast<qt_supported_device_information*>(row_at(own.devices(), 0));
    // Created after the first selection, so it records just the removal caused by the second.
    QSignalSpy removed(own.devices(), &QAbstractItemModel::rowsRemoved);
    zov::testing::qt_message_log log;
    own.select_brand(BRAND_WRAPPER::DALVREN);
    // The old rows are already gone when select_brand returns, so code holding a row must fetch it
    // again after a selection.
    EXPECT_TRUE(first.isNull());
    // The rows leave in one step. Arguments 1 and 2 of rowsRemoved are the first and last index,
    // so two rows give 0 and 1.
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(removed[0][2].toInt(), 1);
    ASSERT_EQ(own.devices()->rowCount(), 2);
    // The last part of the address is the model name in lower case with a dash for the space: DV
    // AMP2 becomes dv-amp2.
    EXPECT_EQ(row_at(own.devices(), 0)->website(), QUrl("https://dalvren.test/products/amplifiers/dv-amp2"));
    EXPECT_EQ(row_at(own.devices(), 1)->model_name(), "Prototype X");
    // The host was set without a trailing slash, yet the fallback address ends in one.
    EXPECT_EQ(row_at(own.devices(), 1)->website(), QUrl("https://dalvren.test/"));
    EXPECT_TRUE(
        log.contains(QtDebugMsg, "Warning: Using brand website. Website not found for model: Prototype X"));

    // A brand with no models: an empty list.
    own.select_brand(BRAND_WRAPPER::VELTRANE);
    EXPECT_EQ(own.devices()->rowCount(), 0);
}

TEST_F(SupportedDevices, PicturesComeOnlyFromTheResourcesWithTheDefaultForAnyOtherName) {
    // Known names map to files in lower case with underscores for spaces, so VLT ka gives
    // device_vlt_ka.png. An empty name, an unknown one, or one holding slashes gets the default
    // picture.
    const struct {
        QString model;
        const char* picture;
    } rows[] = {
        {"VLT ka", "device_vlt_ka.png"},
        {"DWK Firmware Module", "device_dwk_firmware_module.png"},
        {"KSB 101 Subwoofer", "device_ksb_101_subwoofer.png"},
        {"", "device_default.png"},
        {"Prototype X", "device_default.png"},
        {"../../../etc/passwd", "device_default.png"},
        {"VLT/ka", "device_default.png"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.model.toStdString());
        const QUrl url = qwindow_supported_devices::device_picture(r.model);
        EXPECT_EQ(url, QUrl(QStringLiteral("qrc:/imgs/devices/") + r.picture));
        // A qrc address has the path /imgs/devices/..., and a colon in front turns that into the
        // form QFile uses for resources. This proves that the file is really bundled, not just
        // named correctly.
        EXPECT_TRUE(QFile::exists(":" + url.path()));
    }
    // Every registered model has its own picture, those the window leaves out too: the device
    // lists, the tools and the report show them.
    for (const auto& [brand, models] : library.supported_models_by_brand())
        for (const std::string_view model : models)
            EXPECT_NE(qwindow_supported_devices::device_picture(
                          QString::fromUtf8(model.data(), static_cast<int>(model.size()))),
                      QUrl("qrc:/imgs/devices/device_default.png"))
                << model;
}

TEST(OpenWebsite, OnlyWebAddressesReachTheBrowser) {
    url_catcher catcher;
    // Besides the refused schemes, the table holds an https address with no host and an empty
    // string. Both must be turned down although neither has a forbidden scheme.
    const struct {
        const char* url;
        bool opened;
    } rows[] = {
        {"https://corvith.test/products/receivers/vlt-ka", true},
        {"http://127.0.0.1:8080/feedback", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://corvith.test/file", false},
        {"https:", false},
        {"", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.url);
        catcher.opened.clear();
        // The return value and the number of caught addresses are checked separately, so an
        // address that is reported as refused but still handed over fails.
        EXPECT_EQ(open_website(QUrl(QString::fromLatin1(r.url))), r.opened);
        EXPECT_EQ(catcher.opened.size(), r.opened ? 1 : 0);
    }
}

TEST_F(SupportedDevices, AUserPicksABrandByLogoOrArrowKeysAndOpensAProductPage) {
    // Declared first, so the handlers are in place before the view exists and are removed after it
    // is gone.
    url_catcher catcher;
    website_opener back_end;
    view_rig rig({800, 640});
    ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/windows/SupportedDevices.qml"),
                         {{"backEnd", QVariant::fromValue<QObject*>(&back_end)},
                          {"devicesWindow", QVariant::fromValue<QObject*>(&window)}}));
    EXPECT_EQ(rig.find("supportedDevicesTitle"), nullptr);
    window.set_shown(true);
    ASSERT_TRUE(rig.wait_until([&] { return rig.find("supportedDevicesHint") != nullptr; }));
    EXPECT_EQ(rig.find("supportedDevicesHint")->property("text").toString(),
              "Please select a brand from the list above.");
    // The view starts on ALL and shows the hint in place of rows, although select_brand(ALL) on
    // the window itself lists Corvith models.
    EXPECT_EQ(rig.root()->property("selectedBrand").toInt(), BRAND_WRAPPER::ALL);
    EXPECT_TRUE(rig.find_all("deviceRow").empty());
    rig.screenshot("supported_devices_no_brand");

    ASSERT_TRUE(rig.click("Veltrane"));
    // Rows are created some time after the click, so the test waits for one before reading the
    // first.
    ASSERT_TRUE(rig.wait_until([&] { return !rig.find_all("deviceRow").empty(); }));
    EXPECT_EQ(rig.find("supportedDevicesHint"), nullptr);
    EXPECT_EQ(rig.find_all("deviceModel").front()->property("text").toString(),
              row_at(window.devices(), 0)->model_name());
    EXPECT_EQ(rig.find_all("deviceBrand").front()->property("text").toString(), "Veltrane");
    rig.screenshot("supported_devices_veltrane");

    // All rows share this object name. The address caught below is that of row 0, so the click is
    // expected to land on the first row.
    ASSERT_TRUE(rig.click("deviceRow"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.front(), row_at(window.devices(), 0)->website());

    // From the Veltrane logo the right arrow reaches Dalvren; Space picks it.
    rig.find("Veltrane")->forceActiveFocus();
    rig.key(Qt::Key_Right);
    EXPECT_TRUE(rig.find("Dalvren")->hasActiveFocus());
    rig.key(Qt::Key_Space);
    // The selection lives in the view's root property. Once it has changed, the window's rows are
    // expected to be the new brand's.
    ASSERT_TRUE(rig.wait_until(
        [&] { return rig.root()->property("selectedBrand").toInt() == BRAND_WRAPPER::DALVREN; }));
    EXPECT_EQ(row_at(window.devices(), 0)->brand_name(), "Dalvren");

    // Escape closes it; reopened, it shows the same brand and rows.
    rig.key(Qt::Key_Escape);
    // Waits on the window object and not on the view, which proves that the key press reached the
    // C++ state.
    ASSERT_TRUE(rig.wait_until([&] { return !window.shown(); }));
    window.set_shown(true);
    // Read from the model and then used to find the item, since a row can also be found by its
    // model name. Finding it shows that the reopened view displays the rows that were kept.
    const QString first_model = row_at(window.devices(), 0)->model_name();
    ASSERT_TRUE(rig.wait_until([&] { return rig.find(first_model) != nullptr; }));
    EXPECT_EQ(rig.root()->property("selectedBrand").toInt(), BRAND_WRAPPER::DALVREN);

    // Return on a focused row opens its page too.
    catcher.opened.clear();
    rig.find(first_model)->forceActiveFocus();
    rig.key(Qt::Key_Return);
    // The list was cleared just before, so this single entry comes from the Return key and not
    // from the earlier click.
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.front(), row_at(window.devices(), 0)->website());
}

} // namespace
} // namespace zov3_qml_cpp

#include "supported_devices_test.moc"
