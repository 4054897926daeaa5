#pragma once
// The first launch: the language window, then, once a language is picked,
// the back end and its windows in an engine of this object's own. GUI thread
// only.

#include <memory>

#include <QObject>
#include <QQmlApplicationEngine>

#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/first_run/qlanguage_selection_screen.h"
#include "qml_cpp/shell/translation_controller.h"

namespace zov3_qml_cpp {

class back_end_first_time_launch : public QObject {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qlanguage_selection_screen* language_selection_screen READ
                   language_selection_screen CONSTANT)

public:
    back_end_first_time_launch(QObject* parent, zov::app_settings_controller* settings,
                               translation_controller* translations);
    ~back_end_first_time_launch() override;

    qlanguage_selection_screen* language_selection_screen() const { return language_selection_screen_.get(); }
    back_end* current_back_end() const { return back_end_.get(); }
    QQmlApplicationEngine& engine() { return *engine_; }

    // The QML types of the language window; once per process.
    static void register_types();

private:
    void on_language(zov::language language);

    zov::app_settings_controller* settings_;
    translation_controller* translations_;
    std::unique_ptr<back_end> back_end_;
    // After the back end, so it goes first: its views bind to the back end.
    std::unique_ptr<QQmlApplicationEngine> engine_;
    std::unique_ptr<qlanguage_selection_screen> language_selection_screen_;
};

} // namespace zov3_qml_cpp
