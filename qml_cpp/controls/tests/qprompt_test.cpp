#include "qml_cpp/controls/qprompt.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zov3_qml_cpp {
namespace {

TEST(qprompt, ShowOkShowsOneOkButtonAndAPressRunsItsCallableThenCloses) {
    qprompt prompt;
    QSignalSpy active(&prompt, &qprompt::active_changed);
    int pressed = 0;
    prompt.show_ok("Title", "Message", [&] { ++pressed; });
    EXPECT_TRUE(prompt.active());
    EXPECT_EQ(prompt.title(), "Title");
    EXPECT_EQ(prompt.primary_button()->text(), "OK");
    EXPECT_TRUE(prompt.primary_button()->visible());
    EXPECT_FALSE(prompt.secondary_button()->visible());
    EXPECT_FALSE(prompt.tertiary_button()->visible());
    EXPECT_TRUE(prompt.secondary_button()->enabled()); // hidden, not disabled
    prompt.primary_button()->invoke_action();
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(prompt.active());
    EXPECT_EQ(active.count(), 2);
}

TEST(qprompt, ANewPromptReplacesTheCallablesOfTheShowingOne) {
    qprompt prompt;
    int first = 0, second = 0, other = 0;
    prompt.show(
        "A", "a", "One", "Two", "", [&] { ++first; }, [&] { ++other; }, [&] { ++other; });
    QSignalSpy active(&prompt, &qprompt::active_changed);
    QSignalSpy content(&prompt, &qprompt::content_changed);
    prompt.show(
        "B", "b", "Yes", "", "", [&] { ++second; }, [&] { ++other; }, [&] { ++other; });
    EXPECT_EQ(active.count(), 0);
    EXPECT_EQ(content.count(), 1);
    prompt.primary_button()->invoke_action();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 0);
}

TEST(qprompt, APromptShownByAButtonsCallableStaysShown) {
    qprompt prompt;
    prompt.show_ok("First", "", [&] { prompt.show_ok("Next", ""); });
    prompt.primary_button()->invoke_action();
    EXPECT_TRUE(prompt.active());
    EXPECT_EQ(prompt.title(), "Next");
}

TEST(qprompt, AButtonIsShownOnlyWithATextAndOnlyItsOwnCallableRuns) {
    struct row {
        QString primary, secondary, tertiary;
    };
    for (const row& r : {row{"Yes", "No", "Cancel"}, row{"Retry", "", "Cancel"}, row{"", "", ""}}) {
        qprompt prompt;
        QStringList ran;
        prompt.show(
            "T", "M", r.primary, r.secondary, r.tertiary, [&] { ran << "primary"; },
            [&] { ran << "secondary"; }, [&] { ran << "tertiary"; });
        const qbutton* buttons[] = {prompt.primary_button(), prompt.secondary_button(),
                                    prompt.tertiary_button()};
        const QString texts[] = {r.primary, r.secondary, r.tertiary};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(buttons[i]->visible(), !texts[i].isEmpty()) << i;
            EXPECT_EQ(buttons[i]->text(), texts[i]) << i;
            EXPECT_TRUE(buttons[i]->enabled()) << i;
        }
        EXPECT_TRUE(prompt.active());
        if (r.tertiary.isEmpty())
            continue; // a prompt without buttons stays until the next one replaces it
        prompt.tertiary_button()->invoke_action();
        EXPECT_EQ(ran, QStringList{"tertiary"});
        EXPECT_FALSE(prompt.active());
    }
}

} // namespace
} // namespace zov3_qml_cpp
