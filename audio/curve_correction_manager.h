#pragma once
// The response of the microphone that recorded a measurement, divided out of
// every curve the recorders produce.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/capture_enumerator.h"
#include "audio/microphone_curves.h"
#include "core/curve.h"

namespace zov {

class ICurveCorrectionManager {
public:
    virtual ~ICurveCorrectionManager() = default;
    // Divides the curve by the correction curve (resampled onto the curve's axis).
    virtual void correct(CCurve& curve) = 0;
    // The calibration as loaded, before processing.
    virtual const CCurve& raw_curve() const = 0;
    virtual int calibration_kind() const = 0;
    virtual double level_offset() const = 0;
    virtual double min_frequency() const = 0;
    virtual double max_frequency() const = 0;
};

// What both managers hold and do.
class curve_correction_manager_base : public ICurveCorrectionManager {
public:
    void correct(CCurve& curve) override;
    const CCurve& raw_curve() const override { return raw_; }
    int calibration_kind() const override { return 4915; }
    double level_offset() const override { return 0.0; }
    double min_frequency() const override { return min_frequency_; }
    double max_frequency() const override { return max_frequency_; }
    const CCurve& correction_curve() const { return correction_; }

protected:
    CCurve raw_;
    CCurve correction_;
    double min_frequency_ = 15.0;
    double max_frequency_ = 20000.0;
};

// A calibration from one microphone's own file.
class ManagerImpl : public curve_correction_manager_base {
public:
    // Validates, deciphers and processes; throws std::runtime_error on any defect.
    ManagerImpl(std::vector<uint8_t> bytes, size_t length, uint32_t id1, uint32_t id2);
    uint32_t version() const { return version_; }

private:
    uint32_t version_ = 0;
};

// A calibration built into the program for a known microphone model.
class HardCodedManagerImpl : public curve_correction_manager_base {
public:
    // The rows with `offset_db` added to every level.
    HardCodedManagerImpl(std::span<const calibration_data::calibration_row> rows, double offset_db);
};

// The built-in calibration of a microphone identity ("{:x}_{:x}_windows");
// throws "Unrecognized microphone - no correction available" for any other.
std::unique_ptr<ICurveCorrectionManager>
make_curve_correction_manager(const std::string& identity, const mini_pals::acap::vendor_ids& ids = {});

} // namespace zov
