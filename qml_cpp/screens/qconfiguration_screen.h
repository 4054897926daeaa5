#pragma once
// The Configuration step: which speakers of the connected device are
// measured and from how many positions, in one or two rooms, edited on a
// clone of the document's measurement context shown as room pages.

#include <memory>

#include "device/profile/measurement_context.h"
#include "qml_cpp/screens/qcustomization_screen.h"

namespace zov3_qml_cpp {

class qconfiguration_screen : public qcustomization_screen {
    Q_OBJECT

public:
    qconfiguration_screen(back_end_base& owner, document_access document);
    ~qconfiguration_screen() override;

    void show_help() override;

protected:
    void bind(const zov::persisted_file& document, zov::calculations::calculator_base_args& args) override;
    bool unchanged(const zov::persisted_file& document) const override;
    apply_step make_apply() const override;

private:
    std::unique_ptr<zov::measurement_context> edited_;
};

} // namespace zov3_qml_cpp
