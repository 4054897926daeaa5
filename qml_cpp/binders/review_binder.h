#pragma once
// The pages of the wizard's review step: one graph page per speaker of the
// current profile that has a correction, in the device's speaker order, each
// with the speaker's measurement, target and correction curves and no
// controls. The legend gets the three curve names once.
//
// Built on the GUI thread; the redraw posts to the graphs and may run on any
// thread.

#include <QObject>

#include "calculations/calculator_base_args.h"
#include "calculations/persisted_file.h"
#include "qml_cpp/binders/bind_results.h"
#include "qml_cpp/data/qgraph_legend.h"

namespace zov3_qml_cpp {

// The document outlives the pages; the redraw reads its levels when it runs.
// std::out_of_range when the current profile has no levels, measurement or
// target curves, or a page's speaker has no measurement or target curve.
graph_settings_bind_result bind_review(zov::calculations::calculator_base_args& args, QObject* parent,
                                       const zov::persisted_file& document, qgraph_legend& legend);

} // namespace zov3_qml_cpp
