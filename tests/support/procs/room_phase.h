#pragma once
// The virtual room's automatic phase adjustment: a plan the test writes, phase
// and sweep commands over "PHS" and "CHRS", and the stored-correction check
// over "UPL". Every sweep request is kept so a test can see what was measured.

#include <mutex>
#include <vector>

#include "device/profile/auto_phase_manager.h"
#include "tests/support/procs/virtual_room.h"

namespace zov::testing {

class room_phase_manager final : public auto_phase_manager {
public:
    explicit room_phase_manager(virtual_room& r) : room(r) {}

    std::vector<auto_phase::plan_entry> measurement_plan(const measurement_context& context,
                                                         const target_customizations_map&) const override;
    std::unique_ptr<command_generator> measurement_commands(const auto_phase::measurement& m) const override;
    std::unique_ptr<command_generator> check_uploaded_commands(const measurement_context& context,
                                                               bool& uploaded) const override;
    // The room's speakers have a phase only, 0 to 360 degrees.
    auto_phase::held_keys trial_keys(const auto_phase::measurement& m) const override;
    // "PHS" alone, no sweep.
    std::unique_ptr<command_generator> restore_commands(const auto_phase::measurement& m,
                                                        const auto_phase::held_keys& keys) const override;
    // "PHS<code>,?"; none for the speaker `unreadable`.
    std::unique_ptr<command_generator> read_keys_commands(const auto_phase::measurement& m,
                                                          const auto_phase::held_keys& which,
                                                          auto_phase::held_keys& keys) const override;
    const speaker* unreadable = nullptr;
    // The trials also set each adjusted speaker's polarity to normal, over "POL" after "PHS".
    bool with_polarity = false;
    // The trials also set the room's subwoofer count, over "SUBS" before "PHS": the k-th speaker of
    // the plan is tried with the count k, as the generation-3 processor tries its subwoofers.
    bool with_count = false;
    // The count is not asked for among this speaker's keys, as if its read had failed.
    const speaker* count_unread_by = nullptr;

    // The phases asked for with a sweep (not the stop requests), in order.
    std::vector<double> phases_requested() const;

    std::vector<auto_phase::plan_entry> plan;

private:
    virtual_room& room;
    mutable std::mutex mutex;
    mutable std::vector<double> requested;
};

// The room's profile with an automatic phase manager (or, for the tests of a
// device without one, none).
class phase_room_profile final : public room_profile {
public:
    phase_room_profile(virtual_room& r, bool with_level_manager, bool with_phase_manager)
        : room_profile(r, with_level_manager), phases(r), has_phase_manager(with_phase_manager) {}

    auto_phase_manager* get_auto_phase_manager() const override {
        return has_phase_manager ? &phases : nullptr;
    }

    mutable room_phase_manager phases;
    bool has_phase_manager;
};

} // namespace zov::testing
