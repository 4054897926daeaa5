/*
 * Passes each binding's own properties to the handler operation for its kind, and mirrors one text
 * property into another with a prefix. The clone and its source are tied by two handlers, one for
 * each direction. The clone holds its source by raw pointer, so the source must still exist
 * whenever the clone is edited; the opposite case is covered by a weak token.
 */
#include "core/type_erased_binding.h"

#include <algorithm>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(type_erased_binding_log, "BINDING");

namespace zov {

type_erased_bind_handler::~type_erased_bind_handler() = default;

type_erased_binding::type_erased_binding(std::string name_text, bool is_enabled)
    : name(std::move(name_text)), enabled(is_enabled) {}

type_erased_binding::~type_erased_binding() = default;

basic_bool_type_erased_binding::basic_bool_type_erased_binding(std::string name_text, bool* target,
                                                               bool is_enabled)
    : type_erased_binding(std::move(name_text), is_enabled), value(target) {}

void basic_bool_type_erased_binding::accept(type_erased_bind_handler& handler) {
    handler.handle_bool(name, enabled, value);
}

basic_text_type_erased_binding::basic_text_type_erased_binding(std::string name_text, std::string* target,
                                                               bool is_enabled, unsigned int max_length)
    : type_erased_binding(std::move(name_text), is_enabled), value(target), length{0, max_length, 1} {}

void basic_text_type_erased_binding::accept(type_erased_bind_handler& handler) {
    handler.handle_text(name, enabled, value, length);
}

basic_real_t_type_erased_binding::basic_real_t_type_erased_binding(std::string name_text, double* target,
                                                                   value_descriptor_t<double> limits,
                                                                   std::function<std::string(double)> format,
                                                                   bool is_enabled)
    : type_erased_binding(std::move(name_text), is_enabled), value(target), range(limits),
      formatter(std::move(format)) {}

void basic_real_t_type_erased_binding::accept(type_erased_bind_handler& handler) {
    // The handler takes the formatter by value, so the binding keeps its own copy and can be
    // accepted again.
    handler.handle_real_formatted(name, enabled, value, range, formatter);
}

// Members are initialised in declaration order, so value_ reads `prefix` before prefix_ moves from
// it. Declaring prefix_ ahead of value_ would build the initial text from a moved-from string.
prefixed_property_string_clone::prefixed_property_string_clone(basic_property<std::string>& source,
                                                               std::string prefix)
    : basic_property<std::string>(&value_), source_(&source), value_(prefix + source.get()),
      prefix_(std::move(prefix)), alive_(std::make_shared<prefixed_property_string_clone*>(this)) {
    setup_monitors();
}

prefixed_property_string_clone::~prefixed_property_string_clone() = default;

void prefixed_property_string_clone::setup_monitors() {
    // Edits of the clone go to the source without the prefix. A text that
    // lacks the prefix is passed on whole; the source then re-prefixes it.
    add_handler([this](std::string text) {
        // With the prefix "A: ", an edit to "A: x" sends "x" to the source.
        if (text.starts_with(prefix_))
            text.erase(0, prefix_.size());
        source_->set(std::move(text));
    });
    // This handler stays on the source after the clone is gone. It must capture the token weakly:
    // a shared_ptr here would keep the token alive, and the check would pass with a pointer to a
    // destroyed clone.
    source_->add_handler([weak = std::weak_ptr<prefixed_property_string_clone*>(alive_)](std::string text) {
        const auto alive = weak.lock();
        if (!alive) {
            ZOV_DEBUG(type_erased_binding_log, "source changed after its clone was destroyed");
            return;
        }
        prefixed_property_string_clone* self = *alive;
        self->set(self->prefix_ + text);
    });
}

} // namespace zov
