#pragma once
// The Targets step of the current speaker profile: the room curve and each
// combination's crossover and correction limits, edited on working copies of
// the profile's target customization and phase filters.

#include "calculations/customization_info.h"
#include "qml_cpp/binders/targets_binder.h"
#include "qml_cpp/data/qgraph_legend.h"
#include "qml_cpp/screens/qcustomization_screen.h"

namespace zov3_qml_cpp {

class qtargets_screen : public qcustomization_screen {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qgraph_legend* legend READ legend CONSTANT)

public:
    qtargets_screen(back_end_base& owner, document_access document);

    qgraph_legend* legend() { return &legend_; }
    void show_help() override;

protected:
    std::optional<zov::profile_stage> stage_needed() const override;
    void bind(const zov::persisted_file& document, zov::calculations::calculator_base_args& args) override;
    bool unchanged(const zov::persisted_file& document) const override;
    apply_step make_apply() const override;
    void release() override;

private:
    const zov::speaker_profile* profile_ = nullptr;
    zov::customization_info customization_;
    phase_filters_t phase_filters_;
    qgraph_legend legend_{this};
};

} // namespace zov3_qml_cpp
