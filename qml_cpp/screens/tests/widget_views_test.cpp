// The prompt and the button views as a user meets them: found by name,
// clicked and pressed with keys, with a screenshot of each look.

#include <QAccessible>
#include <QFile>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "qml_cpp/controls/qprompt.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// Both views are loaded from the compiled-in resources; tests that need an owner around a button
// write their own QML file and load that by a file URL instead.
const QString prompt_view = QStringLiteral("qrc:/views/widgets/Prompt.qml");
const QString button_view = QStringLiteral("qrc:/views/widgets/PrimaryButton.qml");

// Hands the view its object as a property named "model". The variant holds a bare pointer and
// keeps nothing alive, so the tests declare the object before the rig: locals are destroyed in
// reverse order, and the view goes first.
QVariantMap model(QObject* object) {
    return {{QStringLiteral("model"), QVariant::fromValue(object)}};
}

class WidgetViews : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before every test.
    static void SetUpTestSuite() { zov::testing::prepare_views(); }
};

TEST_F(WidgetViews, APromptShowsItsButtonsTertiaryToPrimaryWithThePrimaryFocused) {
    struct row {
        const char* shot;
        QString primary, secondary, tertiary;
    };
    const row rows[] = {
        {"prompt_one_button", "OK", "", ""},
        {"prompt_two_buttons", "Retry", "Cancel", ""},
        {"prompt_three_buttons", "Yes", "No", "Cancel"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.shot);
        // A new prompt and rig for each row, so that no focus or leftover button from the previous
        // row can satisfy the checks.
        qprompt prompt;
        view_rig rig({800, 480});
        ASSERT_TRUE(rig.load(prompt_view, model(&prompt)));
        EXPECT_EQ(rig.find(QStringLiteral("promptTitle")), nullptr); // hidden while inactive

        prompt.show(QStringLiteral("Opening a new file"),
                    QStringLiteral("Opening a new file, would you like to save your changes?"), r.primary,
                    r.secondary, r.tertiary, {}, {}, {});
        // The pop-up is not taken to be there as soon as show() returns. The lookup is repeated
        // until the button turns up, and a timeout ends the test before anything is dereferenced.
        ASSERT_TRUE(rig.wait_until([&] { return rig.find(QStringLiteral("promptPrimary")) != nullptr; }));
        // This lookup goes by the caption and the next check compares the objectName, so the first
        // caption passed to show() is proved to land on the primary button.
        QQuickItem* primary = rig.find(r.primary);
        ASSERT_NE(primary, nullptr);
        EXPECT_EQ(primary->objectName(), "promptPrimary");
        EXPECT_TRUE(rig.wait_until([&] { return primary->hasActiveFocus(); }));
        // A screen reader hears the dialog by its title, and its message as the dialog's description:
        // the pop-up itself, with no dialog inside it.
        QQuickItem* content = rig.find(QStringLiteral("promptTitle"))->parentItem();
        // The accessibility checks below need both levels: the content item that holds the title,
        // and the pop-up item around it. The pop-up's class belongs to Qt's private API, hence the
        // check by class name.
        ASSERT_NE(content->parentItem(), nullptr);
        ASSERT_TRUE(content->parentItem()->inherits("QQuickPopupItem"));
        // The content item may have no accessible interface at all, or one with another role.
        // Either is fine, as long as a screen reader does not meet a second dialog inside the
        // first.
        QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(content);
        EXPECT_TRUE(!inner || inner->role() != QAccessible::Dialog);
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(content->parentItem());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->role(), QAccessible::Dialog);
        EXPECT_EQ(dialog->text(QAccessible::Name), "Opening a new file");
        EXPECT_EQ(dialog->text(QAccessible::Description), prompt.message());
        QAccessibleInterface* message =
            QAccessible::queryAccessibleInterface(rig.find(QStringLiteral("promptMessage")));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(QAccessible::Name), prompt.message());

        // Starts below zero so that a first button at x = 0 would still pass the strict
        // comparison.
        qreal left = -1;
        int shown = 0;
        // Names are listed in the expected order from left to right. A button that this row does
        // not show is skipped, and the count after the loop catches one that is missing wrongly.
        for (const char* name : {"promptTertiary", "promptSecondary", "promptPrimary"}) {
            if (QQuickItem* button = rig.find(QString::fromLatin1(name))) {
                // Scene coordinates make the positions comparable whatever parent each button sits
                // in.
                const qreal x = button->mapToScene({0, 0}).x();
                EXPECT_GT(x, left) << name;
                left = x;
                ++shown;
            }
        }
        // The primary is always expected, and each non-empty caption adds one: "Yes", "No",
        // "Cancel" gives 1 + 1 + 1 = 3.
        EXPECT_EQ(shown, 1 + !r.secondary.isEmpty() + !r.tertiary.isEmpty());
        EXPECT_FALSE(rig.screenshot(QString::fromLatin1(r.shot)).isEmpty());
    }
}

TEST_F(WidgetViews, OnlyAButtonClosesThePromptAndItsCallableRunsFirst) {
    qprompt prompt;
    view_rig rig({800, 480});
    ASSERT_TRUE(rig.load(prompt_view, model(&prompt)));
    QStringList ran;
    // The first callable records whether the prompt is still active at the moment it runs, so the
    // recorded text itself proves the order of running and closing.
    prompt.show(
        QStringLiteral("Removing File"),
        QStringLiteral("Would you like to remove the actual file source too?"), QStringLiteral("Yes"),
        QStringLiteral("No"), QStringLiteral("Cancel"),
        [&] { ran << (prompt.active() ? "yes while shown" : "yes after close"); }, [&] { ran << "no"; },
        [&] { ran << "cancel"; });
    ASSERT_TRUE(rig.wait_until([&] { return rig.find(QStringLiteral("Yes")) != nullptr; }));

    // Escape and a click near the window's corner are the usual ways to dismiss a pop-up. Events
    // are settled before checking, so that a delayed close would be noticed, and both the model
    // and the view are asked.
    rig.key(Qt::Key_Escape);
    QTest::mouseClick(&rig.window(), Qt::LeftButton, Qt::NoModifier, {5, 5});
    view_rig::settle();
    EXPECT_TRUE(prompt.active());
    EXPECT_NE(rig.find(QStringLiteral("Yes")), nullptr);
    EXPECT_TRUE(ran.isEmpty());

    // Return goes to whichever item has the focus, so the key press below proves something about
    // "Yes" only once that button holds it.
    ASSERT_TRUE(rig.focused(QStringLiteral("Yes")));
    rig.key(Qt::Key_Return);
    // Comparing the whole list also shows that the callable ran once and that neither of the other
    // two ran.
    EXPECT_EQ(ran, QStringList{"yes while shown"});
    EXPECT_FALSE(prompt.active());
    // The model is inactive at once, while the view may take longer to disappear, so this is
    // waited for.
    EXPECT_TRUE(rig.wait_until([&] { return rig.find(QStringLiteral("Yes")) == nullptr; }));
}

TEST_F(WidgetViews, APromptShownByAButtonsCallableStaysOnScreen) {
    qprompt prompt;
    view_rig rig({800, 480});
    ASSERT_TRUE(rig.load(prompt_view, model(&prompt)));
    // The callable reuses the same prompt object while the first prompt is still being answered.
    // Closing the first must therefore not clear what show_ok() has just set, or the help would
    // vanish as soon as it appeared.
    prompt.show(QStringLiteral("Calculation failed"), QStringLiteral("No curves to combine."),
                QStringLiteral("Retry"), QStringLiteral("Cancel"), QString(),
                [&] { prompt.show_ok(QStringLiteral("Calculation Help"), QStringLiteral("Measure first.")); },
                {}, {});
    ASSERT_TRUE(rig.wait_until([&] { return rig.find(QStringLiteral("Retry")) != nullptr; }));
    ASSERT_TRUE(rig.click(QStringLiteral("Retry")));
    EXPECT_TRUE(prompt.active());
    // The "Cancel" of the first prompt has to go as well, since the second offers a single button.
    EXPECT_EQ(rig.find(QStringLiteral("promptSecondary")), nullptr);
    QQuickItem* ok = rig.find(QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(rig.find(QStringLiteral("promptTitle"))->property("text").toString(), "Calculation Help");
    // The focus must move to the new primary button, so that the second prompt can also be
    // answered from the keyboard.
    EXPECT_TRUE(rig.wait_until([&] { return ok->hasActiveFocus(); }));
}

TEST_F(WidgetViews, AButtonIsPressedByAClickAndByItsKeysOnlyWhileEnabled) {
    qbutton button(nullptr, QStringLiteral("Continue"));
    int pressed = 0;
    QObject::connect(&button, &qaction::invoked, [&] { ++pressed; });
    view_rig rig({320, 120});
    ASSERT_TRUE(rig.load(button_view, model(&button), view_rig::placement::centre));
    QQuickItem* item = rig.find(QStringLiteral("Continue"));
    ASSERT_NE(item, nullptr);
    EXPECT_GE(item->height(), 32);

    ASSERT_TRUE(rig.click(QStringLiteral("Continue")));
    EXPECT_EQ(pressed, 1);
    item->forceActiveFocus();
    // The click made the count 1, and three keys at one press each bring it to 4. A key that fired
    // twice would show as 5 or more.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        rig.key(key);
    EXPECT_EQ(pressed, 4);

    button.set_enabled(false);
    view_rig::settle();
    // The click is sent to the button's place in the window rather than through the rig's lookup
    // by name, so the event reaches the window and it is the disabled button that has to ignore
    // it.
    const QPointF centre = item->mapToScene({item->width() / 2, item->height() / 2});
    QTest::mouseClick(&rig.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    rig.key(Qt::Key_Return);
    EXPECT_EQ(pressed, 4);

    button.set_visible(false);
    view_rig::settle();
    EXPECT_EQ(rig.find(QStringLiteral("Continue")), nullptr);
}

// Its owner gives it a stable objectName and handles clicks of its own, as the views do.
TEST_F(WidgetViews, AScreenReaderHearsAButtonAsItReadsAndItsPressDoesWhatAClickDoes) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Owner.qml"));
    QFile qml(file);
    ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
    // The objectName differs from the caption by its case alone. The owner's onClicked has its own
    // counter, apart from the native signal, so a press that reaches one but not the other can be
    // told.
    qml.write(
        "import QtQuick 2.15\nimport \"qrc:/views/widgets\"\n"
        "PrimaryButton { objectName: \"continue\"; property int ownClicks: 0; onClicked: ++ownClicks }\n");
    // Closing flushes the text to disk before the rig reads the file.
    qml.close();
    qbutton button(nullptr, QStringLiteral("Continue"));
    int pressed = 0;
    QObject::connect(&button, &qaction::invoked, [&] { ++pressed; });
    view_rig rig({320, 120});
    ASSERT_TRUE(rig.load(QUrl::fromLocalFile(file).toString(), model(&button), view_rig::placement::centre));
    QQuickItem* item = rig.find(QStringLiteral("continue"));
    ASSERT_NE(item, nullptr);
    // The interface belongs to Qt's accessibility cache and must not be deleted here. The same
    // pointer is used through the changes below, as a screen reader would hold on to it.
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->role(), QAccessible::Button);
    EXPECT_EQ(heard->text(QAccessible::Name), "Continue");

    // The name follows the text (a step's Continue becomes Start, or a translation); the objectName stays.
    button.set_text(QStringLiteral("Weiter"));
    view_rig::settle();
    EXPECT_EQ(heard->text(QAccessible::Name), "Weiter");
    // Both lookups must give the same item: the old objectName still finds it, and so does the new
    // caption.
    EXPECT_EQ(rig.find(QStringLiteral("continue")), item);
    EXPECT_EQ(rig.find(QStringLiteral("Weiter")), item);

    ASSERT_NE(heard->actionInterface(), nullptr);
    EXPECT_TRUE(heard->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The action bypasses mouse and key events. One press must raise the native signal once and
    // run the owner's handler once, hence 1 in both counters.
    heard->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    view_rig::settle();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(item->property("ownClicks").toInt(), 1);

    // Disabled, a press does nothing.
    button.set_enabled(false);
    view_rig::settle();
    heard->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    view_rig::settle();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(item->property("ownClicks").toInt(), 1);
}

TEST_F(WidgetViews, AButtonShowsNormalDisabledAndLoading) {
    struct row {
        const char* shot;
        bool enabled, loading;
    };
    // A loop over a braced list needs elements of one stated type, which is why each entry names
    // row.
    for (const row& r :
         {row{"primary_button_normal", true, false}, row{"primary_button_disabled", false, false},
          row{"primary_button_loading", false, true}}) {
        SCOPED_TRACE(r.shot);
        qbutton button(nullptr, QStringLiteral("Continue"));
        // The state is set before the view is loaded, so this covers how the view reads its first
        // values; changes made after loading are covered by the tests above.
        button.set_enabled(r.enabled);
        button.set_loading(r.loading);
        view_rig rig({320, 120});
        ASSERT_TRUE(rig.load(button_view, model(&button), view_rig::placement::centre));
        // findChild also returns hidden items, whereas the rig's find gives nothing for them. One
        // of these two is hidden in each row, so they have to be fetched this way.
        QQuickItem* caption = rig.root()->findChild<QQuickItem*>(QStringLiteral("caption"));
        QQuickItem* spinner = rig.root()->findChild<QQuickItem*>(QStringLiteral("busyIndicator"));
        ASSERT_TRUE(caption && spinner);
        EXPECT_EQ(caption->isVisible(), !r.loading);
        EXPECT_EQ(spinner->isVisible(), r.loading);
        EXPECT_EQ(rig.root()->property("enabled").toBool(), r.enabled);
        EXPECT_FALSE(rig.screenshot(QString::fromLatin1(r.shot)).isEmpty());
    }
}

TEST_F(WidgetViews, ALongLabelWrapsOntoAtMostTwoLines) {
    qbutton button(nullptr, QStringLiteral("Measure again from the listening position and keep the results"));
    view_rig rig({480, 160});
    ASSERT_TRUE(rig.load(button_view, model(&button), view_rig::placement::centre));
    QQuickItem* caption = rig.root()->findChild<QQuickItem*>(QStringLiteral("caption"));
    ASSERT_NE(caption, nullptr);
    // Two lines and truncated together show that the label really was too long and was cut at the
    // limit. The text property must still hold the full wording.
    EXPECT_EQ(caption->property("lineCount").toInt(), 2);
    EXPECT_TRUE(caption->property("truncated").toBool());
    EXPECT_EQ(rig.root()->property("text").toString(), button.text());
    EXPECT_FALSE(rig.screenshot(QStringLiteral("primary_button_two_lines")).isEmpty());
}

// Waits until `item` holds the keyboard focus and the window has drawn it so, as a user sees it
// before pressing a key.
bool focused_and_drawn(view_rig& rig, QQuickItem* item) {
    // The keyboard reaches a window the user has turned to.
    if (!rig.window().isActive()) {
        rig.window().requestActivate();
        if (!QTest::qWaitForWindowActive(&rig.window()))
            return false;
    }
    // The reason matters: Qt Quick Controls treat focus as visual when it arrives by keyboard,
    // such as by Tab, and not when it comes from a mouse click.
    item->forceActiveFocus(Qt::TabFocusReason);
    return view_rig::wait_until([&] { return item->hasActiveFocus(); }) &&
           view_rig::at_next_frame(rig.window(), [] {});
}

// The window as drawn now (the software backend grabs only through a layer).
QImage drawn(view_rig& rig) {
    QImage image = rig.window().grabWindow();
    if (!image.isNull())
        return image;
    // This grab is asynchronous: the image is there once ready is emitted, and the result has to
    // be held until then. A null result means that the grab could not start.
    const auto result = rig.window().contentItem()->grabToImage();
    bool ready = false;
    if (result)
        QObject::connect(result.data(), &QQuickItemGrabResult::ready, [&ready] { ready = true; });
    // The condition is the whole && expression. On failure the image is null, which accent_around
    // counts as 0 pixels.
    return result && view_rig::wait_until([&] { return ready; }) ? result->image() : QImage();
}

// Pixels of the accent colour in the band just outside `item`, where its focus ring is drawn.
int accent_around(view_rig& rig, const QQuickItem* item) {
    // Scene coordinates serve directly as pixel coordinates, so the count relies on an image with
    // one pixel per scene unit.
    const QImage shot = drawn(rig);
    const QRectF own = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // An item at (16, 16) measuring 100 by 32 covers pixels 16 to 115 across and 16 to 47 down;
    // the band widens that to 10 to 121 and 10 to 53.
    const QRect band = own.toAlignedRect().adjusted(-6, -6, 6, 6);
    const QColor accent(0x04, 0x72, 0xE8);
    int n = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            // A pixel is judged by its centre: with a left edge at 16, pixel 15 (centre 15.5) is
            // outside and pixel 16 is inside. Positions beyond the image are skipped, as
            // pixelColor must not be asked for them.
            if (own.contains(QPointF(x + 0.5, y + 0.5)) || !shot.rect().contains(x, y))
                continue;
            const QColor c = shot.pixelColor(x, y);
            // The comparison adds 1 or 0. The tolerance admits slightly blended pixels: (20, 130,
            // 240) differs by 16 + 16 + 8 = 40 and counts, while white differs by 251 + 141 + 23 =
            // 415 and does not.
            n += std::abs(c.red() - accent.red()) + std::abs(c.green() - accent.green()) +
                     std::abs(c.blue() - accent.blue()) <
                 60;
        }
    return n;
}

// Every kind of button the views use, each with its own look: once it has the keyboard focus the
// focus shows as a ring around it, filled accent or white alike, and Space, Return and Enter each
// press it once, running the owner's own click handler.
TEST_F(WidgetViews, EveryButtonStyleShowsItsFocusAndPressesWithSpaceReturnAndEnter) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Buttons.qml"));
    QFile qml(file);
    ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
    qml.write(R"(import QtQuick 2.15
import "qrc:/views/widgets"
Column {
    spacing: 16
    padding: 16
    PrimaryButton { objectName: "primary"; model: continueAction; property int clicks: 0; onClicked: ++clicks }
    PrimaryButton { objectName: "primaryPlain"; model: continueAction; highlighted: false; property int clicks: 0; onClicked: ++clicks }
    TextButton { objectName: "text"; text: "Select"; property int clicks: 0; onClicked: ++clicks }
    TextButton { objectName: "textHighlighted"; text: "Select"; highlighted: true; property int clicks: 0; onClicked: ++clicks }
    TextButton { objectName: "textFlat"; text: "x"; flat: true; property int clicks: 0; onClicked: ++clicks }
    StepButton { objectName: "step"; text: "+"; property int clicks: 0; onClicked: ++clicks }
    PillButton { objectName: "pill"; text: "Front"; checked: true; property int clicks: 0; onClicked: ++clicks }
    Switch { objectName: "switch"; checked: true; property int clicks: 0; onClicked: ++clicks }
    InfoButton { objectName: "info"; info: "Why"; subject: "Level"; property int clicks: 0; onClicked: ++clicks }
}
)");
    qml.close();
    qbutton action(nullptr, QStringLiteral("Continue"));
    int invoked = 0;
    QObject::connect(&action, &qaction::invoked, [&] { ++invoked; });
    view_rig rig({480, 560});
    // Has to come before load(), because the bindings look the name up while the file is being
    // created. An unknown name would raise a QML warning, which the rig reports as a failure.
    rig.set_context_property(QStringLiteral("continueAction"), &action);
    ASSERT_TRUE(rig.load(QUrl::fromLocalFile(file).toString(), {}, view_rig::placement::centre));

    // These are the objectNames in the QML above; a button added there is tested only if it is
    // listed here too.
    for (const char* name : {"primary", "primaryPlain", "text", "textHighlighted", "textFlat", "step", "pill",
                             "switch", "info"}) {
        SCOPED_TRACE(name);
        QQuickItem* button = rig.root()->findChild<QQuickItem*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        // The ring goes round what the button draws (a switch's track, not its whole row).
        QQuickItem* ring = button->findChild<QQuickItem*>(QStringLiteral("focusRing"));
        ASSERT_NE(ring, nullptr);
        QQuickItem* face = ring->parentItem();
        ASSERT_TRUE(view_rig::at_next_frame(rig.window(), [] {}));
        // The count without focus is the baseline, so accent pixels that are in the band anyway
        // are not taken for a ring. The column's spacing of 16 is wider than two bands of 6, which
        // keeps neighbouring buttons apart.
        const int unfocused = accent_around(rig, face);
        ASSERT_TRUE(focused_and_drawn(rig, button));
        // A ring of 2 px all round: well over the perimeter in accent pixels.
        EXPECT_GT(accent_around(rig, face) - unfocused, 2 * (face->width() + face->height()));
        if (std::string(name) == "primary")
            EXPECT_FALSE(rig.screenshot(QStringLiteral("buttons_focus")).isEmpty());

        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            rig.key(key);
        EXPECT_EQ(button->property("clicks").toInt(), 3);
        // A key held down presses once.
        QTest::keyPress(&rig.window(), Qt::Key_Return);
        // The last argument marks the event as an auto-repeat, as a held key produces. It is sent
        // between the press and the release, so the count may rise from 3 to 4 but not to 5.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&rig.window(), &repeat);
        QTest::keyRelease(&rig.window(), Qt::Key_Return);
        EXPECT_EQ(button->property("clicks").toInt(), 4);
    }
    EXPECT_EQ(invoked, 8); // the two buttons of the native button, four presses each
}

TEST_F(WidgetViews, TheRigFailsATestOnAQmlWarning) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Broken.qml"));
    QFile qml(file);
    ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
    qml.write("import QtQuick 2.15\nItem { width: missing.width }\n");
    qml.close();
    // The macro catches the failure and passes if there is exactly one non-fatal failure
    // containing this text. The rig lives inside the statement so that its destructor runs there
    // too, and this form of the macro, unlike the fatal one, may use locals such as file.
    EXPECT_NONFATAL_FAILURE(
        {
            view_rig rig({100, 100});
            rig.load(QUrl::fromLocalFile(file).toString());
        },
        "ReferenceError: missing is not defined");
}

} // namespace
} // namespace zov3_qml_cpp
