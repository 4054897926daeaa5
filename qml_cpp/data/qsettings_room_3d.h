#pragma once
// A settings page with a room view: a title, the room, its settings rows and
// a menu of actions. The room starts with no speakers. GUI thread only.

#include <QAbstractListModel>
#include <QObject>
#include <QString>

#include "qml_cpp/controls/property_interface_base.h"
#include "qml_cpp/data/list_items.h"
#include "qml_cpp/data/qt_3d_room.h"
#include "qml_cpp/data/qt_vector.h"

namespace zov3_qml_cpp {

class qsettings_room_3d : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE set_title NOTIFY title_changed)
    Q_PROPERTY(zov3_qml_cpp::qt_3d_room* room READ room CONSTANT)
    Q_PROPERTY(QAbstractListModel* settings READ settings CONSTANT)
    Q_PROPERTY(QAbstractListModel* menu READ menu CONSTANT)

public:
    qsettings_room_3d(QObject* parent, const QString& title);

    QString title() const { return title_; }
    // Always signals, even when the text is the same.
    void set_title(const QString& title);
    qt_3d_room* room() { return &room_; }
    QAbstractListModel* settings() { return &settings_; }
    QAbstractListModel* menu() { return &menu_; }
    qt_vector<QPropertyInterfaceBase>& settings_list() { return settings_; }
    qt_vector<qmenu_item>& menu_list() { return menu_; }

signals:
    void title_changed();

private:
    QString title_;
    qt_3d_room room_{this, {}};
    qt_vector<QPropertyInterfaceBase> settings_{this};
    qt_vector<qmenu_item> menu_{this};
};

} // namespace zov3_qml_cpp
