// The prompt and the button views as a user meets them: found by name,
// clicked and pressed with keys, with a screenshot of each look.

#include <QAccessible>
#include <QFile>
#include <QQuickItem>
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

const QString prompt_view = QStringLiteral("qrc:/views/widgets/Prompt.qml");
const QString button_view = QStringLiteral("qrc:/views/widgets/PrimaryButton.qml");

QVariantMap model(QObject* object) {
    return {{QStringLiteral("model"), QVariant::fromValue(object)}};
}

class WidgetViews : public ::testing::Test {
protected:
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
        qprompt prompt;
        view_rig rig({800, 480});
        ASSERT_TRUE(rig.load(prompt_view, model(&prompt)));
        EXPECT_EQ(rig.find(QStringLiteral("promptTitle")), nullptr); // hidden while inactive

        prompt.show(QStringLiteral("Opening a new file"),
                    QStringLiteral("Opening a new file, would you like to save your changes?"), r.primary,
                    r.secondary, r.tertiary, {}, {}, {});
        ASSERT_TRUE(rig.wait_until([&] { return rig.find(QStringLiteral("promptPrimary")) != nullptr; }));
        QQuickItem* primary = rig.find(r.primary);
        ASSERT_NE(primary, nullptr);
        EXPECT_EQ(primary->objectName(), "promptPrimary");
        EXPECT_TRUE(rig.wait_until([&] { return primary->hasActiveFocus(); }));
        // A screen reader hears the dialog by its title, and its message as the dialog's description:
        // the pop-up itself, with no dialog inside it.
        QQuickItem* content = rig.find(QStringLiteral("promptTitle"))->parentItem();
        ASSERT_NE(content->parentItem(), nullptr);
        ASSERT_TRUE(content->parentItem()->inherits("QQuickPopupItem"));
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

        qreal left = -1;
        int shown = 0;
        for (const char* name : {"promptTertiary", "promptSecondary", "promptPrimary"}) {
            if (QQuickItem* button = rig.find(QString::fromLatin1(name))) {
                const qreal x = button->mapToScene({0, 0}).x();
                EXPECT_GT(x, left) << name;
                left = x;
                ++shown;
            }
        }
        EXPECT_EQ(shown, 1 + !r.secondary.isEmpty() + !r.tertiary.isEmpty());
        EXPECT_FALSE(rig.screenshot(QString::fromLatin1(r.shot)).isEmpty());
    }
}

TEST_F(WidgetViews, OnlyAButtonClosesThePromptAndItsCallableRunsFirst) {
    qprompt prompt;
    view_rig rig({800, 480});
    ASSERT_TRUE(rig.load(prompt_view, model(&prompt)));
    QStringList ran;
    prompt.show(
        QStringLiteral("Removing File"),
        QStringLiteral("Would you like to remove the actual file source too?"), QStringLiteral("Yes"),
        QStringLiteral("No"), QStringLiteral("Cancel"),
        [&] { ran << (prompt.active() ? "yes while shown" : "yes after close"); }, [&] { ran << "no"; },
        [&] { ran << "cancel"; });
    ASSERT_TRUE(rig.wait_until([&] { return rig.find(QStringLiteral("Yes")) != nullptr; }));

    rig.key(Qt::Key_Escape);
    QTest::mouseClick(&rig.window(), Qt::LeftButton, Qt::NoModifier, {5, 5});
    view_rig::settle();
    EXPECT_TRUE(prompt.active());
    EXPECT_NE(rig.find(QStringLiteral("Yes")), nullptr);
    EXPECT_TRUE(ran.isEmpty());

    ASSERT_TRUE(rig.focused(QStringLiteral("Yes")));
    rig.key(Qt::Key_Return);
    EXPECT_EQ(ran, QStringList{"yes while shown"});
    EXPECT_FALSE(prompt.active());
    EXPECT_TRUE(rig.wait_until([&] { return rig.find(QStringLiteral("Yes")) == nullptr; }));
}

TEST_F(WidgetViews, APromptShownByAButtonsCallableStaysOnScreen) {
    qprompt prompt;
    view_rig rig({800, 480});
    ASSERT_TRUE(rig.load(prompt_view, model(&prompt)));
    prompt.show(QStringLiteral("Calculation failed"), QStringLiteral("No curves to combine."),
                QStringLiteral("Retry"), QStringLiteral("Cancel"), QString(),
                [&] { prompt.show_ok(QStringLiteral("Calculation Help"), QStringLiteral("Measure first.")); },
                {}, {});
    ASSERT_TRUE(rig.wait_until([&] { return rig.find(QStringLiteral("Retry")) != nullptr; }));
    ASSERT_TRUE(rig.click(QStringLiteral("Retry")));
    EXPECT_TRUE(prompt.active());
    EXPECT_EQ(rig.find(QStringLiteral("promptSecondary")), nullptr);
    QQuickItem* ok = rig.find(QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(rig.find(QStringLiteral("promptTitle"))->property("text").toString(), "Calculation Help");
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
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        rig.key(key);
    EXPECT_EQ(pressed, 4);

    button.set_enabled(false);
    view_rig::settle();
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
    qml.write(
        "import QtQuick 2.15\nimport \"qrc:/views/widgets\"\n"
        "PrimaryButton { objectName: \"continue\"; property int ownClicks: 0; onClicked: ++ownClicks }\n");
    qml.close();
    qbutton button(nullptr, QStringLiteral("Continue"));
    int pressed = 0;
    QObject::connect(&button, &qaction::invoked, [&] { ++pressed; });
    view_rig rig({320, 120});
    ASSERT_TRUE(rig.load(QUrl::fromLocalFile(file).toString(), model(&button), view_rig::placement::centre));
    QQuickItem* item = rig.find(QStringLiteral("continue"));
    ASSERT_NE(item, nullptr);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->role(), QAccessible::Button);
    EXPECT_EQ(heard->text(QAccessible::Name), "Continue");

    // The name follows the text (a step's Continue becomes Start, or a translation); the objectName stays.
    button.set_text(QStringLiteral("Weiter"));
    view_rig::settle();
    EXPECT_EQ(heard->text(QAccessible::Name), "Weiter");
    EXPECT_EQ(rig.find(QStringLiteral("continue")), item);
    EXPECT_EQ(rig.find(QStringLiteral("Weiter")), item);

    ASSERT_NE(heard->actionInterface(), nullptr);
    EXPECT_TRUE(heard->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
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
    for (const row& r :
         {row{"primary_button_normal", true, false}, row{"primary_button_disabled", false, false},
          row{"primary_button_loading", false, true}}) {
        SCOPED_TRACE(r.shot);
        qbutton button(nullptr, QStringLiteral("Continue"));
        button.set_enabled(r.enabled);
        button.set_loading(r.loading);
        view_rig rig({320, 120});
        ASSERT_TRUE(rig.load(button_view, model(&button), view_rig::placement::centre));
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
    EXPECT_EQ(caption->property("lineCount").toInt(), 2);
    EXPECT_TRUE(caption->property("truncated").toBool());
    EXPECT_EQ(rig.root()->property("text").toString(), button.text());
    EXPECT_FALSE(rig.screenshot(QStringLiteral("primary_button_two_lines")).isEmpty());
}

TEST_F(WidgetViews, TheRigFailsATestOnAQmlWarning) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Broken.qml"));
    QFile qml(file);
    ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
    qml.write("import QtQuick 2.15\nItem { width: missing.width }\n");
    qml.close();
    EXPECT_NONFATAL_FAILURE(
        {
            view_rig rig({100, 100});
            rig.load(QUrl::fromLocalFile(file).toString());
        },
        "ReferenceError: missing is not defined");
}

} // namespace
} // namespace zov3_qml_cpp
