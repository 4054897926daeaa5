// The USB and HID subwoofer profiles driven through the real connection
// classes: the older subwoofer framing over the libusb connection, and the HID
// connection, each over its fake platform facade with a scripted device
// behind it. The upload and erase run through the upload procedure. Last, the
// USB catalogue, the HID models and the simulated devices against the registry.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "calculations/persisted_file.h"
#include "core/text_to_number.h"
#include "device/connection/connection_helper.h"
#include "device/connection/connection_holder.h"
#include "device/demo/demo_model_ids.h"
#include "device/profile/target_profile_manager.h"
#include "dsp/engine/crc32.h"
#include "pals/common/usb_model_catalogue.h"
#include "pals/linux/hid_device_connection.h"
#include "pals/linux/hid_device_finder.h"
#include "pals/linux/libusb_device_connection.h"
#include "pals/linux/old_kgs_subs_connection.h"
#include "procs/erase_zov_proc_impl.h"
#include "procs/upload_proc_impl.h"
#include "profiles/fw_only.h"
#include "profiles/kgs_subs.h"
#include "profiles/registry_blocks.h"
#include "profiles/stereo_amp_and_preamp.h"
#include "profiles/tarnels_t12.h"
#include "profiles/usb_subs.h"
#include "profiles/vlt_gen2/vlt_gen2_base.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/wv_hj_subs.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/pals/fake_hid_api.h"
#include "tests/support/pals/fake_usb_api.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/profiles/reference_crc.h"

namespace zov {
namespace {

namespace dc = mini_pals::discovery_and_connection;
using sp = basic_speaker;

// An older subwoofer: answers ";" to what it takes, its identity to "V2;",
// its registers to "H;", "S;" and "A;", and takes raw blocks after "u".
struct scripted_usb_subwoofer {
    // The write callback keeps a pointer to this object, so it must stay in place and outlive the
    // connection; the tests declare it before whatever holds the connection. The callback takes
    // the mutex, and a test takes it too before looking at the received texts and blocks.
    scripted_usb_subwoofer(const usb_subs& model, bool in_bootloader)
        : identity(model.model_code()), bootloader(model.bootloader_name()), in_boot(in_bootloader) {
        device = api->add(test::make_usb_desc("usb:1-4", ZOV_DEVICE_VID, 0x7001, 0x0100, true));
        device->on_write = [this](test::fake_usb_device& d, const std::vector<uint8_t>& bytes) {
            std::lock_guard lock(mutex);
            take(d, bytes);
        };
    }

    // Runs with the mutex held. While raw bytes are still due, whatever arrives belongs to the
    // block, even if it looks like a command.
    void take(test::fake_usb_device& d, const std::vector<uint8_t>& bytes) {
        if (raw_left > 0) {
            blocks.back().insert(blocks.back().end(), bytes.begin(), bytes.end());
            // The smaller of the two is subtracted because the counter is unsigned: a write longer
            // than the rest would otherwise wrap it round and the block would never end.
            raw_left -= std::min(raw_left, bytes.size());
            // A block is acknowledged once, after its last byte, however many writes it came in.
            if (raw_left == 0)
                d.queue(";");
            return;
        }
        const std::string text(bytes.begin(), bytes.end());
        received.push_back(text);
        // A refused command is already in the received list but changes nothing: a refused "b;"
        // leaves the device in normal operation.
        if (text == refused) {
            d.queue("!");
            return;
        }
        const char c = text.empty() ? '?' : text[0];
        if (text == "V2;") {
            // This answer is how the other side learns the mode: the bootloader's name while in
            // it, the model code otherwise.
            d.queue((in_boot ? bootloader : identity) + ";");
        } else if (text == "b;" || text == "B;") {
            in_boot = c == 'b';
            d.queue(";");
        } else if ((c == 'h' || c == 's' || c == 'a') && text.size() > 2) {
            // Drops the letter and the semicolon: "s70;" stores "70" under s. The value stays
            // text, so it is returned exactly as it came.
            registers[c] = text.substr(1, text.size() - 2);
            d.queue(";");
        } else if ((c == 'H' || c == 'S' || c == 'A') && text.size() == 2) {
            // The capital letter reads what the small one wrote, so 'S' becomes 's'. A register
            // not yet written gives an empty value and the reply is just ";".
            d.queue(registers[static_cast<char>(c - 'A' + 'a')] + ";");
        } else if (c == 'u') {
            // Its reply comes from the framing layer; the block follows.
            raw_left = 2 * parse_hex_field(text.substr(1, text.size() - 2)).value_or(0) + 4;
            // Opens an empty block for the bytes to come. For "u100;" the field is 0x100, or 256,
            // so 2 * 256 + 4 = 516 bytes are taken as raw data.
            blocks.emplace_back();
        } else {
            d.queue(";");
        }
    }

    // The framing layer's start-up pause passes in virtual time.
    zov::testing::scoped_virtual_clock clock;
    std::shared_ptr<test::fake_usb_api> api = std::make_shared<test::fake_usb_api>();
    std::shared_ptr<test::fake_usb_device> device;
    std::mutex mutex;
    std::string identity, bootloader;
    bool in_boot;
    std::map<char, std::string> registers;
    std::vector<std::string> received;
    std::vector<std::vector<uint8_t>> blocks;
    size_t raw_left = 0;
    std::string refused;
};

std::shared_ptr<dc::device_connection> open_usb(scripted_usb_subwoofer& sub) {
    // The vendor and product numbers match the device added to the fake facade. The KSB 115 case
    // uses this row as well; there the model comes from the profile that builds the commands and
    // from the scripted identity.
    const dc::usb_model_entry row{ZOV_DEVICE_VID, 0x7001, "KSB-101", "KSB 101 Subwoofer", 0x0100, false};
    dc::hdevice_descriptor_t d;
    d.path = "USB: KSB-101";
    auto conn = usb_devices::old_kgs_subs_connection::make(
        std::make_shared<dc::libusb_device_connection>(sub.api, d, row, "usb:1-4:0"));
    conn->reconnect({});
    return conn;
}

using testing::reference_crc;

// Reads the last four bytes with the lowest first: 78 56 34 12 gives 0x12345678. At least four
// bytes are needed. The top byte is widened to unsigned before the shift, since 0x80 or more
// shifted by 24 would not fit a signed int.
uint32_t trailing_crc(const std::vector<uint8_t>& bytes) {
    const size_t n = bytes.size();
    return bytes[n - 4] | (bytes[n - 3] << 8) | (bytes[n - 2] << 16) |
           (static_cast<uint32_t>(bytes[n - 1]) << 24);
}

// The procedure works with pointers to the queue and the session in this object. It is declared
// last and therefore destroyed first, while both still exist.
struct upload_run {
    testing::running_dispatcher dispatcher;
    testing::event_log& events = dispatcher.events;
    persisted_file session;
    std::unique_ptr<upload_proc> proc;

    // The holder takes the queue and the profile as plain pointers and owns neither.
    std::shared_ptr<connection_holder> holder(std::shared_ptr<dc::device_connection> conn,
                                              const target_profile& profile) {
        auto h = make_connection_holder(connection_helper(std::move(conn)));
        h->dispatcher = &dispatcher.queue;
        h->profile = &profile;
        return h;
    }
    // The filters must be in the session before this call, since the procedure is started at once.
    // Its three callbacks only record texts, which outcome() then waits for.
    void upload(std::shared_ptr<dc::device_connection> conn, const target_profile& profile) {
        proc = make_upload_proc(
            holder(std::move(conn), profile), "Room", &session,
            [this](upload_proc::err_t e) { events.add("error " + std::to_string(e)); },
            [this] { events.add("canceled"); }, [this] { events.add("completed"); }, nullptr);
        proc->start();
    }
    void erase(std::shared_ptr<dc::device_connection> conn, const target_profile& profile) {
        proc = make_erase_proc(
            holder(std::move(conn), profile),
            [this](upload_proc::err_t e) { events.add("error " + std::to_string(e)); },
            [this] { events.add("canceled"); }, [this] { events.add("completed"); }, nullptr);
        proc->start();
    }
    // Waits for the end; an error is given up on so the procedure ends.
    std::string outcome() {
        // Polls for at most about ten seconds of real time, 1000 rounds of 10 ms. The first event
        // is the result, so an error stays the result although the cancel adds another event after
        // it.
        for (int i = 0; i < 1000; ++i) {
            const auto all = events.all();
            if (!all.empty()) {
                if (all.front().starts_with("error")) {
                    proc->cancel();
                    events.wait_for("canceled");
                }
                return all.front();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "nothing";
    }
};

// The first section passes the signal unchanged and the second does the filtering, so a test can
// tell which of them received the gain of 2.
biquad_set sub_filter() {
    biquad_set f;
    f.gain = 2;
    f.sections = {{1, 0, 0, 0, 0}, {0.9, -1.7, 0.8, -1.75, 0.77}};
    return f;
}

TEST(usb_subwoofer_wire, upload_from_normal_operation_enters_the_bootloader_once_and_writes_both_checksums) {
    const usb_subs& model = usb_subs_models::ksb_101;
    scripted_usb_subwoofer sub(model, false);
    upload_run run;
    // The filter is stored under the 3 kHz rate for this model, while the HID subwoofers take
    // theirs from 48 kHz.
    run.session.rate_filters[basic_speaker_profile::profile_1()][sp::subwoofer()]
                            [basic_sampling_frequency::fs_3k()] = sub_filter();
    run.upload(open_usb(sub), model);
    EXPECT_EQ(run.outcome(), "completed");

    std::lock_guard lock(sub.mutex);
    // Taking control finds normal operation and skips "B;"; the second check
    // finds the bootloader and skips the second "b;".
    EXPECT_EQ(fmt::format("{}", fmt::join(sub.received, " ")),
              "V2; t4; V2; b; V2; h0; H; s70; S; a0; A; u100; m; V2; B; t0; V2; t1; t0;");
    ASSERT_EQ(sub.blocks.size(), 1u);
    const auto& sent = sub.blocks[0];
    // 512 bytes of block, the last 4 of them its own checksum, and 4 more for the outer checksum.
    ASSERT_EQ(sent.size(), 516u);
    // The outer checksum covers the block, the inner one all but its last 4 bytes.
    const std::vector<uint8_t> block(sent.begin(), sent.end() - 4);
    EXPECT_EQ(trailing_crc(sent), reference_crc(block));
    EXPECT_EQ(trailing_crc(block), reference_crc(std::vector<uint8_t>(block.begin(), block.end() - 4)));
    // The gain went into the last section's numerator.
    std::vector<biquad> folded = sub_filter().sections;
    // 2 is the gain of sub_filter(): the numerator 0.9, -1.7, 0.8 becomes 1.8, -3.4, 1.6, while
    // the denominator is left alone.
    for (double* c : {&folded[1].b0, &folded[1].b1, &folded[1].b2})
        *c *= 2;
    EXPECT_EQ(block, usb_subs_detail::encode_biquads(folded, 512));
}

TEST(usb_subwoofer_wire, erase_from_the_bootloader_skips_both_b_and_sends_an_all_ff_block) {
    const usb_subs& model = usb_subs_models::ksb_115; // layout 2
    scripted_usb_subwoofer sub(model, true);
    // The helper executes the erase directly, without the erase procedure, so there are no events
    // to wait for.
    connection_helper helper(open_usb(sub));
    auto erase = model.erase_commands();
    ASSERT_TRUE(helper.execute_commands(erase.get()));

    std::lock_guard lock(sub.mutex);
    // Both V2 queries find the bootloader, so no "b;" is sent. "u70;" announces 2 * 112 + 4 = 228
    // bytes, and the device still leaves the bootloader with "B;" at the end.
    EXPECT_EQ(fmt::format("{}", fmt::join(sub.received, " ")),
              "V2; V2; h0; H; s1e; S; a80; A; M; u70; m; V2; B; t1;");
    EXPECT_EQ(sub.registers['s'], "1e");
    ASSERT_EQ(sub.blocks.size(), 1u);
    // All 224 bytes are FF: unlike an upload, the erased block has no checksum inside it, and only
    // the outer one follows.
    const std::vector<uint8_t> ff(224, 0xFF);
    EXPECT_EQ(std::vector<uint8_t>(sub.blocks[0].begin(), sub.blocks[0].end() - 4), ff);
    EXPECT_EQ(trailing_crc(sub.blocks[0]), reference_crc(ff));
}

TEST(usb_subwoofer_wire, a_refused_step_ends_the_upload_in_its_error) {
    const usb_subs& model = usb_subs_models::ksb_101;
    // The three steps lie at different stages: "b;" on entering the bootloader, "m;" after the
    // block has been sent, and "t0;" after leaving the bootloader again. All must end in the same
    // error.
    for (const char* refused : {"m;", "b;", "t0;"}) {
        SCOPED_TRACE(refused);
        scripted_usb_subwoofer sub(model, false);
        sub.refused = refused;
        upload_run run;
        run.session.rate_filters[basic_speaker_profile::profile_1()][sp::subwoofer()]
                                [basic_sampling_frequency::fs_3k()] = sub_filter();
        run.upload(open_usb(sub), model);
        EXPECT_EQ(run.outcome(), "error 0");
    }
}

// A HID subwoofer that answers each report with the command code it took.
struct scripted_hid_subwoofer {
    // Byte 1 of a report is its payload length and the payload starts at byte 2, so the answer
    // repeats the first two payload bytes, the command code.
    scripted_hid_subwoofer() {
        device = api->add("/dev/hidraw5");
        device->responder = [](const std::vector<uint8_t>& report) {
            return test::hid_answer({report[2], report[3]});
        };
    }
    // A further call opens another connection to the same device, whose written reports go on
    // adding up.
    std::shared_ptr<dc::device_connection> open() {
        dc::hdevice_descriptor_t d;
        d.path = "/dev/hidraw5";
        return std::make_shared<dc::hid_device_connection>(api, d);
    }
    // Each report's payload as hexadecimal pairs.
    std::vector<std::string> payloads() const {
        std::vector<std::string> out;
        for (const auto& r : device->written) {
            std::string text;
            // Takes as many bytes as the length in byte 1 says and leaves out whatever follows: a
            // length of 2 with 29 29 gives "2929".
            for (size_t i = 0; i < r[1]; ++i)
                text += fmt::format("{:02X}", r[2 + i]);
            out.push_back(text);
        }
        return out;
    }

    std::shared_ptr<test::fake_hid_api> api = std::make_shared<test::fake_hid_api>();
    std::shared_ptr<test::fake_hid_device> device;
};

TEST(hid_subwoofer_wire, upload_folds_the_gain_into_the_last_section) {
    scripted_hid_subwoofer sub;
    upload_run run;
    biquad_set half;
    half.gain = 0.5;
    half.sections = {{1, 0, 0, 0, 0}};
    run.session.rate_filters[basic_speaker_profile::profile_1()][sp::subwoofer()]
                            [basic_sampling_frequency::fs_48k()] = half;
    run.upload(sub.open(), wv_hj_subs_models::tkr402);
    EXPECT_EQ(run.outcome(), "completed");
    // The two texts are the doubles 0 and 0.5 with the lowest byte first. The section's leading 1
    // times the gain of 0.5 gives the first 0.5 in the payload.
    const std::string zero = "0000000000000000", h = "000000000000E03F";
    EXPECT_EQ(sub.payloads(),
              (std::vector<std::string>{"2929", "09090000" + h + zero + zero + zero + zero + h}));
}

TEST(hid_subwoofer_wire, erase_and_the_test_tone) {
    scripted_hid_subwoofer sub;
    upload_run run;
    run.erase(sub.open(), wv_hj_subs_models::tkr401);
    EXPECT_EQ(run.outcome(), "completed");

    connection_helper helper(sub.open());
    // Only the context is kept; the setup queries are dropped without being run, so they add no
    // reports to the list below.
    auto context = wv_hj_subs_models::tkr401.pre_measurement_commands().second;
    for (const speaker* who : {sp::subwoofer(), sp::none()}) {
        auto gen = wv_hj_subs_models::tkr401.chirp_commands(*context, who, false);
        ASSERT_TRUE(helper.execute_commands(gen.get()));
    }
    // Both connections show up in one list: 2929 from the erase, 0505 for the tone on the
    // subwoofer and 0606 for stopping it.
    EXPECT_EQ(sub.payloads(), (std::vector<std::string>{"2929", "0505", "0606"}));
}

// The USB id a profile carries for its firmware, if its line has one.
std::optional<uint32_t> carried_usb_id(const target_profile* p) {
    // The three lines are tried in turn, and a profile of another line gives no id, which the
    // callers take as nothing to compare. The id holds the vendor in its upper 16 bits and the
    // product in its lower 16.
    if (const auto* k = dynamic_cast<const kgs_subs*>(p))
        return k->usb_id();
    if (const auto* f = dynamic_cast<const fw_only*>(p))
        return f->product_id();
    if (const auto* t = dynamic_cast<const tarnels_t12*>(p))
        return t->product_id();
    return std::nullopt;
}

TEST(device_catalogue, every_usb_hid_and_demonstration_model_is_a_registered_profile_of_its_line) {
    const target_profile_manager registry(0, registered_profile_blocks());
    int older_subwoofers = 0;
    // Collects the profiles that the catalogue leads to, for the check in the opposite direction
    // after the loop.
    std::set<const target_profile*> reached;
    for (const auto& row : dc::usb_model_catalogue()) {
        const target_profile* p = registry.find(row.model_key);
        ASSERT_NE(p, nullptr) << row.model_key;
        reached.insert(p);
        EXPECT_EQ(row.display_name, p->model_name()) << row.model_key;
        // The row's connection kind decides which line can drive the device.
        const bool older = dynamic_cast<const usb_subs*>(p) != nullptr;
        const bool stereo = dynamic_cast<const stereo_amp_and_preamp*>(p) != nullptr;
        // Equality works both ways: a row with the filter must belong to an older subwoofer, and
        // an older subwoofer's row must have the filter. The bridge flag below is tied to the
        // stereo line in the same way.
        EXPECT_EQ(row.has_filter(), older) << row.model_key;
        EXPECT_EQ(row.bridge, stereo) << row.model_key;
        // The HID subwoofers are found through a list of their own, checked further down, and must
        // not appear among the USB rows.
        EXPECT_EQ(dynamic_cast<const wv_hj_subs*>(p), nullptr) << row.model_key;
        older_subwoofers += older ? 1 : 0;
        if (const auto id = carried_usb_id(p)) {
            // The vendor is widened before the shift so that its top bit cannot overflow a signed
            // int. Vendor 0x0001 with product 0x7001 would give 0x00017001.
            EXPECT_EQ(*id, (uint32_t{row.vendor_id} << 16) | row.product_id) << row.model_key;
        }
    }
    // Counts catalogue rows, so adding or removing a row of this line means changing the number.
    EXPECT_EQ(older_subwoofers, 22);
    // A profile that names its own USB id is found through the catalogue.
    for (const target_profile* p : registry.all_profiles)
        if (carried_usb_id(p)) {
            EXPECT_TRUE(reached.contains(p)) << p->model_id();
        }

    // The cast gives null both for an id that is not registered and for a profile of another line,
    // so one check covers the two; the checks below work the same way.
    for (const std::string_view id : dc::hid_accepted_models)
        EXPECT_NE(dynamic_cast<const wv_hj_subs*>(registry.find(id)), nullptr) << id;

    for (const std::string_view id : device_shim::kgs_model_ids)
        EXPECT_NE(dynamic_cast<const kgs_subs*>(registry.find(id)), nullptr) << id;
    EXPECT_NE(dynamic_cast<const stereo_amp_and_preamp*>(
                  registry.find(device_shim::qln_integrated_amplifier_model_id)),
              nullptr);
    // This simulated receiver belongs to the second generation, while the two ids below must
    // resolve to the third.
    EXPECT_NE(dynamic_cast<const vlt_gen2_base*>(registry.find(device_shim::vltjc_model_id)), nullptr);
    for (const std::string_view id : {device_shim::huxpb_model_id, device_shim::vlt_nano_model_id})
        EXPECT_NE(dynamic_cast<const vlt_gen3_base*>(registry.find(id)), nullptr) << id;
}

} // namespace
} // namespace zov
