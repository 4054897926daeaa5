// Curve model: construction, copying and moving, and the format conversions.

#include "core/curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/named_logger.h"

namespace zov {
namespace {

ZOV_DEFINE_LOGGER(log, "CURVE");

[[noreturn]] void unknown_format(std::int32_t format) {
    ZOV_ERROR(log, "unknown curve format {}", format);
    throw std::invalid_argument("unknown curve format " + std::to_string(format));
}

double from_db(double db) { return std::pow(10.0, db * 0.05); }

} // namespace

void CCurveValues::ToMagnitudePhase() {
    if (format == magnitude_phase_format)
        return;
    if (format != complex_format && format != decibel_format)
        unknown_format(format);
    const std::size_t n = std::min(RealVect.size(), ImagVect.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (format == complex_format) {
            const double re = RealVect[i], im = ImagVect[i];
            const double m = std::hypot(re, im);
            RealVect[i] = m;
            ImagVect[i] = m == 0.0 ? 0.0 : std::atan2(im, re);
        } else {
            RealVect[i] = from_db(RealVect[i]);
        }
    }
    format = magnitude_phase_format;
}

void CCurveValues::ToComplex() {
    if (format == complex_format)
        return;
    if (format != magnitude_phase_format && format != decibel_format)
        unknown_format(format);
    const std::size_t n = std::min(RealVect.size(), ImagVect.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double m = format == decibel_format ? from_db(RealVect[i]) : RealVect[i];
        const double phase = ImagVect[i];
        RealVect[i] = m * std::cos(phase);
        ImagVect[i] = m * std::sin(phase);
    }
    format = complex_format;
}

void CCurveValues::ToDecibels() {
    if (format == decibel_format)
        return;
    if (format != complex_format && format != magnitude_phase_format)
        unknown_format(format);
    const std::size_t n = std::min(RealVect.size(), ImagVect.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (format == complex_format) {
            const double re = RealVect[i], im = ImagVect[i];
            const double m = std::hypot(re, im);
            if (m != 0.0) {
                ImagVect[i] = std::atan2(im, re);
                RealVect[i] = 20.0 * std::log10(m);
            } else {
                ImagVect[i] = 0.0;
                RealVect[i] = CCurve::floor_db;
            }
        } else {
            const double m = RealVect[i];
            RealVect[i] = m > 0.0 ? 20.0 * std::log10(m) : CCurve::floor_db;
        }
    }
    format = decibel_format;
}

CCurve::CCurve(std::size_t n, std::int32_t domain, std::int32_t format, const double* first, const double* second,
               const double* x) {
    m_ivIndex.domain = domain;
    m_cvData.format = format;
    if (n == 0)
        return;
    if (x)
        m_ivIndex.values.assign(x, x + n);
    else
        m_ivIndex.values.assign(n, 0.0);
    if (first) {
        m_cvData.RealVect.assign(first, first + n);
        if (second)
            m_cvData.ImagVect.assign(second, second + n);
        else
            m_cvData.ImagVect.assign(n, 0.0);
    } else {
        m_cvData.RealVect.assign(n, 0.0);
        m_cvData.ImagVect.assign(n, 0.0);
    }
}

CCurve::CCurve(CCurve&& other) noexcept { *this = std::move(other); }

CCurve& CCurve::operator=(CCurve&& other) noexcept {
    if (this == &other)
        return *this;
    m_ivIndex.domain = other.m_ivIndex.domain;
    m_cvData.format = other.m_cvData.format;
    m_ivIndex.values = std::move(other.m_ivIndex.values);
    m_cvData.RealVect = std::move(other.m_cvData.RealVect);
    m_cvData.ImagVect = std::move(other.m_cvData.ImagVect);
    m_Text = std::move(other.m_Text);
    other.m_ivIndex.values.clear();
    other.m_cvData.RealVect.clear();
    other.m_cvData.ImagVect.clear();
    other.m_Text.clear();
    return *this;
}

CCurve CCurve::FromSamples(std::size_t n, std::uint32_t rate, const double* samples) {
    CCurve c(samples ? n : 0, 1, CCurveValues::complex_format, samples);
    const double step = 1.0 / static_cast<double>(rate);
    for (std::size_t i = 0; i < c.size(); ++i)
        c.m_ivIndex.values[i] = static_cast<double>(i) * step;
    return c;
}

void CCurve::Resize(std::size_t n) {
    m_ivIndex.values.resize(n, 0.0);
    m_cvData.RealVect.resize(n, 0.0);
    m_cvData.ImagVect.resize(n, 0.0);
}

std::size_t CCurve::checked_size() const {
    const std::size_t n = m_ivIndex.values.size();
    if (m_cvData.RealVect.size() != n || m_cvData.ImagVect.size() != n) {
        ZOV_ERROR(log, "curve '{}' has {} x values, {} and {} values", m_Text, n, m_cvData.RealVect.size(),
                  m_cvData.ImagVect.size());
        throw std::invalid_argument("curve arrays differ in length");
    }
    return n;
}

std::size_t CCurve::find_x_index(const CCurve& curve, double value) {
    const auto& x = curve.m_ivIndex.values;
    if (x.empty())
        return 0;
    std::size_t i = 0;
    while (i < x.size() && !(x[i] > value))
        ++i;
    if (i == x.size())
        return x.size() - 1;
    return i == 0 ? 0 : i - 1;
}

} // namespace zov
