#pragma once
// A group of speakers set up together (fronts, surrounds, a subwoofer group).

#include <string>
#include <string_view>

#include "core/target_profile_serializer.h"

namespace zov {

class speaker_combination {
public:
    virtual std::string_view name() const = 0;
    virtual bool is_sub() const = 0;
    virtual ~speaker_combination() = default;
};

class basic_speaker_combination : public speaker_combination {
public:
    basic_speaker_combination(std::string name, bool is_sub) : name_(std::move(name)), is_sub_(is_sub) {}

    std::string_view name() const override { return name_; }
    bool is_sub() const override { return is_sub_; }

    // Constant instances, created on first use.
    static const basic_speaker_combination* fronts();
    static const basic_speaker_combination* wides();
    static const basic_speaker_combination* centers();
    static const basic_speaker_combination* surrounds();
    static const basic_speaker_combination* backs();
    static const basic_speaker_combination* heights_1();
    static const basic_speaker_combination* heights_2();
    static const basic_speaker_combination* heights_3();
    static const basic_speaker_combination* tarnels_t12();
    static const basic_speaker_combination* subwoofers();
    static const basic_speaker_combination* subwoofer_1();
    static const basic_speaker_combination* subwoofer_2();
    static const basic_speaker_combination* subwoofer_3();
    static const basic_speaker_combination* subwoofer_4();
    static const basic_speaker_combination* channel_1_speaker();
    static const basic_speaker_combination* channel_2_speaker();
    static const basic_speaker_combination* channel_1_sub();
    static const basic_speaker_combination* channel_2_sub();

    // Exact name ("Subwoofer 1 " with a trailing blank also finds Subwoofer 1);
    // throws target_profile_serializer::lookup_error. "None" is not found.
    static const speaker_combination* lookup(std::string_view name);

private:
    friend class basic_speaker;
    // The group of the "None" speaker; not a subwoofer group, never looked up.
    static const basic_speaker_combination* none();

    std::string name_;
    bool is_sub_;
};

} // namespace zov
