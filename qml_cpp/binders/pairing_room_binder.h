#pragma once
// The pages of the pairing tool: one room page per unit record the pairing
// procedure reports, titled with the record's name, its settings as controls
// and its speaker positions in the room view.
//
// GUI thread only. The records' settings point into the procedure that made
// them, which must outlive the pages.

#include <vector>

#include <QObject>

#include "procs/pairing_tool_proc.h"
#include "qml_cpp/binders/bind_results.h"

namespace zov3_qml_cpp {

// What the result's keep_alive holds: the records, moved in.
using te_speaker_rooms = std::vector<zov::te_speaker_room>;

// replot sets every room view from its record's speakers. A page follows its
// record's name and speakers as they change; a record or page that is gone is
// skipped.
room_settings_bind_result bind_te_speaker_room(QObject* parent, te_speaker_rooms rooms);

} // namespace zov3_qml_cpp
