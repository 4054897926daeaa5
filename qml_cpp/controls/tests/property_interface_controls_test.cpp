/*
 * Checks the controls that sit between zov properties and a view, in both directions: a write
 * through a control has to reach the property it was built on, and a change assigned to the
 * property has to come back as the control's signals. The tests write by property name with
 * setProperty, through a setter, or with assign on the model side, and count the announcements
 * with QSignalSpy or handlers. A control refers to properties the test owns, so these are declared
 * first and outlive it. The last tests leave that path: they destroy the properties first, or
 * change a value from another thread.
 */
#include "qml_cpp/controls/property_interface_controls.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace zov3_qml_cpp {
namespace {

using zov::basic_property;
using zov::stored_basic_property;
using zov::value_descriptor_t;

// A string-list row's properties: label, index and three display names.
struct list_fixture {
    stored_basic_property<QString> label{QStringLiteral("Crossover")};
    // Index 1 is the second entry, "60 Hz", which the label checks on a fresh fixture expect.
    stored_basic_property<int> index{1};
    stored_basic_property<std::vector<QString>> names{{"40 Hz", "60 Hz", "80 Hz"}};
};

// One row of the table: the name describes the rule and turns up in a failure's trace, the check
// holds the whole test.
struct edge_case {
    const char* name;
    std::function<void()> check;
};

TEST(PropertyInterfaceControls, EdgeCases) {
    const std::vector<edge_case> cases = {
        {"an empty text box shows the placeholder; the same text again is no change; a longer text is cut",
         [] {
             stored_basic_property<QString> label(QStringLiteral("Name"));
             std::string name;
             // The property works on the local through this pointer, so the checks can read name
             // directly to see what was stored.
             basic_property<std::string> value(&name);
             // The middle number of the limits is the longest text allowed, the one max_length
             // reports below.
             QPITextbox box(label, value, {1, 20, 1});
             // The value itself stays empty. The placeholder is a separate string, so a view can
             // tell an unset name from a typed one.
             EXPECT_EQ(box.value(), QString());
             EXPECT_EQ(box.placeholder(), QStringLiteral("Enter a value"));
             EXPECT_EQ(box.max_length(), 20);
             QSignalSpy changed(&box, &QPITextbox::value_changed);
             box.set_value(QStringLiteral("Kino"));
             EXPECT_EQ(name, "Kino");
             box.set_value(QStringLiteral("Kino"));
             EXPECT_EQ(changed.count(), 1);
             // 25 characters against a limit of 20: the stored and the shown text both have to end
             // at 20, or the box and the model would disagree.
             box.set_value(QString(25, QLatin1Char('x')));
             EXPECT_EQ(name, std::string(20, 'x'));
             EXPECT_EQ(box.value(), QString(20, QLatin1Char('x')));
         }},
        {"an unsigned slider truncates 2.7 to 2 and ignores the value it shows",
         [] {
             stored_basic_property<QString> label(QStringLiteral("High-pass"));
             // Starts away from 2, so that the first write of 2.7 is a real change and counts as
             // the one write expected at the end.
             unsigned hz = 5;
             basic_property<unsigned> value(&hz);
             stored_basic_property<value_descriptor_t<unsigned>> range({0, 10, 1});
             QPISliderUnsigned slider(label, value, range, default_value_format);
             int writes = 0;
             value.add_handler([&](unsigned) { ++writes; });
             slider.setProperty("value", 2.7);
             EXPECT_EQ(hz, 2u);
             EXPECT_EQ(slider.value(), 2.0);
             slider.setProperty("value", 2.0);
             // 2.7 becomes 2 again, which is already stored. The comparison therefore has to
             // follow the conversion: 2.7 held against 2 would look like a change each time.
             slider.setProperty("value", 2.7);
             EXPECT_EQ(writes, 1);
         }},
        {"over three entries a string-list slider spans 0..2, a selector reports 3",
         [] {
             list_fixture f;
             QPIStringListSlider slider(f.label, f.index, f.names);
             QPIStringListSelector selector(f.label, f.index, f.names, QString());
             EXPECT_EQ(slider.property("min").toInt(), 0);
             EXPECT_EQ(slider.property("max").toInt(), 2);
             EXPECT_EQ(slider.property("step").toInt(), 1);
             // The same property name means two things: the last index in the slider (3 - 1 = 2),
             // the number of entries in the selector (3). Code that reads max has to know which
             // control it holds.
             EXPECT_EQ(selector.property("max").toInt(), 3);
         }},
        {"setting a string-list slider to its own index announces the label only",
         [] {
             list_fixture f;
             QPIStringListSlider slider(f.label, f.index, f.names);
             QSignalSpy label(&slider, &QPropertyInterfaceBase::label_changed);
             QSignalSpy index(&slider, &QPIStringListBase::index_changed);
             slider.setProperty("index", 1);
             // The two signals are not tied together: a label announcement does not prove that the
             // index moved.
             EXPECT_EQ(label.count(), 1);
             EXPECT_EQ(index.count(), 0);
             EXPECT_EQ(slider.formatted_label(), QStringLiteral("Crossover: 60 Hz"));
         }},
        {"a read-only text is disabled from the start",
         [] {
             stored_basic_property<QString> label(QStringLiteral("Phase"));
             stored_basic_property<std::string> value("0.1");
             QPIStaticTextWithValue text(label, value);
             EXPECT_FALSE(text.enabled());
             EXPECT_EQ(text.value(), QStringLiteral("0.1"));
             EXPECT_EQ(text.type(), PI_TYPE_WRAPPER::TEXT_BOX_RO);
         }},
        {"every notification of the label is announced, even an unchanged text",
         [] {
             stored_basic_property<QString> label(QStringLiteral("Row"));
             QPIStaticText text(label);
             QSignalSpy spy(&text, &QPropertyInterfaceBase::label_changed);
             // notify repeats the current text and assign sets an equal one. Both come through,
             // which makes 2, so the label is not compared with its old text the way a switch
             // compares its value.
             label.notify();
             label.assign(QStringLiteral("Row"));
             EXPECT_EQ(spy.count(), 2);
         }},
        {"a monitor runs after the control announced the same change",
         [] {
             stored_basic_property<QString> label(QStringLiteral("Enabled"));
             bool on = false;
             basic_property<bool> value(&on);
             QPIBoolType toggle(label, value, QString());
             // Both callbacks append to one vector, so the order of its entries is the order of
             // the calls. Code in a monitor may count on the signal's receivers having run
             // already.
             std::vector<std::string> order;
             QObject::connect(&toggle, &QPIBoolType::value_changed, [&] { order.push_back("signal"); });
             toggle.monitor([&] { order.push_back("monitor"); });
             toggle.setProperty("value", true);
             EXPECT_EQ(order, (std::vector<std::string>{"signal", "monitor"}));
         }},
    };
    // Each check builds its own properties and controls, so no row depends on what an earlier one
    // wrote. The trace names the row when an expectation inside its lambda fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(PropertyInterfaceControls, ControlsStartEnabledVisibleWithTheirKindLabelAndToolTip) {
    stored_basic_property<QString> label(QStringLiteral("Sub enabled"));
    bool flag = true;
    basic_property<bool> value(&flag);
    QPIPillType pill(label, value, QStringLiteral("Needed for bass"));
    // Without a parent no QObject deletes the control, so its holder does, here the test's own
    // scope.
    EXPECT_EQ(pill.parent(), nullptr);
    EXPECT_EQ(pill.property("type").toInt(), PI_TYPE_WRAPPER::PILL_TYPE);
    EXPECT_EQ(pill.label(), QStringLiteral("Sub enabled"));
    EXPECT_EQ(pill.tool_tip(), QStringLiteral("Needed for bass"));
    EXPECT_TRUE(pill.enabled());
    EXPECT_TRUE(pill.visible());

    QSignalSpy enabled(&pill, &QPropertyInterfaceBase::enabled_changed);
    QSignalSpy visible(&pill, &QPropertyInterfaceBase::visible_changed);
    // Of the three calls only the middle one changes anything: true to true is silent, true to
    // false signals, false to false is silent again.
    pill.set_enabled(true);
    pill.set_enabled(false);
    pill.set_enabled(false);
    pill.set_visible(false);
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(visible.count(), 1);
}

TEST(PropertyInterfaceControls, SwitchWritesOnlyAChangeAndFollowsTheModel) {
    stored_basic_property<QString> label(QStringLiteral("Enabled"));
    bool flag = false;
    basic_property<bool> value(&flag);
    QPIBoolType toggle(label, value, QString());
    int notified = 0;
    value.add_handler([&](bool) { ++notified; });
    QSignalSpy changed(&toggle, &QPIBoolType::value_changed);

    // The switch already shows false, so this write must stop in the control and never reach the
    // property's handlers.
    toggle.setProperty("value", false);
    EXPECT_EQ(notified, 0);
    toggle.setProperty("value", true);
    EXPECT_TRUE(flag);
    EXPECT_EQ(notified, 1);

    value.assign(false);
    EXPECT_FALSE(toggle.value());
    // One announcement for the true written through the switch, one for the false assigned to the
    // model.
    EXPECT_EQ(changed.count(), 2);
}

TEST(PropertyInterfaceControls, TextBoxStoresUtf8AndFollowsTheModel) {
    stored_basic_property<QString> label(QStringLiteral("Name"));
    stored_basic_property<std::string> value("Wohnzimmer");
    QPITextbox box(label, value, {1, 16, 1});
    box.set_value(QStringLiteral("Küche"));
    // The letter ü takes two bytes in UTF-8, c3 and bc. The literal is split because a hex escape
    // runs on as long as hex digits follow: written in one piece, the "c" of "che" would be read
    // as part of the escape.
    EXPECT_EQ(value.get(), "K\xc3\xbc"
                           "che");

    // Attached after the first write, so it counts the model's change alone.
    QSignalSpy changed(&box, &QPITextbox::value_changed);
    value.assign("Salle \xc3\xa0 manger");
    EXPECT_EQ(box.value(), QStringLiteral("Salle à manger"));
    EXPECT_EQ(changed.count(), 1);
}

TEST(PropertyInterfaceControls, ATextBoxShowsAProgramMadeNameInTheUsersLanguageAndKeepsItUntilRetyped) {
    stored_basic_property<QString> label(QStringLiteral("Name"));
    stored_basic_property<std::string> value("Measurement A");
    // Translates for display only: the one name it knows is swapped, any other passes through as
    // stored. There is no way back from the shown text to the stored one, which is why the box
    // must not write a text it merely displays.
    const auto german = [](const std::string& text) {
        return text == "Measurement A" ? QStringLiteral("Messung A") : QString::fromStdString(text);
    };
    QPITextbox box(label, value, {1, 16, 1}, german);
    EXPECT_EQ(box.value(), QStringLiteral("Messung A"));
    // The field handed back as shown: the stored name stays the program's own.
    box.set_value(QStringLiteral("Messung A"));
    // This holds only if the box compares the new text with the shown one. Compared with the
    // stored "Measurement A", the translated text would look like an edit and replace it.
    EXPECT_EQ(value.get(), "Measurement A");
    // A name of the user's is stored as typed, and shown as stored.
    box.set_value(QStringLiteral("Kino"));
    EXPECT_EQ(value.get(), "Kino");
    EXPECT_EQ(box.value(), QStringLiteral("Kino"));
    // The translation is applied to later model changes too, not just to the value found at
    // construction.
    value.assign("Measurement A");
    EXPECT_EQ(box.value(), QStringLiteral("Messung A"));
}

TEST(PropertyInterfaceControls, SliderMirrorsValueAndRangeAndFormatsItsLabel) {
    stored_basic_property<QString> label(QStringLiteral("Level"));
    double level = 0.5;
    basic_property<double> value(&level);
    stored_basic_property<value_descriptor_t<double>> range({-12.0, 12.0, 0.5});
    // The formatter gets the bare number and returns number and unit; the control puts the label
    // and ": " in front.
    QPISlider slider(label, value, range, [](double v) { return fmt::format("{:.1f} dB", v); });
    EXPECT_EQ(slider.formatted_label(), QStringLiteral("Level: 0.5 dB"));
    EXPECT_EQ(slider.min(), -12.0);
    EXPECT_EQ(slider.step(), 0.5);

    QSignalSpy values(&slider, &QPISliderBase::value_changed);
    QSignalSpy ranges(&slider, &QPISliderBase::range_changed);
    slider.setProperty("value", -3.0);
    EXPECT_EQ(level, -3.0);
    value.assign(-3.0); // unchanged: nothing to show
    value.assign(4.0);
    EXPECT_EQ(slider.value(), 4.0);
    // One for the -3.0 set through the slider and one for the assigned 4.0; the repeated -3.0 adds
    // none.
    EXPECT_EQ(values.count(), 2);
    // No clamping here: the view's slider keeps values in range.
    slider.setProperty("value", 40.0);
    EXPECT_EQ(level, 40.0);

    range.assign({-6.0, 6.0, 1.0});
    EXPECT_EQ(slider.max(), 6.0);
    EXPECT_EQ(ranges.count(), 1);
    label.assign(QStringLiteral("Trim"));
    // The value is still 40.0 although the range now ends at 6.0: a new range does not pull the
    // value in. The text is rebuilt from the new label and the old value.
    EXPECT_EQ(slider.formatted_label(), QStringLiteral("Trim: 40.0 dB"));
}

TEST(PropertyInterfaceControls, StringListsWriteTheIndexAndFollowNewValues) {
    list_fixture f;
    QPIStringListSelector selector(f.label, f.index, f.names, QStringLiteral("Pick one"));
    QSignalSpy index(&selector, &QPIStringListBase::index_changed);
    QSignalSpy values(&selector, &QPIStringListBase::values_changed);
    int writes = 0;
    selector.monitor([&] { ++writes; });

    // The fixture starts at index 1, so this write changes nothing and the monitor stays quiet.
    selector.setProperty("index", 1);
    EXPECT_EQ(writes, 0);
    selector.setProperty("index", 2);
    EXPECT_EQ(f.index.get(), 2);
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(writes, 1);

    f.names.assign({"a", "b", "c", "d"});
    EXPECT_EQ(selector.values(), (QStringList{"a", "b", "c", "d"}));
    // Four entries now, and max_index of a selector is their number, not the last index 3.
    EXPECT_EQ(selector.max_index(), 4);
    EXPECT_EQ(values.count(), 1);

    // A second control on the same properties, while the selector still follows them. Both read
    // one index and one list.
    QPIStringListSlider slider(f.label, f.index, f.names);
    QSignalSpy label(&slider, &QPropertyInterfaceBase::label_changed);
    f.index.assign(3);
    EXPECT_EQ(slider.formatted_label(), QStringLiteral("Crossover: d"));
    EXPECT_EQ(label.count(), 1);
    // Index 7 lies outside the four entries 0..3. No name can be looked up, so the label stands
    // alone, without the colon.
    f.index.assign(7);
    EXPECT_EQ(slider.formatted_label(), QStringLiteral("Crossover"));

    // New entries under an unchanged index: the label names the new entry.
    f.index.assign(1);
    // Earlier index changes have announced the label as well, so the check counts from here and
    // sees the new list's announcement alone.
    const int announced = label.count();
    f.names.assign({"50 Hz", "70 Hz", "90 Hz"});
    EXPECT_EQ(label.count(), announced + 1);
    EXPECT_EQ(slider.formatted_label(), QStringLiteral("Crossover: 70 Hz"));
}

TEST(PropertyInterfaceControls, DefaultFormatIsTheShortestRoundTripText) {
    EXPECT_EQ(default_value_format(0.5), "0.5");
    EXPECT_EQ(default_value_format(3.0), "3");
    // No double is exactly 0.1. The shortest text that reads back as the same double is "0.1", so
    // neither rounding noise nor padding appears, just as 3.0 above loses its ".0".
    EXPECT_EQ(default_value_format(0.1), "0.1");
    EXPECT_EQ(default_value_format(-12.25), "-12.25");
}

TEST(PropertyInterfaceControls, MonitorRefusesAnEmptyCallback) {
    list_fixture f;
    QPIStringListSelector selector(f.label, f.index, f.names, QString());
    // Braces make an empty callable. It is refused at registration, where the caller can still be
    // seen, and not at some later change.
    EXPECT_THROW(selector.monitor({}), std::invalid_argument);
}

// Under ASan: a control that goes before its properties leaves nothing behind
// that could call into it, and one that goes after them touches nothing.
TEST(PropertyInterfaceControlLifetime, PropertiesOutliveTheirControls) {
    stored_basic_property<QString> label(QStringLiteral("Level"));
    double level = 1.0;
    basic_property<double> value(&level);
    stored_basic_property<value_descriptor_t<double>> range({-12.0, 12.0, 0.5});
    // The baseline before any control exists. Returning to it after the slider is gone shows that
    // every handler was taken off again.
    const auto label_handlers = label.handler_count();

    auto slider = std::make_unique<QPISlider>(label, value, range, default_value_format);
    EXPECT_GT(label.handler_count(), label_handlers);
    slider.reset();
    EXPECT_EQ(label.handler_count(), label_handlers);
    EXPECT_EQ(value.handler_count(), 0u);
    // With the slider destroyed, each of these would call into freed memory if a handler had
    // stayed behind.
    label.assign(QStringLiteral("Trim"));
    value.assign(2.0);
    range.assign({0.0, 1.0, 0.1});

    unsigned hz = 80;
    // Locals are destroyed in reverse order of declaration, so the properties are put on the heap
    // here to let them go ahead of the slider built on them.
    auto owned_value = std::make_unique<basic_property<unsigned>>(&hz);
    auto owned_range = std::make_unique<stored_basic_property<value_descriptor_t<unsigned>>>(
        value_descriptor_t<unsigned>{15, 80, 1});
    auto owned_label = std::make_unique<stored_basic_property<QString>>(QStringLiteral("High-pass"));
    auto unsigned_slider =
        std::make_unique<QPISliderUnsigned>(*owned_label, *owned_value, *owned_range, default_value_format);
    unsigned_slider->monitor([] {});
    owned_value.reset();
    owned_range.reset();
    owned_label.reset();
    unsigned_slider.reset();
}

TEST(PropertyInterfaceControlThreads, AnnouncementsFromAnotherThreadReachTheControlOnItsOwnThread) {
    stored_basic_property<QString> label(QStringLiteral("Level"));
    double level = 0.0;
    basic_property<double> value(&level);
    stored_basic_property<value_descriptor_t<double>> range({-12.0, 12.0, 0.5});
    auto slider = std::make_unique<QPISlider>(label, value, range, default_value_format);
    std::vector<Qt::HANDLE> threads;
    // Connected without a context object, the lambda runs in whichever thread emits the signal, so
    // the recorded id is that of the emitting thread.
    QObject::connect(slider.get(), &QPISliderBase::value_changed,
                     [&] { threads.push_back(QThread::currentThreadId()); });

    // The join comes before the check: the worker has finished by then, so an empty list means the
    // change is queued and not merely late.
    std::thread([&] { value.assign(3.0); }).join();
    EXPECT_TRUE(threads.empty());
    // No event loop runs in the test, so queued changes are delivered by hand here, on the
    // slider's thread.
    QCoreApplication::processEvents();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], QThread::currentThreadId());
    EXPECT_EQ(slider->value(), 3.0);

    // A queued change for a control that is gone by then is dropped.
    std::thread([&] { value.assign(4.0); }).join();
    // Destroyed between the change and its delivery. Qt discards events still posted to a QObject
    // when that object is destroyed.
    slider.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(threads.size(), 1u);
}

} // namespace
} // namespace zov3_qml_cpp
