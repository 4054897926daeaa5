/*
 * Builds the curve a measured response is divided by, either from a calibration file or from a
 * built-in table. A file is checked and deciphered in the ManagerImpl constructor, then scaled
 * according to its version; a built-in curve is found by the microphone's identity. Both kinds are
 * smoothed before use. Any failure throws std::runtime_error, so a manager that exists has a
 * complete correction.
 */
#include "audio/curve_correction_manager.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "audio/alsa_capture.h"
#include "audio/calibration_file.h"
#include "core/named_logger.h"
#include "dsp/engine/crc32.h"

ZOV_DEFINE_LOGGER(curve_correction_manager_log, "AUDIO_RECORDER");

namespace zov {
namespace {

constexpr const char* invalid_file = "Invalid calibration file";

// n little-endian doubles from an unaligned position.
std::vector<double> load_doubles(const uint8_t* p, size_t n) {
    std::vector<double> out(n);
    for (size_t i = 0; i < n; ++i) {
        // Gathering the bytes from the highest down gives the same bits on any host, and memcpy
        // turns them into a double without an unaligned access.
        uint64_t bits = 0;
        for (int b = 7; b >= 0; --b)
            bits = bits << 8 | p[i * 8 + static_cast<size_t>(b)];
        std::memcpy(&out[i], &bits, sizeof bits);
    }
    return out;
}

CCurve curve_of_rows(std::span<const calibration_data::calibration_row> rows, double offset_db) {
    std::vector<double> x, level, phase;
    x.reserve(rows.size());
    level.reserve(rows.size());
    phase.reserve(rows.size());
    for (const auto& row : rows) {
        x.push_back(row.frequency);
        // The offset shifts the whole curve in decibels; a level of 150 with an offset of -160
        // becomes -10. Phase is not touched.
        level.push_back(row.level_db + offset_db);
        phase.push_back(row.phase);
    }
    return CCurve(rows.size(), 0, CCurveValues::decibel_format, level.data(), phase.data(), x.data());
}

// The calibration brought onto a version table's grid: table × calibration.
CCurve multiply_by_table(CCurve& calibration, std::span<const calibration_data::calibration_row> table) {
    CCurve product = curve_of_rows(table, 0.0);
    product.Multiply(calibration);
    return product;
}

} // namespace

void curve_correction_manager_base::correct(CCurve& curve) {
    // Dividing takes out the microphone's own response: where it reads 2 dB high, the result drops
    // by 2 dB.
    curve.Divide(correction_);
}

ManagerImpl::ManagerImpl(std::vector<uint8_t> bytes, size_t length, uint32_t id1, uint32_t id2) {
    // Eight bytes are the least that hold the version and length words read next.
    if (length > bytes.size() || length < 8)
        throw std::runtime_error(invalid_file);
    const uint8_t* data = bytes.data();
    version_ = calibration_word(data);
    if (version_ > 3)
        throw std::runtime_error("Calibration file version is newer than this program. Check for updates.");
    if (calibration_word(data + 4) != length)
        throw std::runtime_error(invalid_file);
    // The checksum in the last four bytes covers the file as stored, so it has to be tested before
    // the body is deciphered in place.
    if (crc32_buffer(data, length - 4) != calibration_word(data + length - 4))
        throw std::runtime_error(invalid_file);
    // Twelve bytes stay outside the cipher: the version, the length and the closing checksum. The
    // rest must be whole 8-byte blocks.
    if (length < 12 || (length - 12) % 8 != 0)
        throw std::runtime_error(invalid_file);
    decipher_calibration_body(bytes.data() + 8, (length - 12) / 8, id1, id2);

    const uint64_t n = calibration_word(data + 8);
    // With n = 100 the length must be 2428: the identifiers lie at 2412 and 2416, the checksum at
    // 2424. The length test comes first because it keeps the two reads after it inside the buffer,
    // and n has 64 bits so that the product cannot wrap. A file renamed to other identifiers is
    // deciphered with the wrong key and normally fails here.
    if (n * 24 + 28 != length || calibration_word(data + 12 + 24 * n) != id1 ||
        calibration_word(data + 16 + 24 * n) != id2)
        throw std::runtime_error(invalid_file);
    // The body holds three columns one after another, not rows: all frequencies, then all real
    // parts, then all imaginary parts.
    std::vector<double> x = load_doubles(data + 12, n);
    std::vector<double> re = load_doubles(data + 12 + 8 * n, n);
    std::vector<double> im = load_doubles(data + 12 + 16 * n, n);
    raw_ = CCurve(n, 0, CCurveValues::complex_format, re.data(), im.data(), x.data());

    // Scaling works on a copy, so raw_ keeps the values as the file gave them.
    CCurve calibration = raw_;
    switch (version_) {
    case 1:
        // The decibel figure becomes an amplitude factor, here about 0.298.
        calibration.Scale(std::pow(10.0, -10.52 / 20.0));
        correction_ = multiply_by_table(calibration, calibration_data::version_table_1());
        break;
    case 2:
        // Two units in the last place below 26.13, as the files were made against.
        calibration.Scale(std::pow(10.0, 26.129999999999992 / 20.0));
        correction_ = multiply_by_table(calibration, calibration_data::version_table_2());
        break;
    case 3:
        // Version 3 needs no table and keeps the frequency grid of the file; the factor is about
        // 0.054.
        calibration.Scale(std::pow(10.0, -25.3 / 20.0));
        correction_ = std::move(calibration);
        break;
    // Version 0 passes the test for newer files above and is refused here.
    default:
        throw std::runtime_error(invalid_file);
    }
    // A 28-byte file with n = 0 meets every check above, and in version 3 that leaves a curve
    // without points to smooth.
    if (correction_.size() > 0)
        correction_.Smooth(3.0, 25.0);
    ZOV_DEBUG(curve_correction_manager_log, "calibration file version {} with {} points", version_, n);
}

HardCodedManagerImpl::HardCodedManagerImpl(std::span<const calibration_data::calibration_row> rows,
                                           double offset_db) {
    // Unlike a file's raw_, this one already includes the offset.
    raw_ = curve_of_rows(rows, offset_db);
    correction_ = raw_;
    correction_.Smooth(3.0, 25.0);
}

std::unique_ptr<ICurveCorrectionManager>
make_curve_correction_manager(const std::string& identity, const mini_pals::acap::vendor_ids& ids) {
    struct builtin {
        uint16_t product_id;
        // A function pointer, so only the matching entry's rows are fetched.
        std::span<const calibration_data::calibration_row> (*rows)();
        double offset_db;
    };
    static const builtin table[] = {
        {0x1005, &calibration_data::curve_a, -160.0},
        {0x1006, &calibration_data::curve_a, -160.0},
        {0x100F, &calibration_data::curve_b, -84.1},
        {0x1019, &calibration_data::curve_c, -112.94},
    };
    for (const builtin& b : table) {
        // Both sides use the form made by format_mic_id, so the vendor id has to match as well as
        // the product. Product 0x100F, for instance, selects curve_b lowered by 84.1 dB.
        if (identity == mini_pals::acap::format_mic_id(ids.microphone_vendor_id, b.product_id))
            return std::make_unique<HardCodedManagerImpl>(b.rows(), b.offset_db);
    }
    // audio_capture_setup_helper catches this and goes on without a calibration.
    throw std::runtime_error("Unrecognized microphone - no correction available");
}

} // namespace zov
