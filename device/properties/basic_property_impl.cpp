/*
 * Turns a mnemonic and a converter into commands that query or set a device property, and keeps a
 * cached value in step with the replies. check_value and set_value only assemble commands; the
 * cache changes later, when a reply payload reaches a callback that runs the converter through
 * convert, and the converter calls store_value. Those callbacks hold a plain this pointer, so the
 * property must outlive the generators it hands out. update_from_reply feeds a complete reply text
 * into the same conversion path.
 */
#include "device/properties/basic_property_impl.h"

#include <exception>

#include "core/device_safe_text.h"
#include "core/named_logger.h"
#include "core/text_to_number.h"
#include "core/time_source.h"
#include "device/properties/property_names.h"

ZOV_DEFINE_LOGGER(basic_property_impl_log, "PROPERTY");

namespace zov {

namespace {

// A set text confirmed by a query whose payload the property must accept.
class confirmed_set_command : public basic_command {
public:
    using accept_fn = std::function<bool(std::string_view payload)>;

    confirmed_set_command(std::string mnemonic, std::string value, accept_fn accept_payload)
        : basic_command(command_mode::both, "set value", std::move(mnemonic), std::move(value), prefix_parser,
                        std::nullopt),
          accept(std::move(accept_payload)) {}

    // The base check must report done before accept runs, so any other result is passed back
    // unchanged and stores nothing. The parameter hides the method of the same name, hence
    // this->reply() for the payload.
    VGR verify_getter(std::string_view reply) override {
        const VGR result = basic_command::verify_getter(reply);
        if (result != VGR::done) {
            return result;
        }
        return accept(this->reply()) ? VGR::done : VGR::failed;
    }

private:
    accept_fn accept;
};

// The number comparison of the int and double converters: a textually equal
// payload matches; otherwise both must read as equal numbers.
template <class Read>
bool numerically_expected(std::string_view expected, std::string_view payload, Read read) {
    // An empty expected text means a plain read, which matches even an empty payload. Otherwise
    // "05" and "5" match as ints although the texts differ.
    if (expected.empty() || expected == payload) {
        return true;
    }
    if (payload.empty()) {
        return false;
    }
    const auto want = read(expected);
    const auto got = read(payload);
    return want && got && *want == *got;
}

template <class Read>
bool store_number(base_basic_property_impl& self, std::string_view expected, std::string_view payload,
                  Read read) {
    // The empty payload needs its own test because the comparison lets it through on a plain read.
    if (!numerically_expected(expected, payload, read) || payload.empty()) {
        return false;
    }
    // Equal texts match without being parsed, so the payload can still turn out to be unreadable
    // here.
    const auto number = read(payload);
    if (!number) {
        ZOV_WARN(basic_property_impl_log, "property '{}': unreadable number in the reply", self.name());
        return false;
    }
    self.store_value(property_value{*number});
    return true;
}

} // namespace

const base_basic_property_impl::converter_fn base_basic_property_impl::bool_converter =
    [](base_basic_property_impl& self, std::string_view expected, std::string_view payload) {
        // The comparison is textual: with "1" expected, a reply of "2" is refused, although a
        // plain read would store it as true. A payload of "10" fails the length test below.
        if (!expected.empty() && payload != expected) {
            return false;
        }
        if (payload.size() != 1 || payload[0] < '0' || payload[0] > '9') {
            return false;
        }
        self.store_value(property_value{payload[0] != '0'});
        return true;
    };

const base_basic_property_impl::converter_fn base_basic_property_impl::text_converter =
    [](base_basic_property_impl& self, std::string_view expected, std::string_view payload) {
        // An empty payload is refused even when nothing is expected, so the cached text survives
        // it.
        if ((!expected.empty() && expected != payload) || payload.empty()) {
            return false;
        }
        self.store_value(property_value{std::string(payload)});
        return true;
    };

const base_basic_property_impl::converter_fn base_basic_property_impl::int_converter =
    [](base_basic_property_impl& self, std::string_view expected, std::string_view payload) {
        return store_number(self, expected, payload, [](std::string_view t) { return read_int_prefix(t); });
    };

const base_basic_property_impl::converter_fn base_basic_property_impl::double_converter =
    [](base_basic_property_impl& self, std::string_view expected, std::string_view payload) {
        return store_number(self, expected, payload,
                            [](std::string_view t) { return read_double_prefix(t); });
    };

const base_basic_property_impl::converter_fn base_basic_property_impl::version_converter =
    [](base_basic_property_impl& self, std::string_view expected, std::string_view payload) {
        if (!expected.empty() && expected != payload) {
            return false;
        }
        // A malformed version gets its own warning here; other exceptions travel on to convert,
        // which also turns them into a refusal.
        try {
            self.store_value(property_value{version_t::parse(payload)});
            return true;
        } catch (const std::invalid_argument&) {
            ZOV_WARN(basic_property_impl_log, "property '{}': unreadable version in the reply", self.name());
            return false;
        }
    };

const base_basic_property_impl::converter_fn base_basic_property_impl::ignore_converter =
    [](base_basic_property_impl&, std::string_view, std::string_view) { return true; };

// Secrecy is decided once, from the name, and then copied onto the query and set commands built
// for this property.
base_basic_property_impl::base_basic_property_impl(std::string_view name, property_value initial)
    : property_name(name), cached(std::move(initial)), is_sensitive(property_names::is_secret(name)) {}

// Converters and store_value overrides may throw, for example std::bad_variant_access when a value
// holds another type. Turning that into false makes the reply count as refused and keeps
// exceptions out of the command code that invoked the callback.
bool base_basic_property_impl::convert(const converter_fn& converter, std::string_view expected,
                                       std::string_view payload) noexcept {
    try {
        return converter(*this, expected, payload);
    } catch (const std::exception& e) {
        ZOV_ERROR(basic_property_impl_log, "property '{}': reply refused: {}", property_name, e.what());
    } catch (...) {
        ZOV_ERROR(basic_property_impl_log, "property '{}': reply refused", property_name);
    }
    return false;
}

// The cache holds invalid_property until a converter stores a first value.
basic_property_impl::basic_property_impl(converter_fn converter_, command_list pre, command_list post,
                                         std::string_view name, std::string mnemonic_)
    : base_basic_property_impl(name, property_value{invalid_property{}}), mnemonic(std::move(mnemonic_)),
      converter(std::move(converter_)), pre_commands(std::move(pre)), post_commands(std::move(post)) {}

// The converter gets no expected text here, so any payload it can read is stored. settle_after is
// set when the query serves as the confirmation of an unverified set; a refused payload returns
// before the wait.
std::shared_ptr<command> basic_property_impl::make_query(command_mode mode, bool settle_after) {
    auto query = std::make_shared<parsed_query_command>(mode, "check state", mnemonic,
                                                        [this, settle_after](std::string_view payload) {
                                                            if (!convert(converter, {}, payload)) {
                                                                return false;
                                                            }
                                                            if (settle_after) {
                                                                settle();
                                                            }
                                                            return true;
                                                        });
    query->set_sensitive(sensitive());
    return query;
}

// Runs inside the reply callback, so the command is not reported as accepted until the wait is
// over.
void basic_property_impl::settle() {
    if (settle_time.count() > 0) {
        zov::sleep_for(settle_time);
    }
}

std::unique_ptr<command_generator> basic_property_impl::check_value() {
    // Copying the list copies shared pointers: each generator gets a new query but shares the same
    // pre and post command objects.
    command_list commands = pre_commands;
    commands.push_back(make_query(command_mode::both, false));
    commands.insert(commands.end(), post_commands.begin(), post_commands.end());
    return std::make_unique<ref_command_generator>(std::move(commands));
}

std::unique_ptr<command_generator> basic_property_impl::set_value(property_value v) {
    const std::string raw = format_value(v);
    // The cleaned text is both what is sent and what the reply is compared with. A 1,030-byte
    // value is cut to at most 1,024 bytes and confirmed against the cut text, not the original.
    std::string text = device_safe_text(raw, max_value_bytes);
    if (text.size() != raw.size()) {
        ZOV_WARN(basic_property_impl_log,
                 "property '{}': value text cleared of separators or cut to {} bytes", property_name,
                 max_value_bytes);
    }
    // pre_commands and post_commands belong to check_value and take no part in a set.
    command_list commands;
    if (verified_set) {
        // The callback owns a copy of the text, since it runs after this function has returned.
        // Conversion comes first, so the device is given time to settle only after an accepted
        // reply.
        auto set =
            std::make_shared<confirmed_set_command>(mnemonic, text, [this, text](std::string_view payload) {
                if (!convert(converter, text, payload)) {
                    return false;
                }
                settle();
                return true;
            });
        set->set_sensitive(sensitive());
        commands.push_back(std::move(set));
    } else {
        auto send =
            std::make_shared<basic_command>(send_only, command_mode::none, "set value", mnemonic + text);
        send->set_sensitive(sensitive());
        commands.push_back(std::move(send));
        // The query stores whatever the device reports: if 5 was sent and the device answers 3,
        // the cache becomes 3 and the command still succeeds.
        commands.push_back(make_query(command_mode::getter, true));
    }
    return std::make_unique<ref_command_generator>(std::move(commands));
}

// True means the cached value changed. A different mnemonic, a refused payload and a repeat of the
// current value all give false.
bool basic_property_impl::update_from_reply(std::string_view reply) {
    if (!reply.starts_with(mnemonic)) {
        return false;
    }
    // The old value has to be copied before convert, which overwrites the cache.
    const property_value before = cached;
    if (!convert(converter, {}, reply.substr(mnemonic.size()))) {
        return false;
    }
    return !property_values_equal(before, cached);
}

std::string basic_property_impl::format_value(const property_value& v) {
    return property_value_to_string(v);
}

} // namespace zov
