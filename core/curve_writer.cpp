/*
 * Writes a curve as a text file with a short header and one row per point, or does nothing,
 * depending on the writer that curve_writer points to. Callers go through that pointer, and the
 * base class it starts with ignores each call. The text writer builds the whole text in memory
 * before opening the file, and reports failures only in the debug log.
 */
#include "core/curve_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include <fmt/format.h>

#include "core/atomic_file_writer.h"
#include "core/curve.h"
#include "core/log_helper.h"
#include "core/named_logger.h"

namespace zov {
namespace {

ZOV_DEFINE_LOGGER(curve_writer_log, "CURVE");

constexpr double degrees_per_radian = 180.0 / 3.141592653589793;

// Curve names come from device and file data: keep them inside the folder.
std::string safe_file_part(std::string text) {
    for (char& ch : text)
        if (ch == '/' || ch == '\\' || ch == '\0')
            ch = '_';
    // The search can go on from pos because the replacement holds no dots: "../a" has become
    // ".._a" by now and ends as "___a".
    for (auto pos = text.find(".."); pos != std::string::npos; pos = text.find("..", pos))
        text.replace(pos, 2, "__");
    return text;
}

CCurveWriter installed_writer;
CCurveWriter_impl text_writer;

} // namespace

CCurveWriter* curve_writer = &installed_writer;

void CCurveWriter::SetPrefix(std::string) {}
void CCurveWriter::Write(CCurve&) {}
bool CCurveWriter::IsEnabled() {
    return false;
}

CCurveWriter_impl::CCurveWriter_impl(std::string folder) : folder_(std::move(folder)) {}

void CCurveWriter_impl::SetPrefix(std::string prefix) {
    std::lock_guard lock(mutex_);
    prefix_ = std::move(prefix);
}

bool CCurveWriter_impl::IsEnabled() {
    return true;
}

void CCurveWriter_impl::Write(CCurve& curve) {
    std::string prefix;
    {
        // Copies the prefix so that the lock is not held during formatting and file access.
        std::lock_guard lock(mutex_);
        prefix = prefix_;
    }
    const bool frequency = curve.m_ivIndex.domain == 0;
    // Only the file name is cleaned; the header below keeps the name as it is. Prefix "L" and name
    // "Sum" give "L Sum.txt" for a frequency curve.
    const std::string file_name = safe_file_part(prefix + (frequency ? " " : "") + curve.m_Text) + ".txt";
    const std::string path = folder_.empty() ? mini_pals::logging::LogHelper::GetLogFilePath(file_name)
                                             : folder_ + "/" + file_name;

    if (frequency)
        curve.m_cvData.ToDecibels();
    const auto& x = curve.m_ivIndex.values;
    const auto& re = curve.m_cvData.RealVect;
    const auto& im = curve.m_cvData.ImagVect;
    // The shortest array sets the row count, so no row reads past an end.
    const std::size_t n = std::min({x.size(), re.size(), im.size()});

    std::string text = "measurement exported from file\n";
    text += "measurement name= " + prefix + curve.m_Text + "\n";
    text += frequency ? "analysis type= Calculation\nfrequency domain data\n"
                      : "analysis type= Time\ntime domain data\n";
    text += fmt::format("DataPoints= {}\n", x.size());
    text += frequency ? "DataUnits= Hz     dB          Deg\n" : "DataUnits= sec    volts\n";
    for (std::size_t i = 0; i < n; ++i) {
        // Seventeen significant digits let a double be read back exactly. Phases are held in
        // radians and written in degrees.
        if (frequency)
            text += fmt::format("{:.16e}     {:.16e}     {:.16e}\n", x[i], re[i], im[i] * degrees_per_radian);
        else
            text += fmt::format("{:.16e}     {:.16e}\n", x[i], re[i]);
    }

    // O_TRUNC replaces an earlier file of the same name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ZOV_DEBUG(curve_writer_log, "cannot open {}", path);
        return;
    }
    if (!write_all(fd, text))
        ZOV_DEBUG(curve_writer_log, "short write to {}", path);
    ::close(fd);
}

} // namespace zov
