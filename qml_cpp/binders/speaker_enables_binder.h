#pragma once
// The pages of the Speaker Enables step: one room page per speaker profile
// with one pill switch per speaker combination; switching a combination off
// takes its speakers out of the page's room, switching it on appends them.
//
// Built on the GUI thread. A switch's reaction is debounced on the pool and
// posts the room change to the GUI thread, where the room lives.

#include <memory>

#include <QObject>

#include "calculations/calculator_base_args.h"
#include "calculations/persisted_file.h"
#include "qml_cpp/binders/bind_results.h"
#include "qml_cpp/controls/property_interface_controls.h"

namespace zov3_qml_cpp {

using speaker_enables_t =
    zov::dictionary<const zov::speaker_profile*, zov::dictionary<const zov::speaker_combination*, bool>>;

// `enables` is the screen's working copy; it and the document stay in place
// while the pages exist. std::out_of_range for a profile without enables,
// name, source or measured curves, or a measured speaker whose combination
// has no enable.
room_settings_bind_result bind_speaker_enables(zov::calculations::calculator_base_args& args, QObject* parent,
                                               const zov::persisted_file& document,
                                               speaker_enables_t& enables);

// The switch of `combination` on the page of `profile`, over `enabled`;
// `curves` are the measurements the profile uses.
std::unique_ptr<QPIPillType> bind_spkr_enable(const zov::dictionary<const zov::speaker*, zov::CCurve>& curves,
                                              const zov::speaker_combination* combination, bool& enabled,
                                              zov::calculations::calculator_base_args& args, qt_3d_room& room,
                                              const zov::persisted_file& document,
                                              const zov::speaker_profile* profile);

} // namespace zov3_qml_cpp
