#pragma once
// A speaker profile: one of the device's stored speaker setups.

#include <string_view>

#include "core/target_profile_serializer.h"

namespace zov {

class speaker_profile {
public:
    virtual std::string_view name() const = 0;
    virtual ~speaker_profile() = default;
};

class basic_speaker_profile : public speaker_profile {
public:
    explicit constexpr basic_speaker_profile(std::string_view name) : name_(name) {}

    std::string_view name() const override { return name_; }

    // "Profile 1" to "Profile 4"; constant from before start-up.
    static const basic_speaker_profile* profile_1();
    static const basic_speaker_profile* profile_2();
    static const basic_speaker_profile* profile_3();
    static const basic_speaker_profile* profile_4();

    // Exact name; throws target_profile_serializer::lookup_error.
    static const speaker_profile* lookup(std::string_view name);

private:
    std::string_view name_;
};

} // namespace zov
