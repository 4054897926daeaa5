#pragma once
// The simulated device of demonstration mode: it keeps every setting as text
// in a JSON state document saved to its own file, and answers the device
// command protocol on a worker thread of its own, or on the thread that reads
// its replies when that comes first. The kinds (subwoofer, stereo amplifier,
// receiver) supply a default state, handlers and hooks.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <istream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/connection/device_connection.h"

namespace zov::device_shim {

using state_iterator = nlohmann::json::iterator;

// Handles a set command on `mnemonic`: given its state member, the stored text
// and the text after the mnemonic. True when it accepted the command and
// appended its own replies; false has the command refused.
using set_handler =
    std::function<bool(state_iterator member, std::string_view mnemonic, std::string_view current,
                       std::string_view value, std::vector<std::string>& replies)>;
// Handles a query: `rest` is the text between the mnemonic and the "?".
using get_handler = std::function<bool(state_iterator member, std::string_view mnemonic,
                                       std::string_view rest, std::vector<std::string>& replies)>;

class shim_connection;

class device_shim {
public:
    // A larger state file is not read: it counts as unreadable.
    static constexpr std::size_t max_state_file_size = std::size_t{1} << 20;
    // Upper bound of the worker's wait, so the kinds' hooks tick at this pace.
    static constexpr std::chrono::milliseconds tick{50};

    device_shim(const device_shim&) = delete;
    device_shim& operator=(const device_shim&) = delete;
    virtual ~device_shim();

    // Ends the worker thread and saves the state.
    void stop();
    // As stop, for destructors: a failure is logged, never thrown.
    void stop_and_save() noexcept;
    // Writes the state pretty-printed; false when the file could not be
    // replaced (the state then stays in memory only). True without a path.
    // A value that is not UTF-8 is written as the list of its byte values and
    // read back as the same bytes. Never throws. With a state writer set, the
    // text is handed to it instead and this returns at once.
    bool save_file();
    // Takes every later save of a state file (path, text) off the saving thread, which may be the
    // window's; it tells the outcome to `told` (when given) on any thread, and logs it. Empty:
    // each save writes the file itself.
    using state_writer = std::function<void(const std::string& path, std::string text,
                                            std::function<void(bool written)> told)>;
    static void set_state_writer(state_writer writer);
    // Drops unread output and pending input and puts the kind's per-connection
    // keys back to their idle values.
    void reset();
    // The record under which the finder lists the device at `index`.
    mini_pals::discovery_and_connection::hdevice_descriptor_t descriptor(int index) const;

    const std::string& friendly_name() const { return friendly_name_; }
    const std::string& brand_name() const { return brand_name_; }
    const std::string& model_name() const { return model_name_; }
    const std::string& style() const { return style_; }
    const std::string& serial_number() const { return serial_number_; }
    const std::string& file_path() const { return file_path_; }

protected:
    // Reads the first JSON value of `stream` (a null or an object) and adds
    // the keys of `defaults` it lacks. Throws on unreadable input.
    device_shim(std::string file_path, std::istream&& stream, nlohmann::json defaults);

    // Starts the worker; the last step of every kind's constructor.
    void start();

    // End of every processing pass, at least once per tick; may add unsolicited replies.
    virtual void post_process(std::vector<std::string>& replies);
    // Part of reset(), under the lock.
    virtual void on_reset(nlohmann::json& state);
    // Adds what the kind keeps beside its settings to a copy of the state about to be saved; under
    // the lock.
    virtual void on_save(nlohmann::json& saved) const;
    // After the default set behaviour stored a value, before its ";".
    virtual void on_value_set(std::string_view mnemonic, std::string_view old_value,
                              std::string_view new_value, std::vector<std::string>& replies);

    // The text of `key` in the state, else in the defaults. Throws when it is in
    // neither or is not a string.
    std::string get_value(const char* key) const;
    void set_value(const char* key, std::string value);
    state_iterator find_key(std::string_view key);

    // One pass over the queued input, under the lock.
    void process_input();
    // The replies to `commands`, then post_process. Overridable by test devices
    // that record what they receive.
    virtual std::vector<std::string> process_commands(const std::vector<std::string>& commands);
    bool handle_set(state_iterator member, std::string_view mnemonic, std::string_view current,
                    std::string_view value, std::vector<std::string>& replies);
    bool handle_get(state_iterator member, std::string_view mnemonic, std::string_view rest,
                    std::vector<std::string>& replies);

    std::atomic<bool> stop_requested{false};
    std::thread worker;
    std::deque<char> input;
    std::condition_variable input_ready;
    std::deque<char> output;
    std::condition_variable output_ready;
    std::string friendly_name_, brand_name_, model_name_, style_, serial_number_;
    nlohmann::json state;
    nlohmann::json defaults;
    std::string file_path_;
    std::mutex mutex;
    std::map<std::string, set_handler, std::less<>> set_handlers;
    std::map<std::string, get_handler, std::less<>> get_handlers;

private:
    friend class shim_connection;

    void worker_loop();
    // The values last written, or read at the start; under the lock.
    nlohmann::json saved_;
    // The last write of saved_ failed, perhaps after it was handed over: the next save writes again.
    std::shared_ptr<std::atomic<bool>> write_failed_ = std::make_shared<std::atomic<bool>>(false);
    // The state as save_file writes it; under the lock.
    nlohmann::json saved_values() const;
    // process_input, a failure logged rather than thrown; under the lock.
    void run_pass();
    void process_command(const std::string& command, std::vector<std::string>& replies);
    // The state member whose key is the longest prefix of `text`; end() when none.
    state_iterator find_mnemonic(std::string_view text);
    // Refreshed whenever the number of keys changed.
    std::size_t longest_key_length();

    std::size_t longest_key = 0;
    std::size_t keys_seen = 0;
};

// One key of a simulated device's default state and its text.
struct state_row {
    const char* key;
    const char* value;
};

// Writes a table of rows into a state, in order.
void set_rows(nlohmann::json& state, std::initializer_list<state_row> rows);

// The shared way the kinds come to life from their state files: the file in the
// data folder is read, or created from `make_defaults` when missing, and
// replaced by the defaults when it cannot be read as the kind's state. Null
// when no device could be made. `function_name` tags the log messages.
std::unique_ptr<device_shim> make_from_state_file(
    const std::string& file_name, const char* function_name,
    const std::function<nlohmann::json()>& make_defaults,
    const std::function<std::unique_ptr<device_shim>(std::string path, std::istream&&)>& construct);

} // namespace zov::device_shim
