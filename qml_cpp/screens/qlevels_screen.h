#pragma once
// The Levels step of the current speaker profile: the reference level and
// each speaker's trim, edited on working copies of the profile's levels and
// the document's distance units; the distances are shown, not applied.

#include "calculations/levels_t.h"
#include "core/distance_units.h"
#include "device/profile/upload_inputs.h"
#include "qml_cpp/data/qgraph_legend.h"
#include "qml_cpp/screens/qcustomization_screen.h"

namespace zov3_qml_cpp {

class qlevels_screen : public qcustomization_screen {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qgraph_legend* legend READ legend CONSTANT)

public:
    qlevels_screen(back_end_base& owner, document_access document);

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
    zov::levels_t levels_;
    zov::distance_units units_ = zov::distance_units::metric;
    zov::speaker_distances_t distances_;
    qgraph_legend legend_{this};
};

} // namespace zov3_qml_cpp
