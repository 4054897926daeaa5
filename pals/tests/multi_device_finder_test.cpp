/*
 * Checks that the combined finder builds the right finders for a list of kinds, keeps them in
 * fixed slots and passes calls on to them. Most cases use scripted finders, which hand out queued
 * paths and log the calls they receive. Search and stop reach the filled slots, poll asks them in
 * turn, and connect goes to the slot that a descriptor names in finder_index. The last two cases
 * build the real platform finders and need no device attached.
 */
#include <gtest/gtest.h>

#include <deque>

#include "device/demo/demo_finder.h"
#include "pals/common/multi_device_finder.h"
#include "pals/linux/hid_device_finder.h"
#include "pals/linux/network_device_finder.h"
#include "pals/linux/usb_device_finder.h"

namespace {

namespace dc = zov::mini_pals::discovery_and_connection;

// A finder with a queue of devices to report and a log of what it was asked.
class scripted_finder : public dc::device_finder {
public:
    explicit scripted_finder(int32_t index) : index(index) {}
    void stop() override { calls.push_back("stop"); }
    void search() override { calls.push_back("search"); }
    bool poll(dc::hdevice_descriptor_t& out) override {
        calls.push_back("poll");
        if (pending.empty()) {
            return false;
        }
        // Starts from an empty descriptor, because callers reuse one object over many polls and
        // fields of the previous device must not linger.
        out = dc::hdevice_descriptor_t{};
        // Marks the device with its slot, by which connect later finds the way back to this
        // finder.
        out.finder_index = index;
        out.path = pending.front();
        pending.pop_front();
        return true;
    }
    std::shared_ptr<dc::device_connection> connect(const dc::hdevice_descriptor_t& d,
                                                   const dc::device_connection_interruption_hook&) override {
        calls.push_back("connect " + d.path);
        // The tests look at the logged call and not at the connection, so none is made.
        return nullptr;
    }

    int32_t index;
    std::deque<std::string> pending;
    std::vector<std::string> calls;
};

// Keeps a second pointer to every finder its factories make, so a test can fill queues and read
// logs after the combined finder has taken them. Slot 2 has no factory and stays null. The
// factories capture this object, so it must outlive their use.
struct made_finders {
    std::array<std::shared_ptr<scripted_finder>, 5> slots;
    size_t demo_devices = 0;

    dc::finder_factories factories() {
        dc::finder_factories f;
        f.demo = [this](dc::demo_device_list devices) {
            demo_devices = devices.size();
            // The assignment stores the finder and yields it as the result, so the slot and the
            // caller share one object.
            return slots[0] = std::make_shared<scripted_finder>(0);
        };
        f.network = [this] { return slots[1] = std::make_shared<scripted_finder>(1); };
        f.usb = [this] { return slots[3] = std::make_shared<scripted_finder>(3); };
        f.hid = [this] { return slots[4] = std::make_shared<scripted_finder>(4); };
        return f;
    }
};

std::vector<bool> filled(const dc::multi_device_finder& m) {
    std::vector<bool> out;
    for (size_t i = 0; i < dc::finder_slot_count; ++i) {
        out.push_back(m.slot(i) != nullptr);
    }
    return out;
}

TEST(MultiDeviceFinder, KindsFillTheirSlots) {
    // Kinds are not slot numbers: 0 fills slot 0, 2 fills slot 1, 3 fills both 3 and 4, and 1
    // fills nothing. Order and repeats make no difference, so {3, 3, 2, 2} gives slots 1, 3 and 4.
    const std::vector<std::pair<std::vector<int>, std::vector<bool>>> cases = {
        {{0, 3, 1, 2}, {true, true, false, true, true}}, {{2, 0, 3}, {true, true, false, true, true}},
        {{3}, {false, false, false, true, true}},        {{3, 3, 2, 2}, {false, true, false, true, true}},
        {{0}, {true, false, false, false, false}},       {{1}, {false, false, false, false, false}},
        {{}, {false, false, false, false, false}},
    };
    for (const auto& [kinds, slots] : cases) {
        made_finders made;
        auto m = dc::make_device_finder(kinds, dc::demo_device_list(2), made.factories());
        EXPECT_EQ(filled(*m), slots) << ::testing::PrintToString(kinds);
        if (slots[0]) {
            EXPECT_EQ(made.demo_devices, 2u);
        }
    }
}

TEST(MultiDeviceFinder, EmptyFinderDoesNothing) {
    auto m = dc::make_device_finder({}, {});
    m->search();
    m->stop();
    dc::hdevice_descriptor_t d;
    EXPECT_FALSE(m->poll(d));
    // Index 3 is a valid slot number, but the slot is empty here, so connect must throw instead of
    // calling through a null pointer.
    d.finder_index = 3;
    EXPECT_THROW(m->connect(d, {}), dc::dc_exception);
}

TEST(MultiDeviceFinder, ConnectGoesToTheReportingSlot) {
    made_finders made;
    auto m = dc::make_device_finder({0, 3, 1, 2}, {}, made.factories());
    dc::hdevice_descriptor_t d;
    d.path = "10.0.0.9";
    d.finder_index = 1;
    m->connect(d, {});
    EXPECT_EQ(made.slots[1]->calls, std::vector<std::string>{"connect 10.0.0.9"});
    // Slot 2 is empty although every kind is given, 5 is the first index past the five slots, 7
    // lies further out and -1 before them. All give the same error.
    for (int32_t index : {2, 7, -1, 5}) {
        d.finder_index = index;
        try {
            m->connect(d, {});
            ADD_FAILURE() << index;
        } catch (const dc::dc_exception& e) {
            EXPECT_STREQ(e.what(), "Invalid connection index selected");
            EXPECT_STREQ(e.fn(), "connect");
        }
    }
}

TEST(MultiDeviceFinder, SearchAndStopReachEverySlotInOrder) {
    made_finders made;
    auto m = dc::make_device_finder({0, 3, 2}, {}, made.factories());
    m->search();
    m->stop();
    // Slot 2 is skipped because its pointer is null; reading its log would crash the test.
    for (size_t i : {0, 1, 3, 4}) {
        EXPECT_EQ(made.slots[i]->calls, (std::vector<std::string>{"search", "stop"})) << i;
    }
}

TEST(MultiDeviceFinder, TransportsTakeTurns) {
    made_finders made;
    auto m = dc::make_device_finder({0, 3, 1, 2}, {}, made.factories());
    made.slots[1]->pending = {"net-a", "net-b"};
    made.slots[3]->pending = {"usb-a", "usb-b"};
    std::vector<std::string> order;
    dc::hdevice_descriptor_t d;
    // A poll starts after the slot that reported last: net-a from slot 1, usb-a from slot 3, then
    // round to slot 1 for net-b. Starting from slot 0 each time would give both network devices
    // first.
    while (m->poll(d)) {
        order.push_back(d.path);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"net-a", "usb-a", "net-b", "usb-b"}));
    // One call asks each slot at most once.
    for (size_t i : {0, 1, 3, 4}) {
        made.slots[i]->calls.clear();
    }
    // With every queue empty, the poll must end after one round instead of circling on.
    EXPECT_FALSE(m->poll(d));
    for (size_t i : {0, 1, 3, 4}) {
        EXPECT_EQ(made.slots[i]->calls.size(), 1u) << i;
    }
}

TEST(MultiDeviceFinder, PlatformFindersFillTheirSlots) {
    // Built only: a search would broadcast beyond this machine.
    auto m = dc::make_device_finder({0, 3, 1, 2}, {});
    EXPECT_EQ(filled(*m), (std::vector<bool>{true, true, false, true, true}));
    // The casts check the real types, since a filled slot alone would not show that the right
    // finder sits in it.
    EXPECT_NE(std::dynamic_pointer_cast<zov::device_shim::shim_finder>(m->slot(0)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<dc::network_device_finder>(m->slot(1)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<dc::usb_device_finder>(m->slot(3)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<dc::hid_device_finder>(m->slot(4)), nullptr);
}

TEST(MultiDeviceFinder, PlatformFindersRunWithoutDevices) {
    // Kind 3 alone creates the USB and HID finders and no network finder, so the search below can
    // really run without sending a broadcast.
    auto m = dc::make_device_finder({3}, {});
    EXPECT_EQ(filled(*m), (std::vector<bool>{false, false, false, true, true}));
    m->search();
    dc::hdevice_descriptor_t d;
    while (m->poll(d)) {
        // Whatever a build machine has attached: never another vendor's device.
        EXPECT_TRUE(d.finder_index == dc::finder_usb || d.finder_index == dc::finder_hid);
    }
    m->stop();
}

} // namespace
