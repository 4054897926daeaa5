/*
 * Tests the small data objects that QML reads: device handle and information, recent file,
 * microphone, product pages, version, menu action and room. Objects are built from literal
 * records, then checked through their getters or, as QML would, through properties by name.
 * QSignalSpy counts signals from the moment it is created, so the spies come after the
 * construction and before the calls they watch.
 */
#include <memory>
#include <string>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "qml_cpp/data/list_items.h"
#include "qml_cpp/data/product_pages.h"
#include "qml_cpp/data/qt_3d_room.h"
#include "qml_cpp/data/qt_device_handle.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/data/qt_recent_file_entry.h"
#include "tests/support/qt/qt_message_log.h"

namespace zov3_qml_cpp {
namespace {

// A discovered device as the discovery reports one: five texts.
struct device {
    std::string friendly, model, brand, serial, where;
    std::string_view friendly_name() const { return friendly; }
    std::string_view model_name() const { return model; }
    std::string_view brand_name() const { return brand; }
    std::string_view serial_number() const { return serial; }
    std::string_view path() const { return where; }
};

// Devices from here differ in the serial number alone, so swapping one for another can change just
// that text.
std::shared_ptr<const device> make_device(std::string serial) {
    auto d = std::make_shared<device>();
    d->friendly = "Living \xE9t\xE9"; // Latin-1 from the device
    d->model = "VLT ka";
    d->brand = "Corvith";
    d->serial = std::move(serial);
    d->where = "demo:1";
    return d;
}

TEST(QtDeviceHandle, ReadsLatin1TextsAndSignalsOnlyWhatChanged) {
    qt_device_handle handle(make_device("S1"));
    EXPECT_EQ(handle.friendly_name(), QStringLiteral("Living été"));
    EXPECT_EQ(handle.property("serial_number").toString(), QStringLiteral("S1"));

    QSignalSpy friendly(&handle, &qt_device_handle::friendly_name_changed);
    QSignalSpy serial(&handle, &qt_device_handle::serial_number_changed);
    QSignalSpy path(&handle, &qt_device_handle::path_changed);
    // A different device object with equal texts: the comparison is by text, not by pointer, so no
    // signal is expected.
    handle.set_device(make_device("S1"));
    EXPECT_EQ(friendly.size() + serial.size() + path.size(), 0);
    handle.set_device(make_device("S2"));
    EXPECT_EQ(serial.size(), 1);
    EXPECT_EQ(friendly.size() + path.size(), 0);

    // The null pointer is typed because set_device deduces Device from it, which a plain nullptr
    // would not allow. The path goes from "demo:1" to empty, hence its one signal.
    handle.set_device(std::shared_ptr<const device>());
    EXPECT_EQ(handle.model_name(), QString());
    EXPECT_EQ(handle.path(), QString());
    EXPECT_EQ(path.size(), 1);
}

TEST(QtDeviceInformation, ReadsUtf8AndSignalsOnceForAWholeReplacement) {
    // Here each é is the two UTF-8 bytes C3 A9, unlike the single byte E9 that the device handle
    // reads.
    qt_device_information info({"Salon \xC3\xA9t\xC3\xA9", "VLT kb", "Corvith", "123"});
    EXPECT_EQ(info.friendly_name(), QStringLiteral("Salon été"));
    QSignalSpy changed(&info, &qt_device_information::changed);
    // All four texts become empty, yet one signal covers them.
    info.set({});
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(info.property("serial_number").toString(), QString());
}

TEST(QtRecentFileEntry, TicksTruncateToMillisecondsInLocalTime) {
    struct row {
        std::int64_t ticks;
        qint64 ms;
    };
    // The negative rows pin down truncation toward zero: -9999 ticks give 0 and -10001 give -1,
    // where rounding down would give -1 and -2. The last row's result is too large for 32 bits.
    for (const row r : {row{0, 0}, row{9999, 0}, row{10000, 1}, row{-9999, 0}, row{-10001, -1},
                        row{16'000'000'000'000'000, 1'600'000'000'000}}) {
        qt_recent_file_entry entry({"a", "/x/a.zov3", r.ticks, {"f", "m", "b", "s"}});
        EXPECT_EQ(entry.date_time().toMSecsSinceEpoch(), r.ms) << r.ticks;
        EXPECT_EQ(entry.date_time().timeSpec(), Qt::LocalTime);
    }
    qt_recent_file_entry entry({"a", "/x/a.zov3", 0, {"f", "m", "b", "s"}});
    EXPECT_EQ(entry.property("file_path").toString(), QStringLiteral("/x/a.zov3"));
    EXPECT_EQ(entry.info()->model_name(), QStringLiteral("m"));
}

TEST(QtMicrophoneHandle, NamesPicturesAndMakersFollowTheRecord) {
    using info = zov::mini_pals::acap::microphone_info;
    struct row {
        info record;
        const char* name;
        const char* image;
        const char* maker;
    };
    // Among the records that start with 0, the second number goes with the name and picture and
    // the third with the maker. Two records share the name "Basic" but have different pictures, so
    // the name alone does not settle the picture. The last record has values without a match and
    // expects empty texts.
    const row rows[] = {
        {{3, 1, 2, 0, 0},
         "Demo",
         "microphone_default.png",
         "Corvith"}, // demonstration: class and maker ignored
        {{0, 0, 0, 0, 0}, "Classic", "microphone_classic.png", "Corvith"},
        {{0, 1, 2, 0, 0}, "Basic", "microphone_dual_jack.png", "Veltrane"},
        {{0, 2, 1, 0, 0}, "Pro", "microphone_pro.png", "Dalvren"},
        {{0, 3, 0, 0, 0}, "Basic", "microphone_default.png", "Corvith"},
        {{0, 4, 3, 0, 0}, "", "", ""},
    };
    for (const auto& r : rows) {
        qt_microphone_handle handle(r.record);
        EXPECT_EQ(handle.name(), QLatin1String(r.name));
        EXPECT_EQ(handle.image_src(), QLatin1String(r.image));
        EXPECT_EQ(handle.manufacturer(), QLatin1String(r.maker));
    }
}

TEST(ProductPages, ModelsWithoutAPageFallBackToTheirBrandSiteWithAWarning) {
    // One host is given with a closing slash and two without; the addresses expected below have
    // exactly one slash after the host in either case.
    qputenv("ZOV_WEB_HOST_CORVITH", "https://main.test/");
    qputenv("ZOV_WEB_HOST_DALVREN", "https://first.test");
    qputenv("ZOV_WEB_HOST_VELTRANE", "https://second.test");

    EXPECT_EQ(website_for_model(QStringLiteral("VLT ka"), BRAND_WRAPPER::CORVITH),
              QUrl(QStringLiteral("https://main.test/products/receivers/vlt-ka")));
    EXPECT_EQ(brand_website(BRAND_WRAPPER::VELTRANE), QUrl(QStringLiteral("https://second.test/")));
    // ALL is no single brand and leads to the same site as CORVITH.
    EXPECT_EQ(brand_website(BRAND_WRAPPER::ALL), QUrl(QStringLiteral("https://main.test/")));

    // The log is set up before the lookup so that it is there to catch the message.
    zov::testing::qt_message_log log;
    EXPECT_EQ(website_for_model(QStringLiteral("Unknown 9"), BRAND_WRAPPER::DALVREN),
              QUrl(QStringLiteral("https://first.test/")));
    // The message is expected at debug level, although its text begins with "Warning".
    EXPECT_TRUE(log.contains(
        QtDebugMsg, QStringLiteral("Warning: Using brand website. Website not found for model: Unknown 9")));

    qt_supported_device_information row(nullptr, "DV AMP2", BRAND_WRAPPER::DALVREN);
    EXPECT_EQ(row.website(), QUrl(QStringLiteral("https://first.test/products/amplifiers/dv-amp2")));
    EXPECT_EQ(row.brand_name(), QStringLiteral("Dalvren"));
    QObject parent;
    row.setParent(&parent);
    // A copy takes over the model and brand but not the parent, so it does not join the original's
    // object tree.
    const qt_supported_device_information copy(row);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.model_name(), QStringLiteral("DV AMP2"));
    // parent is declared after row and so is destroyed first. Still being its child, row would be
    // deleted by it although it lives on the stack.
    row.setParent(nullptr);

    // No configured host: no address at all.
    qunsetenv("ZOV_WEB_HOST_CORVITH");
    // The check runs only if the built-in host is empty, since a build that has one may still give
    // an address once the variable is gone.
    if (QByteArray(product_pages_data::host_corvith).isEmpty()) {
        EXPECT_TRUE(brand_website(BRAND_WRAPPER::CORVITH).isEmpty());
    }
    // The environment belongs to the whole process, so the variables are removed to keep them from
    // reaching other tests.
    qunsetenv("ZOV_WEB_HOST_DALVREN");
    qunsetenv("ZOV_WEB_HOST_VELTRANE");
}

TEST(QtVersion, ShowsItsNumbersAndText) {
    // The middle number has two digits, so the text must show it whole: "1.11.2".
    qt_version_t version(zov::version_t(1, 11, 2));
    EXPECT_EQ(version.property("minor").toUInt(), 11u);
    EXPECT_EQ(version.property("as_string").toString(), QStringLiteral("1.11.2"));
}

TEST(QmenuItem, InvokingEmitsInvoked) {
    qmenu_item item(nullptr, QStringLiteral("Reset"));
    QSignalSpy invoked(&item, &qaction::invoked);
    // Calls by name through the meta-object system, which works only while invoke_action stays a
    // slot or an invokable method.
    QMetaObject::invokeMethod(&item, "invoke_action");
    EXPECT_EQ(invoked.size(), 1);
    EXPECT_EQ(item.property("text").toString(), QStringLiteral("Reset"));
}

TEST(Qt3dRoom, StartsEmptyAndSignalsChangesOnly) {
    qt_3d_room room(nullptr, {4, 5});
    EXPECT_FALSE(room.valid());
    EXPECT_EQ(room.current_speaker(), 0);
    EXPECT_EQ(room.current_position(), -1);
    EXPECT_EQ(room.number_of_positions(), 0);
    EXPECT_EQ(room.speakers(), (QVariantList{4, 5}));

    QSignalSpy valid(&room, &qt_3d_room::valid_changed);
    QSignalSpy speakers(&room, &qt_3d_room::speakers_changed);
    QSignalSpy position(&room, &qt_3d_room::position_changed);
    room.setup(true);
    room.setup(true);
    // ASSERT rather than EXPECT: without a recorded signal, reading valid[0] below would go out of
    // range.
    ASSERT_EQ(valid.size(), 1);
    EXPECT_TRUE(valid[0][0].toBool());
    // Goes through the property's WRITE method, the way a QML assignment does, and is the second
    // real change after setup(true).
    room.setProperty("valid", false);
    EXPECT_EQ(valid.size(), 2);

    room.set_speakers({4, 5});
    EXPECT_EQ(speakers.size(), 1); // always signalled
    room.add_speaker(5);
    EXPECT_EQ(speakers.size(), 1);
    room.add_speaker(1);
    EXPECT_EQ(room.speakers(), (QVariantList{4, 5, 1}));
    room.remove_speaker(9);
    // The three are set_speakers, the adding of 1 and this removal; adding 5 again gave none.
    EXPECT_EQ(speakers.size(), 3); // signalled though nothing changed
    room.remove_speaker(4);
    EXPECT_EQ(room.speakers(), (QVariantList{5, 1}));

    // -1 is the starting position, so setting it changes nothing and stays silent.
    room.set_current_position(-1);
    EXPECT_EQ(position.size(), 0);
    room.set_current_position(2);
    EXPECT_EQ(position.size(), 1);
}

} // namespace
} // namespace zov3_qml_cpp
