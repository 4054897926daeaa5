#pragma once
// The maker's USB models, keyed by vendor and product id. A device is the
// model of the first row, in table order, that accepts its ids and release.

#include <vector>

#include "pals/common/usb_model_entry.h"

namespace zov::mini_pals::discovery_and_connection {

// The shipped table, checked on first use.
const std::vector<usb_model_entry>& usb_model_catalogue();

// Throws std::runtime_error "Failed to initialize GUIDs" when a row has a zero
// vendor or product id.
void validate_usb_model_catalogue(const std::vector<usb_model_entry>& rows);

} // namespace zov::mini_pals::discovery_and_connection
