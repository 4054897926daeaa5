/*
 * Fixes the stored JSON form of curves, speaker and subwoofer settings, room curves and microphone
 * ranges. Values are converted to JSON and back and compared as JSON, in places against the exact
 * text, whose keys come out in alphabetical order. Damaged input goes through error_id, so each
 * refusal is checked by the library's error number and not merely by the fact that something was
 * thrown.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "file_management/record_json.h"

namespace zov {
namespace {

using nlohmann::json;

// The JSON library's error id of whatever `read` throws, or 0.
template <class F> int error_id(F read) {
    // An exception of another type is not caught here and fails the calling test.
    try {
        read();
    } catch (const json::exception& e) {
        return e.id;
    }
    return 0;
}

// The x values are passed last but are stored as the index: 20, 1000 and 20000 appear under
// m_ivIndex. The sample values are exact in binary, so the dumped text is predictable.
CCurve sample_curve() {
    const double x[] = {20.0, 1000.0, 20000.0};
    const double re[] = {0.5, -1.25, 3.0};
    const double im[] = {0.0, 0.75, -2.0};
    CCurve c(3, 0, CCurveValues::magnitude_phase_format, re, im, x);
    c.m_Text = "Front Left";
    return c;
}

TEST(CurveJson, RoundTripsWithItsStoredKeys) {
    const CCurve c = sample_curve();
    const json j = c;
    EXPECT_EQ(j.dump(),
              R"({"m_Text":"Front Left","m_cvData":{"ImagVect":[0.0,0.75,-2.0],"RealVect":[0.5,-1.25,3.0],)"
              R"("format":1},"m_ivIndex":{"domain":0,"values":[20.0,1000.0,20000.0]}})");
    EXPECT_EQ(json(j.get<CCurve>()), j);
}

TEST(CurveJson, RefusesCurvesTheCalculationCouldNotUse) {
    // Each case below copies this valid curve and changes one place, so the error can come only
    // from that change.
    const json good = sample_curve();
    struct bad_case {
        const char* what;
        json::json_pointer where;
        json value;
        int id;
    };
    // 501 is given for arrays whose length differs from the three index values, 406 for an enum
    // number out of range, 302 for a value of the wrong type, and 304 for a key looked up in
    // something that is not an object.
    const bad_case cases[] = {
        {"short real array", json::json_pointer("/m_cvData/RealVect"), json::array({1.0, 2.0}), 501},
        {"long imaginary array", json::json_pointer("/m_cvData/ImagVect"), json::array({1, 2, 3, 4}), 501},
        {"domain 2", json::json_pointer("/m_ivIndex/domain"), 2, 406},
        {"domain -1", json::json_pointer("/m_ivIndex/domain"), -1, 406},
        {"format 3", json::json_pointer("/m_cvData/format"), 3, 406},
        {"null in the values", json::json_pointer("/m_ivIndex/values/1"), nullptr, 302},
        {"string in the values", json::json_pointer("/m_cvData/RealVect/0"), "1", 302},
        {"object for an array", json::json_pointer("/m_cvData/RealVect"), json::object(), 302},
        {"array for an object", json::json_pointer("/m_cvData"), json::array(), 304},
        {"name not a string", json::json_pointer("/m_Text"), 5, 302},
    };
    for (const auto& c : cases) {
        json bad = good;
        bad[c.where] = c.value;
        EXPECT_EQ(error_id([&] { (void)bad.get<CCurve>(); }), c.id) << c.what;
    }
    // A missing key is an error, 403, and is not replaced by a default.
    json missing = good;
    missing["m_cvData"].erase("format");
    EXPECT_EQ(error_id([&] { (void)missing.get<CCurve>(); }), 403);
}

TEST(CurveJson, ANonArrayNamesItsType) {
    json bad = sample_curve();
    bad["m_cvData"]["RealVect"] = "x";
    try {
        (void)bad.get<CCurve>();
        FAIL();
    } catch (const json::type_error& e) {
        // Only a part of the message is searched for, so the library's prefix around it may vary.
        EXPECT_NE(std::string(e.what()).find("type must be array, but is string"), std::string::npos);
    }
}

TEST(TargetSettingsJson, FrequenciesAcceptTheOlderObjectForm) {
    EXPECT_EQ(freq_from_json(json::parse(R"({"underlying_value":80})")), freq_t{80});
    EXPECT_EQ(freq_from_json(json(80)), freq_t{80});
    // A fraction is cut off, not rounded: 80.9 gives 80, not 81.
    EXPECT_EQ(freq_from_json(json(80.9)), freq_t{80});
    EXPECT_EQ(error_id([] { (void)freq_from_json(json::parse(R"({"value":80})")); }), 302);
    // 1e20 is beyond any 64-bit integer and must be refused before it is converted.
    EXPECT_EQ(error_id([] { (void)freq_from_json(json(1e20)); }), 406);
}

TEST(TargetSettingsJson, SpeakerAndSubwooferInfosRoundTripAndCheckTheirOrders) {
    const speaker_info_t s{freq_t{80}, speaker_info_t::order_t{3}, 0.73, freq_t{12000}};
    EXPECT_EQ(json(s).dump(), R"({"fx":80,"high_pass_order_ordinal":3,"low_pass_q":0.73,"max_eq_fs":12000})");
    EXPECT_EQ(json(json(s).get<speaker_info_t>()), json(s));
    const subwoofer_info_t w{freq_t{120}, subwoofer_info_t::order_t{16}, freq_t{15}, freq_t{20}};
    EXPECT_EQ(json(json(w).get<subwoofer_info_t>()), json(w));

    // Beside the object form of fx, this text has an integer where a double is stored and lacks
    // max_eq_fs, which then reads as 5000.
    const auto older =
        json::parse(R"({"fx":{"underlying_value":60},"low_pass_q":1,"high_pass_order_ordinal":0})");
    const auto read = older.get<speaker_info_t>();
    EXPECT_EQ(read.fx, freq_t{60});
    EXPECT_EQ(read.max_eq_fs, freq_t{5000});

    // The accepted orders differ by type: 8 is refused for a speaker, while a subwoofer takes 16
    // and refuses 17 and -1.
    json bad_speaker = s;
    bad_speaker["high_pass_order_ordinal"] = 8;
    EXPECT_EQ(error_id([&] { (void)bad_speaker.get<speaker_info_t>(); }), 406);
    json bad_sub = w;
    bad_sub["high_pass_order_ordinal"] = 17;
    EXPECT_EQ(error_id([&] { (void)bad_sub.get<subwoofer_info_t>(); }), 406);
    bad_sub["high_pass_order_ordinal"] = -1;
    EXPECT_EQ(error_id([&] { (void)bad_sub.get<subwoofer_info_t>(); }), 406);
}

TEST(RoomCurveJson, IsClampedOntoTheControlGrids) {
    struct row {
        room_curve_t in, out;
    };
    // Values between steps go down, not to the nearest one: -3.3 becomes -3.375 although -3.25 is
    // closer, and 125 becomes 100. Values outside the limits take the limit, as 17 becomes 20 and
    // -13 becomes -12.
    const row rows[] = {
        {{83, 2.3, 155, 7, 125, -3.3}, {80, 2.25, 150, 6.0, 100, -3.375}},
        {{17, -1, 400, 5.875, 20000, -13}, {20, 0.0, 300, 5.875, 10000, -12.0}},
        {{50, 6.5, 200, 5.9375, 0, 6.5}, {50, 6.0, 200, 5.875, 0, 6.0}},
    };
    for (const auto& r : rows) {
        const room_curve_t back = clamped(room_curve_from_json(json(r.in)));
        EXPECT_EQ(json(back), json(r.out)) << json(r.in).dump();
    }
}

TEST(MicRangeJson, IsAnObjectOfFirstAndSecond) {
    const auto j = mic_range_to_json({5.0, 20000.0});
    EXPECT_EQ(j.dump(), R"({"first":5.0,"second":20000.0})");
    EXPECT_EQ(mic_range_from_json(j), (std::pair{5.0, 20000.0}));
    // The library's own conversion of a std::pair gives an array, and that form is refused here.
    EXPECT_EQ(error_id([] { (void)mic_range_from_json(json::array({5.0, 20000.0})); }), 304);
}

} // namespace
} // namespace zov
