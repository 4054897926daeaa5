#include "dsp/high_freq_tilt.h"

#include <algorithm>
#include <cmath>

#include "core/curve.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(logger, "CURVE");

namespace zov::calculations {

void apply_high_freq_tilt(double start_hz, double level_db, CCurve& curve)
{
    curve.m_cvData.ToDecibels();
    const auto& x = curve.m_ivIndex.values;
    auto& db = curve.m_cvData.RealVect;
    if (x.empty() || db.empty())
        return;
    const double fstart = std::max({start_hz, x.front(), 1.0});
    const double span = std::log10(20000.0 / fstart);
    if (!(span > 0.0)) {
        ZOV_WARN(logger, "tilt start {} Hz is not below 20000 Hz; no tilt applied", fstart);
        return;
    }
    for (std::size_t i = 0; i < x.size() && i < db.size(); ++i) {
        if (x[i] >= fstart)
            db[i] += level_db * std::log10(x[i] / fstart) / span;
    }
}

} // namespace zov::calculations
