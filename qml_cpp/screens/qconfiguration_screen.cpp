/*
 * Edits the measurement configuration through a clone of the document's measurement context. The
 * base class calls bind to take the clone and build the room pages on it, asks unchanged whether
 * the clone still equals the document, and, if there is something to apply, runs the step from
 * make_apply on a copy of the document. A later bind starts again from the document and drops
 * earlier edits.
 */
#include "qml_cpp/screens/qconfiguration_screen.h"

#include <stdexcept>

#include "qml_cpp/binders/configuration_binder.h"

namespace zov3_qml_cpp {

namespace {
ZOV_DEFINE_LOGGER(configuration_log, "qconfiguration_screen");
} // namespace

qconfiguration_screen::qconfiguration_screen(back_end_base& owner, document_access document)
    : qcustomization_screen(owner, RUN_ZOV_STATE::CONFIGURATION, std::move(document), configuration_log) {}

qconfiguration_screen::~qconfiguration_screen() = default;

void qconfiguration_screen::show_help() {
    owner().prompt().show_ok(
        tr("Configuration Help"),
        tr("Configure Measurements allows you to tell ZOV which speakers you'd like to measure and how many "
           "positions you'd like to measure them from. For most rooms we recommend 5 measurement positions. "
           "More isn't necessarily better.\n\n"
           "You can create up to two measurement configurations. This is useful when a room has two states "
           "that change how it sounds, for example a drop-down video screen that is deployed for movies and "
           "hidden for music, or drapes that are closed or open. Measure each state as its own configuration "
           "and ZOV will create a correction for each of them."),
        [] {});
}

void qconfiguration_screen::bind(const zov::persisted_file& document,
                                 zov::calculations::calculator_base_args& args) {
    const auto& context = document.measurement_metadata.measurement_context;
    // The base catches this, reports the text and leaves the step unbound, so Continue tries the
    // binding again.
    if (!context)
        throw std::runtime_error("The document has no measurement configuration.");
    // The base has already dropped the old pages, so replacing the clone leaves none bound to the
    // freed one.
    edited_ = context->clone();
    adopt_pages<qsettings_room_3d>(bind_configuration(args, this, edited_));
}

bool qconfiguration_screen::unchanged(const zov::persisted_file& document) const {
    const auto& context = document.measurement_metadata.measurement_context;
    // Before the first bind there is no clone, and the answer is false.
    return edited_ && context && edited_->equals(*context);
}

qcustomization_screen::apply_step qconfiguration_screen::make_apply() const {
    // The pages stay bound to ours; the job gets a clone of its own.
    std::shared_ptr<const zov::measurement_context> edited = edited_->clone();
    // std::function needs a copyable callable, hence the shared pointer. Each run hands over a
    // fresh clone, so the captured one stays intact.
    return [edited](zov::persisted_file& document, const zov::calculations::calculator_base_args& args) {
        document.apply_configuration(args, edited->clone());
    };
}

} // namespace zov3_qml_cpp
