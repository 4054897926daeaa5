#pragma once
// One device found by discovery, as the discovery views list it. The handle
// keeps the device alive and reads its five texts from it (Latin-1, as the
// device sends them); a change signal fires only for a text that changed.
// GUI thread only.

#include <array>
#include <memory>
#include <string_view>

#include <QObject>
#include <QString>

namespace zov3_qml_cpp {

class qt_device_handle : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString friendly_name READ friendly_name NOTIFY friendly_name_changed)
    Q_PROPERTY(QString model_name READ model_name NOTIFY model_name_changed)
    Q_PROPERTY(QString brand_name READ brand_name NOTIFY brand_name_changed)
    Q_PROPERTY(QString serial_number READ serial_number NOTIFY serial_number_changed)
    Q_PROPERTY(QString path READ path NOTIFY path_changed)
    // What tells this device apart from a listed one that reads the same (name, brand and model);
    // empty when none does.
    Q_PROPERTY(QString distinction READ distinction NOTIFY distinction_changed)

public:
    // Device: the discovery's device interface (friendly_name(), model_name(),
    // brand_name(), serial_number(), path(), each a text view valid while the
    // device lives).
    template <class Device> explicit qt_device_handle(std::shared_ptr<const Device> device) {
        set_device(std::move(device));
    }

    template <class Device> void set_device(std::shared_ptr<const Device> device) {
        const text_readers readers = {
            [](const void* d) { return static_cast<const Device*>(d)->friendly_name(); },
            [](const void* d) { return static_cast<const Device*>(d)->model_name(); },
            [](const void* d) { return static_cast<const Device*>(d)->brand_name(); },
            [](const void* d) { return static_cast<const Device*>(d)->serial_number(); },
            [](const void* d) { return static_cast<const Device*>(d)->path(); },
        };
        replace_device(std::move(device), readers);
    }

    QString friendly_name() const { return text(0); }
    QString model_name() const { return text(1); }
    QString brand_name() const { return text(2); }
    QString serial_number() const { return text(3); }
    QString path() const { return text(4); }
    QString distinction() const { return distinction_; }
    // Signals only a change.
    void set_distinction(const QString& text);

    // The device the handle holds (the discovery screen connects to it).
    template <class Device> std::shared_ptr<const Device> device() const {
        return std::static_pointer_cast<const Device>(device_);
    }

signals:
    void friendly_name_changed();
    void model_name_changed();
    void brand_name_changed();
    void serial_number_changed();
    void path_changed();
    void distinction_changed();

private:
    static constexpr std::size_t field_count = 5;
    using text_readers = std::array<std::string_view (*)(const void*), field_count>;

    void replace_device(std::shared_ptr<const void> device, const text_readers& readers);
    QString text(std::size_t field) const;

    std::shared_ptr<const void> device_;
    text_readers readers_{};
    std::array<QString, field_count> cached_;
    QString distinction_;
};

} // namespace zov3_qml_cpp
