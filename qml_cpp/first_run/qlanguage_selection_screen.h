#pragma once
// The first launch's language choice: the seven languages, each named in
// itself, and the window's visibility. It exists before the back end, so it
// is a plain object; the start-up hands it what to do with the choice.
// GUI thread only.

#include <functional>

#include <QAbstractListModel>
#include <QObject>
#include <QString>

#include "file_management/app_settings.h"
#include "qml_cpp/data/list_items.h"
#include "qml_cpp/data/qt_vector.h"

namespace zov3_qml_cpp {

class qlanguage_selection_screen : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* languages READ languages CONSTANT)
    Q_PROPERTY(bool visible READ visible NOTIFY visible_changed)

public:
    qlanguage_selection_screen(QObject* parent, std::function<void(zov::language)> on_selected);

    QAbstractListModel* languages() { return &languages_; }
    bool visible() const { return visible_; }

    // The language of a code the list offers; any other code is English.
    static zov::language language_of(const QString& code);

public slots:
    // Hides the window, then hands the language on.
    void on_language_selected(QString language_code);

signals:
    void visible_changed();

private:
    qt_vector<qt_language_entry> languages_{this};
    bool visible_ = true;
    std::function<void(zov::language)> on_selected_;
};

} // namespace zov3_qml_cpp
