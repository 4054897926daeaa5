#pragma once
// What the binder tests without a view share: the GUI-thread context that
// posted tasks reach, a wait that turns the event loop, and flat curves.

#include <chrono>
#include <cmath>
#include <vector>

#include <QCoreApplication>

#include "core/curve.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "tests/support/qt/user_wait.h"

namespace zov3_qml_cpp::binder_testing {

// The GUI-thread context, installed for as long as it exists.
struct installed_context {
    installed_context() { gui_context = &gui; }
    ~installed_context() {
        QCoreApplication::processEvents();
        gui_context = nullptr;
    }
    context gui;
};

// Turns the event loop until `done` holds, for at most the time a user waits.
template <class F> bool wait_until(F done) {
    const auto deadline = std::chrono::steady_clock::now() + zov::testing::user_wait;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// `level` dB at every octave from 20 Hz, named `name`.
inline zov::CCurve flat(const char* name, double level) {
    std::vector<double> hz, v, p;
    for (double f = 20.0; f <= 20000.0; f *= 2.0) {
        hz.push_back(f);
        v.push_back(std::pow(10.0, level / 20.0));
        p.push_back(0.0);
    }
    zov::CCurve c(hz.size(), 0, zov::CCurveValues::magnitude_phase_format, v.data(), p.data(), hz.data());
    c.m_Text = name;
    return c;
}

} // namespace zov3_qml_cpp::binder_testing
