// A generation-2 receiver's correction uploaded and erased through the
// upload and erase procedures, over the loopback device server, against the
// simulated 12-speaker receiver with its coefficient memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "calculations/persisted_file.h"
#include "device/demo/demo_coefficient_blocks.h"
#include "device/demo/demo_receiver.h"
#include "pals/linux/network_device_connection.h"
#include "procs/erase_zov_proc_impl.h"
#include "procs/upload_proc_impl.h"
#include "profiles/vlt_gen2/vlt_gen2_base.h"
#include "profiles/vlt_gen2/vlt_gen2_measurement_context.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/pals/demo_device_server.h"
#include "tests/support/procs/event_log.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using namespace mini_pals::discovery_and_connection;
using log_t = std::vector<std::string>;

// The simulated receiver's state with a coefficient memory that logs what it receives.
std::shared_ptr<testing::scripted_device>
receiver_with_memory(std::shared_ptr<device_shim::coefficient_block_store> store) {
    auto device = std::make_shared<testing::scripted_device>(
        device_shim::device_shim_vltjc::make_default_state(false, false));
    // Each handler holds its own shared_ptr to the store, so the coefficient memory lives as long
    // as the device that answers from it. The handlers only forward, and the store fills in the
    // replies.
    device->on_set("ZOVBLK", [store](device_shim::state_iterator, std::string_view, std::string_view,
                                     std::string_view value, std::vector<std::string>& replies) {
        return store->on_set_blk(value, replies);
    });
    device->on_set("ZOVBWR", [store](device_shim::state_iterator member, std::string_view, std::string_view,
                                     std::string_view value, std::vector<std::string>& replies) {
        return store->on_set_bwr(member, value, replies);
    });
    device->on_get("ZOVBCK", [store](device_shim::state_iterator, std::string_view mnemonic, std::string_view,
                                     std::vector<std::string>& replies) {
        return store->on_get_bck(mnemonic, replies);
    });
    device->on_get("ZOVFCK", [store](device_shim::state_iterator, std::string_view mnemonic,
                                     std::string_view rest, std::vector<std::string>& replies) {
        return store->on_get_fck(mnemonic, rest, replies);
    });
    return device;
}

// Wires a session, a simulated receiver and a loopback server together, so that a test only starts
// a procedure and asks outcome() how it ended. Member order matters: the device is built from the
// store and the server from the device, and the dispatcher comes first so that it is destroyed
// last.
struct gen2_upload : ::testing::Test {
    testing::running_dispatcher dispatcher;
    // Refers to the dispatcher's own log, so it must be declared after the dispatcher.
    testing::event_log& events = dispatcher.events;
    std::shared_ptr<device_shim::coefficient_block_store> store =
        std::make_shared<device_shim::coefficient_block_store>();
    std::shared_ptr<testing::scripted_device> device = receiver_with_memory(store);
    std::unique_ptr<testing::demo_device_server> server =
        std::make_unique<testing::demo_device_server>(device);
    persisted_file session;
    std::unique_ptr<upload_proc> proc;

    // Fills the session as if a measurement had been made, with a crossover, empty levels, an
    // enable and a name for every speaker profile the model lists.
    gen2_upload() {
        const vlt_gen2_base& profile = gen2_models::vlt_jc;
        session.measurement_metadata.measurement_context = profile.pre_measurement_commands().second;
        for (const speaker_profile* p : profile.measurement_settings()->speaker_profiles) {
            customization_info c;
            c.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(),
                                                         speaker_info_t{freq_t{80}});
            session.target_customizations_map.insert_or_assign(p, c);
            session.levels.insert_or_assign(p, levels_t{});
            session.speaker_mapping.profile_enables.insert_or_assign(p, true);
            session.speaker_mapping.profile_names.insert_or_assign(p, "Room");
        }
        // Comes after the loop so that it replaces the name given there. The ';' separates
        // commands on the wire: sent unchanged, the rest of this name would reach the device as a
        // command of its own, Z1POW0.
        session.speaker_mapping.profile_names.insert_or_assign(basic_speaker_profile::profile_2(),
                                                               "A;Z1POW0");
        // One filter is set by hand, for profile 1's center speaker at 48 kHz, with a changed gain
        // and section 1; rate_filters has no other entry.
        biquad_set set(8);
        set.gain = 0.5;
        set.sections[1] = {0.9, -1.7, 0.8, -1.75, 0.77};
        session.rate_filters[basic_speaker_profile::profile_1()][basic_speaker::center()]
                            [basic_sampling_frequency::fs_48k()] = set;
    }

    // The procedure goes first, while its server still runs and the members its callbacks use
    // still exist. Left to the implicit member destruction, it would still be alive when the
    // server stops.
    ~gen2_upload() override {
        proc.reset();
        server->stop();
    }

    // Makes a new connection on each call, to the port the running server reports. The holder
    // keeps a plain pointer to the fixture's queue, so no procedure may outlive the fixture.
    std::shared_ptr<connection_holder> holder() {
        hdevice_descriptor_t where;
        where.path = "127.0.0.1";
        where.transport_key = server->control_port();
        auto conn = std::make_shared<network_device_connection>(where, device_connection_interruption_hook{});
        auto h = make_connection_holder(connection_helper(conn));
        h->dispatcher = &dispatcher.queue;
        h->profile = &gen2_models::vlt_jc;
        return h;
    }

    void upload() {
        proc = make_upload_proc(
            holder(), "Evening", &session, on_error(), [this] { events.add("canceled"); }, on_completed(),
            nullptr);
        proc->start();
    }

    // Logs the specific error first and the shared "finished" second. outcome() waits for the
    // second and returns the first entry, so the order must stay.
    upload_proc_impl::error_callback on_error() {
        return [this](upload_proc::err_t e) {
            events.add("error " + std::to_string(e));
            events.add("finished");
        };
    }
    // Mirrors on_error(), so success and failure both end in the same "finished" marker.
    std::function<void()> on_completed() {
        return [this] {
            events.add("completed");
            events.add("finished");
        };
    }

    // The completion or the first error; a whole upload may take a while on a loaded machine.
    std::string outcome() {
        // Stops at the first successful wait and gives up after six. A cancellation logs no
        // "finished", so all six waits run out before "canceled" is returned.
        for (int i = 0; i < 6 && !events.wait_for("finished"); ++i) {
        }
        const auto all = events.all();
        return all.empty() ? "nothing" : all.front();
    }

    std::vector<std::string> sets_received() {
        auto all = device->commands();
        std::erase_if(all, [](const std::string& c) { return c.ends_with('?') || c.starts_with("ZOVREQ"); });
        return all;
    }
};

TEST_F(gen2_upload, every_checksum_matches_and_twenty_slots_are_written) {
    upload();
    ASSERT_EQ(outcome(), "completed");
    const auto commands = device->commands();
    // Slots are written as eight hexadecimal digits, so the last one, 19, is ZOVBWR00000013. This
    // loop accepts a slot that is written more than once.
    for (unsigned slot = 0; slot < 20; ++slot)
        EXPECT_NE(std::find(commands.begin(), commands.end(), fmt::format("ZOVBWR{:08X}", slot)),
                  commands.end())
            << slot;
    // Counts exactly, unlike the loop above: 20 final checks for 20 slots, with no repeats.
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                            [](const std::string& c) { return c.starts_with("ZOVFCK"); }),
              20);
    EXPECT_EQ(device->value("ZOVVAL"), "1");
    EXPECT_EQ(device->value("ZOVREQ"), "0");
    // The name reaches the device without its separator.
    EXPECT_EQ(device->value("ZOVPNM1"), "AZ1POW0");
    // Still "1", so the tail of profile 2's name was not carried out as a power command.
    EXPECT_EQ(device->value("Z1POW"), "1");
    EXPECT_EQ(device->value("ZOVNAM"), "Evening");
}

// Uses the same callbacks as an upload, so outcome() works unchanged with the erase procedure.
TEST_F(gen2_upload, erase_leaves_no_valid_correction) {
    proc = make_erase_proc(
        holder(), on_error(), [this] { events.add("canceled"); }, on_completed(), nullptr);
    proc->start();
    ASSERT_EQ(outcome(), "completed");
    EXPECT_EQ(device->value("ZOVVAL"), "0");
    EXPECT_EQ(device->value("ZOVREQ"), "0");
    const auto all = device->commands();
    log_t sets;
    std::copy_if(all.begin(), all.end(), std::back_inserter(sets),
                 [](const std::string& c) { return c.starts_with("ZOVREQ") || c.starts_with("ZOVVAL"); });
    // The prefixes above also match queries for the same names, which have to go before the exact
    // comparison.
    std::erase_if(sets, [](const std::string& c) { return c.ends_with('?'); });
    // The correction is marked invalid between the request and its release, and both of those are
    // sent twice.
    EXPECT_EQ(sets, (log_t{"ZOVREQ1", "ZOVREQ1", "ZOVVAL0", "ZOVREQ0", "ZOVREQ0"}));
}

TEST_F(gen2_upload, a_wrong_block_checksum_ends_in_the_error_callback) {
    // Set before the upload starts, this answers every block check with a checksum of zero in
    // place of the store's own.
    device->on_get("ZOVBCK", [](device_shim::state_iterator, std::string_view mnemonic, std::string_view,
                                std::vector<std::string>& replies) {
        replies.push_back(std::string(mnemonic) + "00000000;");
        return true;
    });
    upload();
    EXPECT_EQ(outcome(), "error 0");
    EXPECT_EQ(events.count("completed"), 0u);
    // After a failed check the correction must not be left marked as valid.
    EXPECT_EQ(device->value("ZOVVAL"), "0");
}

TEST_F(gen2_upload, a_device_that_goes_away_mid_stream_ends_in_the_error_callback) {
    // The first group written, the device leaves the network.
    auto first_write = std::make_shared<std::promise<void>>();
    // A promise can be set only once and a second set_value throws, while ZOVBWR arrives for every
    // slot. The flag lets only the first write signal. Both objects are shared because the handler
    // stays in the device after this test body has returned.
    auto once = std::make_shared<std::once_flag>();
    device->on_set("ZOVBWR", [this, first_write, once](device_shim::state_iterator member, std::string_view,
                                                       std::string_view, std::string_view value,
                                                       std::vector<std::string>& replies) {
        std::call_once(*once, [&] { first_write->set_value(); });
        // The write is still passed to the store, so the upload runs normally until the server
        // stops.
        return store->on_set_bwr(member, value, replies);
    });
    auto written = first_write->get_future();
    upload();
    // Makes sure the connection is lost in mid-upload and not before it began; the time limit
    // keeps a stalled upload from hanging the test.
    ASSERT_EQ(written.wait_for(60s), std::future_status::ready);
    // The destructor calls stop() again, so it has to accept a second call.
    server->stop();
    EXPECT_EQ(outcome(), "error 0");
    EXPECT_EQ(events.count("completed"), 0u);
    EXPECT_EQ(device->value("ZOVVAL"), "0");
}

} // namespace
} // namespace zov
