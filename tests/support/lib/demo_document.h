#pragma once
// A finished document of the demonstration processor "HUX pb": measured with
// the demonstration microphone and calculated (quick fit), once per process.

#include "calculations/persisted_file.h"

namespace zov::integration {

const persisted_file& calculated_demo_document();

// Arguments that read the document's own settings and context; no pool.
calculations::calculator_base_args document_args(const persisted_file& document);

} // namespace zov::integration
