#pragma once
// For the test hook (ui_driver.h): the microphone steps offer the demonstration microphone
// whatever device is connected, as a measuring microphone plugged in would be offered, so that a
// test can measure with a device served over the network.

namespace zov3_qml_cpp {
class back_end;
}

namespace zov3_app {

// From the microphone steps' next visit on.
void offer_demonstration_microphone(zov3_qml_cpp::back_end& back_end);

} // namespace zov3_app
