#pragma once
// Measurement positions "Position 1" to "Position 20".

#include <array>
#include <string_view>

#include "core/target_profile_serializer.h"

namespace zov {

class measurement_position {
public:
    virtual std::string_view name() const = 0;
    virtual int index() const = 0;
    virtual ~measurement_position() = default;
};

class basic_measurement_position : public measurement_position {
public:
    constexpr basic_measurement_position(int index, std::string_view name) : index_(index), name_(name) {}

    std::string_view name() const override { return name_; }
    int index() const override { return index_; }

    // The position with index k (1 to 20), or null for any other k.
    static const basic_measurement_position* position(int k);

    // Exact name; throws target_profile_serializer::lookup_error.
    static const measurement_position* lookup(std::string_view name);

private:
    int index_;
    std::string_view name_;
};

// The twenty positions in index order; constant from before start-up.
extern const std::array<const measurement_position*, 20> all_measurement_positions;

} // namespace zov
