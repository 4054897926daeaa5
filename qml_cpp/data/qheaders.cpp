/*
 * Builds the wizard's header lists for one step from the open document. create reduces the stored
 * progress to a lowest and a highest stage, derives the active and completed marks from the step
 * and these stages, and fills only the sub-lists that belong to the step; the others stay empty.
 * Each element goes through add, which ties its invoked signal to the navigation callback with a
 * step and a profile. No change signal is needed, as the lists are complete before the object is
 * returned.
 */
#include "qml_cpp/data/qheaders.h"

#include <algorithm>
#include <utility>

#include "qml_cpp/base/string_helper.h"

namespace zov3_qml_cpp {
namespace {

using R = RUN_ZOV_STATE_WRAPPER::RUN_ZOV_STATE;

QString own_name(const zov::speaker_profile* profile) {
    return QString::fromUtf8(profile->name().data(), static_cast<int>(profile->name().size()));
}

bool one_of(R step, std::initializer_list<R> steps) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

} // namespace

qheaders::qheaders(QObject* parent, navigation go) : QObject(parent), go_(std::move(go)) {}

void qheaders::add(QVariantList& list, QString text, bool active, bool completed, RUN_ZOV_STATE target,
                   const zov::speaker_profile* profile) {
    // The headers own the element as its parent; the QVariant in the list holds a bare pointer,
    // which is dead once the headers are deleted.
    auto* element = new qheader_element(this, std::move(text), active, completed);
    // Queued: the navigation replaces these headers, which must not go inside their own signal.
    connect(
        element, &qaction::invoked, this,
        [this, target, profile] {
            // Calling an empty std::function would throw. The captured profile is a bare pointer
            // and has to stay valid until this runs.
            if (go_)
                go_(target, profile);
        },
        Qt::QueuedConnection);
    list.append(QVariant::fromValue<QObject*>(element));
}

qheaders* qheaders::create(const zov::persisted_file& document, QObject* parent, RUN_ZOV_STATE step,
                           navigation go) {
    auto* made = new qheaders(parent, std::move(go));
    const std::vector<const zov::speaker_profile*> plan = document.speaker_profiles();
    // Null for an empty plan, which the navigation takes as keeping the current profile.
    const zov::speaker_profile* first = plan.empty() ? nullptr : plan.front();
    int lowest = 0;
    int highest = 0;
    bool any = false;
    for (const auto& [profile, stage] : document.profile_progress) {
        const int value = static_cast<int>(stage);
        // The first stage replaces the starting 0, which would otherwise hold lowest at 0. Stages
        // 2 and 4 give lowest 2 and highest 4; with no progress stored both stay 0.
        lowest = any ? std::min(lowest, value) : value;
        highest = any ? std::max(highest, value) : value;
        any = true;
    }

    made->add(made->main_, tr("Configuration"), step == R::CONFIGURATION, true, R::CONFIGURATION, first);
    // From here the main steps go by lowest, so the profile furthest behind decides: with stages 0
    // and 3, Measure is not completed.
    made->add(made->main_, tr("Measure"),
              one_of(step, {R::MICROPHONE_SELECTION, R::MEASUREMENT, R::MEASUREMENT_REVIEW}), lowest >= 1,
              R::MEASUREMENT_REVIEW, first);
    made->add(made->main_, tr("Advanced ZOV Settings"),
              one_of(step, {R::SPEAKER_PROFILES, R::SPEAKER_ENABLES, R::LEVELS, R::TARGETS}), lowest >= 2,
              R::SPEAKER_PROFILES, first);
    made->add(made->main_, tr("Summary & Upload"), step == R::REVIEW, lowest >= 2, R::REVIEW, first);

    if (one_of(step, {R::MICROPHONE_SELECTION, R::MEASUREMENT, R::MEASUREMENT_REVIEW})) {
        made->add(made->measure_, tr("Select Microphone"), step == R::MICROPHONE_SELECTION, true,
                  R::MICROPHONE_SELECTION, first);
        made->add(made->measure_, tr("Measure Your System"), step == R::MEASUREMENT,
                  step == R::MEASUREMENT && (!any || lowest <= 1), R::MEASUREMENT, first);
        made->add(made->measure_, tr("Review Measurements"), step == R::MEASUREMENT_REVIEW, lowest >= 2,
                  R::MEASUREMENT_REVIEW, first);
    }

    if (one_of(step, {R::SPEAKER_PROFILES, R::SPEAKER_ENABLES, R::LEVELS, R::TARGETS})) {
        // These sub-steps go by highest, so one advanced profile is enough: a highest stage of 4
        // completes Profiles, Selection and Levels but not Target. The null profile keeps the
        // current one while moving between them.
        made->add(made->customization_, tr("Profiles"), step == R::SPEAKER_PROFILES, highest >= 2,
                  R::SPEAKER_PROFILES, nullptr);
        made->add(made->customization_, tr("Selection"), step == R::SPEAKER_ENABLES, highest >= 3,
                  R::SPEAKER_ENABLES, nullptr);
        made->add(made->customization_, tr("Levels"), step == R::LEVELS, highest >= 4, R::LEVELS, nullptr);
        made->add(made->customization_, tr("Target"), step == R::TARGETS, highest >= 5, R::TARGETS, nullptr);
    }

    if (one_of(step, {R::LEVELS, R::TARGETS, R::REVIEW}))
        for (const auto& [profile, stage] : document.profile_progress) {
            // A profile the user never named shows its own name.
            const std::string* name = document.speaker_mapping.profile_names.try_get(profile);
            // The target is the present step, so choosing an entry changes only the profile.
            made->add(made->profile_,
                      name ? string_helper::profile_name_text(*profile, *name) : own_name(profile),
                      profile == document.current_profile, true, step, profile);
        }

    if (one_of(step, {R::MEASUREMENT, R::MEASUREMENT_REVIEW})) {
        const zov::measurement_context* context = document.measurement_metadata.measurement_context.get();
        for (const zov::speaker_profile* profile : plan) {
            // Without a measurement context there is no configuration name to show, so the
            // profile's own name stands in.
            const QString text = context ? string_helper::configuration_text(context->profile_name(profile))
                                         : own_name(profile);
            made->add(made->measurement_, text, profile == document.current_profile, true, step, profile);
        }
    }
    return made;
}

} // namespace zov3_qml_cpp
