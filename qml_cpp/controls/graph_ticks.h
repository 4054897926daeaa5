#pragma once
// The tick labels of the graph axes: one frequency table and two level
// tables (coarse, fine), each entry shown from a zoom step on. Built once per
// process on first use; any thread may read them.

#include <vector>

#include <QString>

namespace zov3_qml_cpp {

struct graph_tick {
    double value = 0.0; // Hz in the frequency table, dB in the level tables
    QString label;
    unsigned min_zoom_step = 0;
};

// 59 entries, ascending: 1-2-5 steps from step 0, the other tens and
// hundreds from step 2, the halves from step 4.
const std::vector<graph_tick>& frequency_ticks();

// -200 to 207.5 dB: every 10 dB from step 0, the fives from step 1, the
// quarters from step 2 (164 entries).
const std::vector<graph_tick>& level_ticks_coarse();

// -200 to 209 dB, every 1 dB from step 4 (410 entries).
const std::vector<graph_tick>& level_ticks_fine();

} // namespace zov3_qml_cpp
