#pragma once
// The pages of the Targets step: the profile-wide room curve with every
// combination's curves and target, one page per speaker combination
// (crossover, slope, Q, maximum correction frequency) and one per subwoofer
// combination (upper frequency, high-pass, minimum correction frequency,
// phase texts), each with its graph and automatic detection.
//
// Built and used on the GUI thread. The redraws run debounced on the pool
// and reach the graphs only by posting; the detection actions compute on the
// pool and post their results, so the GUI thread never waits.

#include <QObject>

#include "calculations/basic_phase_filter.h"
#include "calculations/calculator_base_args.h"
#include "calculations/customization_info.h"
#include "calculations/persisted_file.h"
#include "qml_cpp/binders/bind_results.h"
#include "qml_cpp/data/qgraph_legend.h"

namespace zov3_qml_cpp {

using phase_filters_t = zov::dictionary<const zov::speaker_combination*, zov::basic_phase_filter>;

// `customization` and `phase_filters` are the screen's working copies; they,
// the document and the measurement context stay in place while the pages
// exist. std::out_of_range for a current profile without balanced curves or
// levels.
graph_settings_bind_result bind_targets(zov::calculations::calculator_base_args& args, QObject* parent,
                                        const zov::persisted_file& document,
                                        zov::customization_info& customization,
                                        phase_filters_t& phase_filters, qgraph_legend& legend);

} // namespace zov3_qml_cpp
