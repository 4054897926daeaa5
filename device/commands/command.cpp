/*
 * Builds the texts a command sends and judges each message that comes back. The constructors
 * prepare the texts; the setter and getter requests hand out views of them, with a flag that tells
 * whether the reply is awaited. Judging a set reply changes nothing, while judging a query reply
 * also stores its payload. The pausing and callback commands let the basic verdict come first and
 * act only when it is done.
 */
#include "device/commands/command.h"

#include <cassert>

#include "core/named_logger.h"
#include "core/time_source.h"

ZOV_DEFINE_LOGGER(command_log, "command");

namespace zov {
namespace {

// A value holding a message separator would end the command early and run
// the rest as a command of its own.
[[maybe_unused]] bool free_of_separators(std::string_view value) {
    // The explicit length 3 keeps the NUL in the searched set; without it the view would end after
    // the newline.
    return value.find_first_of(std::string_view(";\n\0", 3)) == std::string_view::npos;
}

// Rules 1 to 4 of the set verification: the reply acknowledges the set text.
bool acknowledges(std::string_view mnemonic, std::string_view set, std::string_view reply) {
    if (reply.empty() || reply == mnemonic)
        return true;
    // The echo without ";", or any shorter prefix of the set text.
    if (!set.empty() && set.substr(0, set.size() - 1).starts_with(reply))
        return true;
    // The whole set text may be followed by more characters.
    return reply.starts_with(set);
}

} // namespace

bool echo_parser(std::string_view reply, std::string_view set_text) {
    // The length test demands the full echo: for "VOL50;" the reply "VOL50" confirms, "VOL5" does
    // not.
    return set_text.size() == reply.size() + 1 && set_text.starts_with(reply) && set_text.ends_with(';');
}

bool prefix_parser(std::string_view reply, std::string_view set_text) {
    return !reply.empty() && reply.back() != '?' && set_text.starts_with(reply);
}

// Acceptance is tested before refusal, so an echo of a mnemonic that itself begins with "!" is not
// taken for a refusal.
command::VSR verify_set_reply(std::string_view mnemonic, std::string_view set_text, std::string_view reply) {
    if (acknowledges(mnemonic, set_text, reply))
        return command::VSR::accepted;
    if (!reply.starts_with('!'))
        return command::VSR::unrelated;
    // "!" + the echo refuses; so does "!" + one extra character + the echo.
    if (acknowledges(mnemonic, set_text, reply.substr(1)))
        return command::VSR::rejected;
    // The size test matters because an empty text counts as an acknowledgement: without it, "!"
    // plus any single character would be a refusal.
    if (reply.size() > 2 && acknowledges(mnemonic, set_text, reply.substr(2)))
        return command::VSR::rejected;
    return command::VSR::unrelated;
}

basic_command::basic_command(command_mode mode_, std::string description, std::string mnemonic_,
                             std::string value, reply_parser_fn parser_,
                             std::optional<std::chrono::milliseconds> timeout_)
    : mnemonic(std::move(mnemonic_)), description_text(std::move(description)), parser(parser_),
      timeout(timeout_.value_or(default_command_timeout)), mode(mode_) {
    assert(free_of_separators(value) && "a set value must not hold a message separator");
    // The mnemonic_ parameter has already been moved from, so the texts are built from the member.
    set_text = mnemonic + value + ";";
    query_text = mnemonic + "?;";
}

basic_command::basic_command(command_mode mode_, std::string description, std::string mnemonic_,
                             std::string value, std::optional<std::chrono::milliseconds> timeout_)
    : basic_command(mode_, std::move(description), std::move(mnemonic_), std::move(value), echo_parser,
                    timeout_) {}

basic_command::basic_command(command_mode mode_, std::string description, std::string mnemonic_)
    : mnemonic(std::move(mnemonic_)), description_text(std::move(description)), mode(mode_) {
    // The set text stays empty, which tells verify_getter that there is no value to compare with.
    query_text = mnemonic + "?;";
}

basic_command::basic_command(send_only_t, command_mode mode_, std::string description, std::string text)
    : mnemonic(std::move(text)), description_text(std::move(description)), mode(mode_) {
    set_text = mnemonic + ";";
}

basic_command::basic_command(send_only_t, std::string description, std::string text)
    : basic_command(send_only, command_mode::none, std::move(description), std::move(text)) {}

command::request_t basic_command::setter() {
    // The request holds a view of set_text, so the command must outlive it and keep that string
    // unchanged. The text is handed out even when its reply is not awaited.
    return {set_text, timeout, mode == command_mode::both || mode == command_mode::setter};
}

command::request_t basic_command::getter() {
    return {query_text, timeout, mode == command_mode::both || mode == command_mode::getter};
}

command::VSR basic_command::verify_setter(std::string_view reply) {
    return verify_set_reply(mnemonic, set_text, reply);
}

command::VGR basic_command::verify_getter(std::string_view reply) {
    // For the mnemonic "VOL", both "!VOL?" and "!xVOL?" mean that the query was refused.
    if (!reply.empty() && reply.starts_with('!') && reply.ends_with('?') &&
        (reply.substr(1).starts_with(mnemonic) ||
         (reply.size() >= 2 && reply.substr(2).starts_with(mnemonic))))
        return VGR::failed;
    // The payload is stored before the value is judged, so reply() gives what the device last
    // reported even when the verdict is retry.
    const bool matches = reply.starts_with(mnemonic);
    if (matches)
        last_reply.assign(reply.substr(mnemonic.size()));
    if (set_text.empty())
        return matches ? VGR::done : VGR::unrelated;
    if (parser(reply, set_text))
        return VGR::done;
    // After setting "VOL50;" with the echo parser, "VOL48" gives retry, and a message with another
    // mnemonic is unrelated.
    return matches ? VGR::retry : VGR::unrelated;
}

sleep_command::sleep_command(command_mode mode_, std::string description, std::string mnemonic_,
                             std::chrono::milliseconds pause_time)
    : basic_command(mode_, std::move(description), std::move(mnemonic_)), pause(pause_time) {}

// The pause runs inside the verification, so the caller gets the verdict only after it. Unrelated
// or failed replies return without pausing.
command::VGR sleep_command::verify_getter(std::string_view reply) {
    const VGR result = basic_command::verify_getter(reply);
    if (result == VGR::done) {
        ZOV_DEBUG(command_log, "'{}': pausing {} ms", description_text, pause.count());
        if (wait)
            wait(pause);
        else
            sleep_for(pause);
    }
    return result;
}

callback_command::callback_command(command_mode mode_, std::string description, std::string mnemonic_,
                                   std::function<VGR()> callback)
    : basic_command(mode_, std::move(description), std::move(mnemonic_)), on_done(std::move(callback)) {}

command::VGR callback_command::verify_getter(std::string_view reply) {
    const VGR result = basic_command::verify_getter(reply);
    // The callback's verdict replaces done, so it can still ask for a retry or a repeated set. It
    // runs after the payload is stored and must not be empty.
    return result == VGR::done ? on_done() : result;
}

} // namespace zov
