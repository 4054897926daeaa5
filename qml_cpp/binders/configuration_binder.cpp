/*
 * Turns what the measurement context's customize() returns into room pages of controls. Each page
 * gets its bindings' controls, and its room follows a speaker list if there is one, through a
 * change handler and through a job that replot runs. The customize results own the properties and
 * go into keep_alive, so the caller has to hold the result for as long as the pages are in use.
 */
#include "qml_cpp/binders/configuration_binder.h"

#include <QPointer>

#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/qml_graph_binder.h"
#include "qml_cpp/binders/type_erased_bind_handler_impl.h"

namespace zov3_qml_cpp {
namespace {

using customize_results = zov::measurement_context::customize_results;

// One control per binding, appended to the page in the bindings' order.
void add_controls(qsettings_room_3d& page, const customize_results::binding_list& bindings) {
    for (auto& control : bind_type_erased(bindings))
        page.settings_list().append(std::move(control));
}

// The page's room shows the speakers of `speakers` as the device's codes, at
// every change of the property and on every replot.
void follow_speakers(qsettings_room_3d& page, zov::speaker_list_property* speakers,
                     const zov::measurement_context& context, const zov::speaker_profile* profile,
                     const std::shared_ptr<customize_results>& owner, const callback_list& jobs) {
    // Without a property there is nothing to follow: no handler, no job, and the room stays as it
    // was created.
    if (!speakers)
        return;
    // The handler is stored in the property, which can outlive the page. The QPointer turns null
    // when the room is destroyed, and the call then does nothing.
    auto show = [room = QPointer<qt_3d_room>(page.room()), &context,
                 profile](const std::vector<const zov::speaker*>& list) {
        if (!room)
            return;
        QList<int> codes;
        for (const zov::speaker* who : list)
            codes.append(context.speaker_code(who, profile));
        room->set_speakers(codes);
    };
    speakers->add_handler(show);
    // `speakers` is a raw pointer into the customize results. The weak pointer skips the job once
    // they are gone, without the job keeping them alive.
    jobs->push_back([show, speakers, weak = std::weak_ptr<customize_results>(owner)] {
        if (weak.lock())
            show(speakers->get());
    });
}

} // namespace

room_settings_bind_result bind_configuration(zov::calculations::calculator_base_args&, QObject* parent,
                                             std::unique_ptr<zov::measurement_context>& context) {
    room_settings_bind_result result;
    auto jobs = make_callback_list();
    // Shares the list instead of copying it, so jobs added below, after this function is stored,
    // run as well.
    result.replot = [jobs] {
        for (const auto& job : *jobs)
            job();
    };
    auto customized = std::make_shared<customize_results>(context->customize());

    if (!customized->bindings.empty()) {
        auto page = std::make_unique<qsettings_room_3d>(
            parent, string_helper::ConfigureTr::tr("Profile Wide Settings"));
        add_controls(*page, customized->bindings);
        follow_speakers(*page, customized->speakers.get(), *context, nullptr, customized, jobs);
        result.settings.push_back(std::move(page));
    }
    for (const auto& [profile, bindings] : customized->profile_bindings) {
        auto page = std::make_unique<qsettings_room_3d>(
            parent, string_helper::configuration_text(context->profile_name(profile)));
        const auto* speakers = customized->profile_speakers.try_get(profile);
        follow_speakers(*page, speakers ? speakers->get() : nullptr, *context, profile, customized, jobs);
        add_controls(*page, bindings);
        result.settings.push_back(std::move(page));
    }
    // Moved last, because both page sections above still read from it.
    result.keep_alive = std::move(customized);
    return result;
}

} // namespace zov3_qml_cpp
