#pragma once
// The value type of every measured or computed response: a named list of points
// over frequency (Hz) or time (s), each point a complex value, a magnitude and
// phase, or a level in dB and phase. Most operations switch the curve (and
// sometimes their argument) to magnitude and phase; the format is observable.
// No lock: one thread changes a curve at a time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zov {

struct CCurveIndex {
    std::int32_t domain = 0; // 0 frequency (Hz), 1 time (s)
    std::vector<double> values;

    friend bool operator==(const CCurveIndex&, const CCurveIndex&) = default;
};

struct CCurveValues {
    static constexpr std::int32_t complex_format = 0;
    static constexpr std::int32_t magnitude_phase_format = 1;
    static constexpr std::int32_t decibel_format = 2;

    std::int32_t format = complex_format;
    std::vector<double> RealVect; // re | magnitude | dB
    std::vector<double> ImagVect; // im | phase (radians)

    // Point-wise conversions; each does nothing when already in its format.
    // A magnitude of 0 becomes -800 dB, and -800 dB comes back as 1e-40.
    // An unknown format value throws std::invalid_argument.
    void ToMagnitudePhase();
    void ToComplex();
    void ToDecibels();

    friend bool operator==(const CCurveValues&, const CCurveValues&) = default;
};

class CCurve {
public:
    static constexpr double floor_magnitude = 1e-40; // the linear value of -800 dB
    static constexpr double floor_db = -800.0;

    CCurveIndex m_ivIndex;
    CCurveValues m_cvData;
    std::string m_Text;

    CCurve() = default;
    // n points; x, first and second point at n doubles each and may be null.
    // Without first both value arrays are zeros, whatever second holds.
    CCurve(std::size_t n, std::int32_t domain, std::int32_t format, const double* first = nullptr,
           const double* second = nullptr, const double* x = nullptr);
    CCurve(const CCurve&) = default;
    CCurve& operator=(const CCurve&) = default;
    // Takes the vectors and the name; the source keeps its domain and format.
    CCurve(CCurve&& other) noexcept;
    CCurve& operator=(CCurve&& other) noexcept;
    ~CCurve() = default;

    // Same name, axis, format and values, point for point.
    friend bool operator==(const CCurve&, const CCurve&) = default;

    // A recorded signal: x = i / rate seconds, samples as real parts.
    static CCurve FromSamples(std::size_t n, std::uint32_t rate, const double* samples);

    std::size_t size() const { return m_ivIndex.values.size(); }
    void Resize(std::size_t n);

    // Index of the last sample at or below value on a rising axis.
    static std::size_t find_x_index(const CCurve& curve, double value);

    // --- lookup and interpolation ---
    // Value at f (log-frequency interpolation of the magnitude), searching from
    // start. Throws std::invalid_argument for curves too short to interpolate.
    std::pair<double, double> InterpolateAt(double f, std::size_t start) const;
    bool HasSameFrequencies(const CCurve& other) const;
    // This curve (made magnitude/phase and unwrapped) on other's axis.
    CCurve ResampledTo(const CCurve& other);

    // --- phase ---
    void UnwrapPhase();
    void WrapPhase();         // into (-pi, pi]
    void WrapPhasePositive(); // into [0, 2 pi)

    // --- arithmetic: in place, ends in magnitude/phase; other may be converted ---
    void Square();
    void Sqrt();
    void AccumulatePower(CCurve& other);
    void Multiply(CCurve& other);
    void Divide(CCurve& other);
    void Scale(double gain);

    // --- band measures and extremes ---
    double RmsBetween(double lo, double hi); // NaN on an empty band
    std::size_t IndexOfMinimum(double lo, double hi) const;
    std::pair<double, double> ValueAtMinimum(double lo, double hi) const;
    std::size_t IndexOfMaximum(double hi) const; // band starts at 3000 Hz
    std::pair<double, double> ValueAtMaximum(double hi) const;

    // Points index_start .. index_start + index_count - 1; a count <= 0 means
    // to the end. Throws std::runtime_error for a range outside the curve.
    CCurve Splice(std::int64_t index_start, std::int64_t index_count) const;

    // --- transforms and generators ---
    void Smooth(double fraction, double points_per_octave);
    CCurve ToFrequencyDomain() const;
    CCurve ToTimeDomain();
    CCurve MakeUniform();
    void LimitPeaks(double limit);
    static CCurve MakeFlat(std::size_t n, double level, double top);

private:
    // Point count after checking that the three vectors agree; throws
    // std::invalid_argument when they do not.
    std::size_t checked_size() const;
    // other itself, or other resampled onto this axis (held in scratch).
    CCurve& aligned(CCurve& other, CCurve& scratch);
    std::size_t extreme_index(double lo, double hi, bool maximum) const;
};

// Shortens a name to max_length by dropping blanks from the front onwards, then
// cutting; leading and trailing blanks go.
std::string shorten_name(std::string name, std::size_t max_length);

} // namespace zov
