#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/measurement_position.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"
#include "device/profile/name_json.h"
#include "device/profile/target_profile_manager.h"
#include "file_management/document_json.h"
#include "file_management/json_file.h"
#include "file_management/tests/file_test_helpers.h"
#include "profiles/registry_blocks.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/temp_folder.h"

namespace zov {
namespace {

using nlohmann::json;

// The golden files are only read; what a test writes goes into its temporary folder.
const std::string golden = ZOV_FILES_GOLDEN_DIR;

// The pointer itself is the map key, so the tests rely on a lookup giving the same object for the
// same name.
const speaker_profile* profile(int n) {
    return basic_speaker_profile::lookup("Profile " + std::to_string(n));
}
const measurement_position* position(int n) {
    return basic_measurement_position::lookup("Position " + std::to_string(n));
}

// Builds four points whose real part moves with the level. In populated() the level is 60.0 + p +
// pos * 0.5, so profile 1 has 61.5, 62.0 and 62.5 at its three positions, and a mix-up of
// positions would show.
CCurve curve(const std::string& name, double level) {
    const double x[] = {20.0, 125.5, 1000.0, 20000.0};
    const double re[] = {level, level + 1.5, level - 0.25, level - 3.0};
    const double im[] = {0.0, 0.125, -0.5, 1.0};
    CCurve c(4, 0, CCurveValues::decibel_format, re, im, x);
    c.m_Text = name;
    return c;
}

class Document : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        install_profile_blocks();
        testing_hooks::reset_singleton();
    }
    // A read leaves its profile installed, and the serializer is shared by the whole process.
    // Clearing it keeps one test from resolving names through the profile of the one before.
    void TearDown() override {
        const auto lock = serializer_lock();
        set_installed_serializer(nullptr);
    }

    // Looked up when the fixture of each test is built, which comes after SetUpTestSuite has
    // installed the profiles.
    const target_profile* hux = target_profile_manager::lookup("HUX pb");
    testing::temp_folder folder{"document"};
    testing::log_capture log{"FILE_MANAGER"};

    // Two profiles, several speakers and positions, every map filled.
    file populated() const {
        file d;
        d.info = {"Living room", "HUX pb", "VELTRANE", "SN-42"};
        d.measurement_metadata =
            measurement_metadata("HUX pb", hux->load_measurement_context(json{{"version", 0}, {"type", 3}}));
        d.measurement_metadata.measurement_date = 17'000'000'000'001'234; // not whole milliseconds
        d.measurement_metadata.mic_eq_range = {10.0, 18000.0};
        const speaker* speakers[] = {basic_speaker::front_left(), basic_speaker::front_right(),
                                     basic_speaker::subwoofer_1()};
        for (int p = 1; p <= 2; ++p) {
            for (const speaker* s : speakers) {
                for (int pos = 1; pos <= 3; ++pos)
                    d.measurements[profile(p)][s][position(pos)] =
                        curve(std::string(s->name()), 60.0 + p + pos * 0.5);
                d.delays_ms[profile(p)][s] = 0.25 * p + 0.125;
            }
            // Sets the whole entry with an empty speaker map, so it has to come before the speaker
            // levels are added. Front right gets no level, which leaves the map partly filled.
            d.levels[profile(p)] = {{75.0, 1.5 * p}, {}};
            d.levels[profile(p)].speaker_level[speakers[0]] = {72.25, -0.5};
            d.levels[profile(p)].speaker_level[speakers[2]] = {80.0, 3.0};
            customization_info& c = d.target_customizations_map[profile(p)];
            // Room curves are clamped on read, so only values already on the grids come back
            // equal: 55, 210 and 150 fit the steps of 5, 10 and 50.
            c.room_curve = {freq_t{55}, 1.25, freq_t{210}, 2.5, freq_t{150}, -1.125};
            c.speaker_combination_infos[basic_speaker_combination::fronts()] = {
                freq_t{80}, speaker_info_t::order_t{3}, 0.73, freq_t{12000}};
            c.subwoofer_combination_infos[basic_speaker_combination::subwoofers()] = {
                freq_t{120}, subwoofer_info_t::order_t{16}, freq_t{15}, freq_t{20}};
            d.phase_filters[profile(p)][basic_speaker_combination::subwoofers()] = {freq_t{70}, 135.5 * p};
            d.speaker_mapping.profile_enables[profile(p)] = p == 1;
            d.speaker_mapping.profile_names[profile(p)] = "Name " + std::to_string(p);
            // Profile 1 is its own source while profile 2 borrows from it, so both kinds of
            // mapping are covered.
            d.speaker_mapping.source_measurements[profile(p)] = profile(1);
            d.speaker_mapping.spkr_enables[profile(p)][basic_speaker_combination::fronts()] = true;
            d.speaker_mapping.spkr_enables[profile(p)][basic_speaker_combination::subwoofers()] = p == 2;
        }
        // Without this flag the delays filled in above would not be stored, and the round trip
        // would not come back equal.
        d.measure_delays_ms = true;
        d.profile_progress[profile(1)] = profile_stage::done;
        d.profile_progress[profile(2)] = profile_stage::customizing_targets;
        return d;
    }

    // Empty when the file cannot be read, so callers assert the result before they use it.
    std::optional<file> read_golden(const std::string& name) const { return read<file>(golden + "/" + name); }
};

TEST_F(Document, APopulatedDocumentRoundTripsMemberEqualWithWholeMilliseconds) {
    const file original = populated();
    const std::string path = folder.prefix() + "room.zov3";
    ASSERT_TRUE(write_document(original, path));

    file expected = original;
    // The file keeps whole milliseconds, each worth 10,000 units of this field.
    // 17,000,000,000,001,234 is stored as 1,700,000,000,000 and comes back without the last 1,234
    // units.
    expected.measurement_metadata.measurement_date = 17'000'000'000'000'000;
    const auto back = read<file>(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, expected);
    // The same file also reads as a persisted_file, whose base part must be the same document. Its
    // current profile stays null after the read.
    const auto session = read<persisted_file>(path);
    ASSERT_TRUE(session);
    EXPECT_EQ(static_cast<const file&>(*session), expected);
    EXPECT_EQ(session->current_profile, nullptr);
}

TEST_F(Document, IsWrittenCompactlyWithSortedKeys) {
    const std::string path = folder.prefix() + "room.zov3";
    ASSERT_TRUE(write_document(populated(), path));
    const std::string text = testing::slurp(path);
    // nlohmann's json keeps object keys sorted, and dump() without an indent adds no spaces, so
    // the text survives this trip only if it was written that way.
    EXPECT_EQ(text, json::parse(text).dump());
    // With a start position of 0, rfind tests for a prefix only. The delay is 0.25 * 1 + 0.125 =
    // 0.375 from populated().
    EXPECT_EQ(
        text.rfind(R"({"delays_ms":[{"key":"Profile 1","value":[{"key":"Front Left","value":0.375})", 0), 0u);
    EXPECT_NE(text.find(R"("measurement_date":1700000000000,)"), std::string::npos);
    EXPECT_NE(text.find(R"("mic_eq_range":{"first":10.0,"second":18000.0})"), std::string::npos);
}

TEST_F(Document, DelaysAreStoredOnlyWhenMeasured) {
    file d = populated();
    d.measure_delays_ms = false;
    // The record still holds delays here; the flag alone keeps them out of the JSON.
    const json j = d;
    EXPECT_FALSE(j.contains("delays_ms"));
    EXPECT_EQ(j.at("measure_delays_ms"), false);
    const auto back = j.get<file>();
    EXPECT_TRUE(back.delays_ms.empty());
    EXPECT_FALSE(back.measure_delays_ms);

    // The other way round: the flag in the JSON says true, but with no delays stored it reads as
    // false.
    json without = json(populated());
    without.erase("delays_ms");
    EXPECT_FALSE(without.get<file>().measure_delays_ms);
    // The flag itself is required. Leaving it out throws and is not taken as false.
    json unflagged = json(populated());
    unflagged.erase("measure_delays_ms");
    EXPECT_THROW((void)unflagged.get<file>(), json::out_of_range);
}

TEST_F(Document, TheCurrentGoldenFileReadsAsWritten) {
    const auto d = read_golden("current.zov3");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->info.friendly_name, "Den");
    EXPECT_EQ(d->measurement_metadata.model_name, "HUX pb");
    EXPECT_EQ(d->measurement_metadata.measurement_date, 17'000'000'001'230'000);
    ASSERT_NE(d->measurement_metadata.measurement_context, nullptr);
    EXPECT_EQ(
        d->measurements.at(profile(1)).at(basic_speaker::front_left()).at(position(1)).m_cvData.RealVect,
        (std::vector{70.5, 72.0, 68.25}));
    EXPECT_EQ(d->profile_progress.at(profile(2)), profile_stage::customizing_targets);
    EXPECT_EQ(d->speaker_mapping.source_measurements.at(profile(2)), profile(1));
    EXPECT_EQ(d->phase_filters.at(profile(1)).at(basic_speaker_combination::subwoofers()).phase, 135.5);
    EXPECT_TRUE(d->measure_delays_ms);
    // Written again, it reads back the same.
    const std::string path = folder.prefix() + "again.zov3";
    ASSERT_TRUE(write_document(*d, path));
    // The date read above is a whole number of milliseconds (17,000,000,001,230,000 / 10,000 =
    // 1,700,000,000,123), so this second trip loses nothing. A failed read would give an empty
    // optional, which does not equal d.
    EXPECT_EQ(read<file>(path), d);
}

TEST_F(Document, OriginalMeasurementsWinOverMeasurementMetadata) {
    const auto older = read_golden("original_measurements.zov3");
    const auto current = read_golden("current.zov3");
    ASSERT_TRUE(older);
    ASSERT_TRUE(current);
    // Compares the whole documents, so the older form may not change any other member either.
    EXPECT_EQ(*older, *current);
}

TEST_F(Document, SameAsEnablesProfilesThatUseTheirOwnMeasurements) {
    const auto d = read_golden("same_as.zov3");
    ASSERT_TRUE(d);
    const auto& mapping = d->speaker_mapping;
    EXPECT_EQ(mapping.profile_enables.keys(), (std::vector{profile(1), profile(2)}));
    EXPECT_TRUE(mapping.profile_enables.at(profile(1)));
    // Profile 2 still gets an entry, set to false; it is not left out of the map.
    EXPECT_FALSE(mapping.profile_enables.at(profile(2)));
    EXPECT_EQ(mapping.profile_names.at(profile(1)), "Profile1");
    EXPECT_EQ(mapping.profile_names.at(profile(2)), "Profile2");
}

TEST_F(Document, AnOlderProgressStageGoesToEveryEnabledProfileInOrder) {
    const auto d = read_golden("progress.zov3");
    ASSERT_TRUE(d);
    // Profile 3 stands before profile 2, so the expected order is not that of the profile numbers.
    EXPECT_EQ(d->profile_progress.keys(), (std::vector{profile(3), profile(2)}));
    for (const auto& [p, stage] : d->profile_progress)
        EXPECT_EQ(stage, profile_stage::customizing_levels);

    // Ignored once "profile_progress" has an entry.
    json both = json::parse(testing::slurp(golden + "/progress.zov3"));
    both["profile_progress"] = json::array({{{"key", "Profile 1"}, {"value", "measuring"}}});
    const auto read_both = both.get<file>();
    // The older stage alone gave profiles 3 and 2. A single key for profile 1 shows that the two
    // forms are not merged.
    EXPECT_EQ(read_both.profile_progress.keys(), (std::vector{profile(1)}));
}

TEST_F(Document, AnOlderCustomisationReadsItsRoomGainAndMaximumCorrection) {
    const auto d = read_golden("room_gain.zov3");
    ASSERT_TRUE(d);
    const customization_info& c = d->target_customizations_map.at(profile(1));
    // Only the room gain has a level, 2.0 at 200 Hz. The deep bass boost and the high frequency
    // tilt come out with a level of 0.
    EXPECT_EQ(c.room_curve, (room_curve_t{freq_t{50}, 0.0, freq_t{200}, 2.0, freq_t{100}, 0.0}));
    const auto& fronts = c.speaker_combination_infos.at(basic_speaker_combination::fronts());
    EXPECT_EQ(fronts.fx, freq_t{90});
    // Not the 5000 Hz used when the value is absent, so it must have been taken from the file.
    EXPECT_EQ(fronts.max_eq_fs, freq_t{9000});
    const auto& subs = c.subwoofer_combination_infos.at(basic_speaker_combination::subwoofers());
    EXPECT_EQ(subs.min_eq_freq, freq_t{25});
}

TEST_F(Document, StoredRoomCurvesAreClampedOnRead) {
    json j = json::parse(testing::slurp(golden + "/current.zov3"));
    j["target_customizations_map"][0]["value"]["room_curve"] =
        json::parse(R"({"deep_bass_boost_fmid":83,"deep_bass_boost_level":2.3,"room_gain_f_mid":155,)"
                    R"("room_gain_level":7,"high_freq_tilt_freq":125,"high_freq_tilt_level":-3.3})");
    const auto d = j.get<file>();
    // 83 is above its range and goes to 80. 155 and 125 lie halfway between grid points and go to
    // the lower ones, 150 and 100. The level 7 is cut to 6.0, while 2.3 and -3.3 move to 2.25 and
    // -3.375.
    EXPECT_EQ(d.target_customizations_map.at(profile(1)).room_curve,
              (room_curve_t{freq_t{80}, 2.25, freq_t{150}, 6.0, freq_t{100}, -3.375}));
}

TEST_F(Document, MapsKeepTheFirstEntryOfAKeyAndReadNullAsEmpty) {
    json j = json::parse(testing::slurp(golden + "/current.zov3"));
    // The repeated key is no error: "measuring" stays and the later "done" is dropped.
    j["profile_progress"] =
        json::parse(R"([{"key":"Profile 2","value":"measuring"},{"key":"Profile 2","value":"done"}])");
    // A null in place of a map is accepted, unlike a null inside a curve, which the damage cases
    // below expect to be refused.
    j["phase_filters"] = nullptr;
    const auto d = j.get<file>();
    EXPECT_EQ(d.profile_progress.size(), 1u);
    EXPECT_EQ(d.profile_progress.at(profile(2)), profile_stage::measuring);
    EXPECT_TRUE(d.phase_filters.empty());
}

TEST_F(Document, AnUnknownModelFailsTheLookupAndIsNotWritten) {
    json j = json::parse(testing::slurp(golden + "/current.zov3"));
    j["measurement_metadata"]["model_name"] = "NO SUCH";
    try {
        (void)j.get<file>();
        // Reached only if nothing was thrown, which must count as a failure.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "error: target profile lookup failed");
    }
    // A default document names no known model, so the conversion to JSON already throws.
    try {
        (void)json(file{});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid/Unsupported model");
    }
    const std::string path = folder.prefix() + "never.zov3";
    // The exception comes out of write_document instead of a false result, and no file may be left
    // behind.
    EXPECT_THROW((void)write_document(file{}, path), std::runtime_error);
    EXPECT_FALSE(testing::exists(path));
}

TEST_F(Document, NamesResolveThroughTheFilesProfileAfterItsMetadata) {
    json j = json::parse(testing::slurp(golden + "/current.zov3"));
    // This key names no speaker. The metadata is read before it, so the model is known by the time
    // the lookup fails.
    j["levels"][0]["value"]["speaker_level"][0]["key"] = "Nobody";
    EXPECT_THROW((void)j.get<file>(), target_profile_serializer::lookup_error);
    // The profile stays installed after a read, also after one that failed later.
    EXPECT_EQ(installed_serializer(), hux);
}

// Each case breaks one part of a valid file; the read must refuse the whole
// file cleanly with the Part's log line.
TEST_F(Document, DamagedFilesAreRefusedAsAWhole) {
    const json good = json::parse(testing::slurp(golden + "/current.zov3"));
    // Points at the first curve. Maps are stored as arrays of key and value entries, here nested
    // by profile, speaker and position, hence three steps of "/0/value".
    const std::string curve = "/measurements/0/value/0/value/0/value";
    struct damage {
        const char* what;
        std::string where;
        json value;
    };
    // Several values sit just past a limit: a subwoofer order of 16 round-trips in populated(), so
    // 17 is the next one up. The date 9.3e18 is above the largest signed 64-bit number, about
    // 9.22e18, even before it is scaled to the finer unit of the record.
    const damage cases[] = {
        {"curve arrays of different lengths", curve + "/m_cvData/ImagVect", json::array({1.0})},
        {"curve domain out of range", curve + "/m_ivIndex/domain", 7},
        {"curve format out of range", curve + "/m_cvData/format", -1},
        {"speaker order out of range",
         "/target_customizations_map/0/value/speaker_combination_infos/0/value/high_pass_order_ordinal", 8},
        {"subwoofer order out of range",
         "/target_customizations_map/0/value/subwoofer_combination_infos/0/value/high_pass_order_ordinal",
         17},
        {"stage out of range", "/profile_progress/1/value", 8},
        {"unknown stage name", "/profile_progress/0/value", "finished"},
        {"null in a curve", curve + "/m_cvData/RealVect/1", nullptr},
        {"wrong type", "/info/model_name", 5},
        {"array in place of an object", "/speaker_mapping", json::array()},
        {"object in place of an array", "/levels", json::object({{"a", 1}})},
        {"date out of range", "/measurement_metadata/measurement_date", 9.3e18},
        {"context of another model", "/measurement_metadata/measurement_context/type", 99},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Starts again from the good file, so each case has exactly one thing wrong with it.
        json bad = good;
        bad[json::json_pointer(c.where)] = c.value;
        const std::string path = folder.write("bad" + std::to_string(n++) + ".zov3", bad.dump());
        EXPECT_FALSE(read<file>(path)) << c.what;
    }
    // Each refusal has to be logged once, and as damaged data.
    EXPECT_EQ(log.count("read error: file data corrupted"), std::size(cases));
}

TEST_F(Document, TruncatedNanAndOversizedFilesAreRefused) {
    const std::string text = testing::slurp(golden + "/current.zov3");
    EXPECT_FALSE(read<file>(folder.write("cut.zov3", text.substr(0, text.size() / 2))));
    std::string with_nan = text;
    // If "70.5" were not in the text, find would give npos and replace would throw, so the test
    // cannot pass on an unchanged file. A bare NaN is not valid JSON.
    with_nan.replace(with_nan.find("70.5"), 4, "NaN");
    EXPECT_FALSE(read<file>(folder.write("nan.zov3", with_nan)));
    const std::string huge = folder.prefix() + "huge.zov3";
    // The size alone, 2^30 bytes, is the point here; the sparse file takes hardly any disk space.
    ASSERT_TRUE(testing::make_sparse_file(huge, off_t{1} << 30));
    EXPECT_FALSE(read<file>(huge));
    // The cut, NaN and oversized files make three. The missing file below is logged with a
    // different line.
    EXPECT_EQ(log.count("read error: file data corrupted"), 3u);
    EXPECT_FALSE(read<file>(folder.prefix() + "missing.zov3"));
    EXPECT_TRUE(log.contains("read error: file does not exist " + folder.prefix() + "missing.zov3"));
}

} // namespace
} // namespace zov
