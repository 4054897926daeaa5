#pragma once
// Diagnostic export of curves as text files in the log folder. The writer every
// caller uses (curve_writer) is the do-nothing base: export is off. The text
// writer exists for debugging sessions that point curve_writer at it.

#include <mutex>
#include <string>

namespace zov {

class CCurve;

class CCurveWriter {
public:
    virtual ~CCurveWriter() = default;
    virtual void SetPrefix(std::string prefix);
    virtual void Write(CCurve& curve);
    virtual bool IsEnabled();
};

class CCurveWriter_impl : public CCurveWriter {
public:
    // folder empty: files go to the log folder.
    explicit CCurveWriter_impl(std::string folder = {});
    void SetPrefix(std::string prefix) override;
    // Converts a frequency-domain curve to decibels in place.
    void Write(CCurve& curve) override;
    bool IsEnabled() override;

private:
    std::mutex mutex_;
    std::string prefix_;
    std::string folder_;
};

// The writer every caller goes through.
extern CCurveWriter* curve_writer;

} // namespace zov
