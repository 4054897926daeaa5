// Discovery polls on its own thread while a procedure connects on another.

#include <gtest/gtest.h>

#include <thread>

#include "pals/linux/hid_device_finder.h"
#include "pals/linux/usb_device_finder.h"
#include "pals/tests/transport_test_helpers.h"
#include "tests/support/pals/fake_hid_api.h"
#include "tests/support/pals/fake_usb_api.h"

namespace {

namespace dc = zov::mini_pals::discovery_and_connection;

// Runs discovery passes on one thread while the test thread connects.
template <typename Finder> void search_while_connecting(Finder& finder, size_t expected) {
    finder.search();
    const auto found = zov::test::poll_all(finder);
    ASSERT_EQ(found.size(), expected);
    std::thread discovery([&] {
        for (int i = 0; i < 200; ++i) {
            finder.search();
            EXPECT_EQ(zov::test::poll_all(finder).size(), expected);
        }
    });
    // Kept until discovery ends: the fakes log closes without a lock of their own.
    std::vector<std::shared_ptr<dc::device_connection>> connections;
    for (int i = 0; i < 200; ++i) {
        connections.push_back(finder.connect(found[static_cast<size_t>(i) % expected], {}));
    }
    discovery.join();
    for (const auto& c : connections) {
        EXPECT_TRUE(c->isConnected());
    }
}

TEST(FinderThreads, UsbSearchAndConnectShareTheContext) {
    auto api = std::make_shared<zov::test::fake_usb_api>();
    api->add(zov::test::make_usb_desc("usb:1-1", 0x1234, 0x0001));
    api->add(zov::test::make_usb_desc("usb:1-2", 0x1234, 0x0001));
    dc::usb_device_finder finder(dc::finder_usb, api,
                                 {{0x1234, 0x0001, "PLAIN", "Plain", dc::no_release_filter, false}});
    search_while_connecting(finder, 2);
}

TEST(FinderThreads, HidSearchAndConnectShareTheContext) {
    auto api = std::make_shared<zov::test::fake_hid_api>();
    api->add("/dev/hidraw0")->responder = zov::test::identity_responder("TKR401", "A");
    api->add("/dev/hidraw1")->responder = zov::test::identity_responder("TKR402", "B");
    dc::hid_device_finder finder(dc::finder_hid, api, 0x1234);
    search_while_connecting(finder, 2);
}

} // namespace
