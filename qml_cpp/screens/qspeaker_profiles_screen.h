#pragma once
// The Speaker Profiles step: which profiles are calculated, their names,
// whose measurements each uses and which speakers take part, edited on a
// working copy of the document's speaker mapping.

#include "calculations/speaker_mapping.h"
#include "qml_cpp/data/qgraph_legend.h"
#include "qml_cpp/screens/qcustomization_screen.h"

namespace zov3_qml_cpp {

class qspeaker_profiles_screen : public qcustomization_screen {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qgraph_legend* legend READ legend CONSTANT)

public:
    qspeaker_profiles_screen(back_end_base& owner, document_access document);

    qgraph_legend* legend() { return &legend_; }
    void show_help() override;

protected:
    void bind(const zov::persisted_file& document, zov::calculations::calculator_base_args& args) override;
    bool unchanged(const zov::persisted_file& document) const override;
    apply_step make_apply() const override;
    void release() override;

private:
    zov::speaker_mapping mapping_;
    qgraph_legend legend_{this};
};

} // namespace zov3_qml_cpp
