#pragma once
// The question the tool screens ask when their device procedure reports a
// failure: a lost connection offers Retry and Cancel, any other failure only
// Cancel. GUI thread only.

#include <functional>

#include "qml_cpp/controls/qprompt.h"

namespace zov3_qml_cpp {

void ask_after_device_error(qprompt& prompt, bool connection_lost, std::function<void()> retry,
                            std::function<void()> cancel);

} // namespace zov3_qml_cpp
