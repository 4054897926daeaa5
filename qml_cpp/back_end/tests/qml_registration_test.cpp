/*
 * Checks what QML code can and cannot do with the C++ types registered under com.back_end_uri 1.0.
 * One test tries to create each listed type as an element and compares the error with the reason
 * given at registration. The other loads a small view bound to a real back end, changes the back
 * end from C++ and reads the view's properties again. Both share a fixture that offers the back
 * end to QML as back_end_singleton and gathers the engine's warnings.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QTemporaryDir>

#include "qml_cpp/back_end/back_end.h"

namespace zov3_qml_cpp {
namespace {

class QmlRegistration : public ::testing::Test {
protected:
    QmlRegistration() {
        back_end_model_impl::options options;
        options.configuration_folder = folder.path().toStdString();
        object = std::make_unique<back_end>(std::move(options));
        engine.rootContext()->setContextProperty(QStringLiteral("back_end_singleton"), object.get());
        // A binding that fails while it is evaluated does not make the creation fail; it shows up
        // only as an engine warning, so the warnings are kept for the test to check.
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const auto& w : list)
                warnings << w.toString();
        });
    }

    // The errors of creating `body` in a view that imports the main module.
    QStringList errors_of(const QString& body) {
        // Gives an empty list when the element could be created, so a type that has become
        // creatable fails the comparison instead of passing unnoticed.
        QQmlComponent component(&engine);
        component.setData(("import QtQuick 2.15\nimport com.back_end_uri 1.0\n" + body).toUtf8(), QUrl());
        std::unique_ptr<QObject> created(component.create());
        QStringList texts;
        // The description is the bare reason; toString would add the place in the source and would
        // not match the table.
        for (const auto& e : component.errors())
            texts << e.description();
        return texts;
    }

    QTemporaryDir folder;
    // Declared before the engine, so it is destroyed after it and the context property stays valid
    // for as long as the engine lives.
    std::unique_ptr<back_end> object;
    QQmlEngine engine;
    QStringList warnings;
};

TEST_F(QmlRegistration, CreatingARegisteredTypeGivesItsReason) {
    // Each row holds an element name and the exact text expected for it. A newly registered type
    // is covered only once it has a row here.
    const std::pair<const char*, const char*> cases[] = {
        {"QBACK_END", "Singleton"},
        {"QRUN_QUICK_MEASURE_CONTROLLER", "Singleton"},
        {"QRUN_ZOV_CONTROLLER", "Singleton"},
        {"QRESET_EQUALIZATION_CONTROLLER", "Singleton"},
        {"QFIRMWARE_UPDATE_CONTROLLER", "Singleton"},
        {"QPAIRING_TOOL_CONTROLLER", "Singleton"},
        {"QDATA_TERMINAL_CONTROLLER", "Singleton"},
        {"QVECTOR_BASE", "Singleton"},
        {"RVECTOR", "Uncreatable"},
        {"CPP_recent_file_entry", "Uncreatable"},
        {"CPP_device_information", "Uncreatable"},
        {"CPP_version_t", "Uncreatable"},
        {"CPP_device_handle", "Singleton"},
        {"CPP_3d_room", "Uncreatable"},
        {"QCURVE_VIEWER_WINDOW", "Singleton"},
        {"QEXPORT_PDF_WINDOW", "Singleton"},
        {"QSUPPORTED_DEVICES_WINDOW", "Singleton"},
        {"QUPDATE_FIRMWARE_SCREEN", "Singleton"},
        {"QPAIRING_TOOL_SCREEN", "Singleton"},
        {"QQUICK_MEASURE_SCREEN", "Singleton"},
        {"QRESET_EQUALIZATION_SCREEN", "Singleton"},
        {"QDATA_TERMINAL_SCREEN", "Singleton"},
        {"QMEASURE_SCREEN", "Singleton"},
        {"QMEASUREMENT_REVIEW_SCREEN", "Singleton"},
        {"QREVIEW_SCREEN", "Singleton"},
        {"QPHASE_ADJUST_SCREEN", "Singleton"},
        {"QCONFIGURATION_SCREEN", "Singleton"},
        {"QSPEAKER_PROFILE_SCREEN", "Singleton"},
        {"QSPEAKER_ENABLES_SCREEN", "Singleton"},
        {"QLEVELS_SCREEN", "Singleton"},
        {"QTARGETS_SCREEN", "Singleton"},
        {"QMICROPHONE_SELECTION_SCREEN", "Singleton"},
        {"QPROMPT", "Singleton"},
        {"QBUTTON", "Singleton"},
        {"QGRAPH", "Singleton"},
        {"STATIC_TEXT", "Uncreatable"},
        {"BOOL_TYPE", "Uncreatable"},
        {"PILL_TYPE", "Uncreatable"},
        {"TEXT_BOX", "Uncreatable"},
        {"TEXT_BOX_RO", "Uncreatable"},
        {"SLIDER", "Uncreatable"},
        {"STRING_LIST_SELECTOR", "Uncreatable"},
        {"APP_STATE", "enum"},
        {"RUN_ZOV_STATE", "enum"},
        {"QUICK_MEASURE_STATE", "enum"},
        {"RESET_EQUALIZATION_STATE", "enum"},
        {"FIRMWARE_UPDATE_STATE", "enum"},
        {"PAIRING_TOOL_STATE", "enum"},
        {"DATA_TERMINAL_STATE", "enum"},
        {"PI_TYPE", "enum"},
        {"REGION_OF_ROOM", "enum"},
        {"BRAND", "enum"},
        {"SPEAKER_ID", "enum"},
        {"MICROPHONE_TYPE", "enum"},
    };
    // The whole list is compared, so exactly one error is allowed: "QPROMPT {}" must give just
    // "Singleton". A name the module does not know gives another text and fails too. The element
    // is printed because all rows share this line.
    for (auto [element, reason] : cases)
        EXPECT_EQ(errors_of(QString::fromLatin1(element) + " {}"), QStringList{reason}) << element;
}

TEST_F(QmlRegistration, AViewBindsToTheBackEndThroughItsTypes) {
    // The properties are typed with the registered names, so the view loads only if those names
    // work as property types even though they cannot be created. The enum comparisons likewise
    // need the enum names to resolve.
    const QByteArray view = R"(
import QtQuick 2.15
import com.back_end_uri 1.0
Item {
    property QBACK_END back_end: back_end_singleton
    property QRUN_ZOV_CONTROLLER controller: back_end_singleton.run_zov_controller
    property QPROMPT prompt: back_end_singleton.prompt
    property int zoom: back_end_singleton.grid_zoom
    property bool launching: back_end_singleton.current_state === APP_STATE.LAUNCH
    property bool discovering: back_end_singleton.run_zov_state === RUN_ZOV_STATE.DISCOVERY
    property string message: controller.discovery_screen.message
    property string title: back_end_singleton.formatted_file_path
}
)";
    QQmlComponent component(&engine);
    // The text comes from memory; the address only names it in error messages.
    component.setData(view, QUrl(QStringLiteral("file:///binding.qml")));
    std::unique_ptr<QObject> root(component.create());
    // Stops the test here, since everything below reads through root.
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    // The same objects must come back, not copies or wrappers.
    EXPECT_EQ(root->property("back_end").value<QObject*>(), object.get());
    EXPECT_EQ(root->property("controller").value<QObject*>(), object->run_zov_controller());
    EXPECT_EQ(root->property("prompt").value<QObject*>(), &object->prompt());
    EXPECT_EQ(root->property("message").toString(), run_zov_intro_text());
    EXPECT_EQ(root->property("zoom").toInt(), 100);
    EXPECT_FALSE(root->property("launching").toBool());

    // From here on only the C++ side is touched. The view follows only if each change is
    // signalled; without that, its properties would keep their first values.
    object->increase_grid_zoom();
    object->set_current_state(APP_STATE::LAUNCH);
    object->set_file_path("/home/u/den.zov3");
    // One step up takes the zoom from 100 to 115.
    EXPECT_EQ(root->property("zoom").toInt(), 115);
    EXPECT_TRUE(root->property("launching").toBool());
    EXPECT_TRUE(root->property("discovering").toBool());
    // Just the file name is shown, without its folders, in brackets after a blank.
    EXPECT_EQ(root->property("title").toString(), " (den.zov3)");
    // Checked last, so that it also covers the bindings evaluated again after the changes.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

} // namespace
} // namespace zov3_qml_cpp
