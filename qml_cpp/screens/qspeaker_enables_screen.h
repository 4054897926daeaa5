#pragma once
// The Speaker Selection step: which speaker combinations each profile uses,
// edited on a working copy of the document's speaker enables, one room page
// per profile.

#include "qml_cpp/binders/speaker_enables_binder.h"
#include "qml_cpp/screens/qcustomization_screen.h"

namespace zov3_qml_cpp {

class qspeaker_enables_screen : public qcustomization_screen {
    Q_OBJECT

public:
    qspeaker_enables_screen(back_end_base& owner, document_access document);

    void show_help() override;

protected:
    void bind(const zov::persisted_file& document, zov::calculations::calculator_base_args& args) override;
    bool unchanged(const zov::persisted_file& document) const override;
    apply_step make_apply() const override;

private:
    speaker_enables_t enables_;
};

} // namespace zov3_qml_cpp
