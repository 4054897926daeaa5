/*
 * Walks a fixed list of simulated devices with a wrapping cursor and opens a connection to the one
 * whose list index the descriptor carries in its transport key.
 */
#include "device/demo/demo_finder.h"

#include "core/named_logger.h"
#include "device/connection/dc_exception.h"
#include "device/demo/demo_connection.h"

ZOV_DEFINE_LOGGER(demo_finder_log, "SHIM");

namespace zov::device_shim {

shim_finder::shim_finder(std::vector<std::shared_ptr<device_shim>> devices_) : devices(std::move(devices_)) {}

bool shim_finder::poll(descriptor_t& out) {
    if (devices.empty())
        return false;
    // The cursor moves before it is used: with three devices the polls give entries 1, 2, 0, 1. A
    // null entry costs one poll that returns false, and the next poll goes on past it.
    ++cursor;
    if (cursor >= devices.size())
        cursor = 0;
    const auto& device = devices[cursor];
    if (!device)
        return false;
    out = device->descriptor(cursor);
    return true;
}

std::shared_ptr<mini_pals::discovery_and_connection::device_connection>
shim_finder::connect(const descriptor_t& d, const hook_t&) {
    const uint16_t index = d.transport_key;
    // An entry whose device could not be made has nothing to connect to.
    if (index >= devices.size() || !devices[index])
        throw mini_pals::discovery_and_connection::dc_exception("Invalid shim path", "connect");
    ZOV_INFO(demo_finder_log, "connecting to simulated device {} '{}'", index,
             devices[index]->friendly_name());
    return std::make_shared<shim_connection>(devices[index], d);
}

} // namespace zov::device_shim
