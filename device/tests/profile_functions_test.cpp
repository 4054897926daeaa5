/*
 * Exercises the free functions that device profiles build on: value ranges, filter design and its
 * fixed-point form, cleaning of texts, ready-made commands and settings bindings. Most tests call
 * one function and compare the result with literal values, so each can be read alone. The text
 * rules checked in the middle come back in the upload-time and name commands, where the cleaned or
 * encoded text sits between the command prefix and the closing semicolon. Bindings are driven
 * through a handler that keeps pointers into them, so a binding has to outlive the use of what was
 * captured.
 */
#include "device/profile/profile_functions.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace zov {
namespace {

TEST(ProfileFunctions, IndexAndSteppedRanges) {
    EXPECT_EQ(make_index_range(20, 20), std::vector<unsigned>{20});
    EXPECT_EQ(make_index_range(5, 8), (std::vector<unsigned>{5, 6, 7, 8}));
    // The length is last - first + 1, so a last index one below the first gives an empty range,
    // while 18 would give -1 and throws.
    EXPECT_TRUE(make_index_range(20, 19).empty());
    EXPECT_THROW(make_index_range(20, 18), std::length_error);

    // Both ends are included: (300 - 120) / 5 + 1 = 37.
    const auto r = make_stepped_range(120, 300, 5);
    EXPECT_EQ(r.size(), 37u);
    EXPECT_EQ(r.front(), 120u);
    EXPECT_EQ(r.back(), 300u);
    EXPECT_EQ(make_stepped_range(500, 500, 1), std::vector<unsigned>{500});

    // The extra values follow the 17 stepped ones exactly as given: they are neither sorted nor
    // stripped of the repeated 225.
    const auto x = make_stepped_range(40, 200, 10, {225, 250, 225});
    EXPECT_EQ(x.size(), 17u + 3u);
    EXPECT_EQ(x[16], 200u);
    EXPECT_EQ(std::vector<unsigned>(x.end() - 3, x.end()), (std::vector<unsigned>{225, 250, 225}));

    // Ends near the top of the range without wrapping; step 0 does not hang.
    const unsigned top = std::numeric_limits<unsigned>::max();
    // After top - 1 another step of 2 would pass the largest unsigned value, so the list stops
    // there although top itself was not reached.
    EXPECT_EQ(make_stepped_range(top - 3, top, 2), (std::vector<unsigned>{top - 3, top - 1}));
    EXPECT_EQ(make_stepped_range(7, 9, 0), std::vector<unsigned>{7});
}

// The wanted coefficients are written with seven decimals, hence the 1e-7 tolerance. The leading
// denominator coefficient is taken as 1 and is not stored.
void expect_section(const biquad& s, biquad want) {
    EXPECT_NEAR(s.b0, want.b0, 1e-7);
    EXPECT_NEAR(s.b1, want.b1, 1e-7);
    EXPECT_NEAR(s.b2, want.b2, 1e-7);
    EXPECT_NEAR(s.a1, want.a1, 1e-7);
    EXPECT_NEAR(s.a2, want.a2, 1e-7);
}

TEST(ProfileFunctions, ButterworthSections) {
    // The low-pass is the same second-order section applied twice; the high-pass below puts its
    // filter in the first section and leaves the second at its default.
    const biquad_set lp = butterworth_lowpass_biquad(1000, 48000);
    EXPECT_EQ(lp.gain, 1.0);
    ASSERT_EQ(lp.sections.size(), 2u);
    expect_section(lp.sections[0], {0.0039050, 0.0078100, 0.0039050, -1.8153845, 0.8310045});
    EXPECT_EQ(lp.sections[1], lp.sections[0]);
    // Unity gain at 0 Hz.
    const biquad& s = lp.sections[0];
    // At 0 Hz the response is the sum of the b values over 1 + a1 + a2, here 0.01562 / 0.01562.
    EXPECT_NEAR((s.b0 + s.b1 + s.b2) / (1 + s.a1 + s.a2), 1.0, 1e-12);

    const biquad_set hp = butterworth_highpass_biquad(1000, 48000);
    ASSERT_EQ(hp.sections.size(), 2u);
    // The denominator equals that of the low-pass at the same frequency. The b values sum to about
    // 0, so a constant signal is blocked.
    expect_section(hp.sections[0], {0.9115972, -1.8231945, 0.9115972, -1.8153845, 0.8310045});
    EXPECT_EQ(hp.sections[1], biquad{});
}

TEST(ProfileFunctions, QuantizeQ31) {
    struct row {
        biquad in;
        biquad_q31 out;
    };
    // The output order is b0, b1, b2, shift, a1, a2, and fractions are multiplied by 2^31 - 1 and
    // rounded. The b values share one power-of-two scale, undone by 2^(shift + 1): 3 is stored as
    // 0.75 with shift 1, and 0.75 * 4 = 3. The a values are negated and halved, so -0.5 becomes
    // 0.25, which is 1 << 29. In the second row 0.5 scales to exactly 1.0 and lands on the largest
    // value.
    const std::vector<row> rows = {
        {{1, 0, 0, 0, 0}, {1 << 30, 0, 0, 0, 0, 0}},
        {{0.25, 0.5, 0.25, -0.5, 0.25}, {1 << 30, 2147483647, 1 << 30, -2, 1 << 29, -(1 << 28)}},
        {{3, 0, -3, 0, 0}, {1610612735, 0, -1610612735, 1, 0, 0}}, // scaled by 1/4, shift 1
        {{1.5, 0, 0, 0, 0}, {1610612735, 0, 0, 0, 0, 0}},          // [1, 2): scaled by 1/2
        {{0, 0, 0, 0.5, 0}, {0, 0, 0, 0, -536870912, 0}},          // silent numerator
    };
    for (const auto& r : rows)
        EXPECT_EQ(quantize_biquad_q31(r.in), r.out) << r.in.b0;

    // The feedback values have no shift to absorb a large one: 2.5 halves to 1.25, which does not
    // fit below 1, so the call throws instead of clipping.
    EXPECT_THROW(quantize_biquad_q31({1, 0, 0, 2.5, 0}), std::out_of_range);
    EXPECT_THROW(quantize_biquad_q31({std::nan(""), 0, 0, 0, 0}), std::out_of_range);
}

// The overall gain ends up in the last section; the sections before it come out unchanged.
TEST(ProfileFunctions, GainFolding) {
    biquad_set set(3);
    set.sections[0] = {0.5, 0.25, 0.125, 0.1, 0.2};
    set.gain = 2.0;
    auto out = biquads_with_gain(set);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], set.sections[0]);
    EXPECT_EQ(out[1], biquad{});
    EXPECT_EQ(out[2], (biquad{1.5, 0, 0, 0, 0}));

    set.gain = 0.5;
    EXPECT_EQ(biquads_with_gain(set)[2], (biquad{0.5, 0, 0, 0, 0}));
    EXPECT_TRUE(biquads_with_gain(biquad_set{}).empty());
}

TEST(ProfileFunctions, DeviceTexts) {
    struct row {
        std::string in;
        std::size_t max;
        std::string plain;
    };
    // A text within the limit keeps its inner spaces; a longer one loses all of them before it is
    // cut, so 22 characters become 18 and then 16. The limit counts bytes: the accented letter
    // takes two, leaving four of nine for the next word. The literal is split after \x7f because
    // the D would otherwise be read as part of the hex escape.
    const std::vector<row> rows = {
        {"Living Room", 16, "Living Room"},
        {"My Very Long Room Name", 16, "MyVeryLongRoomNa"},
        {"Den   ", 16, "Den"},
        {"    ", 16, ""},
        {"x;PRGS11", 16, "xPRGS11"}, // a second command cannot be smuggled in
        {"A\r\nB\tC\x7f"
         "D",
         16, "ABCD"},
        {"Caf\xc3\xa9 Lounge Area Big", 9, "Caf\xc3\xa9Loun"},
        {"Caf\xc3\xa9", 4, "Caf"}, // never half a character
    };
    for (const auto& r : rows)
        EXPECT_EQ(sanitize_device_text(r.in, r.max), r.plain) << r.in;

    // The stricter form also drops punctuation such as the apostrophe and #, and non-ASCII
    // characters, while space, dash, dot and slash pass.
    EXPECT_EQ(sanitize_device_text_whitelisted("Kid's Room #2", 16), "Kids Room 2");
    EXPECT_EQ(sanitize_device_text_whitelisted("a;b\xc3\xa9-c./d", 16), "ab-c./d");
    EXPECT_EQ(hex_encode("AB", 16), "4142");
    // The limit applies to the input: 20 bytes are cut to 16 and then give 32 digits. A semicolon
    // needs no removal here because it is encoded as 3B.
    EXPECT_EQ(hex_encode("ABCDEFGHIJKLMNOPQRST", 16).size(), 32u);
    EXPECT_EQ(hex_encode("\xff;", 16), "FF3B");
}

// Runs the body with the local time zone set to UTC.
class utc_zone {
public:
    utc_zone() {
        // The value is copied because a later setenv() may invalidate the pointer that getenv()
        // returned.
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        setenv("TZ", "UTC0", 1);
        // The C library picks up the changed TZ for local time here.
        tzset();
    }
    // Runs on every way out of the test body, so a failed assertion does not leave later tests in
    // UTC.
    ~utc_zone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, in which case it is removed again rather than set to an
    // empty text.
    std::optional<std::string> saved_;
};

TEST(ProfileFunctions, UploadTimeCommands) {
    utc_zone utc;
    // 2026-03-07 09:05:41 UTC
    const auto when = std::chrono::system_clock::from_time_t(1772874341);
    struct row {
        device_text_form form;
        std::string value;
    };
    // The whitelisted form writes the time with a dot where the plain form has a colon. The hex
    // form spends two digits on each of the 14 characters, 28 in all.
    const std::vector<row> rows = {
        {device_text_form::plain, "07/03/26 09:05"},
        {device_text_form::whitelisted, "07/03/26 09.05"},
        {device_text_form::hex, "30372F30332F32362030392E3035"},
    };
    for (const auto& r : rows) {
        basic_command c = make_upload_time_command("ZOVUPL", command_mode::both, r.form, when);
        EXPECT_EQ(c.set_text, "ZOVUPL" + r.value + ";");
        EXPECT_EQ(c.description(), "Setting upload time to " + r.value);
        EXPECT_EQ(c.mode, command_mode::both);
        EXPECT_EQ(c.timeout, default_command_timeout);
    }
    // Without a given time the current one is sent: 14 characters.
    EXPECT_EQ(make_upload_time_command("Z1ZOVUPL", command_mode::getter).set_text.size(), 8u + 14u + 1u);
}

TEST(ProfileFunctions, NameCommands) {
    basic_command c = make_zov_name_command("ZOVNAM", "ABCDEFGHIJKLMNOPQRST", command_mode::both);
    EXPECT_EQ(c.set_text, "ZOVNAMABCDEFGHIJKLMNOP;");
    // The description carries the shortened name, the same text that is sent, not the one passed
    // in.
    EXPECT_EQ(c.description(), "Setting the ZOV name to ABCDEFGHIJKLMNOP");

    EXPECT_EQ(make_zov_name_command("ZOVNAM", "x;PRGS11", command_mode::both).set_text, "ZOVNAMxPRGS11;");
    EXPECT_EQ(make_zov_name_command("Z1ZOVNAM", "Kid's", command_mode::getter, device_text_form::whitelisted)
                  .set_text,
              "Z1ZOVNAMKids;");
    EXPECT_EQ(make_zov_name_command("Z1ZOVNAM", "AB", command_mode::getter, device_text_form::hex).set_text,
              "Z1ZOVNAM4142;");
}

// A name() method is enough for the toggle binding; no real speaker object is needed.
struct named {
    std::string_view name() const { return "Fronts"; }
};

// Remembers the selector and bool arguments it is handed.
struct capture_handler : type_erased_bind_handler {
    std::string name;
    bool enabled = false;
    // Points into the binding, not owned. It stays null until handle_selector() runs, as value
    // does until handle_bool().
    basic_property<int>* index = nullptr;
    std::vector<std::string> labels;
    basic_property<bool>* value = nullptr;

    // The control kinds not under test do nothing, so a binding that reported itself as one of
    // them would leave the pointers null.
    void handle_static_text(basic_property<std::string>&, basic_property<bool>&) override {}
    void handle_real(basic_property<std::string>&, basic_property<bool>&, basic_property<double>&,
                     basic_property<value_descriptor_t<double>>&) override {}
    void handle_real_formatted(basic_property<std::string>&, basic_property<bool>&, basic_property<double>&,
                               basic_property<value_descriptor_t<double>>&,
                               std::function<std::string(double)>) override {}
    void handle_selector(basic_property<std::string>& n, basic_property<bool>& e, basic_property<int>& i,
                         basic_property<std::vector<std::string>>& l) override {
        name = n.get();
        enabled = e.get();
        index = &i;
        labels = l.get();
    }
    void handle_bool(basic_property<std::string>& n, basic_property<bool>& e,
                     basic_property<bool>& v) override {
        name = n.get();
        enabled = e.get();
        value = &v;
    }
    void handle_text(basic_property<std::string>&, basic_property<bool>&, basic_property<std::string>&,
                     const value_descriptor_t<unsigned int>&) override {}
};

TEST(ProfileFunctions, SettingsControls) {
    stored_basic_property<unsigned> positions(7);
    auto b = make_number_of_positions_binding(positions, false);
    EXPECT_EQ(b->choices.get(), (std::vector<unsigned>{5, 6, 7, 8, 9, 10}));
    capture_handler h;
    b->accept(h);
    EXPECT_EQ(h.name, "Number of positions");
    EXPECT_FALSE(h.enabled);
    EXPECT_EQ(h.labels, (std::vector<std::string>{"5", "6", "7", "8", "9", "10"}));
    ASSERT_NE(h.index, nullptr);
    // The selector works with positions in the choice list, not with the values: 7 is entry 2 of
    // the list starting at 5.
    EXPECT_EQ(h.index->get(), 2);
    *h.index->target() = 5;
    // The index was written in place through target(), so the change is announced separately;
    // entry 5 is 10, which then shows up in positions.
    h.index->notify();
    EXPECT_EQ(positions.get(), 10u);

    bool on = true;
    const named fronts;
    // The flag and the speaker are passed by address, so both locals have to outlive the binding.
    // Setting the captured property below writes through to the flag.
    auto t = make_speaker_toggle_binding(&on, &fronts, true);
    capture_handler th;
    t->accept(th);
    EXPECT_EQ(th.name, "Fronts");
    EXPECT_TRUE(th.enabled);
    th.value->set(false);
    EXPECT_FALSE(on);
}

} // namespace
} // namespace zov
