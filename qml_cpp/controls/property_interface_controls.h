#pragma once
// The kinds of settings rows: texts, switches, text boxes, sliders and
// string lists. Each mirrors its bound properties and writes QML's edits back;
// what the values mean is the binder's business.

#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/basic_property.h"
#include "core/value_descriptor.h"
#include "qml_cpp/controls/property_interface_base.h"

namespace zov3_qml_cpp {

// A label and nothing else.
class QPIStaticText : public QPropertyInterfaceBase {
    Q_OBJECT

public:
    explicit QPIStaticText(zov::basic_property<QString>& label);
};

// A label with a text the user cannot edit; disabled from the start.
class QPIStaticTextWithValue : public QPropertyInterfaceBase {
    Q_OBJECT
    Q_PROPERTY(QString value READ value NOTIFY value_changed)

public:
    QPIStaticTextWithValue(zov::basic_property<QString>& label, zov::basic_property<std::string>& value);

    QString value() const { return value_; }

signals:
    void value_changed();

private:
    QString value_;
};

// What switches and pills share: a flag read live from its property.
class QPIBoolBase : public QPropertyInterfaceBase {
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE set_value NOTIFY value_changed)

public:
    bool value() const { return value_.get(); }
    // Writes and notifies only when the flag differs from the bound one.
    void set_value(bool value);

    void monitor(std::function<void()> callback) { add_monitor(value_, std::move(callback)); }

signals:
    void value_changed();

protected:
    QPIBoolBase(PI_TYPE_WRAPPER::PI_TYPE type, zov::basic_property<QString>& label,
                zov::basic_property<bool>& value, QString tool_tip);

private:
    zov::basic_property<bool>& value_;
};

class QPIBoolType : public QPIBoolBase {
    Q_OBJECT

public:
    QPIBoolType(zov::basic_property<QString>& label, zov::basic_property<bool>& value, QString tool_tip);
};

class QPIPillType : public QPIBoolBase {
    Q_OBJECT

public:
    QPIPillType(zov::basic_property<QString>& label, zov::basic_property<bool>& value, QString tool_tip);
};

// An editable text; the bound property holds it as UTF-8.
class QPITextbox : public QPropertyInterfaceBase {
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE set_value NOTIFY value_changed)
    Q_PROPERTY(int max_length READ max_length CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)

public:
    // How a stored text shows in the field: a name the program made reads in the user's
    // language. Writing back the text shown keeps the stored one.
    using display_type = std::function<QString(const std::string&)>;

    QPITextbox(zov::basic_property<QString>& label, zov::basic_property<std::string>& value,
               zov::value_descriptor_t<unsigned> limits, display_type display = {});

    QString value() const { return value_; }
    void set_value(const QString& value);
    int max_length() const;
    QString placeholder() const;

    void monitor(std::function<void()> callback) { add_monitor(bound_, std::move(callback)); }

signals:
    void value_changed();

private:
    QString shown(const std::string& text) const;

    zov::basic_property<std::string>& bound_;
    const display_type display_;
    QString value_;
    const zov::value_descriptor_t<unsigned> limits_;
};

// What both sliders share: the kept value and range, the formatted label.
// Values from QML are neither clamped nor snapped: the view's slider keeps
// them within min, max and step.
class QPISliderBase : public QPropertyInterfaceBase {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE set_value NOTIFY value_changed)
    Q_PROPERTY(double min READ min NOTIFY range_changed)
    Q_PROPERTY(double max READ max NOTIFY range_changed)
    Q_PROPERTY(double step READ step NOTIFY range_changed)
    Q_PROPERTY(QString formatted_label READ formatted_label NOTIFY value_changed)

public:
    using formatter_type = std::function<std::string(double)>;

    double value() const { return value_; }
    void set_value(double value);
    double min() const { return range_.minimum; }
    double max() const { return range_.maximum; }
    double step() const { return range_.step; }
    // "<label>: <formatted value>".
    QString formatted_label() const;

signals:
    void value_changed();
    void range_changed();

protected:
    QPISliderBase(zov::basic_property<QString>& label, double value, zov::value_descriptor_t<double> range,
                  formatter_type formatter);

    // Model side: a value that differs from the kept one is kept and shown.
    void value_announced(double value);
    void range_announced(zov::value_descriptor_t<double> range);

private:
    // Writes a value from QML that differs from the kept one; the bound
    // property's own handler then updates the kept value.
    virtual void write_bound(double value) = 0;

    double value_;
    zov::value_descriptor_t<double> range_;
    formatter_type formatter_;
};

class QPISlider : public QPISliderBase {
    Q_OBJECT

public:
    QPISlider(zov::basic_property<QString>& label, zov::basic_property<double>& value,
              zov::basic_property<zov::value_descriptor_t<double>>& range, formatter_type formatter);

private:
    void write_bound(double value) override;

    zov::basic_property<double>& bound_;
};

class QPISliderUnsigned : public QPISliderBase {
    Q_OBJECT

public:
    QPISliderUnsigned(zov::basic_property<QString>& label, zov::basic_property<unsigned>& value,
                      zov::basic_property<zov::value_descriptor_t<unsigned>>& range,
                      const formatter_type& formatter);

    void monitor(std::function<void()> callback) { add_monitor(bound_, std::move(callback)); }

private:
    // The double is truncated toward zero (and kept within unsigned) first.
    void write_bound(double value) override;

    zov::basic_property<unsigned>& bound_;
};

// A choice among display names, by index.
class QPIStringListBase : public QPropertyInterfaceBase {
    Q_OBJECT
    Q_PROPERTY(int index READ index WRITE set_index NOTIFY index_changed)
    Q_PROPERTY(QStringList values READ values NOTIFY values_changed)
    Q_PROPERTY(int min READ min CONSTANT)
    Q_PROPERTY(int max READ max_index NOTIFY values_changed)
    Q_PROPERTY(int step READ step CONSTANT)

public:
    QPIStringListBase(PI_TYPE_WRAPPER::PI_TYPE type, zov::basic_property<QString>& label,
                      zov::basic_property<int>& index, zov::basic_property<std::vector<QString>>& values,
                      QString tool_tip);

    int index() const { return index_.get(); }
    QStringList values() const { return values_; }
    int min() const { return 0; }
    int step() const { return 1; }

    // Writes and notifies the index only when it differs from the bound one.
    virtual void set_index(int index);
    // The number of entries.
    virtual int max_index() const;

    void monitor(std::function<void()> callback) { add_monitor(index_, std::move(callback)); }

signals:
    void index_changed();
    void values_changed();

protected:
    zov::basic_property<int>& index_property() { return index_; }

private:
    void do_cvalues_init(zov::basic_property<std::vector<QString>>& values);

    zov::basic_property<int>& index_;
    QStringList values_;
};

class QPIStringListSelector : public QPIStringListBase {
    Q_OBJECT

public:
    QPIStringListSelector(zov::basic_property<QString>& label, zov::basic_property<int>& index,
                          zov::basic_property<std::vector<QString>>& values, QString tool_tip);
};

// A slider over the entries: min 0, max the last entry, its label names the
// entry (announced on a change of the index or of the entries).
class QPIStringListSlider : public QPIStringListBase {
    Q_OBJECT
    Q_PROPERTY(QString formatted_label READ formatted_label NOTIFY label_changed)

public:
    QPIStringListSlider(zov::basic_property<QString>& label, zov::basic_property<int>& index,
                        zov::basic_property<std::vector<QString>>& values);

    // "<label>: <entry at the index>"; the label alone when the index is outside the list.
    QString formatted_label() const;
    // Also announces the label every time, even when the index stays.
    void set_index(int index) override;
    // One less than the number of entries, so 0..max in steps of 1 reaches each.
    int max_index() const override;
};

} // namespace zov3_qml_cpp
