#pragma once
// Small checks shared by the transport tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/connection/device_connection.h"

namespace zov::test {

// `f` must fail with exactly this message and step.
inline void expect_dc_failure(const std::function<void()>& f, const std::string& message,
                              const std::string& step) {
    try {
        f();
        ADD_FAILURE() << "no failure, expected " << message;
    } catch (const mini_pals::discovery_and_connection::dc_exception& e) {
        EXPECT_EQ(e.what(), message);
        EXPECT_STREQ(e.fn(), step.c_str());
    }
}

// Everything a finder reports until it has nothing more.
inline std::vector<mini_pals::discovery_and_connection::hdevice_descriptor_t>
poll_all(mini_pals::discovery_and_connection::device_finder& finder) {
    std::vector<mini_pals::discovery_and_connection::hdevice_descriptor_t> out;
    mini_pals::discovery_and_connection::hdevice_descriptor_t d;
    while (finder.poll(d)) {
        out.push_back(d);
    }
    return out;
}

} // namespace zov::test
