/*
 * Builds the three tick tables behind the graph axes and hands out references to them. Each
 * accessor keeps its table in a function-local static, so the maker runs on the first call, under
 * the initialisation guard C++ gives such statics, and later calls return the same vector. Values
 * stay in Hz and dB; placing them on an axis is left to the user of the table.
 */
#include "qml_cpp/controls/graph_ticks.h"

#include <algorithm>
#include <utility>

namespace zov3_qml_cpp {
namespace {

// The text is also the key by which a label is taken off an axis again, so one value has to give
// one text: 10 gives "10" in the coarse and the fine table alike, and -197.5 gives "-197.5".
QString level_label(double value) {
    return QStringLiteral("%1").arg(value);
}

std::vector<graph_tick> make_frequency_ticks() {
    struct group {
        unsigned step;
        std::vector<std::pair<double, const char*>> entries;
    };
    const group groups[] = {
        {0,
         {{15, "15"},
          {20, "20"},
          {50, "50"},
          {100, "100"},
          {200, "200"},
          {500, "500"},
          {1000, "1k"},
          {2000, "2k"},
          {5000, "5k"},
          {10000, "10k"},
          {20000, "20k"}}},
        {2,
         {{30, "30"},   {40, "40"},   {60, "60"},   {70, "70"},   {80, "80"},   {90, "90"},    {150, "150"},
          {300, "300"}, {400, "400"}, {600, "600"}, {700, "700"}, {800, "800"}, {900, "900"},  {3000, "3k"},
          {4000, "4k"}, {6000, "6k"}, {7000, "7k"}, {8000, "8k"}, {9000, "9k"}, {15000, "15k"}}},
        {4,
         {{25, "25"},     {35, "35"},     {45, "45"},       {55, "55"},      {65, "65"},     {75, "75"},
          {85, "85"},     {95, "95"},     {125, "125"},     {175, "175"},    {250, "250"},   {350, "350"},
          {450, "450"},   {550, "550"},   {650, "650"},     {750, "750"},    {850, "850"},   {950, "950"},
          {1500, "1.5k"}, {2500, "2.5k"}, {3500, "3.5k"},   {4500, "4.5k"},  {5500, "5.5k"}, {6500, "6.5k"},
          {8500, "8.5k"}, {9500, "9.5k"}, {12500, "12.5k"}, {17500, "17.5k"}}},
    };
    std::vector<graph_tick> ticks;
    for (const auto& g : groups)
        for (const auto& [value, label] : g.entries)
            ticks.push_back({value, QString::fromLatin1(label), g.step});
    // The groups are written by zoom step, so their values interleave (15, 20, 50 ... then 30, 40
    // ...). Sorting merges them into the ascending order the header promises.
    std::stable_sort(ticks.begin(), ticks.end(),
                     [](const graph_tick& a, const graph_tick& b) { return a.value < b.value; });
    return ticks;
}

std::vector<graph_tick> make_coarse_ticks() {
    std::vector<graph_tick> ticks;
    // Each ten brings its three followers: -200 yields -200 (step 0), -197.5 (step 2), -195 (step
    // 1) and -192.5 (step 2). The last round, 200, ends at 207.5.
    for (int v = -200; v <= 200; v += 10)
        for (const auto& [offset, step] : {std::pair{0.0, 0u}, {2.5, 2u}, {5.0, 1u}, {7.5, 2u}})
            ticks.push_back({v + offset, level_label(v + offset), step});
    return ticks;
}

std::vector<graph_tick> make_fine_ticks() {
    std::vector<graph_tick> ticks;
    for (int v = -200; v <= 209; ++v)
        ticks.push_back({double(v), level_label(v), 4});
    return ticks;
}

} // namespace

const std::vector<graph_tick>& frequency_ticks() {
    static const std::vector<graph_tick> ticks = make_frequency_ticks();
    return ticks;
}

const std::vector<graph_tick>& level_ticks_coarse() {
    static const std::vector<graph_tick> ticks = make_coarse_ticks();
    return ticks;
}

const std::vector<graph_tick>& level_ticks_fine() {
    static const std::vector<graph_tick> ticks = make_fine_ticks();
    return ticks;
}

} // namespace zov3_qml_cpp
