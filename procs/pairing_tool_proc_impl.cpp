/*
 * Each public operation starts a task whose body obtains commands from the pairing manager and
 * runs them through the connection helper. A read creates the pairing context; the rename and the
 * tone work from that context and end with an error until one exists. Read and rename both finish
 * by building a record whose settings point at name, type and paired here, then committing, then
 * handing over the result. Because the commit precedes the success report, a canceled task throws
 * there instead of reporting success.
 */
#include "procs/pairing_tool_proc_impl.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <type_traits>

#include "core/device_safe_text.h"
#include "core/time_source.h"
#include "procs/session_end_guard.h"

namespace zov {

ZOV_DEFINE_LOGGER(pairing_log, "PAIRING_TOOL");

// The holder is moved into the base first, so the manager is looked up through the base's member
// and not through h. It may be null, which the bodies test before using it.
pairing_tool_proc_impl::pairing_tool_proc_impl(std::shared_ptr<connection_holder> h, error_callback error,
                                               std::function<void()> canceled)
    : connected_async_base(std::move(h), pairing_failed, pairing_log),
      manager(holder->profile->get_pairing_manager().get()) {
    on_error = std::move(error);
    on_canceled = std::move(canceled);
}

// A running body reaches context, name and the other members through this, so the task has to end
// before those members are destroyed.
pairing_tool_proc_impl::~pairing_tool_proc_impl() {
    end_task_for_destruction("~pairing_tool_proc_impl()");
}

void pairing_tool_proc_impl::customize(rooms_callback on_result) {
    start_async_task(
        [this, on_result = rooms_result(std::move(on_result))] { return read_state(on_result); });
}

void pairing_tool_proc_impl::set_name_and_type(rooms_callback on_result, std::string new_name,
                                               unsigned new_type) {
    start_async_task([this, on_result = rooms_result(std::move(on_result)), new_name = std::move(new_name),
                      new_type] { return apply_name_and_type(on_result, new_name, new_type); });
}

void pairing_tool_proc_impl::play_id_tone(std::function<void()> on_done) {
    start_async_task([this, on_done = tone_done(std::move(on_done))] { return sound_id_tone(on_done); });
}

std::vector<te_speaker_room> pairing_tool_proc_impl::customize_rooms() {
    std::vector<te_speaker_room> rooms(1);
    te_speaker_room& room = rooms.front();

    name = manager->display_name(*context);
    // A negative value is raised to 0 before the cast; -1 converted directly to a 32-bit unsigned
    // would become 4294967295.
    const int limit = manager->type_of(*context);
    auto name_binding = std::make_unique<basic_text_type_erased_binding>(
        "Name", &name, true, static_cast<unsigned>(std::max(limit, 0)));
    // The title is tied to the binding's value, so it is made before name_binding is moved from
    // and becomes null. The binding object keeps its address when its unique_ptr moves, so the tie
    // holds.
    room.title = std::make_unique<prefixed_property_string_clone>(name_binding->value, title_prefix);
    room.bindings.push_back(std::move(name_binding));

    room.speakers = std::make_unique<stored_basic_property<std::vector<Speaker_ID>>>();
    // The handler keeps a plain pointer to the speakers property. Moving the record does not
    // disturb it, since only the unique_ptr moves, but the property must not be replaced while the
    // type setting can still change.
    auto show_type = [m = manager, speakers = room.speakers.get()](unsigned t) {
        speakers->assign(m->allowed_types(t));
    };

    auto labels = manager->rooms(*context);
    // The role doubles as the index into the two choices: a right unit gives 1, anything else 0.
    type = manager->is_right(*context) ? 1 : 0;
    auto type_binding = std::make_unique<basic_ranged_type_erased_binding<unsigned>>(
        "Type", &type, std::vector<unsigned>{0, 1}, std::move(labels), true);
    // Filled once by hand because the handler is attached only afterwards; a right unit thus
    // starts with allowed_types(1).
    show_type(type);
    type_binding->value.add_handler(show_type);
    room.bindings.push_back(std::move(type_binding));

    paired = manager->is_paired(*context);
    room.bindings.push_back(std::make_unique<basic_bool_type_erased_binding>("Paired", &paired, false));
    return rooms;
}

void pairing_tool_proc_impl::commit() {
    // Throws if the task was canceled, and then no result goes out. The helper's hook is emptied
    // only after this succeeds, so an installed hook can still interrupt up to the moment a cancel
    // stops counting.
    token.commit();
    holder->helper.hook = {};
}

last_report pairing_tool_proc_impl::finish_with_rooms(const rooms_result& on_result,
                                                      const char* completion_text) {
    // Built before the commit, so a cancel arriving meanwhile still wins and the record is
    // discarded.
    auto rooms = customize_rooms();
    commit();
    ZOV_INFO(pairing_log, "{}", completion_text);
    // The records own move-only settings: they are moved to the owner, never copied.
    return report_at_end(on_result, std::move(rooms));
}

last_report pairing_tool_proc_impl::read_state(const rooms_result& on_result) {
    session_end_guard session(holder->helper);
    if (!manager) {
        ZOV_INFO(pairing_log, "no manager from target device");
        report_error(pairing_failed);
        return {};
    }
    auto [commands, fresh] = manager->pairing_state_commands();
    context = std::move(fresh);
    if (!holder->helper.execute_commands(commands.get())) {
        ZOV_ERROR(pairing_log, "Failed to customize (commands failed)");
        report_error(pairing_failed);
        return {};
    }
    return finish_with_rooms(on_result, "customize completed");
}

bool pairing_tool_proc_impl::ready_for_change() {
    if (!manager) {
        ZOV_ERROR(pairing_log, "Product does not support pairing");
        report_error(pairing_failed);
        return false;
    }
    // The manager's operations need the state a customize read.
    if (!context) {
        ZOV_ERROR(pairing_log, "No pairing state read from the unit yet");
        report_error(pairing_failed);
        return false;
    }
    return true;
}

last_report pairing_tool_proc_impl::sound_id_tone(const tone_done& on_done) {
    session_end_guard session(holder->helper);
    // Declared after the session guard, so it is destroyed before that guard. The check that
    // follows catches a cancel made before the hook was in place.
    auto hook = install_hook();
    token.check();
    if (!ready_for_change())
        return {};
    std::unique_ptr<command_generator> commands;
    try {
        commands = manager->play_id_tone(*context);
    } catch (const std::exception& e) {
        ZOV_ERROR(pairing_log, "Failed to get the play_id_tone commands ({})", e.what());
        report_error(pairing_failed);
        return {};
    }
    if (!holder->helper.execute_commands(commands.get())) {
        ZOV_ERROR(pairing_log, "Failed to play_id_tone (commands failed)");
        report_error(pairing_failed);
        return {};
    }
    commit();
    ZOV_INFO(pairing_log, "play_id_tone completed");
    return report_at_end(on_done);
}

void pairing_tool_proc_impl::run_step(pairing_step& step) {
    auto& helper = holder->helper;
    // A step that may fail runs without the helper's retries and reconnection. The settings also
    // cover the reconnect loop below, because restore lives until the function returns.
    auto restore =
        helper.push_settings({.progress = {}, .retry = !step.may_fail, .reconnect = !step.may_fail});
    bool ok = helper.execute_commands(step.commands.get());
    // A step that may fail skips this loop whatever its outcome and still goes on to the reconnect
    // below. For any other step the same commands are run again after each report until they go
    // through.
    while (!ok && !step.may_fail) {
        ZOV_ERROR(pairing_log, "Error in set_name_and_type (commands failed)");
        report_error(step_failed);
        ok = helper.execute_commands(step.commands.get());
    }
    if (!step.reconnect)
        return;
    // The unit restarts its link after such a step; give it time first.
    sleep_for(reconnect_pause);
    while (!helper.reconnect()) {
        ZOV_ERROR(pairing_log, "Error in set_name_and_type (reconnect failed)");
        report_error(step_failed);
    }
}

last_report pairing_tool_proc_impl::apply_name_and_type(const rooms_result& on_result,
                                                        const std::string& new_name, unsigned new_type) {
    session_end_guard session(holder->helper);
    auto hook = install_hook();
    token.check();
    if (!ready_for_change())
        return {};
    // The name ends up inside a device command: no separators or controls.
    const std::string safe_name = device_safe_text(new_name, std::numeric_limits<std::size_t>::max());
    // The whole list is made before the first step runs, so an exception from the manager ends the
    // task with no step carried out.
    std::vector<pairing_step> steps;
    try {
        steps = manager->set_name_and_type(*context, safe_name, new_type);
    } catch (const std::exception& e) {
        ZOV_ERROR(pairing_log, "Failed to get the set_name_and_type commands ({})", e.what());
        report_error(pairing_failed);
        return {};
    }
    // Order matters: a step that must succeed returns only once it has gone through, so the next
    // one starts after it has taken effect on the link too.
    for (auto& step : steps)
        run_step(step);
    return finish_with_rooms(on_result, "set_name_and_type completed");
}

} // namespace zov
