// What the views see of the enumerations and data objects: values by name,
// typed properties, uncreatable types and device texts shown literally.

#include <memory>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>

#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/data/enum_wrappers.h"
#include "qml_cpp/data/qt_3d_room.h"
#include "qml_cpp/data/qt_device_handle.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/module/qml_types.h"
#include "tests/support/qt/test_artefacts.h"

namespace zov3_qml_cpp {
namespace {

// The fixed numbers are the interface with the views.
static_assert(APP_STATE_WRAPPER::APP_MODE_SELECTION == 0 && APP_STATE_WRAPPER::LAUNCH == 1 &&
              APP_STATE_WRAPPER::QUICK_MEASURE == 2 && APP_STATE_WRAPPER::RUN_ZOV == 3 &&
              APP_STATE_WRAPPER::RESET_EQUALIZATION == 4 && APP_STATE_WRAPPER::DEVELOPER == 5 &&
              APP_STATE_WRAPPER::FIRMWARE_UPDATE == 6 && APP_STATE_WRAPPER::PAIRING_TOOL == 7 &&
              APP_STATE_WRAPPER::DATA_TERMINAL == 8 && APP_STATE_WRAPPER::CLOSING == 9 &&
              APP_STATE_WRAPPER::INVALID == 10);
// The order counts as well as the numbers, because views compare these states with >=. Moving
// UPLOAD behind CONFIGURATION, for instance, would change the answer of such a comparison without
// any error in the view.
static_assert(RUN_ZOV_STATE_WRAPPER::DISCOVERY == 0 && RUN_ZOV_STATE_WRAPPER::RECONNECTING_TO == 1 &&
              RUN_ZOV_STATE_WRAPPER::CONNECTING == 2 && RUN_ZOV_STATE_WRAPPER::CALCULATING == 3 &&
              RUN_ZOV_STATE_WRAPPER::OPENING_FILE == 4 && RUN_ZOV_STATE_WRAPPER::UPLOAD == 5 &&
              RUN_ZOV_STATE_WRAPPER::CONFIGURATION == 6 && RUN_ZOV_STATE_WRAPPER::MICROPHONE_SELECTION == 7 &&
              RUN_ZOV_STATE_WRAPPER::MEASUREMENT == 8 && RUN_ZOV_STATE_WRAPPER::MEASUREMENT_REVIEW == 9 &&
              RUN_ZOV_STATE_WRAPPER::SPEAKER_PROFILES == 10 && RUN_ZOV_STATE_WRAPPER::SPEAKER_ENABLES == 11 &&
              RUN_ZOV_STATE_WRAPPER::LEVELS == 12 && RUN_ZOV_STATE_WRAPPER::TARGETS == 13 &&
              RUN_ZOV_STATE_WRAPPER::REVIEW == 14 && RUN_ZOV_STATE_WRAPPER::PHASE_ADJUST == 15);
// START is a second name for the first state, so a view can enter the sequence without knowing
// which state that is. If another state became the first, START would have to move with it.
static_assert(QUICK_MEASURE_STATE_WRAPPER::DISCOVERY == 0 && QUICK_MEASURE_STATE_WRAPPER::CONNECTING == 1 &&
              QUICK_MEASURE_STATE_WRAPPER::MICROPHONE_SELECTION == 2 &&
              QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE == 3 && QUICK_MEASURE_STATE_WRAPPER::START == 0);
// This sequence and the three below go from discovery through connecting straight to their own
// step, number 2. Quick measure has the microphone selection in between, which puts its own step
// at 3.
static_assert(RESET_EQUALIZATION_STATE_WRAPPER::DISCOVERY == 0 &&
              RESET_EQUALIZATION_STATE_WRAPPER::CONNECTING == 1 &&
              RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION == 2 &&
              RESET_EQUALIZATION_STATE_WRAPPER::START == 0);
static_assert(FIRMWARE_UPDATE_STATE_WRAPPER::DISCOVERY == 0 &&
              FIRMWARE_UPDATE_STATE_WRAPPER::CONNECTING == 1 &&
              FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE == 2 &&
              FIRMWARE_UPDATE_STATE_WRAPPER::START == 0);
static_assert(PAIRING_TOOL_STATE_WRAPPER::DISCOVERY == 0 && PAIRING_TOOL_STATE_WRAPPER::CONNECTING == 1 &&
              PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL == 2 && PAIRING_TOOL_STATE_WRAPPER::START == 0);
static_assert(DATA_TERMINAL_STATE_WRAPPER::DISCOVERY == 0 && DATA_TERMINAL_STATE_WRAPPER::CONNECTING == 1 &&
              DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL == 2 && DATA_TERMINAL_STATE_WRAPPER::START == 0);
// The real regions run from 0 to 4 and INVALID comes after them, so a new region in front of it
// would shift its number.
static_assert(REGION_OF_ROOM_WRAPPER::AUDIO_DEVICE == 0 && REGION_OF_ROOM_WRAPPER::FRONT == 1 &&
              REGION_OF_ROOM_WRAPPER::CEILING == 2 && REGION_OF_ROOM_WRAPPER::BACK_LEFT == 3 &&
              REGION_OF_ROOM_WRAPPER::BACK_RIGHT == 4 && REGION_OF_ROOM_WRAPPER::INVALID == 5);
// ALL takes 0, so the single brands count from 1.
static_assert(BRAND_WRAPPER::ALL == 0 && BRAND_WRAPPER::VELTRANE == 1 && BRAND_WRAPPER::DALVREN == 2 &&
              BRAND_WRAPPER::CORVITH == 3);
// Selected entries spread over the range are pinned instead of the full list. An entry inserted
// before one of them shifts its number and stops the build.
static_assert(SPEAKER_ID_WRAPPER::NONE == 0 && SPEAKER_ID_WRAPPER::CENTER == 1 &&
              SPEAKER_ID_WRAPPER::FRONT_LEFT == 4 && SPEAKER_ID_WRAPPER::BACK_RIGHT == 11 &&
              SPEAKER_ID_WRAPPER::HEIGHT_SURROUND_RIGHT_SHIFTED == 17 &&
              SPEAKER_ID_WRAPPER::CEILING_FRONT_LEFT == 20 && SPEAKER_ID_WRAPPER::WALL_BACK_RIGHT == 29 &&
              SPEAKER_ID_WRAPPER::FRONT_WIDE_LEFT == 30 && SPEAKER_ID_WRAPPER::SUBWOOFER_BACK_RIGHT == 33);
static_assert(MICROPHONE_TYPE_WRAPPER::NONE == 0 && MICROPHONE_TYPE_WRAPPER::UNIVERSAL == 1 &&
              MICROPHONE_TYPE_WRAPPER::FACTORY_CALIBRATED == 2);
// These checks need brand_to_string to work at compile time. The last one passes 4, one past
// CORVITH at 3, to show that a number without a brand gives "unknown".
static_assert(brand_to_string(BRAND_WRAPPER::ALL) == "All" &&
              brand_to_string(BRAND_WRAPPER::CORVITH) == "Corvith" &&
              brand_to_string(static_cast<BRAND_WRAPPER::BRAND>(4)) == "unknown");

class QmlDataTypesTest : public ::testing::Test {
protected:
    // Runs once for the suite, since registration is process-wide, and before any component here
    // imports the modules.
    static void SetUpTestSuite() {
        init_qml_resources();
        set_controls_style();
        register_enum_types();
        register_back_end_types();
        register_control_types();
        register_first_time_types();
    }

    // Compiles the snippet under an import of the given module and creates its object, which then
    // belongs to the caller and outlives the component. A failure is recorded with the QML error
    // text but does not end the test, so callers check for null before they use the object.
    std::unique_ptr<QObject> create(const QByteArray& body, const char* uri = "com.back_end_uri") {
        QQmlComponent component(&engine_);
        component.setData("import QtQuick 2.15\nimport " + QByteArray(uri) + " 1.0\n" + body, QUrl());
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    // Returns the text of the first error. value(0) gives an empty error when the list is empty,
    // so a snippet that unexpectedly compiles fails the checks without a crash.
    QString creation_error(const QByteArray& body) {
        QQmlComponent component(&engine_);
        component.setData("import QtQuick 2.15\nimport com.back_end_uri 1.0\n" + body, QUrl());
        EXPECT_TRUE(component.isError());
        return component.errors().value(0).description();
    }

    // A member, so it outlives the objects the tests create from it, which are locals.
    QQmlEngine engine_;
};

TEST_F(QmlDataTypesTest, ViewsReadEveryEnumerationFamilyByName) {
    const auto object =
        create("QtObject {\n"
               " property var values: [APP_STATE.CLOSING, RUN_ZOV_STATE.CONFIGURATION,\n"
               "  QUICK_MEASURE_STATE.QUICK_MEASURE, RESET_EQUALIZATION_STATE.RESET_EQUALIZATION,\n"
               "  FIRMWARE_UPDATE_STATE.FIRMWARE_UPDATE, PAIRING_TOOL_STATE.PAIRING_TOOL,\n"
               "  DATA_TERMINAL_STATE.DATA_TERMINAL, PI_TYPE.SLIDER, REGION_OF_ROOM.BACK_RIGHT,\n"
               "  BRAND.DALVREN, SPEAKER_ID.SUBWOOFER_BACK_LEFT, MICROPHONE_TYPE.FACTORY_CALIBRATED]\n"
               " property bool starts: QUICK_MEASURE_STATE.START === QUICK_MEASURE_STATE.DISCOVERY\n"
               "  && DATA_TERMINAL_STATE.START === DATA_TERMINAL_STATE.DISCOVERY\n"
               " property bool save_at_microphones: RUN_ZOV_STATE.MICROPHONE_SELECTION >= "
               "RUN_ZOV_STATE.CONFIGURATION\n"
               " property bool save_at_upload: RUN_ZOV_STATE.UPLOAD >= RUN_ZOV_STATE.CONFIGURATION\n"
               "}");
    ASSERT_TRUE(object);
    const QVariantList values = object->property("values").toList();
    // In the order of the list in the snippet: CLOSING is 9, CONFIGURATION 6, QUICK_MEASURE 3, and
    // so on to SUBWOOFER_BACK_LEFT at 32. A name the views could not resolve would be undefined
    // there and would not match its number.
    const QVariantList expected{9, 6, 3, 2, 2, 2, 2, 5, 4, 2, 32, 2};
    EXPECT_EQ(values, expected);
    EXPECT_TRUE(object->property("starts").toBool());
    // MICROPHONE_SELECTION is 7 and CONFIGURATION 6, so this holds; UPLOAD is 5, so the next one
    // does not.
    EXPECT_TRUE(object->property("save_at_microphones").toBool());
    EXPECT_FALSE(object->property("save_at_upload").toBool());
}

TEST_F(QmlDataTypesTest, ViewsCannotCreateEnumerationsOrDataObjects) {
    // The description is the reason registered with the type, so the exact text also tells how the
    // type was registered.
    EXPECT_EQ(creation_error("SPEAKER_ID {}"), QStringLiteral("enum"));
    EXPECT_EQ(creation_error("APP_STATE {}"), QStringLiteral("enum"));
    EXPECT_EQ(creation_error("CPP_3d_room {}"), QStringLiteral("Uncreatable"));
    EXPECT_EQ(creation_error("CPP_device_handle {}"), QStringLiteral("Singleton"));
    EXPECT_EQ(creation_error("QVECTOR_BASE {}"), QStringLiteral("Singleton"));
    // Looks the type up by its name as text. An unknown name would give 0, and equal ids show that
    // the name leads to this very type.
    EXPECT_EQ(QMetaType::type("qt_device_handle*"), qMetaTypeId<qt_device_handle*>());
    EXPECT_EQ(creation_error("QBUTTON {}"), QStringLiteral("Singleton"));
    EXPECT_EQ(QMetaType::type("qprompt*"), qMetaTypeId<qprompt*>());
    // The enumeration is known under its short name, without the wrapper class around it.
    EXPECT_EQ(QMetaType::type("BRAND"), qMetaTypeId<BRAND_WRAPPER::BRAND>());
}

TEST_F(QmlDataTypesTest, TypedPropertiesBindToDataObjects) {
    qt_device_information info({"Den", "VLT ka", "Corvith", "42"});
    // One speaker is enough: FRONT_LEFT is 4, the number the view reads back from speakers[0].
    qt_3d_room room(nullptr, {SPEAKER_ID_WRAPPER::FRONT_LEFT});
    // Set before the snippet is created, because its bindings look the names up while the object
    // is built. The context does not take ownership of the two local objects.
    engine_.rootContext()->setContextProperty(QStringLiteral("info_source"), &info);
    engine_.rootContext()->setContextProperty(QStringLiteral("room_source"), &room);
    const auto object = create("QtObject {\n"
                               " property CPP_device_information info: info_source\n"
                               " property CPP_3d_room room: room_source\n"
                               " property string model: info.model_name\n"
                               " property int first: room.speakers[0]\n"
                               " Component.onCompleted: room.setup(true)\n"
                               "}");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->property("model").toString(), QStringLiteral("VLT ka"));
    EXPECT_EQ(object->property("first").toInt(), 4);
    // The snippet calls setup(true) when it is completed, which happens inside create(), so the
    // room is ready by now.
    EXPECT_TRUE(room.valid());
    // Nothing touches the view's property directly; its binding has to hear of the change from the
    // data object, or it would still read "VLT ka".
    info.set({"Den", "VLT kb", "Corvith", "42"});
    EXPECT_EQ(object->property("model").toString(), QStringLiteral("VLT kb"));
}

TEST_F(QmlDataTypesTest, TheLanguageEntryLivesInTheFirstLaunchModule) {
    // A null property is enough here: the snippet compiles only if the type's name is known in the
    // imported module.
    const auto object =
        create("QtObject { property CPP_language_entry entry: null }", "com.back_end_first_time");
    EXPECT_TRUE(object);
}

// A device whose name carries markup.
struct marked_up_device {
    // The struct has no base class; the device handle is built from a shared pointer to it, so
    // these methods are what it offers. The views returned point to string literals and stay
    // valid.
    std::string_view friendly_name() const { return "<b>x</b><img src=\"qrc:/none.png\">"; }
    std::string_view model_name() const { return "<i>VLT</i>"; }
    std::string_view brand_name() const { return "Corvith"; }
    std::string_view serial_number() const { return "1"; }
    std::string_view path() const { return "demo:1"; }
};

TEST_F(QmlDataTypesTest, DeviceTextsWithMarkupAreShownLiterally) {
    qt_device_handle handle(std::make_shared<const marked_up_device>());
    qt_device_information info({"<b>x</b>", "<img src=\"a.png\">", "Corvith", "1"});
    // The view shares the fixture's engine, so its root context is the one the component below is
    // created in.
    QQuickView view(&engine_, nullptr);
    view.setColor(Qt::white);
    view.rootContext()->setContextProperty(QStringLiteral("handle"), &handle);
    view.rootContext()->setContextProperty(QStringLiteral("info"), &info);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(&engine_);
    component.setData("import QtQuick 2.15\nimport \"qrc:/views/widgets\"\n"
                      "Column { width: 480; spacing: 8\n"
                      " RowLabel { objectName: 'name'; width: 480; text: handle.friendly_name }\n"
                      " RowLabel { objectName: 'model'; width: 480; text: info.model_name }\n"
                      " Text { objectName: 'rich'; textFormat: Text.RichText; text: '<b>x</b>' }\n"
                      "}",
                      QUrl());
    // Created in the view's root context, where the snippet's bindings find handle and info.
    std::unique_ptr<QObject> root(component.create(view.rootContext()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(root.get());
    // An item made by a component has no visual parent and would not be drawn without this.
    // Ownership stays with root, which is declared after the view and so destroyed before it.
    item->setParentItem(view.contentItem());
    view.resize(480, 120);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    auto* name = root->findChild<QQuickItem*>(QStringLiteral("name"));
    auto* model = root->findChild<QQuickItem*>(QStringLiteral("model"));
    auto* rich = root->findChild<QQuickItem*>(QStringLiteral("rich"));
    // All three are used without further checks below, so a missing one ends the test here.
    ASSERT_TRUE(name && model && rich);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("<b>x</b><img src=\"qrc:/none.png\">"));
    EXPECT_EQ(name->property("textFormat").toInt(), 0); // Text.PlainText
    EXPECT_EQ(model->property("text").toString(), QStringLiteral("<img src=\"a.png\">"));
    // Shown as the characters themselves: far wider than the one bold "x" markup would give.
    EXPECT_GT(name->property("contentWidth").toReal(), 4 * rich->property("contentWidth").toReal());
    zov::testing::save_screenshot(view, QStringLiteral("device_texts_plain.png"));
}

} // namespace
} // namespace zov3_qml_cpp
