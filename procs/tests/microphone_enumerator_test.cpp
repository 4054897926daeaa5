// The microphone enumerator procedure over the capture enumerator: the
// demonstration device offers only the demonstration microphone, a real one
// lists what is plugged in, afresh on every start.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "audio/alsa_capture_enumerator.h"
#include "pals/linux/audio_rec_alsa.h"
#include "procs/microphone_enumerator.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/pals/synthetic_capture_endpoint.h"

namespace zov {
namespace {

using namespace mini_pals::acap;

// A capture backend whose device list the test edits between starts. It counts enumerations and
// records which devices are opened, so a test can tell a fresh listing from a remembered one.
class plugged_backend : public AudioRecEnumerator {
public:
    void enumerate(std::vector<AudioRecDevice>& devices) override {
        ++enumerations;
        // Appends to the caller's list and leaves what is already in it.
        devices.insert(devices.end(), plugged.begin(), plugged.end());
    }
    std::unique_ptr<AudioRec> open_by_name(const AudioRecDevice& device) override {
        // Recorded before the recorder is built over a synthetic endpoint, so no sound hardware is
        // needed to open a listed device.
        opened.push_back(device.device);
        auto endpoint = std::make_shared<test_support::synthetic_capture_endpoint>();
        return std::make_unique<AudioRecAlsa>(device, endpoint, endpoint->open_pcm(), endpoint->open_mixer());
    }
    std::vector<AudioRecDevice> plugged;
    std::vector<std::string> opened;
    int enumerations = 0;
};

// The plugged microphone in the second test carries the first of these ids, 0x0A12.
constexpr vendor_ids test_ids{0x0A12, 0x2B34};

// Builds the procedure with a factory that puts the fake backend under the real capture
// enumerator. The procedure calls the factory itself, and the fixture keeps what it was given.
struct enumerator_fixture : ::testing::Test {
    // Not owned: it is null until the factory has run and dangles once the enumerator holding the
    // backend is gone. The tests read it only after a first start and while the procedure is
    // alive.
    plugged_backend* backend = nullptr;
    int made = 0;
    std::vector<std::string> words;

    std::unique_ptr<microphone_enumerator_proc_impl> make(bool demo) {
        auto holder =
            make_connection_holder(connection_helper(std::make_shared<testing::scripted_connection>()));
        holder->is_demo = demo;
        return std::make_unique<microphone_enumerator_proc_impl>(holder, [this](std::vector<std::string> w) {
            ++made;
            // Copied here because the same list is moved into the enumerator below.
            words = w;
            auto b = std::make_unique<plugged_backend>();
            // The raw pointer has to be taken before ownership moves into the enumerator.
            backend = b.get();
            return std::make_unique<alsa_capture_enumerator>(std::move(b), std::move(w), test_ids);
        });
    }
};

TEST_F(enumerator_fixture, simulated_device_offers_only_the_demonstration_microphone) {
    auto e = make(true);
    const auto list = e->start();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].source, source_demo);
    const auto handle = e->select(0, list[0]);
    EXPECT_EQ(handle->rec(), nullptr);
    EXPECT_TRUE(handle->device_name().empty());
    // The factory has run, since the backend exists, yet the demonstration list is made without
    // asking it for devices.
    EXPECT_EQ(backend->enumerations, 0);
    EXPECT_EQ(words.size(), 8u);
}

TEST_F(enumerator_fixture, each_start_lists_afresh_and_selection_opens_the_listed_device) {
    auto e = make(false);
    // Nothing is plugged in yet, and this start also makes the backend that the next line fills.
    EXPECT_TRUE(e->start().empty());
    backend->plugged = {{"Room Mic USB Audio", 0x0A12, 0x1003, "hw:CARD=Mic,DEV=0"}};
    const auto list = e->start();
    ASSERT_EQ(list.size(), 1u);
    // The second start found the new device through the same enumerator, so listing afresh does
    // not mean calling the factory again.
    EXPECT_EQ(made, 1);
    const auto handle = e->select_by_serial(0, list[0], "/cal/123_456.cal", "123_456.cal");
    ASSERT_NE(handle->rec(), nullptr);
    // The handle takes its name and id from the calibration path and file name passed in, while
    // the device opened is still the listed one.
    EXPECT_EQ(handle->device_name(), "/cal/123_456.cal");
    EXPECT_EQ(handle->device_id(), "123_456.cal");
    EXPECT_EQ(backend->opened, std::vector<std::string>{"hw:CARD=Mic,DEV=0"});
    try {
        // The entry itself is valid; the index alone, 1 in a list of one, causes the refusal, and
        // the message text is checked as well.
        e->select(1, list[0]);
        FAIL() << "an index past the list was accepted";
    } catch (const std::out_of_range& ex) {
        EXPECT_STREQ(ex.what(), "invalid vector subscript");
    }
}

} // namespace
} // namespace zov
