/*
 * Pairs a name with a rate behind an abstract interface, so callers hold a sampling_frequency
 * pointer and read it through name() and value(). Instances come from the fixed accessors or,
 * given text, from lookup(), and are handed out as pointers to const.
 */
#pragma once
// Sampling rates a device offers, by name.

#include <string_view>

#include "core/target_profile_serializer.h"

namespace zov {

class sampling_frequency {
public:
    virtual std::string_view name() const = 0;
    virtual double value() const = 0; // Hz
    virtual ~sampling_frequency() = default;
};

class basic_sampling_frequency : public sampling_frequency {
public:
    // The name is kept as a view, not copied, so its characters must outlive the object, as a
    // string literal's do. Being constexpr, this lets an instance be constant-initialized.
    constexpr basic_sampling_frequency(std::string_view name, double rate) : name_(name), rate_(rate) {}

    std::string_view name() const override { return name_; }
    double value() const override { return rate_; }

    // Constant from before start-up.
    static const basic_sampling_frequency* fs_32k();
    static const basic_sampling_frequency* fs_44k1();
    static const basic_sampling_frequency* fs_48k();
    static const basic_sampling_frequency* fs_64k();
    static const basic_sampling_frequency* fs_88k2();
    static const basic_sampling_frequency* fs_96k();
    static const basic_sampling_frequency* fs_128k();
    static const basic_sampling_frequency* fs_176k4();
    static const basic_sampling_frequency* fs_192k();
    static const basic_sampling_frequency* fs_46k875();
    static const basic_sampling_frequency* fs_3k();

    // Exact name; throws target_profile_serializer::lookup_error.
    static const sampling_frequency* lookup(std::string_view name);

private:
    std::string_view name_;
    double rate_;
};

} // namespace zov
