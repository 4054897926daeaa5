/*
 * Converts recent-document entries and their device descriptions to and from JSON, and supplies
 * the display name and time stamp such entries hold. Times are 100-ns ticks in memory and whole
 * milliseconds in JSON, so writing divides and reading multiplies back after a range check.
 */
#include "file_management/recent_file_entry.h"

#include <chrono>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/json_numbers.h"

namespace zov {

namespace {

constexpr std::int64_t ticks_per_millisecond = 10000;

} // namespace

void to_json(nlohmann::json& j, const device_description& info) {
    j = nlohmann::json{{"friendly_name", info.friendly_name},
                       {"model_name", info.model_name},
                       {"brand_name", info.brand_name},
                       {"serial_number", info.serial_number}};
}

void from_json(const nlohmann::json& j, device_description& info) {
    info.friendly_name = j.at("friendly_name").get<std::string>();
    info.model_name = j.at("model_name").get<std::string>();
    info.brand_name = j.at("brand_name").get<std::string>();
    info.serial_number = j.at("serial_number").get<std::string>();
}

// The division drops the part below a millisecond: 12345678 ticks are stored as 1234 and read back
// as 12340000, so an entry can differ from its original after a round trip.
void to_json(nlohmann::json& j, const recent_file_entry& entry) {
    j = nlohmann::json{{"file_name", entry.file_name},
                       {"file_path", entry.file_path},
                       {"info", entry.info},
                       {"last_access", entry.last_access / ticks_per_millisecond}};
}

// Fields are assigned one by one, so when a later key throws, the earlier ones have already
// changed.
void from_json(const nlohmann::json& j, recent_file_entry& entry) {
    entry.file_name = j.at("file_name").get<std::string>();
    entry.file_path = j.at("file_path").get<std::string>();
    entry.info = j.at("info").get<device_description>();
    entry.last_access = ticks_from_json_milliseconds(j.at("last_access"));
}

// "/music/room.v2.zov3" gives "room.v2"; a path ending in "/" gives an empty name.
std::string recent_file_name(std::string_view path) {
    const auto slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto extension = last.find(".zov3");
    if (extension != std::string_view::npos)
        last = last.substr(0, extension);
    return std::string(last);
}

std::int64_t ticks_since_epoch_now() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    // Casting to nanoseconds first makes the result independent of the clock's own tick length.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count() / 100;
}

std::int64_t ticks_from_json_milliseconds(const nlohmann::json& j) {
    const auto ms = json_integer<std::int64_t>(j);
    // Checked before multiplying, because signed overflow is undefined. The limit is
    // 922337203685477 ms in either direction.
    constexpr auto limit = std::numeric_limits<std::int64_t>::max() / ticks_per_millisecond;
    if (ms > limit || ms < -limit)
        throw nlohmann::json::out_of_range::create(406, "time out of range", &j);
    return ms * ticks_per_millisecond;
}

} // namespace zov
