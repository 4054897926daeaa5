/*
 * Turns a list of room records into one settings page per record and ties the two together with
 * handlers and replot jobs that hold weak references. The records move into one shared vector,
 * which the result carries out as keep_alive. A changed name or speaker list goes straight to its
 * page, while replot pushes the present speakers of each record into its room view.
 */
#include "qml_cpp/binders/pairing_room_binder.h"

#include <memory>
#include <utility>

#include <QList>
#include <QPointer>

#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/qml_graph_binder.h"
#include "qml_cpp/binders/type_erased_bind_handler_impl.h"

namespace zov3_qml_cpp {
namespace {

QList<int> speaker_codes(const std::vector<zov::Speaker_ID>& speakers) {
    QList<int> codes;
    for (const zov::Speaker_ID speaker : speakers)
        codes.append(static_cast<int>(speaker));
    return codes;
}

} // namespace

room_settings_bind_result bind_te_speaker_room(QObject* parent, te_speaker_rooms rooms) {
    room_settings_bind_result result;
    auto jobs = make_callback_list();
    result.replot = [jobs] {
        for (const auto& job : *jobs)
            job();
    };
    // The records move into shared ownership first, so the handlers below
    // live exactly as long as the properties they sit on.
    auto kept = std::make_shared<te_speaker_rooms>(std::move(rooms));
    // Weak because the jobs end up inside result.replot: an owning copy there would keep the
    // records alive after keep_alive is released.
    std::weak_ptr<te_speaker_rooms> weak_rooms = kept;
    for (std::size_t i = 0; i < kept->size(); ++i) {
        zov::te_speaker_room& room = (*kept)[i];
        auto page = std::make_unique<qsettings_room_3d>(
            parent, room.title ? string_helper::translate(room.title->get()) : QString());
        QPointer<qsettings_room_3d> weak_page(page.get());
        if (room.title)
            room.title->add_handler([weak_page](const std::string& name) {
                if (weak_page)
                    weak_page->set_title(string_helper::translate(name));
            });
        if (room.speakers) {
            room.speakers->add_handler([weak_page](const std::vector<zov::Speaker_ID>& speakers) {
                if (weak_page)
                    weak_page->room()->set_speakers(speaker_codes(speakers));
            });
            // The record is looked up by index under a lock at each run, so the job stores no
            // pointer into the vector and does not extend its life.
            jobs->push_back([weak_page, weak_rooms, i] {
                const auto alive = weak_rooms.lock();
                if (weak_page && alive && (*alive)[i].speakers)
                    weak_page->room()->set_speakers(speaker_codes((*alive)[i].speakers->get()));
            });
        }
        page->settings_list().replace_items(bind_type_erased(room.bindings));
        result.settings.push_back(std::move(page));
    }
    result.keep_alive = std::move(kept);
    return result;
}

} // namespace zov3_qml_cpp
