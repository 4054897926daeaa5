#pragma once
// The device a workflow works with, or that a recent file was measured on:
// four texts (UTF-8 in the document) replaced as a whole with one signal.
// GUI thread only.

#include <QObject>
#include <QString>

#include "calculations/device_description.h"

namespace zov3_qml_cpp {

class qt_device_information : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString friendly_name READ friendly_name NOTIFY changed)
    Q_PROPERTY(QString model_name READ model_name NOTIFY changed)
    Q_PROPERTY(QString brand_name READ brand_name NOTIFY changed)
    Q_PROPERTY(QString serial_number READ serial_number NOTIFY changed)

public:
    explicit qt_device_information(zov::device_description description = {});

    void set(zov::device_description description);
    const zov::device_description& description() const { return description_; }

    QString friendly_name() const { return QString::fromStdString(description_.friendly_name); }
    QString model_name() const { return QString::fromStdString(description_.model_name); }
    QString brand_name() const { return QString::fromStdString(description_.brand_name); }
    QString serial_number() const { return QString::fromStdString(description_.serial_number); }

signals:
    void changed();

private:
    zov::device_description description_;
};

} // namespace zov3_qml_cpp
