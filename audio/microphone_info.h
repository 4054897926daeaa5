#pragma once
// What the capture enumerator reports for one microphone.

#include <cstdint>

namespace zov::mini_pals::acap {

struct microphone_info {
    int32_t source = 0;       // 0 a USB measurement microphone, 3 the demonstration microphone
    int32_t model = 0;        // model class 0 to 3
    int32_t manufacturer = 0; // 0 Corvith, 1 Dalvren, 2 Veltrane
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
    bool operator==(const microphone_info&) const = default;
};

inline constexpr int32_t source_usb = 0;
inline constexpr int32_t source_demo = 3;

} // namespace zov::mini_pals::acap
