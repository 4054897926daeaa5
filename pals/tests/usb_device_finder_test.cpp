/*
 * Runs the USB device finder against a fake USB interface and a small catalogue, so no hardware is
 * needed. The usual path is to add fake devices, call search(), drain the finder with poll_all()
 * and compare the descriptors; a polled descriptor can then go to connect(), which looks the
 * device up by its transport_key. The remaining tests check the shipped catalogue's rows, the
 * refusal of a row without ids, and the decoding of USB string descriptors.
 */
#include <gtest/gtest.h>

#include <set>

#include "pals/common/usb_model_catalogue.h"
#include "pals/common/wide_text.h"
#include "pals/linux/libusb_device_connection.h"
#include "pals/linux/old_kgs_subs_connection.h"
#include "pals/linux/usb_device_finder.h"
#include "pals/tests/transport_test_helpers.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/pals/fake_usb_api.h"

namespace {

namespace dc = zov::mini_pals::discovery_and_connection;
using zov::test::expect_dc_failure;
using zov::test::fake_usb_api;
using zov::test::make_usb_desc;
using zov::test::usb_string;

constexpr uint16_t vid = 0x1234;

// Row order matters to the tests: PLAIN-A and PLAIN-A2 accept the same ids, so the earlier one
// must win, and keys follow the order of the rows. The two 0x0003 rows differ only by release
// filter.
std::vector<dc::usb_model_entry> test_catalogue() {
    return {
        {vid, 0x0001, "PLAIN-A", "Plain A", dc::no_release_filter, false},
        {vid, 0x0002, "QLNPRE", "Bridge", dc::no_release_filter, true},
        {vid, 0x0003, "SUB-105", "Sub 105", 0x0105, false},
        {vid, 0x0003, "SUB-106", "Sub 106", 0x0106, false},
        {vid, 0x0001, "PLAIN-A2", "Plain A again", dc::no_release_filter, false},
    };
}

class UsbFinder : public ::testing::Test {
protected:
    std::vector<dc::hdevice_descriptor_t> poll_all() { return zov::test::poll_all(finder); }

    // Must stay above finder: members are initialised in declaration order, and finder is built
    // from api.
    std::shared_ptr<fake_usb_api> api = std::make_shared<fake_usb_api>();
    dc::usb_device_finder finder{dc::finder_usb, api, test_catalogue()};
};

TEST_F(UsbFinder, ListsDevicesUnderRunningKeys) {
    // Added first but expected second: release 0x0106 matches the fourth row, while the device at
    // 1-2.1 matches the first row and so takes key 0.
    auto a = api->add(make_usb_desc("usb:1-4", vid, 0x0003, 0x0106, true));
    a->desc.product_index = 2;
    a->desc.serial_index = 3;
    a->strings[2] = usb_string(u"Sub \u00FC");
    a->strings[3] = usb_string(u"SN42");
    auto b = api->add(make_usb_desc("usb:1-2.1", vid, 0x0001));
    api->add(make_usb_desc("usb:1-5", 0x9999, 0x0001)); // another vendor
    finder.search();
    const auto found = poll_all();
    ASSERT_EQ(found.size(), 2u);
    // Rows are walked in table order: the plain device is recorded first.
    EXPECT_EQ(found[0].transport_key, 0);
    EXPECT_EQ(found[0].path, "USB: 0");
    EXPECT_EQ(found[0].model_name, "PLAIN-A");
    EXPECT_EQ(found[0].friendly_name, "Plain A"); // no product string
    EXPECT_EQ(found[0].serial_number, "NA");      // no serial string
    EXPECT_EQ(found[0].finder_index, dc::finder_usb);
    EXPECT_EQ(found[0].kind, dc::kind_usb_or_hid);
    EXPECT_FALSE(found[0].withdrawn);
    EXPECT_EQ(found[1].transport_key, 1);
    EXPECT_EQ(found[1].path, "USB: 1");
    EXPECT_EQ(found[1].model_name, "SUB-106");
    EXPECT_EQ(found[1].friendly_name, "Sub \xC3\xBC");
    EXPECT_EQ(found[1].serial_number, "SN42");
}

TEST_F(UsbFinder, ReleaseFilterDecides) {
    // 0x0107 equals neither 0x0105 nor 0x0106, so the device is not reported although its vendor
    // and product ids are in the catalogue.
    api->add(make_usb_desc("usb:1-1", vid, 0x0003, 0x0107, true)); // no row for this release
    api->add(make_usb_desc("usb:1-2", vid, 0x0001, 0x0999));       // no filter: release not looked at
    finder.search();
    const auto found = poll_all();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].model_name, "PLAIN-A"); // the first of the two rows that accept it
}

TEST_F(UsbFinder, UnreadableDevicesAreSkippedAndProbedAgain) {
    auto d = api->add(make_usb_desc("usb:1-1", vid, 0x0001));
    // An index that points to an unreadable string fails the probe, whereas a device without a
    // product string falls back to the row's display name.
    d->desc.product_index = 2; // no such string
    finder.search();
    EXPECT_TRUE(poll_all().empty());
    d->strings[2] = usb_string(u"Now readable");
    // The string can be read now, so the second search comes back empty because of the open error
    // alone.
    d->open_error = LIBUSB_ERROR_ACCESS;
    finder.search();
    EXPECT_TRUE(poll_all().empty());
    d->open_error = 0;
    finder.search();
    const auto found = poll_all();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].friendly_name, "Now readable");
    EXPECT_EQ(found[0].transport_key, 0); // failed probes took no key
    EXPECT_EQ(d->calls.back(), "close");  // the probe released the device
}

TEST_F(UsbFinder, KnownDevicesAreOnlyReportedAgain) {
    auto d = api->add(make_usb_desc("usb:1-1", vid, 0x0001));
    finder.search();
    ASSERT_EQ(poll_all().size(), 1u);
    // Polling drains the list; the device is reported again only after another search().
    EXPECT_TRUE(poll_all().empty());
    finder.search();
    const auto again = poll_all();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].transport_key, 0);

    // Unplugged: no longer reported, but connecting still names the entry.
    api->unplug(d);
    finder.search();
    EXPECT_TRUE(poll_all().empty());
    expect_dc_failure([&] { finder.connect(again[0], {}); }, "dev handle error", "CreateFileA");
}

TEST_F(UsbFinder, ConnectBuildsTheConnectionTheRowAsksFor) {
    zov::testing::scoped_virtual_clock clock;
    auto plain = api->add(make_usb_desc("usb:1-1", vid, 0x0001));
    auto bridge = api->add(make_usb_desc("usb:1-2", vid, 0x0002));
    auto sub = api->add(make_usb_desc("usb:1-3", vid, 0x0003, 0x0105, true));
    finder.search();
    const auto found = poll_all();
    ASSERT_EQ(found.size(), 3u);

    auto c0 = finder.connect(found[0], {});
    EXPECT_TRUE(c0->isConnected());
    EXPECT_NE(std::dynamic_pointer_cast<dc::libusb_device_connection>(c0), nullptr);
    // A cast to a base class also succeeds for a derived object, so the check above alone would
    // not rule out the bridge connection.
    EXPECT_EQ(std::dynamic_pointer_cast<dc::renesas_usb_device_connection>(c0), nullptr);
    EXPECT_EQ(c0->descriptor().path, "USB: 0");

    auto c1 = finder.connect(found[1], {});
    EXPECT_NE(std::dynamic_pointer_cast<dc::renesas_usb_device_connection>(c1), nullptr);

    // Input left over from before the connection; the queue must be empty once connect() returns.
    sub->queue("stale;");
    auto c2 = finder.connect(found[2], {});
    EXPECT_NE(std::dynamic_pointer_cast<zov::usb_devices::old_kgs_subs_connection>(c2), nullptr);
    EXPECT_TRUE(c2->isConnected());
    // The start-up sequence ran inside connect.
    EXPECT_EQ(sub->vendor_requests, (std::vector<uint16_t>{0x0000, 0x0080}));
    EXPECT_TRUE(sub->in.empty());

    // A copy that differs only in its key. Key 77 was never handed out, so the error differs from
    // the one for a known device that was unplugged.
    dc::hdevice_descriptor_t unknown = found[0];
    unknown.transport_key = 77;
    expect_dc_failure([&] { finder.connect(unknown, {}); }, "The device is no longer available", "connect");
}

TEST(UsbModelCatalogue, HasTheShippedShape) {
    const auto& rows = dc::usb_model_catalogue();
    ASSERT_EQ(rows.size(), 73u);
    int plain = 0, bridge = 0, filtered = 0;
    std::set<std::pair<uint16_t, uint16_t>> ids;
    std::set<std::string> keys;
    for (const auto& r : rows) {
        EXPECT_EQ(r.vendor_id, static_cast<uint16_t>(ZOV_DEVICE_VID));
        // insert() reports false for a duplicate. A product id may repeat as long as its release
        // filter differs; the vendor id is left out of the pair because it is the same in every
        // row.
        EXPECT_TRUE(ids.insert({r.product_id, r.release_filter}).second) << r.model_key;
        EXPECT_TRUE(keys.insert(r.model_key).second) << r.model_key;
        EXPECT_FALSE(r.display_name.empty());
        // Each row lands in exactly one group, so the counts add up to the table size: 49 + 2 + 22
        // = 73.
        if (r.bridge) {
            ++bridge;
            EXPECT_FALSE(r.has_filter());
        } else if (r.has_filter()) {
            ++filtered;
            EXPECT_GE(r.release_filter, 0x0100);
            EXPECT_LE(r.release_filter, 0x0120);
        } else {
            ++plain;
        }
    }
    EXPECT_EQ(plain, 49);
    EXPECT_EQ(bridge, 2);
    EXPECT_EQ(filtered, 22);
}

TEST(UsbModelCatalogue, RowWithoutIdsFailsStartUp) {
    auto rows = test_catalogue();
    rows[2].product_id = 0;
    // The inner handler checks the message and rethrows, so that EXPECT_THROW still sees the
    // exception. An exception of an unrelated type skips the handler and fails the outer check.
    EXPECT_THROW(
        {
            try {
                dc::usb_device_finder finder(dc::finder_usb, std::make_shared<fake_usb_api>(), rows);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Failed to initialize GUIDs");
                throw;
            }
        },
        std::runtime_error);
}

TEST(UsbStringDescriptor, FollowsItsLengthByte) {
    // The length byte counts the two header bytes: 6 leaves 4 bytes, two UTF-16 units, hence "AB"
    // with 'C' ignored. The pair 0xD83D 0xDE0A becomes the single character U+1F60A, four bytes in
    // UTF-8; a lone surrogate becomes U+FFFD and the unit after it is kept.
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases = {
        {{}, ""},
        {{4, 3, 'A'}, ""},                                             // shorter than 4 bytes
        {{6, 3, 'A', 0, 'B', 0, 'C', 0}, "AB"},                        // length byte wins
        {{8, 3, 'A', 0, 0, 0, 'C', 0}, "A"},                           // ends at a zero unit
        {{255, 3, 'A', 0}, "A"},                                       // bytes given win
        {{8, 3, 0x3D, 0xD8, 0x0A, 0xDE, 'x', 0}, "\xF0\x9F\x98\x8Ax"}, // surrogate pair
        {{6, 3, 0x3D, 0xD8, 'x', 0}, "\xEF\xBF\xBDx"},                 // lone surrogate
    };
    // For the empty case data() may be null, so the decoder has to respect the size before
    // reading.
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(dc::usb_string_descriptor_text(bytes.data(), bytes.size()), text);
    }
}

} // namespace
