#pragma once
// The text command protocol: a mnemonic, optionally a value, ended by ";".
// A command knows what it sends to set and to query a value, how long to wait,
// and how to judge each message the device sends back.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zov {

// Which replies a basic_command awaits.
enum class command_mode : int32_t {
    both = 0,   // the set reply and the query reply
    getter = 1, // the set text is sent unawaited; the query reply is awaited
    setter = 2, // only the set reply
    none = 3,   // nothing is awaited
};

class command {
public:
    struct request_t {
        std::string_view text; // empty: nothing is sent
        std::chrono::milliseconds timeout{0};
        bool active = false; // whether the reply is awaited and verified
    };

    // Classification of a message after a set text.
    enum class VSR : int32_t { rejected = 0, unrelated = 1, accepted = 2 };
    // Classification of a message after a query text.
    enum class VGR : int32_t { failed = 0, retry = 1, repeat_set = 2, unrelated = 3, done = 4 };

    virtual ~command() = default;
    virtual request_t setter() = 0;
    virtual request_t getter() = 0;
    virtual VSR verify_setter(std::string_view reply) = 0;
    virtual VGR verify_getter(std::string_view reply) = 0;
    // Payload of the last reply.
    virtual std::string_view reply() = 0;
    virtual std::string_view description() = 0;

    // A command that carries a secret (a passcode, a token): its texts and the
    // replies it awaits are logged masked.
    virtual bool sensitive() const { return false; }
    // What of a sensitive command's texts may be logged (its mnemonic).
    virtual std::string_view loggable_prefix() const { return {}; }
};

// Decides whether a query reply confirms the value that was set.
using reply_parser_fn = bool (*)(std::string_view reply, std::string_view set_text);

// reply + ";" equals the set text.
bool echo_parser(std::string_view reply, std::string_view set_text);
// The reply is a non-empty prefix of the set text and does not end with "?".
bool prefix_parser(std::string_view reply, std::string_view set_text);

// Judges a reply to the set text of a command with `mnemonic` as basic_command does.
command::VSR verify_set_reply(std::string_view mnemonic, std::string_view set_text, std::string_view reply);

// Tag of the send-only constructor: the text is sent as it is, followed by ";".
struct send_only_t {
    explicit send_only_t() = default;
};
inline constexpr send_only_t send_only{};

inline constexpr std::chrono::milliseconds default_command_timeout{5000};

class basic_command : public command {
public:
    // A set command with its own reply parser.
    basic_command(command_mode mode, std::string description, std::string mnemonic, std::string value,
                  reply_parser_fn parser, std::optional<std::chrono::milliseconds> timeout);
    // A set command verified by the echo of its set text.
    basic_command(command_mode mode, std::string description, std::string mnemonic, std::string value,
                  std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    // A query-only command.
    basic_command(command_mode mode, std::string description, std::string mnemonic);
    // A send-only command: `text` + ";", no query.
    basic_command(send_only_t, command_mode mode, std::string description, std::string text);
    // A send-only command that awaits nothing.
    basic_command(send_only_t, std::string description, std::string text);

    basic_command(const basic_command&) = default;
    basic_command& operator=(const basic_command&) = default;
    basic_command(basic_command&&) = default;
    basic_command& operator=(basic_command&&) = default;

    request_t setter() override;
    request_t getter() override;
    VSR verify_setter(std::string_view reply) override;
    VGR verify_getter(std::string_view reply) override;
    std::string_view reply() override { return last_reply; }
    std::string_view description() override { return description_text; }
    bool sensitive() const override { return is_sensitive; }
    std::string_view loggable_prefix() const override { return mnemonic; }

    // Marks the command as carrying a secret; returns itself for chaining.
    basic_command& set_sensitive(bool on = true) {
        is_sensitive = on;
        return *this;
    }

    std::string mnemonic;
    std::string set_text;
    std::string query_text;
    std::string last_reply;
    std::string description_text;
    reply_parser_fn parser = echo_parser;
    std::chrono::milliseconds timeout = default_command_timeout;
    command_mode mode = command_mode::both;
    bool is_sensitive = false;
};

// A query-only command that pauses after it completed.
class sleep_command : public basic_command {
public:
    sleep_command(command_mode mode, std::string description, std::string mnemonic,
                  std::chrono::milliseconds pause_time);

    VGR verify_getter(std::string_view reply) override;

    std::chrono::milliseconds pause;
    // How the pause is waited once the reply came (null: sleep_for); the connection helper's wait
    // ends early when the running procedure is cancelled or paused.
    std::function<void(std::chrono::milliseconds)> wait;
};

// A query-only command whose completion is decided by a callback.
class callback_command : public basic_command {
public:
    callback_command(command_mode mode, std::string description, std::string mnemonic,
                     std::function<VGR()> callback);

    VGR verify_getter(std::string_view reply) override;

    std::function<VGR()> on_done;
};

// A query-only command whose payload is judged (and usually stored) by a parser.
template <typename F> class command_parser_impl : public basic_command {
public:
    command_parser_impl(command_mode mode, const char* description, std::string mnemonic, F parser)
        : basic_command(mode, description, std::move(mnemonic)), payload_parser(std::move(parser)) {}

    VGR verify_getter(std::string_view reply) override {
        const VGR result = basic_command::verify_getter(reply);
        if (result != VGR::done)
            return result;
        return payload_parser(this->reply()) ? VGR::done : VGR::failed;
    }

    F payload_parser;
};

using payload_parser_fn = std::function<bool(std::string_view)>;
using parsed_query_command = command_parser_impl<payload_parser_fn>;

} // namespace zov
