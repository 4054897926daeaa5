#pragma once
// The device a document belongs to, as the user knew it when measuring.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zov {

struct device_description {
    std::string friendly_name;
    std::string model_name;
    std::string brand_name;
    std::string serial_number;

    friend bool operator==(const device_description&, const device_description&) = default;
};

void to_json(nlohmann::json& j, const device_description& info);
// All four members are required.
void from_json(const nlohmann::json& j, device_description& info);

} // namespace zov
