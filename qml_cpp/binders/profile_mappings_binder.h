#pragma once
// The pages of the Speaker Profiles step: per speaker profile an "Enable"
// switch, the "Measurements" set it uses, a "Rename: " field and a graph of
// that set's curves at the profile's level.
//
// Built and used on the GUI thread. A page's redraw reads the working
// mapping there, computes the levels on the pool and posts the plots back,
// so the GUI thread never waits.

#include <QObject>

#include "calculations/calculator_base_args.h"
#include "calculations/persisted_file.h"
#include "calculations/speaker_mapping.h"
#include "qml_cpp/binders/bind_results.h"
#include "qml_cpp/data/qgraph_legend.h"

namespace zov3_qml_cpp {

// `mapping` is the screen's working copy; it, the document, `combined` and
// the legend stay in place while the pages exist. std::out_of_range for a
// profile without a name in the document.
graph_settings_bind_result bind_profile_mappings(zov::calculations::calculator_base_args& args,
                                                 QObject* parent, const zov::persisted_file& document,
                                                 const zov::curves_per_profile& combined,
                                                 zov::speaker_mapping& mapping, qgraph_legend& legend);

} // namespace zov3_qml_cpp
