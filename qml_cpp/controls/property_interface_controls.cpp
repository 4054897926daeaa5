/*
 * Implements the settings rows as two-way links between QML and bound properties. An edit enters
 * through a setter, which drops a value that changes nothing and otherwise writes the property;
 * the handler registered with follow() in the constructor then refreshes the kept copy, if the row
 * has one, and emits the change signal. Changes made by the program take the same way back through
 * that handler. Switches and list indexes are read live from their property, while texts, slider
 * values, ranges and list entries are kept as converted copies.
 */
#include "qml_cpp/controls/property_interface_controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "qml_cpp/base/string_helper.h"

namespace zov3_qml_cpp {
namespace {

QString from_utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A double from QML as the unsigned an unsigned slider stores: truncated
// toward zero, and kept within unsigned so the conversion stays defined.
unsigned truncate_to_unsigned(double value) {
    // Written as a negation so that NaN, for which every comparison is false, ends here too; -3
    // and NaN both give 0.
    if (!(value > 0.0))
        return 0;
    // The largest unsigned is exact as a double, so this catches infinity and whatever the cast
    // could not represent. Below it, 2.9 becomes 2.
    if (value >= static_cast<double>(std::numeric_limits<unsigned>::max()))
        return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(std::trunc(value));
}

} // namespace

QPIStaticText::QPIStaticText(zov::basic_property<QString>& label)
    : QPropertyInterfaceBase(PI_TYPE_WRAPPER::STATIC_TEXT, label, QString()) {}

QPIStaticTextWithValue::QPIStaticTextWithValue(zov::basic_property<QString>& label,
                                               zov::basic_property<std::string>& value)
    : QPropertyInterfaceBase(PI_TYPE_WRAPPER::TEXT_BOX_RO, label, QString()), value_(from_utf8(value.get())) {
    follow(value, [this](const std::string& text) {
        value_ = from_utf8(text);
        emit value_changed();
    });
    set_enabled(false);
}

QPIBoolBase::QPIBoolBase(PI_TYPE_WRAPPER::PI_TYPE type, zov::basic_property<QString>& label,
                         zov::basic_property<bool>& value, QString tool_tip)
    : QPropertyInterfaceBase(type, label, std::move(tool_tip)), value_(value) {
    // No copy to refresh: value() reads the property itself, so the signal is enough.
    follow(value_, [this](bool) { emit value_changed(); });
}

// Emits nothing itself; the signal comes from the handler set up in the constructor.
void QPIBoolBase::set_value(bool value) {
    if (value == value_.get())
        return;
    value_.assign(value);
}

QPIBoolType::QPIBoolType(zov::basic_property<QString>& label, zov::basic_property<bool>& value,
                         QString tool_tip)
    : QPIBoolBase(PI_TYPE_WRAPPER::BOOL_TYPE, label, value, std::move(tool_tip)) {}

QPIPillType::QPIPillType(zov::basic_property<QString>& label, zov::basic_property<bool>& value,
                         QString tool_tip)
    : QPIBoolBase(PI_TYPE_WRAPPER::PILL_TYPE, label, value, std::move(tool_tip)) {}

// shown() needs display_ to fill value_, which works because the class declares display_ before
// value_. Keep that order, since members are initialised in the order of declaration, not of this
// list.
QPITextbox::QPITextbox(zov::basic_property<QString>& label, zov::basic_property<std::string>& value,
                       zov::value_descriptor_t<unsigned> limits, display_type display)
    : QPropertyInterfaceBase(PI_TYPE_WRAPPER::TEXT_BOX, label, QString()), bound_(value),
      display_(std::move(display)), value_(shown(value.get())), limits_(limits) {
    follow(bound_, [this](const std::string& text) {
        value_ = shown(text);
        emit value_changed();
    });
}

QString QPITextbox::shown(const std::string& text) const {
    return display_ ? display_(text) : from_utf8(text);
}

// Cuts, compares with the text as shown, then stores. With a maximum of 5, "Treble" is cut to
// "Trebl"; a maximum of 0 means no limit. The length counts UTF-16 units, as QString does, not the
// bytes of the stored UTF-8.
void QPITextbox::set_value(const QString& value) {
    // The field's own limit holds for every writer, not only for typing.
    const QString kept = limits_.maximum > 0 ? value.left(max_length()) : value;
    // The name as shown stays the name the program made, in every language.
    if (kept == shown(bound_.get())) {
        // The stored text stays untouched here, so a translated name is not written over the one
        // the program made.
        value_ = kept;
        return;
    }
    value_ = kept;
    bound_.set(value_.toStdString());
}

// Capped before the cast, because a maximum above the largest int would not fit the signed type
// QML reads.
int QPITextbox::max_length() const {
    return static_cast<int>(std::min<unsigned>(limits_.maximum, std::numeric_limits<int>::max()));
}

QString QPITextbox::placeholder() const {
    return tr("Enter a value");
}

// Takes the starting value and range as plain numbers; the derived constructors follow the
// properties, as they know their number types.
QPISliderBase::QPISliderBase(zov::basic_property<QString>& label, double value,
                             zov::value_descriptor_t<double> range, formatter_type formatter)
    : QPropertyInterfaceBase(PI_TYPE_WRAPPER::SLIDER, label, QString()), value_(value), range_(range),
      formatter_(std::move(formatter)) {}

// value_ is left alone here: write_bound() changes the property, whose handler calls
// value_announced(), and that updates value_ and signals.
void QPISliderBase::set_value(double value) {
    if (value == value_)
        return;
    write_bound(value);
}

// With the label "Gain" and a formatter that yields "0.5", the text is "Gain: " and that number
// after the separator step. The formatter must be callable: an empty std::function throws when
// called.
QString QPISliderBase::formatted_label() const {
    return current_label() + QStringLiteral(": ") +
           string_helper::with_decimal_separator(QString::fromStdString(formatter_(value_)));
}

void QPISliderBase::value_announced(double value) {
    if (value == value_)
        return;
    value_ = value;
    emit value_changed();
}

// Signals on every announcement, without comparing, and leaves the kept value as it is even if it
// lies outside the new range.
void QPISliderBase::range_announced(zov::value_descriptor_t<double> range) {
    range_ = range;
    emit range_changed();
}

QPISlider::QPISlider(zov::basic_property<QString>& label, zov::basic_property<double>& value,
                     zov::basic_property<zov::value_descriptor_t<double>>& range, formatter_type formatter)
    : QPISliderBase(label, value.get(), range.get(), std::move(formatter)), bound_(value) {
    follow(bound_, [this](double v) { value_announced(v); });
    follow(range, [this](const zov::value_descriptor_t<double>& r) { range_announced(r); });
}

void QPISlider::write_bound(double value) {
    // Compared again, with the property this time: value_ can lag behind it while an announcement
    // from another thread is still queued.
    if (value == bound_.get())
        return;
    bound_.assign(value);
}

QPISliderUnsigned::QPISliderUnsigned(zov::basic_property<QString>& label,
                                     zov::basic_property<unsigned>& value,
                                     zov::basic_property<zov::value_descriptor_t<unsigned>>& range,
                                     const formatter_type& formatter)
    : QPISliderBase(label, value.get(), range.get().as<double>(), formatter), bound_(value) {
    follow(bound_, [this](unsigned v) { value_announced(v); });
    follow(range, [this](const zov::value_descriptor_t<unsigned>& r) { range_announced(r.as<double>()); });
}

// The comparison comes after the truncation: with 7 bound, 7.9 becomes 7 and nothing is written,
// while 8.2 writes 8.
void QPISliderUnsigned::write_bound(double value) {
    const unsigned u = truncate_to_unsigned(value);
    if (u == bound_.get())
        return;
    bound_.assign(u);
}

QPIStringListBase::QPIStringListBase(PI_TYPE_WRAPPER::PI_TYPE type, zov::basic_property<QString>& label,
                                     zov::basic_property<int>& index,
                                     zov::basic_property<std::vector<QString>>& values, QString tool_tip)
    : QPropertyInterfaceBase(type, label, std::move(tool_tip)), index_(index) {
    do_cvalues_init(values);
    follow(index_, [this](int) { emit index_changed(); });
}

void QPIStringListBase::do_cvalues_init(zov::basic_property<std::vector<QString>>& values) {
    // Both iterators must belong to one vector, which holds because get() returns a reference.
    values_ = QStringList(values.get().begin(), values.get().end());
    follow(values, [this](const std::vector<QString>& list) {
        values_ = QStringList(list.begin(), list.end());
        emit values_changed();
    });
}

// The index is passed on without a check against the list; QPIStringListSlider::formatted_label()
// handles one outside it.
void QPIStringListBase::set_index(int index) {
    if (index == index_.get())
        return;
    index_.assign(index);
}

int QPIStringListBase::max_index() const {
    return static_cast<int>(values_.size());
}

QPIStringListSelector::QPIStringListSelector(zov::basic_property<QString>& label,
                                             zov::basic_property<int>& index,
                                             zov::basic_property<std::vector<QString>>& values,
                                             QString tool_tip)
    : QPIStringListBase(PI_TYPE_WRAPPER::STRING_LIST_SELECTOR, label, index, values, std::move(tool_tip)) {}

QPIStringListSlider::QPIStringListSlider(zov::basic_property<QString>& label, zov::basic_property<int>& index,
                                         zov::basic_property<std::vector<QString>>& values)
    : QPIStringListBase(PI_TYPE_WRAPPER::STRING_LIST_SLIDER, label, index, values, QString()) {
    // formatted_label has label_changed as its notify signal, so a new index must raise that
    // signal besides index_changed, or the shown text would stay old.
    follow(index_property(), [this](int) { emit label_changed(); });
    // New choices under the same index name another entry.
    connect(this, &QPIStringListBase::values_changed, this, &QPropertyInterfaceBase::label_changed);
}

QString QPIStringListSlider::formatted_label() const {
    const int i = index();
    const QStringList entries = values();
    // With the label "Mode" and the entries "Low" and "High", index 1 gives "Mode: High"; -1 or 2
    // gives "Mode". The index and the entries are separate properties, so they can disagree for a
    // while.
    if (i < 0 || i >= entries.size())
        return current_label();
    return current_label() + QStringLiteral(": ") + entries[i];
}

// The signal makes bindings read the text again even if the base class dropped the write. On a
// real change the index handler emits it as well, so listeners must accept it twice.
void QPIStringListSlider::set_index(int index) {
    QPIStringListBase::set_index(index);
    emit label_changed();
}

// Three entries give 2; an empty list gives -1, which is below min.
int QPIStringListSlider::max_index() const {
    return QPIStringListBase::max_index() - 1;
}

} // namespace zov3_qml_cpp
