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

// Return answers with the primary button unless the prompt starts something on the device; Escape
// answers with its Cancel or No. Each waiting question keeps its own keys.
TEST(qprompt, TheKeysAnswerEachPromptAsItsCallerSaid) {
    qprompt prompt;
    QSignalSpy content(&prompt, &qprompt::content_changed);
    prompt.show_ok("Help", "h");
    EXPECT_EQ(prompt.default_button(), prompt.primary_button());
    EXPECT_EQ(prompt.escape_button(), nullptr);
    prompt.primary_button()->invoke_action();

    QStringList ran;
    prompt.show(
        "Upload Available", "u", "Upload Now", "Review", "", [&] { ran << "upload"; },
        [&] { ran << "review"; }, {}, {.escape = prompt_button::secondary, .deliberate = true});
    prompt.show(
        "Closing File", "c", "Yes", "No", "Cancel", [&] { ran << "yes"; }, [&] { ran << "no"; },
        [&] { ran << "cancel"; }, {.escape = prompt_button::tertiary});
    EXPECT_EQ(prompt.default_button(), nullptr);
    EXPECT_EQ(prompt.escape_button(), prompt.secondary_button());
    content.clear();
    prompt.escape_button()->invoke_action();
    EXPECT_EQ(content.count(), 1); // the waiting question, with its own keys
    EXPECT_EQ(prompt.title(), "Closing File");
    EXPECT_EQ(prompt.default_button(), prompt.primary_button());
    EXPECT_EQ(prompt.escape_button(), prompt.tertiary_button());
    prompt.escape_button()->invoke_action();
    EXPECT_FALSE(prompt.active());
    EXPECT_EQ(ran, (QStringList{"review", "cancel"}));
}

TEST(qprompt, APromptShownWhileAnotherWaitsForItsAnswerComesAfterIt) {
    qprompt prompt;
    QStringList ran;
    prompt.show(
        "A", "a", "One", "Two", "", [&] { ran << "A one"; }, [&] { ran << "A two"; }, {});
    QSignalSpy active(&prompt, &qprompt::active_changed);
    prompt.show_ok("B", "b", [&] { ran << "B ok"; });
    prompt.show_ok("C", "c", [&] { ran << "C ok"; });
    // The first question is still asked, with its own callables.
    EXPECT_EQ(prompt.title(), "A");
    EXPECT_EQ(prompt.primary_button()->text(), "One");
    EXPECT_EQ(prompt.waiting(), 2);
    prompt.secondary_button()->invoke_action();
    EXPECT_EQ(prompt.title(), "B");
    EXPECT_FALSE(prompt.secondary_button()->visible());
    prompt.primary_button()->invoke_action();
    EXPECT_EQ(prompt.title(), "C");
    prompt.primary_button()->invoke_action();
    EXPECT_FALSE(prompt.active());
    EXPECT_EQ(ran, (QStringList{"A two", "B ok", "C ok"}));
    // Shown once and closed once: the window stays up from one question to the next.
    EXPECT_EQ(active.count(), 1);
}

TEST(qprompt, TheSameQuestionAgainReplacesItsCopyAndAPromptWithoutButtonsIsReplaced) {
    qprompt prompt;
    int first = 0, second = 0, again = 0;
    prompt.show_ok("Error", "lost", [&] { ++first; });
    prompt.show_ok("Error", "lost", [&] { ++second; }); // the same question: asked once, newest callable
    EXPECT_EQ(prompt.waiting(), 0);
    prompt.show_ok("Other", "x");
    prompt.show_ok("Other", "x", [&] { ++again; });
    EXPECT_EQ(prompt.waiting(), 1);
    prompt.primary_button()->invoke_action();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    prompt.primary_button()->invoke_action();
    EXPECT_EQ(again, 1);

    // Nothing to answer: the next prompt takes its place at once.
    prompt.show("Wait", "", "", "", "", {}, {}, {});
    prompt.show_ok("Next", "");
    EXPECT_EQ(prompt.title(), "Next");
    EXPECT_EQ(prompt.waiting(), 0);
}

// Questions that say what they are about are told apart by that, whatever their words: a translation
// may give two of them the same words, or one of them other words than it had.
TEST(qprompt, AQuestionAboutSomethingIsKeptFoundAndDroppedByWhatItIsAboutNotByItsWords) {
    const auto ask = [](qprompt& prompt, const QString& title, prompt_about about, QStringList& ran,
                        const QString& name) {
        prompt.show(
            title, "Save?", "Yes", "No", "", [&ran, name] { ran << name; }, {}, {}, {}, about);
    };
    qprompt prompt;
    QStringList ran;
    prompt.show_ok("Shown", "");
    ask(prompt, "Fermer", {prompt_purpose::close, 1}, ran, "close 1");
    // Other words for the same question: it takes the waiting copy's place.
    ask(prompt, "Schliessen", {prompt_purpose::close, 1}, ran, "close 1 again");
    EXPECT_EQ(prompt.waiting(), 1);
    // The same words for the Quit, and for the next document's Close, are other questions.
    ask(prompt, "Schliessen", {prompt_purpose::quit, 1}, ran, "quit");
    ask(prompt, "Schliessen", {prompt_purpose::close, 2}, ran, "close 2");
    prompt.show_ok("Schliessen", "Save?", [&ran] { ran << "words alone"; });
    EXPECT_EQ(prompt.waiting(), 4);

    // The first document closed: its Close goes, and only it.
    prompt.withdraw(prompt_purpose::close, 1);
    EXPECT_EQ(prompt.waiting(), 3);
    EXPECT_EQ(prompt.about(), prompt_about{});
    prompt.primary_button()->invoke_action();
    EXPECT_EQ(prompt.about(), (prompt_about{prompt_purpose::quit, 1}));
    prompt.primary_button()->invoke_action();
    EXPECT_EQ(prompt.about(), (prompt_about{prompt_purpose::close, 2}));
    // The one shown stays.
    prompt.withdraw(prompt_purpose::close, 2);
    EXPECT_EQ(prompt.about(), (prompt_about{prompt_purpose::close, 2}));
    prompt.primary_button()->invoke_action();
    prompt.primary_button()->invoke_action();
    EXPECT_FALSE(prompt.active());
    EXPECT_EQ(prompt.about(), prompt_about{});
    EXPECT_EQ(ran, (QStringList{"quit", "close 2", "words alone"}));
}

TEST(qprompt, ClosingTheShownPromptShowsTheNextWaitingOne) {
    qprompt prompt;
    int ran = 0;
    prompt.show_ok("A", "", [&] { ++ran; });
    prompt.show_ok("B", "", [&] { ++ran; });
    prompt.close();
    EXPECT_TRUE(prompt.active());
    EXPECT_EQ(prompt.title(), "B");
    prompt.close();
    EXPECT_FALSE(prompt.active());
    EXPECT_EQ(ran, 0);
}

TEST(qprompt, APromptShownByAButtonsCallableFollowsTheAnswerAheadOfTheWaitingOnes) {
    qprompt prompt;
    prompt.show_ok("First", "", [&] { prompt.show_ok("Next", ""); });
    prompt.show_ok("Waiting", "");
    prompt.primary_button()->invoke_action();
    EXPECT_TRUE(prompt.active());
    EXPECT_EQ(prompt.title(), "Next");
    prompt.primary_button()->invoke_action();
    EXPECT_EQ(prompt.title(), "Waiting");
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
            continue; // a prompt without buttons stays until the next one takes its place
        prompt.tertiary_button()->invoke_action();
        EXPECT_EQ(ran, QStringList{"tertiary"});
        EXPECT_FALSE(prompt.active());
    }
}

} // namespace
} // namespace zov3_qml_cpp
