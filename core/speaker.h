#pragma once
// A speaker (channel) of a device: its group, band and kind.

#include <string>
#include <string_view>
#include <utility>

#include "core/speaker_combination.h"

namespace zov {

class speaker {
public:
    virtual std::string_view name() const = 0;
    virtual const speaker_combination* combination() const = 0;
    virtual bool is_sub() const = 0;
    virtual const std::pair<double, double>& band() const = 0; // low, high Hz
    virtual int kind() const = 0;                              // 0 subwoofer, 1 speaker, 2 a band of its own
    virtual ~speaker() = default;
};

class basic_speaker : public speaker {
public:
    // Subwoofer groups: 30 to 120 Hz, kind 0; others: 300 to 3000 Hz, kind 1.
    basic_speaker(std::string name, const speaker_combination* combination);
    // A speaker with a band of its own.
    basic_speaker(std::string name, const speaker_combination* combination, double low_hz, double high_hz,
                  int kind);

    std::string_view name() const override { return name_; }
    const speaker_combination* combination() const override { return combination_; }
    bool is_sub() const override { return combination_->is_sub(); }
    const std::pair<double, double>& band() const override { return band_; }
    int kind() const override { return kind_; }

    // Constant instances, created on first use.
    static const basic_speaker* front_left();
    static const basic_speaker* front_right();
    static const basic_speaker* left_wide();
    static const basic_speaker* right_wide();
    static const basic_speaker* generic_speaker();
    static const basic_speaker* center();
    static const basic_speaker* surround_left();
    static const basic_speaker* surround_right();
    static const basic_speaker* back_left();
    static const basic_speaker* back_right();
    static const basic_speaker* height_1_left();
    static const basic_speaker* height_1_right();
    static const basic_speaker* height_2_left();
    static const basic_speaker* height_2_right();
    static const basic_speaker* height_3_left();
    static const basic_speaker* height_3_right();
    static const basic_speaker* none();
    static const basic_speaker* subwoofer();
    static const basic_speaker* subwoofer_1();
    static const basic_speaker* subwoofer_2();
    static const basic_speaker* subwoofer_3();
    static const basic_speaker* subwoofer_4();
    static const basic_speaker* subwoofer_left();
    static const basic_speaker* subwoofer_right();
    static const basic_speaker* left();
    static const basic_speaker* right();
    static const basic_speaker* channel_1_speaker();
    static const basic_speaker* channel_2_speaker();
    static const basic_speaker* channel_1_sub();
    static const basic_speaker* channel_2_sub();
    static const basic_speaker* left_woofer();
    static const basic_speaker* right_woofer();
    static const basic_speaker* quessa_r4();
    static const basic_speaker* tarnel_t12();
    static const basic_speaker* tarnel_t12_left();
    static const basic_speaker* tarnel_t12_right();

    // Exact name or a listed alias; "Speaker" and "None" are not found. Throws
    // target_profile_serializer::lookup_error.
    static const speaker* lookup(std::string_view name);

private:
    std::string name_;
    const speaker_combination* combination_;
    std::pair<double, double> band_;
    int kind_;
};

} // namespace zov
