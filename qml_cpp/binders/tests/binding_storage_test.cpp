/*
 * Checks the factories that join a binding, which points at a variable of the caller, to a control
 * and the storage behind it. Each test binds a local variable, then moves the control or the
 * storage's properties and expects the variable, the displayed text and the notifications to
 * agree. Nearly everything runs synchronously on the test's own thread; the editors' reactions
 * arrive through a worker pool and are awaited through promises.
 */
#include "qml_cpp/binders/binding_storage.h"

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "core/worker_threadpool.h"

namespace zov3_qml_cpp {
namespace {

enum class lang { english, german, french };

QString lang_name(lang l) {
    switch (l) {
    case lang::english:
        return QStringLiteral("English");
    case lang::german:
        return QStringLiteral("Deutsch");
    case lang::french:
        return QStringLiteral("Français");
    }
    // Reached only by a value outside the three enumerators; the name is then a null string.
    return {};
}

QString hz_name(zov::freq_t f) {
    return QStringLiteral("%1 Hz").arg(f.hz);
}

TEST(MappedSelector, ShowsTheNamesInOrderAndStartsAtTheBoundValue) {
    lang chosen = lang::german;
    auto [storage, control] =
        make_mapped_selector(zov::bind_helper::bind_selector(&chosen, {lang::english, lang::german}),
                             lang_name, QStringLiteral("Language"), QStringLiteral("Shown after a restart"));
    EXPECT_EQ(control->values(), (QStringList{"English", "Deutsch"}));
    EXPECT_EQ(control->index(), 1);
    EXPECT_EQ(control->label(), QStringLiteral("Language"));
    EXPECT_EQ(control->tool_tip(), QStringLiteral("Shown after a restart"));

    // Writes by property name, through Qt's meta-object system. A misspelt name would compile and
    // merely add a dynamic property, leaving `chosen` at German.
    control->setProperty("index", 0);
    EXPECT_EQ(chosen, lang::english);
    EXPECT_EQ(storage->binding.value.get(), lang::english);
}

// The storage derives the names from the choices, so replacing the choices is enough to update the
// control. An equal list has to pass silently, otherwise every refresh would make the view rebuild
// its entries.
TEST(MappedSelector, NamesFollowNewChoicesAndStayQuietWhenTheyAreTheSame) {
    lang chosen = lang::english;
    std::vector<lang> offered = {lang::english, lang::german};
    zov::selector_binding<lang> binding(&chosen, offered, [&] { return offered; });
    auto [storage, control] =
        make_mapped_selector(std::move(binding), lang_name, QStringLiteral("Language"), {});
    int names_notified = 0;
    storage->names.add_handler([&](const std::vector<QString>&) { ++names_notified; });
    QSignalSpy values(control.get(), &QPIStringListBase::values_changed);

    storage->binding.choices.assign(offered);
    EXPECT_EQ(names_notified, 0);
    EXPECT_EQ(values.count(), 0);

    offered.push_back(lang::french);
    storage->binding.choices.assign(offered);
    EXPECT_EQ(names_notified, 1);
    EXPECT_EQ(control->values(), (QStringList{"English", "Deutsch", "Français"}));
    // For this selector the maximum equals the number of names, 3 here, whereas the slider in the
    // next test reports the last position, 2 for three choices.
    EXPECT_EQ(control->max_index(), 3);
}

// The slider moves over positions in the list, not over hertz: 60 sits at index 1 of {40, 60, 80},
// and index 2 writes 80. The formatted label joins the caption and the name of the current choice,
// so it has to change with the index.
TEST(MappedSlider, MovingTheFrequencySliderWritesTheChosenFrequency) {
    zov::freq_t crossover = 60;
    auto [storage, control] =
        make_mapped_slider(zov::bind_helper::bind_selector<zov::freq_t>(&crossover, {40, 60, 80}), hz_name,
                           QStringLiteral("Crossover"));
    EXPECT_EQ(control->type(), PI_TYPE_WRAPPER::STRING_LIST_SLIDER);
    EXPECT_EQ(control->index(), 1);
    EXPECT_EQ(control->max_index(), 2);
    EXPECT_EQ(control->formatted_label(), QStringLiteral("Crossover: 60 Hz"));

    QSignalSpy label(control.get(), &QPropertyInterfaceBase::label_changed);
    control->setProperty("index", 2);
    EXPECT_EQ(crossover.hz, 80u);
    EXPECT_EQ(control->formatted_label(), QStringLiteral("Crossover: 80 Hz"));
    // Only a lower bound, so that one move may announce the label more than once.
    EXPECT_GE(label.count(), 1);
}

// 90 Hz is not offered and lies 10 Hz from both 80 and 100; the refresh settles on 100 and writes
// it back. The last text seen by the monitor has to be the new one, which fails if the final
// notification comes before the names are in place.
TEST(MappedSlider, ARefreshRenamesBeforeTheIndexMoves) {
    zov::freq_t crossover = 90;
    std::vector<zov::freq_t> offered = {60, 80, 100, 120};
    auto [storage, control] =
        make_mapped_slider(zov::bind_helper::bind_dynamic_selector([&] { return offered; }, &crossover),
                           hz_name, QStringLiteral("Crossover"));
    std::vector<QString> seen;
    // Borrows the control by raw pointer, because a handler that owned the control it is
    // registered on would keep it alive.
    control->monitor([&seen, c = control.get()] { seen.push_back(c->formatted_label()); });

    storage->binding.refresh_choices();
    EXPECT_EQ(crossover.hz, 100u);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), QStringLiteral("Crossover: 100 Hz"));
}

// Moving a binding into a control carries over the pointer to `enabled` but not the handlers added
// before. Handlers meant to see the control's edits belong on the storage's binding, after the
// factory has returned.
TEST(BindingStorage, AHandlerOnTheCallersBindingIsNotTakenOver) {
    bool enabled = false;
    zov::binding<bool> binding(&enabled);
    int before = 0;
    binding.value.add_handler([&](bool) { ++before; });
    auto [storage, control] = make_switch<QPIPillType>(std::move(binding), QStringLiteral("Sub"), {});
    EXPECT_EQ(control->type(), PI_TYPE_WRAPPER::PILL_TYPE);
    control->setProperty("value", true);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(before, 0);
}

// `storage` only refers to what the control owns, so it must not be touched after the control is
// reset. The probe shows this by expiring together with a handler kept in the storage.
TEST(BindingStorage, TheControlIsTheStoragesOnlyOwner) {
    unsigned hz = 70;
    auto [storage, control] =
        make_range_slider(zov::range_binding<unsigned>(&hz, zov::value_descriptor_t<unsigned>{15, 80, 1}),
                          QStringLiteral("High-pass"), default_value_format);
    std::weak_ptr<int> probe;
    {
        // The local token ends with this block; from then on the handler's copy alone keeps the
        // probe alive.
        auto token = std::make_shared<int>(0);
        probe = token;
        storage->binding.range.add_handler([token](const zov::value_descriptor_t<unsigned>&) {});
    }
    EXPECT_FALSE(probe.expired());
    control->setProperty("value", 42.0);
    control.reset();
    EXPECT_TRUE(probe.expired());
    // The edit went into the caller's variable, so it outlasts the control and its storage.
    EXPECT_EQ(hz, 42u);
}

TEST(BindingStorage, ReadonlyTextAndPlainSelectorShowTheirProperties) {
    double phase = 0.1;
    auto [storage, text] =
        make_readonly_text(zov::readonly_binding<std::string>([&] { return default_value_format(phase); }),
                           QStringLiteral("Phase"));
    EXPECT_EQ(text->value(), QStringLiteral("0.1"));
    EXPECT_FALSE(text->enabled());
    phase = 12.5;
    // Changing `phase` alone shows nothing: update() runs the getter again, and assign() passes
    // the new text to the control.
    storage->binding.value.assign(storage->binding.update());
    EXPECT_EQ(text->value(), QStringLiteral("12.5"));

    // These properties belong to the caller and are declared before the selector, so they outlive
    // it.
    zov::stored_basic_property<QString> label(QStringLiteral("Profile"));
    zov::stored_basic_property<int> index(0);
    zov::stored_basic_property<std::vector<QString>> names({"A", "B"});
    auto selector = make_string_list_selector(label, index, names, QStringLiteral("tip"));
    EXPECT_EQ(selector->values(), (QStringList{"A", "B"}));
    EXPECT_EQ(selector->tool_tip(), QStringLiteral("tip"));
}

// The reactions run on a worker thread, hence the promises. Each one accepts a single value and a
// second set_value would throw, so each control is edited just once.
TEST(BindingStorage, EditorsRunTheirReactionDebouncedOnThePool) {
    zov::worker_threadpool pool;
    auto owner = std::make_shared<int>(0);

    double level = 0.0;
    std::promise<double> level_seen;
    auto [level_storage, slider] = make_level_slider(
        zov::range_binding<double>(&level, zov::value_descriptor_t<double>{-12.0, 12.0, 0.5}),
        QStringLiteral("Level"), default_value_format, pool, owner,
        [&](const double& v) { level_seen.set_value(v); });
    // On the slider's grid, 19 steps of 0.5 above -12, and exact in binary, so the result can be
    // compared without a tolerance.
    slider->setProperty("value", -2.5);
    // May be taken after the edit: a promise keeps its value even if the reaction has already run.
    auto level_future = level_seen.get_future();
    ASSERT_EQ(level_future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(level_future.get(), -2.5);

    std::string name = "Profile 1";
    std::promise<std::string> name_seen;
    auto [name_storage, editor] =
        make_name_editor(zov::binding<std::string>(&name), QStringLiteral("Name"), 12, pool, owner,
                         [&](const std::string& v) { name_seen.set_value(v); });
    EXPECT_EQ(editor->max_length(), 12);
    editor->set_value(QStringLiteral("Kino"));
    auto name_future = name_seen.get_future();
    ASSERT_EQ(name_future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(name_future.get(), "Kino");
}

} // namespace
} // namespace zov3_qml_cpp
