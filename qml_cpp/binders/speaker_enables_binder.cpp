/*
 * Builds one room page per profile listed in the document's progress, with a pill switch for each
 * combination that has an enable there. bind_speaker_enables fills the room with the enabled
 * speakers and then adds the switches; bind_spkr_enable ties one switch to its bool in the
 * caller's enables and makes a flip add or remove the combination's codes in the room. Both get
 * their codes from codes_of, so a switch removes the very codes the room was filled with.
 */
#include "qml_cpp/binders/speaker_enables_binder.h"

#include <QPointer>

#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/binding_storage.h"
#include "qml_cpp/binders/qhelpers.h"

namespace zov3_qml_cpp {
namespace {

// The device's codes of the measured speakers that `belongs` accepts, in the curves' order.
template <class Belongs>
QList<int> codes_of(const zov::speaker_curves& curves, const zov::measurement_context& context,
                    const zov::speaker_profile* profile, Belongs belongs) {
    QList<int> codes;
    for (const auto& [who, curve] : curves) {
        if (belongs(who))
            codes.append(context.speaker_code(who, profile));
    }
    return codes;
}

} // namespace

std::unique_ptr<QPIPillType> bind_spkr_enable(const zov::speaker_curves& curves,
                                              const zov::speaker_combination* combination, bool& enabled,
                                              zov::calculations::calculator_base_args& args, qt_3d_room& room,
                                              const zov::persisted_file&,
                                              const zov::speaker_profile* profile) {
    // Worked out here, while args and curves are at hand, so that the handler carries plain
    // numbers and touches neither from the pool.
    const QList<int> codes = codes_of(curves, *args.context, profile, [combination](const zov::speaker* who) {
        return who->combination() == combination;
    });
    auto storage = std::make_shared<basic_storage<zov::binding<bool>>>(
        zov::binding<bool>(&enabled), string_helper::speaker_combination_text(*combination));
    // Held in a shared holder so that the pool copies no QPointer.
    auto target = std::make_shared<const QPointer<qt_3d_room>>(&room);
    storage->binding.set_changed_handler(*args.pool, storage, [codes, target](bool on) {
        qhelpers::post([codes, target, on] {
            qt_3d_room* shown = *target;
            // The page may have been closed between the flip and this posted call. The check and
            // the use share the GUI thread, so the room can't go away between them.
            if (!shown)
                return;
            for (int code : codes) {
                if (on)
                    shown->add_speaker(code);
                else
                    shown->remove_speaker(code);
            }
        });
    });
    auto pill = std::make_unique<QPIPillType>(storage->label, storage->binding.value, QString());
    // The pill keeps the storage alive from here on. The move has to follow the line above, which
    // still reads it.
    pill->hold(std::move(storage));
    return pill;
}

room_settings_bind_result bind_speaker_enables(zov::calculations::calculator_base_args& args, QObject* parent,
                                               const zov::persisted_file& document,
                                               speaker_enables_t& enables) {
    room_settings_bind_result result;
    // These pages plot nothing, so replot is a call that does nothing.
    result.replot = [] {};
    for (const auto& [profile, stage] : document.profile_progress) {
        auto& profile_enables = enables.at(profile);
        const zov::speaker_curves& curves = document.combined_curves_of(profile);
        auto page = std::make_unique<qsettings_room_3d>(
            parent,
            string_helper::profile_name_text(*profile, document.speaker_mapping.profile_names.at(profile)));
        page->room()->set_speakers(
            codes_of(curves, *args.context, profile, [&profile_enables](const zov::speaker* who) {
                return profile_enables.at(who->combination());
            }));
        // The speakers' switches first, then the subwoofers'.
        for (bool subs : {false, true}) {
            for (const zov::speaker_combination* c : args.settings->speaker_combinations) {
                // Null for a combination without an enable in this profile, which then gets no
                // switch.
                bool* flag = profile_enables.try_get(c);
                if (c->is_sub() == subs && flag)
                    page->settings_list().append(
                        bind_spkr_enable(curves, c, *flag, args, *page->room(), document, profile));
            }
        }
        result.settings.push_back(std::move(page));
    }
    return result;
}

} // namespace zov3_qml_cpp
