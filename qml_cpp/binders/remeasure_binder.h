#pragma once
// The pages of the measurement review: one page per measurement position,
// each with the curves measured there and one check box per speaker that
// marks it for remeasuring at that position, and a "Remeasure" button that
// is enabled while any box on any page is ticked.
//
// Built on the GUI thread; the drawing jobs post to the graphs and may run
// on any thread.

#include <QObject>

#include "calculations/calculator_base_args.h"
#include "calculations/file.h"
#include "qml_cpp/binders/bind_results.h"
#include "qml_cpp/data/qgraph_legend.h"

namespace zov3_qml_cpp {

// The document stays unchanged while the pages exist. std::out_of_range for
// a profile without measurements.
remeasure_graph_settings_bind_result bind_remeasurements(const zov::calculations::calculator_base_args& args,
                                                         QObject* parent, const zov::file& document,
                                                         const zov::speaker_profile* profile,
                                                         qgraph_legend& legend);

} // namespace zov3_qml_cpp
