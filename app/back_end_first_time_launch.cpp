#include "app/back_end_first_time_launch.h"

#include <mutex>

#include <QQmlContext>
#include <QtQml/qqml.h>

#include "app/start_up.h"
#include "qml_cpp/module/qml_types.h"

namespace zov3_qml_cpp {

back_end_first_time_launch::back_end_first_time_launch(QObject* parent,
                                                       zov::app_settings_controller* settings,
                                                       translation_controller* translations)
    : QObject(parent), settings_(settings), translations_(translations),
      engine_(std::make_unique<QQmlApplicationEngine>()),
      language_selection_screen_(std::make_unique<qlanguage_selection_screen>(
          nullptr, [this](zov::language language) { on_language(language); })) {}

back_end_first_time_launch::~back_end_first_time_launch() {
    language_selection_screen_.reset();
    engine_.reset();
    back_end_.reset();
}

void back_end_first_time_launch::register_types() {
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<qlanguage_selection_screen*>("qlanguage_selection_screen*");
        qmlRegisterUncreatableType<qlanguage_selection_screen>(
            "com.back_end_first_time", 1, 0, "QLANGUAGE_SELECTION_SCREEN", QStringLiteral("Singleton"));
        register_first_time_types();
    });
}

void back_end_first_time_launch::on_language(zov::language language) {
    // The first-launch flag stays set until a mode is chosen.
    settings_->load().language_code = language;
    settings_->save();
    // The Preferences window, which keeps a record of its own, shows the language chosen here.
    settings_->preferences.language_code = language;
    translations_->load();
    // The old windows go before the back end they show.
    engine_ = std::make_unique<QQmlApplicationEngine>();
    back_end_ = zov3_app::make_back_end(*settings_);
    zov3_app::load_main_windows(*engine_, *back_end_);
    zov3_app::open_once_at_launch(back_end_.get());
}

} // namespace zov3_qml_cpp
