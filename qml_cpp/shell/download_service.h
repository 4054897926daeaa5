#pragma once
// Addresses on the maker's download service. Its base address and the "os"
// value of the download pages are build settings (ZOV_DOWNLOAD_HOST,
// ZOV_DOWNLOAD_OS) that the environment variables of the same names
// override; there is no built-in host, so with none configured every address
// is empty and the downloads fail through their error callbacks.

#include <QString>
#include <QUrl>

namespace zov3_qml_cpp::download_service {

// "/downloads/current.php?build=current" or "...=beta".
QUrl version_file_url(bool beta);
// "/downloads/cal.php?serial=<serial>", the query encoded by QUrlQuery.
QUrl calibration_file_url(const QString& serial);
// The page from which a user downloads calibration files by hand.
QUrl calibration_page_url();
// The page of the current or beta release, opened in the browser.
QUrl download_page_url(bool beta);

// The service's configured base address without a closing "/", or empty: the
// root of the download site.
QString site();

// https, or plain http to a loopback address only.
bool is_allowed_transport(const QUrl& url);

} // namespace zov3_qml_cpp::download_service
