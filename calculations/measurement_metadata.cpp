/*
 * Gives the metadata value semantics although it owns its context through a pointer: copying
 * clones the context and comparing looks at its content.
 */
#include "calculations/measurement_metadata.h"

#include <chrono>

namespace zov {

measurement_metadata::measurement_metadata(std::string model,
                                           std::unique_ptr<zov::measurement_context> context)
    : model_name(std::move(model)), measurement_context(std::move(context)), measurement_date(now_ticks()) {}

measurement_metadata::measurement_metadata(const measurement_metadata& other)
    : model_name(other.model_name),
      measurement_context(other.measurement_context ? other.measurement_context->clone() : nullptr),
      measurement_date(other.measurement_date), mic_eq_range(other.mic_eq_range) {}

measurement_metadata& measurement_metadata::operator=(const measurement_metadata& other) {
    if (this != &other) {
        // The clone is made before anything is changed, so if it throws, this object keeps its old
        // values; the move that follows is noexcept.
        measurement_metadata copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::int64_t measurement_metadata::now_ticks() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    // Division drops the remainder: 250 ns gives 2 ticks, and one second is 10,000,000.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count() / 100;
}

bool operator==(const measurement_metadata& a, const measurement_metadata& b) {
    if (a.model_name != b.model_name || a.measurement_date != b.measurement_date ||
        a.mic_eq_range != b.mic_eq_range)
        return false;
    // A single null context means unequal; past this check both pointers can be dereferenced.
    if (!a.measurement_context || !b.measurement_context)
        return !a.measurement_context && !b.measurement_context;
    return a.measurement_context->equals(*b.measurement_context);
}

} // namespace zov
