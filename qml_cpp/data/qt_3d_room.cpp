/*
 * Keeps the room's state and turns calls from the program and the view into change signals. Values
 * are stored before the signal goes out, so a handler reads the new state.
 */
#include "qml_cpp/data/qt_3d_room.h"

namespace zov3_qml_cpp {
namespace {

template <class T> bool assign_if_changed(T& field, T value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

qt_3d_room::qt_3d_room(QObject* parent, const QList<int>& speakers) : QObject(parent) {
    for (int s : speakers)
        speakers_.push_back(s);
}

void qt_3d_room::set_valid(bool valid) {
    if (assign_if_changed(valid_, valid))
        emit valid_changed(valid);
}

// Takes the list as given, duplicates included; only add_speaker refuses a speaker that is already
// there.
void qt_3d_room::set_speakers(const QList<int>& speakers) {
    speakers_.clear();
    for (int s : speakers)
        speakers_.push_back(s);
    emit speakers_changed();
}

void qt_3d_room::add_speaker(int speaker) {
    if (speakers_.contains(speaker))
        return;
    speakers_.push_back(speaker);
    emit speakers_changed();
}

void qt_3d_room::remove_speaker(int speaker) {
    // removeOne takes out the first match only, so a speaker that set_speakers stored twice stays
    // once.
    speakers_.removeOne(speaker);
    emit speakers_changed();
}

void qt_3d_room::set_current_speaker(int speaker) {
    if (assign_if_changed(current_speaker_, speaker))
        emit current_speaker_changed();
}

void qt_3d_room::set_current_position(int position) {
    if (assign_if_changed(current_position_, position))
        emit position_changed();
}

void qt_3d_room::set_number_of_positions(int count) {
    if (assign_if_changed(number_of_positions_, count))
        emit number_positions_changed();
}

} // namespace zov3_qml_cpp
