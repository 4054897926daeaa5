#pragma once
// One entry of a pop-up menu that a settings page offers: an action with a
// text that never changes. GUI thread only.

#include <utility>

#include <QString>

#include "qml_cpp/controls/qaction.h"

namespace zov3_qml_cpp {

class qmenu_item : public qaction {
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)

public:
    qmenu_item(QObject* parent, QString text) : qaction(parent), text_(std::move(text)) {}
    QString text() const { return text_; }

private:
    QString text_;
};

} // namespace zov3_qml_cpp
