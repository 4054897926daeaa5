/*
 * Checks how a type-erased binding tells a handler what kind of control it needs: accept() calls
 * one of the handler's operations and passes live properties by reference. recording_handler notes
 * which one ran and keeps the arguments, so a test can act on a property after accept() has
 * returned and see the effect in the bound variable. The last test covers a string property that
 * shows another one behind a prefix and carries changes both ways.
 */
#include "core/type_erased_binding.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zov {
namespace {

// Records which operation a binding called and keeps its arguments.
struct recording_handler : type_erased_bind_handler {
    std::string called;
    // These hold the addresses of the properties passed by reference, not copies, so they may be
    // used only while the binding that was visited still lives.
    basic_property<int>* index = nullptr;
    basic_property<std::vector<std::string>>* labels = nullptr;
    basic_property<bool>* enabled = nullptr;
    value_descriptor_t<unsigned int> length{};
    std::function<std::string(double)> formatter;

    void handle_static_text(basic_property<std::string>&, basic_property<bool>&) override {
        called = "static";
    }
    void handle_real(basic_property<std::string>&, basic_property<bool>&, basic_property<double>&,
                     basic_property<value_descriptor_t<double>>&) override {
        called = "real";
    }
    void handle_real_formatted(basic_property<std::string>&, basic_property<bool>&, basic_property<double>&,
                               basic_property<value_descriptor_t<double>>&,
                               std::function<std::string(double)> f) override {
        called = "real_formatted";
        formatter = std::move(f);
    }
    void handle_selector(basic_property<std::string>&, basic_property<bool>& e, basic_property<int>& i,
                         basic_property<std::vector<std::string>>& l) override {
        called = "selector";
        enabled = &e;
        index = &i;
        labels = &l;
    }
    void handle_bool(basic_property<std::string>&, basic_property<bool>& e, basic_property<bool>&) override {
        called = "bool";
        enabled = &e;
    }
    void handle_text(basic_property<std::string>&, basic_property<bool>&, basic_property<std::string>&,
                     const value_descriptor_t<unsigned int>& l) override {
        called = "text";
        length = l;
    }
};

TEST(TypeErasedBinding, EachKindCallsItsOperation) {
    bool flag = false;
    std::string text;
    double distance = 1.5;
    std::vector<std::unique_ptr<type_erased_binding>> list;
    list.push_back(std::make_unique<basic_bool_type_erased_binding>("Enabled", &flag, true));
    list.push_back(std::make_unique<basic_text_type_erased_binding>("Name", &text, true, 16));
    // With a formatter given, the binding arrives at handle_real_formatted rather than
    // handle_real.
    list.push_back(std::make_unique<basic_real_t_type_erased_binding>(
        "Distance", &distance, value_descriptor_t<double>{0, 10, 0.5},
        [](double d) { return std::to_string(d); }, true));

    const std::vector<std::string> expected{"bool", "text", "real_formatted"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A fresh handler for each binding keeps the name recorded by one from passing for the
        // next.
        recording_handler h;
        list[i]->accept(h);
        EXPECT_EQ(h.called, expected[i]);
        if (h.called == "text") {
            // The maximum length 16 arrives as a range from 0 to 16 in steps of 1.
            EXPECT_EQ(h.length, (value_descriptor_t<unsigned>{0, 16, 1}));
        }
        if (h.called == "real_formatted") {
            EXPECT_EQ(h.formatter(2.0), std::to_string(2.0));
        }
    }
}

TEST(TypeErasedBinding, RangedChoiceAndEnabled) {
    unsigned positions = 12;
    basic_ranged_type_erased_binding<unsigned> b("Number of positions", &positions, {5, 6, 7},
                                                 {"5", "6", "7"}, true);
    recording_handler h;
    b.accept(h);
    ASSERT_EQ(h.called, "selector");
    // 12 is not among 5, 6 and 7, so the index is 3, the number of choices and one past the last
    // valid position.
    EXPECT_EQ(h.index->get(), 3) << "a value outside the choices selects nothing";
    EXPECT_EQ(h.labels->get(), (std::vector<std::string>{"5", "6", "7"}));

    *h.index->target() = 1;
    // The write through target() changes the stored index, and notify() then carries it on: index
    // 1 selects 6.
    h.index->notify();
    EXPECT_EQ(positions, 6u);

    int enabled_calls = 0;
    h.enabled->add_handler([&](bool) { ++enabled_calls; });
    EXPECT_TRUE(b.enabled.set(false));
    // Setting the value it already has returns false and runs no handler, so the count stays at 1.
    EXPECT_FALSE(b.enabled.set(false));
    EXPECT_EQ(enabled_calls, 1);
}

TEST(PrefixedPropertyStringClone, FollowsAndWritesBack) {
    stored_basic_property<std::string> source("Left");
    int source_calls = 0;
    source.add_handler([&](std::string) { ++source_calls; });
    auto clone = std::make_unique<prefixed_property_string_clone>(source, "<NOTR>");
    int clone_calls = 0;
    clone->add_handler([&](std::string) { ++clone_calls; });
    EXPECT_EQ(clone->get(), "<NOTR>Left");

    source.set("Right");
    EXPECT_EQ(clone->get(), "<NOTR>Right");
    EXPECT_EQ(source_calls, 1);
    EXPECT_EQ(clone_calls, 1);

    clone->set("<NOTR>Centre");
    EXPECT_EQ(source.get(), "Centre");
    // The write goes through to the source, and each side reports it once; the two handlers do not
    // set each other off again.
    EXPECT_EQ(source_calls, 2);
    EXPECT_EQ(clone_calls, 2);

    // Texts without the prefix or shorter than it do not fail.
    clone->set("Rear");
    EXPECT_EQ(source.get(), "Rear");
    EXPECT_EQ(clone->get(), "<NOTR>Rear");
    clone->set("<N");
    // The short text reaches the source whole and is then shown behind the full prefix.
    EXPECT_EQ(clone->get(), "<NOTR><N");

    // A source outliving its clone may still change.
    clone.reset();
    // This set would call into a destroyed object if the clone had left its handler on the source.
    source.set("Back");
    EXPECT_EQ(source.get(), "Back");
}

} // namespace
} // namespace zov
