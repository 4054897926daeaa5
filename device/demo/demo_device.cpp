#include "device/demo/demo_device.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "core/atomic_file_writer.h"
#include "core/file_paths.h"
#include "core/file_writer.h"
#include "core/log_helper.h"
#include "core/named_logger.h"
#include "core/run_background_task.h"

ZOV_DEFINE_LOGGER(demo_device_log, "SHIM");

namespace zov::device_shim {

namespace {

// Logs under the given function name, so the file protocol's messages name
// the kind's factory rather than this shared helper.
template <typename... Args>
void log_as(const char* function, spdlog::level::level_enum level, fmt::format_string<Args...> text,
            Args&&... args) {
    demo_device_log.get()->log(spdlog::source_loc{__FILE__, __LINE__, function}, level, text,
                               std::forward<Args>(args)...);
}

// At most `limit` + 1 bytes of the stream, so an oversized file is seen as such
// without reading it whole.
std::string read_capped(std::istream& stream, std::size_t limit) {
    std::string text(limit + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(stream.gcount()));
    if (text.size() > limit)
        throw std::runtime_error("state file larger than 1 MiB");
    return text;
}

// JSON text is UTF-8, while a client may set any bytes: such a value is saved
// as the list of its byte values, so it reads back unchanged.
nlohmann::json savable_state(const nlohmann::json& state) {
    nlohmann::json saved = state;
    for (auto& member : saved.items()) {
        auto& value = member.value();
        if (!value.is_string() || is_valid_utf8(value.get_ref<const std::string&>()))
            continue;
        auto bytes = nlohmann::json::array();
        for (const unsigned char c : value.get_ref<const std::string&>())
            bytes.push_back(c);
        value = std::move(bytes);
    }
    return saved;
}

// The reverse of savable_state: a list of byte values becomes the text again.
void restore_byte_values(nlohmann::json& state) {
    for (auto& member : state.items()) {
        auto& value = member.value();
        if (!value.is_array() || value.empty())
            continue;
        std::string bytes;
        for (const auto& b : value) {
            if (!b.is_number_unsigned() || b.get<unsigned>() > 0xFF)
                break;
            bytes.push_back(static_cast<char>(b.get<unsigned>()));
        }
        if (bytes.size() == value.size())
            value = std::move(bytes);
    }
}

std::mutex state_writer_lock;
std::shared_ptr<const device_shim::state_writer> the_state_writer;

std::shared_ptr<const device_shim::state_writer> current_state_writer() {
    std::lock_guard lock(state_writer_lock);
    return the_state_writer;
}

// `text` to `path`, by the state writer when one is set: true when written or handed over.
// `failed` is set when the write fails, now or later on the writer, and cleared when handed over.
bool write_state(const std::string& path, std::string text,
                 const std::shared_ptr<std::atomic<bool>>& failed) {
    if (const auto writer = current_state_writer(); writer && *writer) {
        failed->store(false);
        (*writer)(path, std::move(text), [failed](bool written) {
            if (!written)
                failed->store(true);
        });
        return true;
    }
    const bool written = write_file_atomically(path, text);
    failed->store(!written);
    return written;
}

} // namespace

void device_shim::set_state_writer(state_writer writer) {
    auto shared = std::make_shared<const state_writer>(std::move(writer));
    std::lock_guard lock(state_writer_lock);
    the_state_writer = std::move(shared);
}

device_shim::device_shim(std::string path, std::istream&& stream, nlohmann::json defaults_)
    : defaults(std::move(defaults_)), file_path_(std::move(path)) {
    // Only the first JSON value counts; whatever follows it is not looked at.
    std::istringstream text(read_capped(stream, max_state_file_size));
    text >> state;
    // A save that would write the same values again is left out.
    saved_ = state;
    if (!state.is_null() && !state.is_object())
        throw std::runtime_error("state file holds no JSON object");
    if (state.is_object())
        restore_byte_values(state);
    for (const auto& [key, value] : defaults.items())
        if (!state.contains(key))
            state[key] = value;
    friendly_name_ = get_value("__friendly_name");
    brand_name_ = get_value("__brand_name");
    model_name_ = get_value("__model_name");
    style_ = get_value("__style");
    serial_number_ = get_value("__serial_number");
}

device_shim::~device_shim() {
    // The kinds stop the worker in their own destructors, while their hooks
    // still exist; this only catches a kind that did not.
    if (worker.joinable()) {
        {
            std::lock_guard lock(mutex);
            stop_requested = true;
        }
        input_ready.notify_all();
        worker.join();
    }
}

void device_shim::stop_and_save() noexcept {
    try {
        stop();
    } catch (const std::exception& e) {
        ZOV_ERROR(demo_device_log, "stopping '{}' failed: {}", friendly_name_, e.what());
    } catch (...) {
        ZOV_ERROR(demo_device_log, "stopping '{}' failed", friendly_name_);
    }
}

void device_shim::start() {
    worker = std::thread([this] { mini_pals::run_background_task([this] { worker_loop(); }); });
}

void device_shim::stop() {
    {
        std::lock_guard lock(mutex);
        stop_requested.exchange(true);
    }
    // Wake the worker now rather than at its next tick.
    input_ready.notify_all();
    if (worker.joinable())
        worker.join();
    save_file();
}

void device_shim::worker_loop() {
    while (!stop_requested) {
        std::unique_lock lock(mutex);
        input_ready.wait_until(lock, std::chrono::steady_clock::now() + tick,
                               [this] { return !input.empty() || stop_requested; });
        if (stop_requested)
            break;
        run_pass();
    }
}

void device_shim::run_pass() {
    try {
        process_input();
    } catch (const std::exception& e) {
        ZOV_ERROR(demo_device_log, "processing pass of '{}' failed: {}", friendly_name_, e.what());
    }
}

bool device_shim::save_file() {
    std::lock_guard lock(mutex);
    if (file_path_.empty())
        return true;
    constexpr const char* function = "zov::device_shim::device_shim::save_file";
    log_as(function, spdlog::level::info, "trying to update config file {}", file_path_);
    try {
        nlohmann::json saved = saved_values();
        // Unless the last write of these values failed on the way.
        if (saved == saved_ && !write_failed_->load()) {
            log_as(function, spdlog::level::info, "config file unchanged");
            return true;
        }
        if (write_state(file_path_, saved.dump(2), write_failed_)) {
            saved_ = std::move(saved);
            log_as(function, spdlog::level::info, "config file updated");
            return true;
        }
    } catch (const std::exception& e) {
        log_as(function, spdlog::level::err, "could not write the state: {}", e.what());
    }
    log_as(function, spdlog::level::info, "failed to update config file");
    return false;
}

void device_shim::reset() {
    std::lock_guard lock(mutex);
    output.clear();
    input.clear();
    // What a connection's end puts back is not written again by itself: a state as saved stays
    // counted as saved.
    const bool was_saved = saved_ == saved_values();
    on_reset(state);
    if (was_saved)
        saved_ = saved_values();
}

nlohmann::json device_shim::saved_values() const {
    nlohmann::json saved = savable_state(state);
    on_save(saved);
    return saved;
}

mini_pals::discovery_and_connection::hdevice_descriptor_t device_shim::descriptor(int index) const {
    mini_pals::discovery_and_connection::hdevice_descriptor_t d;
    d.finder_index = mini_pals::discovery_and_connection::finder_demo;
    d.withdrawn = false;
    d.transport_key = static_cast<uint16_t>(index);
    d.path = "demo mode";
    d.friendly_name = friendly_name_;
    d.model_name = model_name_;
    d.serial_number = serial_number_;
    d.kind = mini_pals::discovery_and_connection::kind_demo;
    return d;
}

void device_shim::post_process(std::vector<std::string>&) {}
void device_shim::on_reset(nlohmann::json&) {}
void device_shim::on_save(nlohmann::json&) const {}
void device_shim::on_value_set(std::string_view, std::string_view, std::string_view,
                               std::vector<std::string>&) {}

std::string device_shim::get_value(const char* key) const {
    if (const auto it = state.find(key); it != state.end())
        return it->get<std::string>();
    if (const auto it = defaults.find(key); it != defaults.end())
        return it->get<std::string>();
    throw std::out_of_range(fmt::format("no state key '{}'", key));
}

void device_shim::set_value(const char* key, std::string value) {
    state[key] = std::move(value);
}

state_iterator device_shim::find_key(std::string_view key) {
    if (!state.is_object())
        return state.end();
    // A view is looked up as it is: no copy of a long command per try.
    return state.find(key);
}

state_iterator device_shim::find_mnemonic(std::string_view text) {
    // No key is longer than the longest one, so a long value costs no more
    // tries than a short one: the lookup stays linear in the command.
    const std::size_t longest = longest_key_length();
    for (std::size_t n = std::min(text.size(), longest); n > 0; --n)
        if (const auto it = find_key(text.substr(0, n)); it != state.end())
            return it;
    return state.end();
}

std::size_t device_shim::longest_key_length() {
    if (state.size() != keys_seen) {
        longest_key = 0;
        for (const auto& member : state.items())
            longest_key = std::max(longest_key, member.key().size());
        keys_seen = state.size();
    }
    return longest_key;
}

void device_shim::process_input() {
    std::vector<std::string> commands;
    std::string text;
    for (const char c : input) {
        if (c == ';')
            commands.push_back(std::exchange(text, {}));
        else
            text.push_back(c);
    }
    // A command is complete only with its ";": a partial one is dropped.
    input.clear();
    for (const std::string& reply : process_commands(commands))
        output.insert(output.end(), reply.begin(), reply.end());
    if (!output.empty())
        output_ready.notify_all();
}

std::vector<std::string> device_shim::process_commands(const std::vector<std::string>& commands) {
    std::vector<std::string> replies;
    for (const std::string& command : commands) {
        try {
            process_command(command, replies);
        } catch (const std::exception& e) {
            // A hand-edited state can hold a value that is no text: refused
            // like any command, a query without its "?".
            // The command text is not logged: it may carry a passcode.
            ZOV_WARN(demo_device_log, "refusing a command to '{}': {}", friendly_name_, e.what());
            std::string_view refused = command;
            if (refused.ends_with('?'))
                refused.remove_suffix(1);
            replies.push_back(fmt::format("!{};", refused));
        }
    }
    try {
        post_process(replies);
    } catch (const std::exception& e) {
        ZOV_WARN(demo_device_log, "periodic processing of '{}' failed: {}", friendly_name_, e.what());
    }
    return replies;
}

void device_shim::process_command(const std::string& command, std::vector<std::string>& replies) {
    if (command.empty()) {
        replies.emplace_back(";");
        return;
    }
    const std::string_view c = command;
    if (c.back() == '?') {
        const std::string_view q = c.substr(0, c.size() - 1);
        const auto member = find_mnemonic(q);
        if (member == state.end() ||
            !handle_get(member, member.key(), q.substr(member.key().size()), replies))
            replies.push_back(fmt::format("!{};", q));
        return;
    }
    const auto member = find_mnemonic(c);
    if (member == state.end()) {
        replies.push_back(fmt::format("!{};", c));
        return;
    }
    const std::string mnemonic = member.key();
    const std::string current = member->get<std::string>();
    if (!handle_set(member, mnemonic, current, c.substr(mnemonic.size()), replies))
        replies.push_back(fmt::format("!{};", c));
}

bool device_shim::handle_get(state_iterator member, std::string_view mnemonic, std::string_view rest,
                             std::vector<std::string>& replies) {
    if (const auto h = get_handlers.find(mnemonic); h != get_handlers.end())
        return h->second(member, mnemonic, rest, replies);
    replies.push_back(fmt::format("{}{};", mnemonic, member->get_ref<const std::string&>()));
    return true;
}

bool device_shim::handle_set(state_iterator member, std::string_view mnemonic, std::string_view current,
                             std::string_view value, std::vector<std::string>& replies) {
    if (const auto h = set_handlers.find(mnemonic); h != set_handlers.end())
        return h->second(member, mnemonic, current, value, replies);
    *member = std::string(value);
    on_value_set(mnemonic, current, value, replies);
    replies.emplace_back(";");
    return true;
}

void set_rows(nlohmann::json& state, std::initializer_list<state_row> rows) {
    for (const auto& [key, value] : rows)
        state[key] = value;
}

std::unique_ptr<device_shim> make_from_state_file(
    const std::string& file_name, const char* function_name,
    const std::function<nlohmann::json()>& make_defaults,
    const std::function<std::unique_ptr<device_shim>(std::string path, std::istream&&)>& construct) {
    const std::string path = mini_pals::logging::LogHelper::GetLogFilePath(file_name);
    if (path.empty())
        return nullptr;
    // A state handed to the writer and not yet on the disk is the newest.
    if (const std::optional<std::string> pending = file_writer::shared().newest_content(path)) {
        try {
            return construct(path, std::istringstream(*pending));
        } catch (const std::exception& e) {
            log_as(function_name, spdlog::level::warn, "device shim state being written to '{}' unusable: {}",
                   path, e.what());
        }
    }
    // Writes the defaults compactly and reads them back from the text written: with a state writer
    // the file is written later.
    const auto write_defaults = [&]() -> std::unique_ptr<std::istream> {
        std::string text = make_defaults().dump();
        if (!write_state(path, text, std::make_shared<std::atomic<bool>>(false)))
            return nullptr;
        return std::make_unique<std::istringstream>(std::move(text));
    };
    std::unique_ptr<std::istream> stream;
    if (auto file = std::make_unique<utf8_ifstream>(open_ifstream_utf8(path)); file->is_open())
        stream = std::move(file);
    if (!stream) {
        log_as(function_name, spdlog::level::info,
               "could not open device shim configuration file at '{}'. Creating default configuration based "
               "on file name.",
               path);
        stream = write_defaults();
        if (!stream) {
            log_as(function_name, spdlog::level::err,
                   "Could not create device shim configuration file demo profile configuration");
            return nullptr;
        }
    }
    try {
        return construct(path, std::move(*stream));
    } catch (const std::exception& e) {
        log_as(function_name, spdlog::level::warn, "replacing unreadable device shim configuration '{}': {}",
               path, e.what());
    }
    stream = write_defaults();
    if (!stream)
        return nullptr;
    try {
        return construct(path, std::move(*stream));
    } catch (const std::exception& e) {
        log_as(function_name, spdlog::level::err, "device shim configuration '{}' unusable: {}", path,
               e.what());
    }
    return nullptr;
}

} // namespace zov::device_shim
