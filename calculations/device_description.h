#pragma once
// The measured device as a document records it: four texts carried unchanged
// from the discovery to the saved file.

#include <string>

namespace zov {

struct device_description {
    std::string friendly_name;
    std::string model_name;
    std::string brand_name;
    std::string serial_number;

    friend bool operator==(const device_description&, const device_description&) = default;
};

} // namespace zov
