#pragma once
// The firmware version of a device made of several units: one version query
// per unit; the property reports the oldest. Reads "0.0.0" until read.

#include <string>
#include <vector>

#include "device/properties/basic_property_impl.h"

namespace zov {

class synced_version_t_property_impl : public base_basic_property_impl {
public:
    // At least one mnemonic.
    synced_version_t_property_impl(std::string_view name, std::vector<std::string> unit_mnemonics);

    std::unique_ptr<command_generator> check_value() override;
    std::unique_ptr<command_generator> set_value(property_value) override { return nullptr; }
    // Requires a version (else std::bad_variant_access).
    void store_value(property_value v) override;

    std::vector<std::string> mnemonics;
    std::vector<version_t> versions;
    version_t working;
};

} // namespace zov
