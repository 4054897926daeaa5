#pragma once
// The pairing tool: reads a wireless speaker unit's pairing state, lets the
// user rename it and give it its role (left or right), and makes it beep.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/basic_property.h"
#include "core/type_erased_binding.h"
#include "device/profile/pairing_manager.h"
#include "procs/async_proc.h"

namespace zov {

// One unit as the screen edits it. The settings point into the procedure that
// made the record, which must outlive it.
struct te_speaker_room {
    // "Name", "Type" and "Paired", in that order.
    std::vector<std::unique_ptr<type_erased_binding>> bindings;
    // The speaker positions the chosen type stands for.
    std::unique_ptr<stored_basic_property<std::vector<Speaker_ID>>> speakers;
    // The name with the untranslated prefix, in step with the "Name" setting.
    std::unique_ptr<prefixed_property_string_clone> title;
};

class pairing_tool_proc : public async_resumable {
public:
    enum err_t : int32_t {
        // A naming step or the reconnection after it failed; resume runs it again.
        step_failed = 0,
        // Any other failure; the task ends after the answer.
        pairing_failed = 1
    };

    using rooms_callback = std::function<void(std::vector<te_speaker_room>)>;

    // Reads the unit's pairing state and returns one record for it.
    virtual void customize(rooms_callback on_result) = 0;
    // Names the unit and gives it its role (0 left, 1 right), then returns the
    // record read back. Needs a customize first.
    virtual void set_name_and_type(rooms_callback on_result, std::string name, unsigned type) = 0;
    // Makes the unit play its identification tone. Needs a customize first.
    virtual void play_id_tone(std::function<void()> on_done) = 0;
};

} // namespace zov
