#pragma once
// The pairing tool over a connected unit's holder, driven by the profile's
// pairing manager. Operations, cancel, resume and the destructor are called
// from the screen's thread; results arrive on the holder's dispatcher. The
// records' settings are used on the screen's thread while no operation runs.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "procs/async_base.h"
#include "procs/pairing_tool_proc.h"

namespace zov {

class pairing_tool_proc_impl final : public connected_async_base<pairing_tool_proc> {
public:
    // Waited before reconnecting after a step that restarts the unit's link.
    static constexpr std::chrono::milliseconds reconnect_pause{500};
    // The prefix that keeps the title from being translated.
    static constexpr const char* title_prefix = "<NOTR>";

    pairing_tool_proc_impl(std::shared_ptr<connection_holder> holder, error_callback on_error,
                           std::function<void()> on_canceled);
    ~pairing_tool_proc_impl() override;

    void customize(rooms_callback on_result) override;
    void set_name_and_type(rooms_callback on_result, std::string name, unsigned type) override;
    void play_id_tone(std::function<void()> on_done) override;

    // One record bound to this procedure's members, from the last state read.
    // Runs on the procedure thread.
    std::vector<te_speaker_room> customize_rooms();

private:
    // The result of a read or a change, and the end of the tone: each a task's last report.
    using rooms_result = final_callback<std::vector<te_speaker_room>>;
    using tone_done = final_callback<>;

    last_report read_state(const rooms_result& on_result);
    last_report apply_name_and_type(const rooms_result& on_result, const std::string& new_name,
                                    unsigned new_type);
    last_report sound_id_tone(const tone_done& on_done);
    // False, after the report, when there is no manager or no state read yet.
    bool ready_for_change();
    // Runs one naming step, waiting for the user after every failure it may not have.
    void run_step(pairing_step& step);
    // The commit point of every body: after it a cancel no longer counts.
    void commit();
    // The success ending of customize and set_name_and_type: a fresh record, the
    // commit, the result.
    last_report finish_with_rooms(const rooms_result& on_result, const char* completion_text);

    pairing_manager* manager;
    std::unique_ptr<pairing_manager_context> context;
    std::string name;
    bool paired = false;
    unsigned type = 0;
};

} // namespace zov
