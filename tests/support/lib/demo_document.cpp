#include "tests/support/lib/demo_document.h"

#include <stdexcept>

#include "tests/support/lib/engine_session.h"

namespace zov::integration {

const persisted_file& calculated_demo_document() {
    static const persisted_file document = [] {
        engine_session session(true, simulated_devices_only());
        if (!session.open("HUX pb") || !session.measure(demonstration_microphone()))
            throw std::runtime_error("the demonstration session could not measure the processor");
        session.calculate(quick_fit_sections);
        persisted_file calculated = session.document;
        session.disconnect();
        return calculated;
    }();
    return document;
}

calculations::calculator_base_args document_args(const persisted_file& document) {
    return {nullptr, nullptr, document.settings, document.measurement_metadata.measurement_context.get()};
}

} // namespace zov::integration
