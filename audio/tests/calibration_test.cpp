// Microphone calibration: the container and its checks for versions 1 to 3,
// damaged files, file names, built-in curves and the size cap.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "audio/alsa_capture.h"
#include "audio/calibration_file.h"
#include "audio/curve_correction_manager.h"
#include "audio/microphone_curves.h"
#include "tests/support/audio/calibration_file_maker.h"

using namespace zov;
using test_support::calibration_point;
using test_support::make_calibration_file;
namespace fs = std::filesystem;

namespace {

// Builds calibration files in memory, loads them through ManagerImpl and compares the curve, the
// correction or the error text with values worked out here. The helper error_of turns a load into
// a string, so a success and a refusal are checked with the same kind of comparison. Two tests tie
// the version tables to the loader: one pins the rows, the next builds a file from those rows and
// expects the correction to cancel out. The remaining tests cover the name parser, the curves
// picked by an identity string, and the reader on real files in a temporary folder.
constexpr mini_pals::acap::vendor_ids test_ids{0x0A12, 0x2B34};

// A smooth complex response on a 1/6-octave grid from 10 Hz to 24 kHz.
std::vector<calibration_point> smooth_points() {
    // The loop gives 68 points: 10 Hz times 2^(67/6) is about 22988 Hz, and one more step would
    // pass 24 kHz.
    std::vector<calibration_point> points;
    for (double f = 10.0; f <= 24000.0; f *= std::pow(2.0, 1.0 / 6.0)) {
        // The magnitude stays within 0.016 to 0.024, a span of about 3.5 dB, and the phase within
        // 0.1 radian, so the response has no steep slope and no phase wrap.
        double mag = 0.02 * (1.0 + 0.2 * std::sin(std::log(f)));
        double phase = 0.1 * std::cos(std::log(f));
        points.push_back({f, mag * std::cos(phase), mag * std::sin(phase)});
    }
    return points;
}

// The bytes come by value, so callers keep their own copy for the next case. Only
// std::runtime_error is turned into text; an exception of another type escapes and fails the test.
std::string error_of(std::vector<uint8_t> bytes, uint32_t id1 = 12345, uint32_t id2 = 678) {
    // Read before the move: the order in which arguments are evaluated is not specified, so a
    // size() call beside std::move could see a vector already emptied.
    size_t length = bytes.size();
    try {
        ManagerImpl m(std::move(bytes), length, id1, id2);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "loaded";
}

// With im = 0 this is the level of a plain magnitude: 0.02 gives about -33.98 dB.
double db(double re, double im) {
    return 20.0 * std::log10(std::hypot(re, im));
}

} // namespace

TEST(CalibrationFile, ContainerRoundTripsForEachVersion) {
    const auto points = smooth_points();
    for (uint32_t version : {1u, 2u, 3u}) {
        SCOPED_TRACE(version);
        auto bytes = make_calibration_file(version, points, 12345, 678);
        // Each point takes 24 bytes and the rest of the container 28, so the 68 points make 1660
        // bytes.
        ASSERT_EQ(bytes.size(), 24 * points.size() + 28);
        ManagerImpl m(bytes, bytes.size(), 12345, 678);
        EXPECT_EQ(m.version(), version);
        const CCurve& raw = m.raw_curve();
        // Has to stop the test on a mismatch, because the loop below indexes the curve by the
        // number of points.
        ASSERT_EQ(raw.size(), points.size());
        EXPECT_EQ(raw.m_cvData.format, CCurveValues::complex_format);
        for (size_t i = 0; i < points.size(); ++i) {
            // Compared for exact equality: the raw curve must hold the doubles as they were
            // written, with no scaling, smoothing or change of format applied to it.
            EXPECT_EQ(raw.m_ivIndex.values[i], points[i].frequency);
            EXPECT_EQ(raw.m_cvData.RealVect[i], points[i].re);
            EXPECT_EQ(raw.m_cvData.ImagVect[i], points[i].im);
        }
        EXPECT_EQ(m.calibration_kind(), 4915);
        EXPECT_EQ(m.level_offset(), 0.0);
        EXPECT_EQ(m.min_frequency(), 15.0);
        EXPECT_EQ(m.max_frequency(), 20000.0);

        // Version 3: the smoothed calibration less 25.3 dB; dividing a flat curve by
        // it gives the inverse.
        CCurve flat = CCurve::MakeFlat(100, 0.0, 20000.0);
        // Changes the flat curve in place. The conversion to decibels has to follow it, since the
        // expected values below are levels.
        m.correct(flat);
        flat.m_cvData.ToDecibels();
        if (version == 3) {
            for (size_t i = 0; i < flat.size(); ++i) {
                double f = flat.m_ivIndex.values[i];
                // Points outside 20 Hz to 16 kHz are not compared, so this test says nothing about
                // the correction near its ends.
                if (f < 20.0 || f > 16000.0)
                    continue;
                // Near 535.5 Hz the sine is 0 and the magnitude 0.02: -33.98 less 25.3 is -59.28
                // dB, so the corrected flat curve should read about +59.28 dB there.
                double expected = -(db(0.02 * (1.0 + 0.2 * std::sin(std::log(f))), 0.0) - 25.3);
                EXPECT_NEAR(flat.m_cvData.RealVect[i], expected, 0.15) << f;
            }
        }
    }
}

TEST(CalibrationFile, VersionTablesHoldTheDocumentedRows) {
    struct anchor {
        size_t row;
        double frequency, level_db, phase;
    };
    // A failed ASSERT inside the lambda leaves only the lambda, so a wrong size in the first table
    // still lets the second one be checked.
    const auto check = [](std::span<const calibration_data::calibration_row> table,
                          std::initializer_list<anchor> anchors) {
        ASSERT_EQ(table.size(), 281u);
        for (const anchor& a : anchors) {
            EXPECT_NEAR(table[a.row].frequency, a.frequency, 1e-6) << a.row;
            EXPECT_NEAR(table[a.row].level_db, a.level_db, 1e-6) << a.row;
            EXPECT_NEAR(table[a.row].phase, a.phase, 1e-6) << a.row;
        }
        // The anchors pin a few rows only; this pins the frequency of the rows between them. The
        // ratio is 2^(1/25), so 280 steps lead from 10 Hz to 23525.34 Hz.
        for (size_t i = 1; i < table.size(); ++i)
            EXPECT_NEAR(table[i].frequency / table[i - 1].frequency, 1.0281138, 2e-5) << i;
    };
    // Row 140 is 10 Hz times 2^(140/25): 485.029301 Hz.
    check(calibration_data::version_table_1(), {{0, 10.0, -9.062513, 116.984254},
                                                {1, 10.281138, -8.94851, 117.076965},
                                                {140, 485.029301, 0.391464, 147.515979},
                                                {280, 23525.34231, 1.855074, 295.645431}});
    check(calibration_data::version_table_2(), {{0, 10.0, 0.537129, 23.917042},
                                                {140, 485.029301, 0.091663, 1259.862674},
                                                {280, 23525.34231, 16.922039, 59390.569804}});
}

TEST(CalibrationFile, VersionsOneAndTwoScaleMultiplyAndSmooth) {
    // A file holding exactly the inverse of level constant times table: if the
    // scale, the multiplication and the smoothing follow the rules, the
    // correction is unity magnitude and zero phase on a 25-per-octave grid.
    struct row {
        uint32_t version;
        double level_db;
        std::span<const calibration_data::calibration_row> table;
    };
    const row rows[] = {{1, -10.52, calibration_data::version_table_1()},
                        {2, 26.13, calibration_data::version_table_2()}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.version);
        std::vector<calibration_point> inverse;
        for (const auto& t : r.table) {
            // Row 0 of version 1: -(-10.52 - 9.062513) / 20 = 0.979, a magnitude of about 9.53.
            // Multiplied by the level constant and the table row, it comes back to 1.
            const double magnitude = std::pow(10.0, -(r.level_db + t.level_db) / 20.0);
            // The table's phase goes to std::cos unchanged, so it is taken in radians, and large
            // values such as 59390.57 need no reduction first. The minus sign makes it cancel the
            // table's own phase.
            inverse.push_back({t.frequency, magnitude * std::cos(-t.phase), magnitude * std::sin(-t.phase)});
        }
        auto bytes = make_calibration_file(r.version, inverse, 7, 8);
        ManagerImpl m(bytes, bytes.size(), 7, 8);
        CCurve correction = m.correction_curve();
        // The checks below read rectangular parts, where unity is 1 and 0; as a level in decibels
        // it would read 0.
        correction.m_cvData.ToComplex();
        const auto& x = correction.m_ivIndex.values;
        // The grid: from the table's second frequency, 2^(1/25) apart, up to its last.
        const double first = r.table[1].frequency, last = r.table.back().frequency;
        // The two ends lie about 279 steps apart, so the rounding of the table's frequencies can
        // decide whether floor gives 278 or 279. Deriving the count from the same rows keeps it in
        // step with them.
        const auto expected_points = static_cast<size_t>(2 + std::floor(25.0 * std::log2(last / first)));
        ASSERT_EQ(correction.size(), expected_points - 1); // the last step would pass the last frequency
        EXPECT_DOUBLE_EQ(x.front(), first);
        for (size_t i = 0; i < correction.size(); ++i) {
            if (i > 0) {
                EXPECT_NEAR(x[i] / x[i - 1], std::pow(2.0, 1.0 / 25.0), 1e-12) << i;
            }
            EXPECT_NEAR(correction.m_cvData.RealVect[i], 1.0, 1e-6) << x[i];
            EXPECT_NEAR(correction.m_cvData.ImagVect[i], 0.0, 1e-6) << x[i];
        }
        // The level constant of version 2 is the double just below 26.13: the
        // inverse made with 26.13 leaves a relative error of about 1e-15 only.
    }
}

TEST(CalibrationFile, EveryDamageIsRefused) {
    const auto points = smooth_points();
    // Four points make 124 bytes, so the loop below tries 992 damaged copies.
    const auto good = make_calibration_file(
        3, std::vector<calibration_point>(points.begin(), points.begin() + 4), 12345, 678);
    // The undamaged file has to load first; otherwise the refusals below would prove nothing about
    // the damage.
    ASSERT_EQ(error_of(good), "loaded");
    const std::string invalid = "Invalid calibration file";
    const std::string newer = "Calibration file version is newer than this program. Check for updates.";

    // Every single flipped bit, the CRC included.
    for (size_t byte = 0; byte < good.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            auto bad = good;
            bad[byte] ^= static_cast<uint8_t>(1u << bit);
            // The version is the first four bytes, lowest byte first. It is decoded again from the
            // damaged copy because the flip may have hit it.
            const uint32_t version =
                uint32_t{bad[0]} | uint32_t{bad[1]} << 8 | uint32_t{bad[2]} << 16 | uint32_t{bad[3]} << 24;
            // Flipping bit 0 or 1 of version 3 gives 2 or 1, which counts as damage. The other 30
            // flips in the field raise it above 3, and the "newer" message must win although the
            // CRC no longer fits.
            const bool version_raised = version > 3;
            ASSERT_EQ(error_of(bad), version_raised ? newer : invalid) << byte << ":" << bit;
        }
    }
    EXPECT_EQ(error_of({1, 0, 0, 0, 7, 0, 0}), invalid); // fewer than 8 bytes
    EXPECT_EQ(error_of({}), invalid);
    auto longer = good;
    longer.push_back(0);
    EXPECT_EQ(error_of(longer), invalid); // length field off by one
    auto v4 = good;
    v4[0] = 4;
    // With both faults present the version decides the message, so it has to be judged before the
    // checksum.
    v4[20] ^= 0xFF; // damaged as well
    EXPECT_EQ(error_of(v4), newer);
    // The bytes are intact here, so only the comparison with the identifiers passed in can refuse
    // them.
    EXPECT_EQ(error_of(good, 12345, 679), invalid); // identifiers not those of the name
    EXPECT_EQ(error_of(good, 12346, 678), invalid);
    auto v0 = make_calibration_file(0, points, 5, 6);
    EXPECT_EQ(error_of(v0, 5, 6), invalid);

    // A count whose 24 n + 28 wraps around 32 bits onto the real length.
    auto wrapped = make_calibration_file(3, {points[0]}, 5, 6, 1 + (int64_t{1} << 29));
    EXPECT_EQ(error_of(wrapped, 5, 6), invalid);
    // A sealed file whose body is not whole blocks.
    auto ragged = good;
    // The four bytes go in front of the last four, so the body becomes 100 bytes, which is not a
    // multiple of 24.
    ragged.insert(ragged.end() - 4, {0, 0, 0, 0});
    // Only the lowest byte of the length field is rewritten. That is enough because the new size,
    // 128, still fits in one byte.
    ragged[4] = static_cast<uint8_t>(ragged.size());
    // Has to come after the length is changed, so that the checksum matches and the ragged body is
    // the only thing left to refuse.
    test_support::reseal_calibration_file(ragged);
    EXPECT_EQ(error_of(ragged), invalid);

    // No points: 28 bytes, an empty curve.
    auto empty = make_calibration_file(3, {}, 9, 10);
    ASSERT_EQ(empty.size(), 28u);
    ManagerImpl none(empty, empty.size(), 9, 10);
    EXPECT_EQ(none.raw_curve().size(), 0u);
}

TEST(CalibrationFile, FileNames) {
    struct row {
        const char* name;
        bool ok;
        uint32_t id1, id2;
    };
    // With numbers on both sides of the underscore the first is id1 and the second id2. A single
    // leading number goes to id2 and id1 stays 0, as in "5_Corvith.cal". The extension may be
    // missing when a number leads, and spaces before a number are skipped.
    const row rows[] = {
        {"12345_678.cal", true, 12345, 678},
        {"678Corvith.cal", true, 0, 678},
        {"678.cal", true, 0, 678},
        {"5_Corvith.cal", true, 0, 5},
        {"91Dalvren.cal", true, 0, 91},
        {"92 Veltrane", true, 0, 92},
        {"12_34", true, 12, 34},
        {"a_b.cal", true, 0, 0},
        {"mic.txt", false, 0, 0},
        {"", false, 0, 0},
        {" 7_ 8.cal", true, 7, 8},
        {"Corvith.cal", true, 0, 0},
    };
    for (const row& r : rows) {
        auto [ok, id1, id2] = parse_calibration_file_name(r.name);
        EXPECT_EQ(ok, r.ok) << r.name;
        // The identifiers of a refused name are left unchecked, so callers should not rely on
        // them.
        if (r.ok) {
            EXPECT_EQ(id1, r.id1) << r.name;
            EXPECT_EQ(id2, r.id2) << r.name;
        }
    }
}

TEST(CalibrationFile, BuiltInIdentities) {
    using mini_pals::acap::format_mic_id;
    struct row {
        uint16_t product;
        size_t points;
        double first_db, last_db;
    };
    // NaN marks a row whose levels are not compared. The levels are a stored value less a fixed
    // offset: 24.433843 - 160 is -135.566157 dB.
    const row rows[] = {
        {0x1005, 309, 24.433843 - 160.0, 61.681544 - 160.0},
        {0x1006, 309, 24.433843 - 160.0, 61.681544 - 160.0},
        {0x100F, 307, -68.4305284870715 - 84.1, -22.766215266048 - 84.1},
        {0x1019, 323, std::nan(""), std::nan("")},
    };
    for (const row& r : rows) {
        auto m = make_curve_correction_manager(format_mic_id(0x0A12, r.product), test_ids);
        const CCurve& raw = m->raw_curve();
        ASSERT_EQ(raw.size(), r.points) << r.product;
        EXPECT_EQ(raw.m_cvData.format, CCurveValues::decibel_format);
        if (!std::isnan(r.first_db)) {
            EXPECT_DOUBLE_EQ(raw.m_cvData.RealVect.front(), r.first_db);
            EXPECT_DOUBLE_EQ(raw.m_cvData.RealVect.back(), r.last_db);
        }
        EXPECT_EQ(raw.m_cvData.ImagVect.front(), 0.0);
        EXPECT_EQ(m->min_frequency(), 15.0);
        EXPECT_EQ(m->max_frequency(), 20000.0);
    }
    auto a = make_curve_correction_manager("a12_1005_windows", test_ids);
    auto b = make_curve_correction_manager("a12_1006_windows", test_ids);
    EXPECT_EQ(a->raw_curve().m_cvData.RealVect, b->raw_curve().m_cvData.RealVect);
    // Matching is exact: upper-case hex digits or another suffix are refused even where the
    // numbers are those of a known microphone.
    for (const char* unknown : {"a12_1000_windows", "A12_1005_windows", "a12_1005_linux", "0_0_windows"}) {
        try {
            make_curve_correction_manager(unknown, test_ids);
            ADD_FAILURE() << unknown;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Unrecognized microphone - no correction available");
        }
    }
}

TEST(CalibrationFile, ReadingIsCappedBeforeAnythingIsRead) {
    // The process number keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("zov_cal_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto bytes = make_calibration_file(3, smooth_points(), 1, 2);
    test_support::write_file((dir / "1_2.cal").string(), bytes);
    auto [ok, read] = read_calibration_file((dir / "1_2.cal").string());
    EXPECT_TRUE(ok);
    EXPECT_EQ(read, bytes);

    // 2 GiB, sparse: refused by its size, without reading or allocating it.
    const std::string huge = (dir / "huge.cal").string();
    int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // Extending a file by ftruncate writes no data, so the 2 GiB take up almost no disk space
    // where the file system supports sparse files.
    ASSERT_EQ(::ftruncate(fd, off_t{2} * 1024 * 1024 * 1024), 0);
    ::close(fd);
    calibration_read_failure why = calibration_read_failure::none;
    auto [huge_ok, huge_bytes] = read_calibration_file(huge, &why);
    EXPECT_FALSE(huge_ok);
    EXPECT_TRUE(huge_bytes.empty());
    EXPECT_EQ(why, calibration_read_failure::too_large);
    // Opened without O_TRUNC and cut down to one byte over the limit, the smallest size that must
    // be refused.
    fd = ::open(huge.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(::ftruncate(fd, off_t{calibration_file_size_limit} + 1), 0);
    ::close(fd);
    EXPECT_FALSE(read_calibration_file(huge).first);

    // The variable still holds too_large from the earlier call, so the next check also shows that
    // a new failure overwrites the old reason.
    EXPECT_FALSE(read_calibration_file((dir / "missing.cal").string(), &why).first);
    EXPECT_EQ(why, calibration_read_failure::unreadable);
    EXPECT_FALSE(read_calibration_file(dir.string()).first); // a folder
    fs::remove_all(dir);
}
