// The default states of every simulated device kind, written out here from the
// documented tables and compared whole: a key too many, too few or a value
// mistyped on either side fails.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "device/demo/demo_model_ids.h"
#include "device/demo/demo_receiver.h"
#include "device/demo/demo_stereo_amplifier.h"
#include "device/demo/demo_subwoofer.h"

namespace zov::device_shim {
namespace {

using json = nlohmann::json;

// The expected state, row by row as the tables give it.
struct golden {
    json state = json::object();

    // A repeated key fails the test but is still stored, so a slip in the expected table shows up
    // by itself and cannot hide behind a later value.
    void set(std::initializer_list<const char*> keys, const std::string& value) {
        for (const char* key : keys) {
            EXPECT_FALSE(state.contains(key)) << "listed twice: " << key;
            state[key] = value;
        }
    }
    void set(const std::string& key, const std::string& value) { set({key.c_str()}, value); }
};

// Names the first differences, so a failure says which key is wrong.
std::string differences(const json& got, const json& expected) {
    std::string text;
    int shown = 0;
    // The diff is a patch that turns the expected state into the actual one: "add" marks a key too
    // many, "remove" a missing one and "replace" a different value.
    for (const auto& op : json::diff(expected, got)) {
        // After twelve entries the text ends in "...", which keeps a wholly wrong state readable.
        if (++shown > 12)
            return text + "...";
        text += op.dump() + "\n";
    }
    return text;
}

void expect_whole(const json& got, const json& expected) {
    // Has to come first and stop the function, since the loop below treats the value as a set of
    // keys.
    ASSERT_TRUE(got.is_object());
    for (const auto& [key, value] : got.items())
        EXPECT_TRUE(value.is_string()) << key;
    // The comparison is strict about types too: a number 0 does not equal the string "0". The loop
    // above names such a key directly.
    EXPECT_EQ(got, expected) << differences(got, expected);
}

json subwoofer_state(int type, const char* brand, const char* volume) {
    golden g;
    g.set("__style", "kgs_subs");
    g.set("__friendly_name", "Demo");
    g.set("__brand_name", brand);
    // The type doubles as an index into the model names, so callers must pass one that has an
    // entry there; the out-of-range case below passes 0 as the expected type.
    g.set("__model_name", std::string(kgs_model_ids[static_cast<size_t>(type)]));
    g.set("__serial_number", "DEMO");
    g.set("IDS", "42.0.0");
    g.set("VOL", volume);
    g.set({"Z1POW"}, "1");
    g.set({"CTRL", "ZOVMEN", "ZOVPRC", "ZOVCRP"}, "0");
    g.set({"ZOVEN", "ZOVVAL"}, "1");
    g.set("TSS", "0");
    g.set("TSF", "20");
    g.set("LMD", "0");
    g.set("LPS", "1");
    g.set("LPF", "120");
    g.set("LPO", "3");
    g.set({"PHA", "POL", "SLO", "LBS"}, "0");
    g.set("IDF", "Demo");
    g.set("SPC", "9263");
    g.set("FAC", "0");
    g.set("IDN", "DEMO");
    g.set("PRGS1", "0");
    g.set({"PRGB1", "PRGF1"}, "");
    g.set("ZOVCLS", "0");
    g.set("CPC", "1"); // "9263" is no passcode: unlocked
    return g.state;
}

TEST(demo_default_state, every_subwoofer_type) {
    struct row {
        KGS_TYPES type;
        const char* brand;
        const char* volume;
    };
    // The starting volume does not follow the brand: the first two types begin at -30, the other
    // three at 40.
    const row rows[] = {{kgs_veltrane, "Veltrane", "-30"},
                        {kgs_dalvren, "Dalvren", "-30"},
                        {kgs_dalvren_sealed, "Dalvren", "40"},
                        {kgs_veltrane_2, "Veltrane", "40"},
                        {kgs_dalvren_2, "Dalvren", "40"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        expect_whole(device_shim_kgs::make_default_state(r.type), subwoofer_state(r.type, r.brand, r.volume));
    }
    // Any other value is the first type.
    expect_whole(device_shim_kgs::make_default_state(static_cast<KGS_TYPES>(9)),
                 subwoofer_state(0, "Veltrane", "-30"));
}

TEST(demo_default_state, stereo_amplifier) {
    golden g;
    g.set("__style", "qln_pre");
    g.set("__friendly_name", "Demo");
    g.set("__brand_name", "Corvith");
    g.set("__model_name", std::string(qln_integrated_amplifier_model_id));
    g.set("__serial_number", "DEMO");
    g.set("IDS", "42.0.0");
    g.set("Z1POW", "0");
    g.set("ZOVVAL", "1");
    g.set("ZOVEN", "0");
    g.set("Z1VOL", "-30");
    g.set("Z1MUT", "0");
    g.set("Z1INP", "1");
    g.set("Z1ALM", "7");
    g.set("Z1SMD", "0");
    g.set({"Z1TON0", "Z1TON1", "Z1LEV0"}, "0.0");
    g.set("ICN", "3");
    g.set("ISN01", "Phono(MM)");
    g.set("ISN02", "USB");
    g.set("ISN03", "Link");
    g.set("Z1SIM", "00");
    g.set("IDF", "Demo");
    g.set("IDN", "DEMO");
    g.set("ZOVCLS", "0");
    g.set({"ZOVSM0", "ZOVSM1", "ZOVSM2", "ZOVSM3"}, "0");
    g.set("ZOVPNM0", "Profile1");
    g.set("ZOVPNM1", "Profile2");
    g.set("ZOVPNM2", "Profile3");
    g.set("ZOVPNM3", "Profile4");
    // Each of the four profiles adds 15 keys: four each of ZOVSLS and ZOVSDS, three ZOVXOS, and
    // two each of ZOVSPH and ZOVSPO. The first digit is the profile and the second the channel or
    // index, so ZOVXOS has no key ending in 3.
    for (int p = 0; p < 4; ++p) {
        for (int c = 0; c < 4; ++c) {
            g.set(fmt::format("ZOVSLS{}{}", p, c), "0.0");
            g.set(fmt::format("ZOVSDS{}{}", p, c), "0");
        }
        for (int c = 0; c < 3; ++c)
            g.set(fmt::format("ZOVXOS{}{}", p, c), "80");
        // Added so phase uploads and the automatic phase adjustment run in demonstration mode.
        for (int s = 0; s < 2; ++s) {
            g.set(fmt::format("ZOVSPH{}{}", p, s), "0");
            g.set(fmt::format("ZOVSPO{}{}", p, s), "0");
        }
    }
    g.set("ZOVSUMS", "0");
    g.set({"ZOVUPL", "ZOVNAM"}, "");
    g.set({"CTRL", "ZOVSAV", "ZOVENS", "ZOVMEN", "ZOVPRC", "ZOVCRP", "PRGS1"}, "0");
    g.set({"PRGB1", "PRGF1"}, "");
    expect_whole(device_shim_qln_ia::make_default_state(), g.state);
}

// Covers three receivers with two flags. The compact flag is meant to go with gen3 only: without
// gen3 the names ignore it, yet the compact keys further down would still be added.
json receiver_state(bool gen3, bool compact) {
    const char* friendly = !gen3 ? "Demo_VLTjc" : compact ? "Demo_NANO" : "Demo_HUXpb";
    golden g;
    g.set("__style", "qln_pre");
    g.set("__friendly_name", friendly);
    if (gen3) {
        std::string codes;
        // Two upper-case hex digits for each character, so "Demo_" becomes 44656D6F5F. The cast
        // keeps a character above 0x7F from turning into a negative number.
        for (const char c : std::string(friendly))
            codes += fmt::format("{:02X}", static_cast<unsigned char>(c));
        g.set("GCDN", codes);
    }
    g.set("__brand_name", "Corvith");
    g.set("__model_name", !gen3 ? "VLT jc" : compact ? "VLT NANO" : "HUX pb");
    g.set("__serial_number", "DEMO");
    g.set("IDS", !gen3 ? "42.0.0" : compact ? "00.88" : "00.99");
    g.set({"Z1POW", "Z1MUT", "Z2POW", "Z2MUT"}, "0");
    // Gen3 carries the Z1 prefix on the key that the older model has without it, and lacks Z1ZOV
    // altogether.
    if (gen3) {
        g.set("Z1ZOVVAL", "0");
    } else {
        g.set("ZOVVAL", "1");
        g.set("Z1ZOV", "0");
    }
    g.set("Z1VOL", "-30");
    g.set("Z1PVOL", "30");
    g.set("GCMVS", "0");
    g.set("Z1INP", "1");
    g.set("Z1ALM", "00");
    g.set({"Z1SMD", "Z1TON0", "Z1TON1"}, "0");
    // Twenty keys, Z1LEV0 to Z1LEV9 and then Z1LEVA to Z1LEVJ; the letters go on past the hex
    // digits.
    for (const char c : std::string("0123456789ABCDEFGHIJ"))
        g.set(fmt::format("Z1LEV{}", c), "0");
    g.set("Z2VOL", "-40");
    g.set("Z2PVOL", "20");
    g.set("Z2INP", "1");
    // These four keys are the whole difference between the 490 and the 494 keys counted in the
    // test below.
    if (compact) {
        g.set("Z1BAL", "3.5");
        g.set("FTSC", "1");
        g.set("FTST", "nanobay");
        g.set("FTGH", "0");
    }
    g.set("GCDU", "1");
    g.set("Z1ZOVCLO", "-6.0");
    if (gen3) {
        g.set({"SS3DH1", "SS3DH2", "SS3DH3", "SS3DHL", "SSAMH2", "SSAMH1", "SSAMB", "SSAMS", "SSAMF"}, "0");
        // Each profile, counted from 1 here, adds 57 keys: its name, eight single settings and
        // three families of sixteen.
        for (int p = 1; p <= 4; ++p) {
            g.set(fmt::format("SSSP{}0", p), fmt::format("Profile {}", p));
            for (const char c : std::string("16789ABC"))
                g.set(fmt::format("SSSP{}{}", p, c), "0");
            // The index is a single hex digit, so the last key of the first family in profile 1 is
            // BMSP1F and not BMSP115.
            for (int i = 0; i < 16; ++i)
                for (const char* family : {"BMSP", "LCSP", "LPSP"})
                    g.set(fmt::format("{}{}{:X}", family, p, i), "0");
        }
        g.set({"PRGS0", "PRGF0", "PRGB0"}, "0");
    }
    g.set("NMSVER", "1.103.116");
    g.set("ICN", "3");
    g.set({"ISN01", "ILN01"}, "HDMI 1");
    g.set({"ISN02", "ILN02"}, "HDMI 2");
    g.set({"ISN03", "ILN03"}, "Play-Fi");
    g.set("Z1SIM", "00");
    g.set({"SIP", "FPB"}, "1");
    g.set("IDF", friendly);
    g.set("IDN", "DEMO");
    for (int i = 0; i < 4; ++i)
        g.set(fmt::format("ZOVPNM{}", i), fmt::format("Profile{}", i + 1));
    for (int n = 1; n <= 30; ++n) {
        g.set(fmt::format("IS{}ZOV", n), "1");
        // In the compact form the number is one byte counted up from 0x30, not decimal digits:
        // input 1 ends in 31, input 10 in 3A and input 30 in 4E.
        g.set(fmt::format("IS{}IN", n),
              compact ? fmt::format("496E70757420{:02X}", 0x30 + n) : fmt::format("Input {}", n));
    }
    // ZOVCLS0 to ZOVCLS3 are separate from the key without a digit that is set at the end.
    for (int i = 0; i < 4; ++i)
        g.set(fmt::format("ZOVCLS{}", i), "0");
    g.set({"ZOVBAS", "ZOVH2A", "ZOVH1S"}, "0");
    g.set("ZOVH2S", "3");
    // Each pass adds 27 keys: seven ZOVSES, seven ZOVXOS, one ZOVSM0 and twelve ZOVSLS, whose last
    // character runs from 0 to B.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 7; ++j) {
            g.set(fmt::format("ZOVSES{}{}", i, j), "1");
            g.set(fmt::format("ZOVXOS{}{}", i, j), "80");
        }
        g.set(fmt::format("ZOVSM0{}", i), "0");
        for (const char c : std::string("0123456789AB"))
            g.set(fmt::format("ZOVSLS{}{}", i, c), "0.0");
    }
    if (gen3)
        g.set({"Z1ZOVUPL", "Z1ZOVNAM"}, "");
    else
        g.set({"ZOVUPL", "ZOVNAM"}, "");
    // The connection keys.
    g.set({gen3 ? "CTRL0" : "ZOVREQ", "ZOVENS"}, "0");
    // The same three keys on both generations, with the Z1 prefix on gen3.
    g.set({gen3 ? "Z1ZOVMEN" : "ZOVMEN", gen3 ? "Z1ZOVPRC" : "ZOVPRC", gen3 ? "Z1ZOVCRP" : "ZOVCRP"}, "0");
    g.set({"ZOVBLK", "ZOVBCK", "ZOVFCK", "ZOVBWR"}, "");
    g.set(gen3 ? "Z1ZOVCLS" : "ZOVCLS", "0");
    return g.state;
}

TEST(demo_default_state, the_three_receivers) {
    struct row {
        bool gen3, compact;
        size_t keys;
    };
    // Gen3 adds 240 keys to the 250 of the older receiver, and compact four more.
    for (const row r : {row{false, false, 250}, row{true, false, 490}, row{true, true, 494}}) {
        SCOPED_TRACE(r.keys);
        const json expected = receiver_state(r.gen3, r.compact);
        // Checks the expected table itself. A row forgotten both here and in the device would pass
        // the comparison below, but not this count.
        EXPECT_EQ(expected.size(), r.keys); // the documented counts
        expect_whole(device_shim_vltjc::make_default_state(r.gen3, r.compact), expected);
    }
}

} // namespace
} // namespace zov::device_shim
