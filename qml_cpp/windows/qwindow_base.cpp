/*
 * Stores the visibility flag of the window models and builds bound check boxes for their setting
 * lists.
 */
#include "qml_cpp/windows/qwindow_base.h"

#include <QCoreApplication>

#include "qml_cpp/binders/binding_storage.h"

namespace zov3_qml_cpp {

void qwindow_base::set_shown(bool shown) {
    if (shown == shown_)
        return;
    // Stored before the signal, so a slot that reads shown() gets the new value.
    shown_ = shown;
    emit shown_changed();
}

void append_check_boxes(qt_vector<QPropertyInterfaceBase>& list, const char* context,
                        std::initializer_list<std::pair<const char*, bool*>> boxes,
                        const std::function<void()>& changed) {
    for (const auto& [label, flag] : boxes) {
        auto box = make_switch<QPIBoolType>(zov::binding<bool>(flag),
                                            QCoreApplication::translate(context, label), {});
        if (changed)
            box.control->monitor(changed);
        // Comes last: the move leaves box.control null.
        list.append(std::move(box.control));
    }
}

} // namespace zov3_qml_cpp
