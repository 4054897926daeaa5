#pragma once
// The legend beside a graph: the names of the plots shown and their
// colours (#rrggbb), in the order added. GUI thread only.

#include <map>

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zov3_qml_cpp {

class qgraph_legend : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names NOTIFY legend_changed)
    Q_PROPERTY(QStringList colors READ colors NOTIFY legend_changed)

public:
    using QObject::QObject;

    QStringList names() const { return names_; }
    QStringList colors() const { return colors_; }

    // Lists `shown_name` (the key when empty) in the colour of the key's
    // plot, unless that name is listed already.
    void add(const QString& key, const QString& shown_name = {});
    // The same in `colour`, for a plot drawn in a colour other than its name's.
    void add(const QString& key, const QString& shown_name, const QColor& colour);
    // Takes the name shown for `key` off the list, if listed.
    void remove(const QString& key);

public slots:
    // Empties the list; the names remembered per key stay.
    void removeAll();

signals:
    void legend_changed();

private:
    std::map<QString, QString> shown_names_;
    QStringList names_;
    QStringList colors_;
};

} // namespace zov3_qml_cpp
