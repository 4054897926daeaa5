/*
 * Turns a downloaded version file into a message for the user. Both checks take the same path: the
 * download controller fetches the file, read_version_file has its text read, and a continuation
 * compares that text with current_version_. check_for_updates ends in on_version_file, which also
 * tells of an up-to-date program and of failures; check_silently goes on to
 * prompt_updates_available for a newer version and otherwise shows nothing. The prompt, the
 * settings and the download controller are borrowed and used again when the callbacks arrive, so
 * they must still exist then.
 */
#include "qml_cpp/shell/update_check.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QPointer>

#include "core/version_t.h"
#include "file_management/app_settings_controller.h"
#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/shell/download_controller.h"
#include "qml_cpp/shell/download_service.h"
#include "qml_cpp/shell/file_controller.h"

namespace zov3_qml_cpp {
namespace {

// Versions are compared as zov::app_version because plain text would put "1.10.0" before "1.9.0".
// Both callers use this inside a try block, for a text that is not a version.
zov::app_version read_version(const QString& text) {
    return zov::app_version(text.toStdString());
}

} // namespace

QString application_version_text() {
    // ZOV_APP_VERSION must expand to a string literal, since QStringLiteral builds its data at
    // compile time.
    return QStringLiteral(ZOV_APP_VERSION);
}

update_check::update_check(QObject* parent, qprompt* prompt, download_controller* downloads,
                           zov::app_settings_controller* settings, QString current_version)
    : QObject(parent), prompt_(prompt), downloads_(downloads), settings_(settings),
      current_version_(std::move(current_version)) {}

// The check speaks in the back end's words, the offer in its base's: those
// are the translation contexts of these texts.

void update_check::check_for_updates() {
    // Taken once and carried along by the callbacks, so that the up-to-date message names the same
    // kind of release as the file that was fetched.
    const bool beta = settings_->in_effect.beta_update;
    downloads_->download_version_file(
        beta,
        [this, beta](const QString& path) {
            read_version_file(path, [this, beta](const QString& newer) { on_version_file(newer, beta); });
        },
        [](qint64, qint64) {}, [this] { show_unable_to_check(); });
}

// Calls `then` at most once: immediately with an empty text when there is no file controller,
// later with the text that was read, or not at all when this object is gone by then.
void update_check::read_version_file(const QString& path, std::function<void(const QString&)> then) {
    // Becomes null when this object is destroyed. The continuations passed as `then` hold a bare
    // `this`, so they must not run after that.
    QPointer<update_check> self(this);
    qDebug() << "file downloaded:" << path;
    file_controller* files = downloads_->files();
    if (!files) {
        // An empty text stands for "unreadable": the menu's check then says it is unable to check,
        // the silent one shows nothing.
        then(QString());
        return;
    }
    // Read off the window's thread: the file's disk may have stopped answering since it was written.
    files->read_text(path, [self, then = std::move(then)](const QString& newer) {
        if (self)
            then(newer);
    });
}

// Used when the download fails and when the version text is empty. A text that cannot be compared
// gets another message, in on_version_file, which asks for a report instead of blaming the
// network.
void update_check::show_unable_to_check() {
    prompt_->show_ok(QCoreApplication::translate("zov3_qml_cpp::back_end", "Unable to Check for Updates"),
                     QCoreApplication::translate(
                         "zov3_qml_cpp::back_end",
                         "Unable to check for updates. Please check your network connection or try "
                         "again at a later time."));
}

// Tests for an empty text before parsing it; otherwise a file that could not be read would end in
// the message that asks the user to report an error.
void update_check::on_version_file(const QString& newer, bool beta) {
    qDebug() << "current" << current_version_ << "vs. newer" << newer;
    // An empty or unreadable file tells nothing about the newest version.
    if (newer.isEmpty()) {
        show_unable_to_check();
        return;
    }
    try {
        const zov::app_version current_version = read_version(current_version_);
        const zov::app_version newer_version = read_version(newer);
        qDebug() << "current" << QString::fromStdString(zov::app_version_to_string(current_version))
                 << "vs. newer" << QString::fromStdString(zov::app_version_to_string(newer_version));
        // Only a strictly newer version is offered. With "1.11.2" running, a file that holds the
        // same version or an older one counts as up to date.
        if (newer_version > current_version) {
            prompt_updates_available(current_version_, newer);
        } else if (beta) {
            prompt_->show_ok(
                QCoreApplication::translate("zov3_qml_cpp::back_end", "ZOV Solvane Beta is up-to-date"),
                QCoreApplication::translate("zov3_qml_cpp::back_end",
                                            "You have the latest version of ZOV Solvane Beta, %1")
                    .arg(current_version_));
        } else {
            prompt_->show_ok(
                QCoreApplication::translate("zov3_qml_cpp::back_end", "ZOV Solvane is up-to-date"),
                QCoreApplication::translate("zov3_qml_cpp::back_end",
                                            "You have the latest version of ZOV Solvane, %1")
                    .arg(current_version_));
        }
    } catch (const std::exception& e) {
        // Caught here because this runs inside a callback: an exception let through would reach
        // code that only meant to deliver a text.
        qWarning() << "Error:" << e.what();
        prompt_->show_ok(QCoreApplication::translate("zov3_qml_cpp::back_end", "Unable to Check for Updates"),
                         QCoreApplication::translate(
                             "zov3_qml_cpp::back_end",
                             "Unable to check for updates because an error occured. Please report this "
                             "error."));
    }
}

void update_check::check_silently() {
    const bool beta = settings_->in_effect.beta_update;
    downloads_->download_version_file(
        beta,
        [this](const QString& path) {
            read_version_file(path, [this](const QString& newer) {
                qDebug() << "newest version read:" << newer;
                try {
                    // The empty text is sorted out first, so an unreadable file is not parsed and
                    // causes no warning about its contents.
                    if (!newer.isEmpty() && read_version(newer) > read_version(current_version_))
                        prompt_updates_available(current_version_, newer);
                } catch (const std::invalid_argument& e) {
                    qWarning() << "Error:" << e.what() << newer << "or" << current_version_;
                }
            });
        },
        [](qint64, qint64) {}, [] {});
}

void update_check::prompt_updates_available(const QString& current, const QString& newer) {
    // Never replace what the user is reading.
    if (prompt_->active())
        return;
    const bool beta = settings_->in_effect.beta_update;
    // The English texts are the keys into the translation files: changing a single letter here
    // loses the translation until those files change too.
    const QString title =
        beta ? QCoreApplication::translate("zov3_qml_cpp::back_end_base", "Beta Update Available")
             : QCoreApplication::translate("zov3_qml_cpp::back_end_base", "Update Avalaible");
    const QString message =
        beta ? QCoreApplication::translate(
                   "zov3_qml_cpp::back_end_base",
                   "There is a beta update availble for ZOV Solvane. Press 'Download' to update from "
                   "version %1 to version %2.")
             : QCoreApplication::translate(
                   "zov3_qml_cpp::back_end_base",
                   "There is an update availble for ZOV Solvane. Press 'Download' to update from version "
                   "%1 to version %2.");
    // Both versions are filled in by one arg() call, so a percent sign inside the first cannot be
    // taken for a place to fill: "1.11.2" and "1.12.0" give "from version 1.11.2 to version
    // 1.12.0". Escape counts as the second button, Cancel.
    prompt_->show(
        title, message.arg(current, newer),
        QCoreApplication::translate("zov3_qml_cpp::back_end_base", "Download"),
        QCoreApplication::translate("zov3_qml_cpp::back_end_base", "Cancel"), QString(),
        [beta] {
            // Worked out when the button is pressed. The lambda holds just the flag and not this
            // object, and the address must be valid and of an allowed kind before it goes to the
            // desktop.
            const QUrl page = download_service::download_page_url(beta);
            if (page.isValid() && download_service::is_allowed_transport(page))
                QDesktopServices::openUrl(page);
            else
                qWarning() << "Error: no download page configured";
        },
        [] {}, [] {}, {.escape = prompt_button::secondary});
}

} // namespace zov3_qml_cpp
