/*
 * Holds the measurement positions in one constant table and hands out pointers into it, found by
 * index or by exact name. all_measurement_positions points to the same objects, so a position has
 * one address however it was obtained, and pointers can be compared.
 */
#include "core/measurement_position.h"

#include "core/name_lookup.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(measurement_position_log, "MEASUREMENT_POSITION");

namespace zov {

namespace {

// Entry i must carry index i + 1, since position() goes by place alone and never reads the stored
// index.
constinit const std::array<basic_measurement_position, 20> positions{{
    {1, "Position 1"},   {2, "Position 2"},   {3, "Position 3"},   {4, "Position 4"},   {5, "Position 5"},
    {6, "Position 6"},   {7, "Position 7"},   {8, "Position 8"},   {9, "Position 9"},   {10, "Position 10"},
    {11, "Position 11"}, {12, "Position 12"}, {13, "Position 13"}, {14, "Position 14"}, {15, "Position 15"},
    {16, "Position 16"}, {17, "Position 17"}, {18, "Position 18"}, {19, "Position 19"}, {20, "Position 20"},
}};

} // namespace

constinit const std::array<const measurement_position*, 20> all_measurement_positions{
    &positions[0],  &positions[1],  &positions[2],  &positions[3],  &positions[4],
    &positions[5],  &positions[6],  &positions[7],  &positions[8],  &positions[9],
    &positions[10], &positions[11], &positions[12], &positions[13], &positions[14],
    &positions[15], &positions[16], &positions[17], &positions[18], &positions[19],
};

const basic_measurement_position* basic_measurement_position::position(int k) {
    if (k < 1 || k > static_cast<int>(positions.size())) {
        return nullptr;
    }
    // k = 1 gives positions[0] and k = 20 gives positions[19].
    return &positions[static_cast<size_t>(k - 1)];
}

const measurement_position* basic_measurement_position::lookup(std::string_view name) {
    return detail::lookup_instance<measurement_position>(
        positions, name, "Invalid name lookup in basic_measurement_position::lookup");
}

} // namespace zov
