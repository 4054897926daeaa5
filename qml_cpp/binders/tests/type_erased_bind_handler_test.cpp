/*
 * Checks that the controls made from a list of bindings stay in step with it in both directions.
 * Edits to a control must reach the bound variables, and a new name, enabled flag or choice list
 * must reach the control, with a signal only when what it shows differs. Most tests bind the list
 * of one small record and address bindings and controls by the same position, so the order of that
 * list matters throughout. The last test destroys either side first and then uses or destroys the
 * other.
 */
#include "qml_cpp/binders/type_erased_bind_handler_impl.h"

#include <memory>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zov3_qml_cpp {
namespace {

using bindings = std::vector<std::unique_ptr<zov::type_erased_binding>>;

// One binding of each editable kind, over fields of a small settings record.
struct settings_fixture {
    std::string room = "Studio";
    bool sub = true;
    int order = 2;
    double trim = 1.5;
    // Declared last, so the bindings are destroyed before the fields they point into.
    bindings list;

    // The bindings keep the addresses of this object's fields, so it has to stay where it was
    // built. Tests rely on the order too: position 0 is the text and position 2 the ranged
    // integer, which they cast without a check.
    settings_fixture() {
        list.push_back(std::make_unique<zov::basic_text_type_erased_binding>("Name", &room, true, 20));
        list.push_back(std::make_unique<zov::basic_bool_type_erased_binding>("Enabled", &sub, true));
        list.push_back(std::make_unique<zov::basic_ranged_type_erased_binding<int>>(
            "Number of positions", &order, std::vector<int>{1, 2, 3}, std::vector<std::string>{"1", "2", "3"},
            true));
        // The formatter shows ten times the value, cut to an integer, so 1.5 reads "15". A slider
        // that ignored it and used a default format could not produce that text.
        list.push_back(std::make_unique<zov::basic_real_t_type_erased_binding>(
            "<NOTR>Trim", &trim, zov::value_descriptor_t<double>{-6.0, 6.0, 0.5},
            [](double v) { return std::to_string(static_cast<int>(v * 10)); }, true));
    }
};

TEST(BindTypeErased, OneControlPerBindingInOrder) {
    settings_fixture s;
    const control_list controls = bind_type_erased(s.list);
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_EQ(controls[0]->type(), PI_TYPE_WRAPPER::TEXT_BOX);
    EXPECT_EQ(controls[1]->type(), PI_TYPE_WRAPPER::BOOL_TYPE);
    EXPECT_EQ(controls[2]->type(), PI_TYPE_WRAPPER::STRING_LIST_SELECTOR);
    EXPECT_EQ(controls[3]->type(), PI_TYPE_WRAPPER::SLIDER);
    EXPECT_EQ(controls[0]->label(), QStringLiteral("Name"));
    EXPECT_EQ(controls[3]->label(), QStringLiteral("Trim")); // "<NOTR>" shows the rest untranslated
    // The selector works with positions, not values: order is 2, the second of {1, 2, 3}, so the
    // index is 1. Setting index 2 below therefore stores 3.
    EXPECT_EQ(controls[2]->property("index").toInt(), 1);
    EXPECT_EQ(controls[3]->property("formatted_label").toString(), QStringLiteral("Trim: 15"));

    // Edits reach the record through the bindings.
    controls[1]->setProperty("value", false);
    controls[2]->setProperty("index", 2);
    EXPECT_FALSE(s.sub);
    EXPECT_EQ(s.order, 3);

    EXPECT_TRUE(bind_type_erased({}).empty());
}

TEST(BindTypeErased, RealBindingWithoutFormatterShowsTheShortestNumber) {
    double v = 0.5;
    // Its accept calls handle_real, the entry without a formatter, so the handler has to supply
    // the format itself. The text must then be "0.5" and not a padded form such as "0.500000".
    struct real_binding : zov::type_erased_binding {
        real_binding(double* target)
            : zov::type_erased_binding("<NOTR>Gain", true), value(target),
              range(zov::value_descriptor_t<double>{0, 1, 0.1}) {}
        void accept(zov::type_erased_bind_handler& h) override { h.handle_real(name, enabled, value, range); }
        zov::basic_property<double> value;
        zov::stored_basic_property<zov::value_descriptor_t<double>> range;
    };
    bindings list;
    list.push_back(std::make_unique<real_binding>(&v));
    const auto controls = bind_type_erased(list);
    EXPECT_EQ(controls[0]->property("formatted_label").toString(), QStringLiteral("Gain: 0.5"));
}

TEST(BindTypeErased, ControlsFollowTheEnabledFlagSignallingOnlyChanges) {
    bool flag = false;
    bindings list;
    list.push_back(std::make_unique<zov::basic_bool_type_erased_binding>("Enabled", &flag, false));
    const auto controls = bind_type_erased(list);
    QPropertyInterfaceBase& control = *controls[0];
    // The flag was already false when the control was made, so the control must take over the
    // present state and not wait for a change.
    EXPECT_FALSE(control.enabled());

    QSignalSpy spy(&control, &QPropertyInterfaceBase::enabled_changed);
    list[0]->enabled.set(true);
    EXPECT_TRUE(control.enabled());
    EXPECT_EQ(spy.count(), 1);
    // The flag is true already. The control must stay silent however the binding is written, so
    // the count remains 1.
    list[0]->enabled.assign(true);
    EXPECT_EQ(spy.count(), 1);
}

TEST(BindTypeErased, ARenameChangesTheLabelOnlyWhenItsTranslationChanges) {
    settings_fixture s;
    const auto controls = bind_type_erased(s.list);
    QPropertyInterfaceBase& control = *controls[0];
    QSignalSpy spy(&control, &QPropertyInterfaceBase::label_changed);

    // Another text with the same translation: nothing to show.
    s.list[0]->name.set("<NOTR>Name");
    // "Name" and "<NOTR>Name" both come out as "Name", so the binding's text changes while the
    // label does not.
    EXPECT_EQ(spy.count(), 0);
    s.list[0]->name.set("<NOTR>Kino");
    EXPECT_EQ(control.label(), QStringLiteral("Kino"));
    EXPECT_EQ(spy.count(), 1);
    s.list[0]->name.set("unknown label");
    // A text that has no translation is shown between exclamation marks, and that still counts as
    // a label change.
    EXPECT_EQ(control.label(), QStringLiteral("!unknown label!"));
    EXPECT_EQ(spy.count(), 2);
}

TEST(BindTypeErased, NewChoiceLabelsRefreshTheSelectorOnlyWhenTheyDiffer) {
    settings_fixture s;
    const auto controls = bind_type_erased(s.list);
    auto& selector = static_cast<QPIStringListSelector&>(*controls[2]);
    auto& ranged = static_cast<zov::basic_ranged_type_erased_binding<int>&>(*s.list[2]);
    QSignalSpy spy(&selector, &QPIStringListBase::values_changed);

    // Only the third label differs, yet the list is replaced as a whole and signalled once.
    // Writing an equal list afterwards must not signal again.
    ranged.labels.set({"1", "2", "4"});
    EXPECT_EQ(selector.values(), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(spy.count(), 1);
    ranged.labels.assign({"1", "2", "4"});
    EXPECT_EQ(spy.count(), 1);
}

// Under ASan: whichever goes first, bindings or controls, nothing dangles.
TEST(BindTypeErasedLifetime, BindingsAndControlsMayGoInEitherOrder) {
    {
        settings_fixture s;
        auto controls = bind_type_erased(s.list);
        // With the controls gone, the changes below must find no handler that still refers to
        // them. Name and enabled are tried on each binding, and the choice labels on the ranged
        // one, since only selectors listen to those.
        controls.clear();
        for (auto& b : s.list) {
            b->name.set("<NOTR>renamed");
            b->enabled.set(false);
        }
        static_cast<zov::basic_ranged_type_erased_binding<int>&>(*s.list[2]).labels.set({"x"});
    }
    {
        auto s = std::make_unique<settings_fixture>();
        auto controls = bind_type_erased(s->list);
        // The opposite order: record and bindings go first, and the controls, which still hold
        // their label storage and handlers, are destroyed afterwards.
        s.reset();
        controls.clear();
    }
}

} // namespace
} // namespace zov3_qml_cpp
