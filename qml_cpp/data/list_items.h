#pragma once
// Small records the views show as list rows: a supported model, a
// microphone, a calibration serial number, a language and a version (the page
// menu entry lives with the buttons). Their properties are constant. GUI thread only.

#include <string_view>

#include <QObject>
#include <QString>
#include <QUrl>

#include "audio/microphone_info.h"
#include "core/version_t.h"
#include "qml_cpp/controls/qmenu_item.h"
#include "qml_cpp/data/enum_wrappers.h"

namespace zov3_qml_cpp {

// One row of the supported-devices window.
class qt_supported_device_information : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUrl website READ website CONSTANT)
    Q_PROPERTY(QString model_name READ model_name CONSTANT)
    Q_PROPERTY(QString brand_name READ brand_name CONSTANT)

public:
    // `model_name`: the model's display name as its profile registers it.
    qt_supported_device_information(QObject* parent, std::string_view model_name, BRAND_WRAPPER::BRAND brand);
    // The copy has the same values and no parent.
    qt_supported_device_information(const qt_supported_device_information& other);

    QUrl website() const { return website_; }
    QString model_name() const { return model_name_; }
    QString brand_name() const { return brand_name_; }

private:
    QUrl website_;
    QString model_name_;
    QString brand_name_;
};

// One microphone of the microphone selection screen, named and pictured by
// its model class and maker.
class qt_microphone_handle : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString manufacturer READ manufacturer CONSTANT)
    Q_PROPERTY(QString image_src READ image_src CONSTANT)
    Q_PROPERTY(bool needs_serial_number READ needs_serial_number CONSTANT)

public:
    explicit qt_microphone_handle(zov::mini_pals::acap::microphone_info info);

    QString name() const { return name_; }
    QString manufacturer() const { return manufacturer_; }
    // A file name under "imgs/microphones/"; empty for an unknown class.
    QString image_src() const { return image_src_; }
    // A "Classic" microphone: configured with a calibration file of its own.
    bool needs_serial_number() const { return needs_serial_number_; }

private:
    QString name_;
    QString manufacturer_;
    QString image_src_;
    bool needs_serial_number_ = false;
};

// One calibration serial number.
class qt_serial_number : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    explicit qt_serial_number(QString name) : name_(std::move(name)) {}
    QString name() const { return name_; }

private:
    QString name_;
};

// One language of the first-launch language selection.
class qt_language_entry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString image_name READ image_name CONSTANT)
    Q_PROPERTY(QString language_code READ language_code CONSTANT)

public:
    qt_language_entry(QString label, QString image_name, QString language_code)
        : label_(std::move(label)), image_name_(std::move(image_name)),
          language_code_(std::move(language_code)) {}

    QString label() const { return label_; }
    QString image_name() const { return image_name_; }
    QString language_code() const { return language_code_; }

private:
    QString label_;
    QString image_name_;
    QString language_code_;
};

// A three-number version for views.
class qt_version_t : public QObject {
    Q_OBJECT
    Q_PROPERTY(quint32 major READ major CONSTANT)
    Q_PROPERTY(quint32 minor READ minor CONSTANT)
    Q_PROPERTY(quint32 build READ build CONSTANT)
    Q_PROPERTY(QString as_string READ as_string CONSTANT)

public:
    explicit qt_version_t(zov::version_t version) : version_(version) {}

    quint32 major() const { return version_.major; }
    quint32 minor() const { return version_.minor; }
    quint32 build() const { return version_.build; }
    QString as_string() const { return QString::fromStdString(version_.to_string()); }

private:
    zov::version_t version_;
};

} // namespace zov3_qml_cpp
