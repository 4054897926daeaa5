#pragma once
// The pages of the Levels step: the profile-wide reference offset and
// distance units, and per speaker its trim and distance, each page with a
// flat Target line at the reference level and, on a speaker page, the
// speaker's response shifted by its trim.
//
// Built and used on the GUI thread. The redraws run debounced on the pool
// and reach the graphs only by posting; the detection actions compute on the
// pool, on copies of what they read of the document, and post their results,
// which write nothing once the pages are gone, so the GUI thread never waits.

#include <QObject>

#include "calculations/calculator_base_args.h"
#include "calculations/levels_t.h"
#include "calculations/persisted_file.h"
#include "core/distance_units.h"
#include "device/profile/upload_inputs.h"
#include "qml_cpp/binders/bind_results.h"
#include "qml_cpp/data/qgraph_legend.h"

namespace zov3_qml_cpp {

// The upper limit of a level graph drawn for level `db`: 10 * round(db / 10 + 1.5), halves away from zero.
double graph_ceiling(double db);

// `units`, `distances` and `levels` are the screen's working copies; they and
// the document stay in place while the pages exist. std::out_of_range for a
// profile without combined curves, a speaker without a level entry, or (with
// distances) a speaker without a distance.
graph_settings_bind_result bind_levels(const zov::calculations::calculator_base_args& args, QObject* parent,
                                       const zov::persisted_file& document, zov::distance_units& units,
                                       zov::speaker_distances_t& distances, zov::levels_t& levels,
                                       qgraph_legend& legend);

} // namespace zov3_qml_cpp
