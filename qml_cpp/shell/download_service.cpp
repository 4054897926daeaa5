/*
 * Builds the addresses of the download service and judges which addresses may be fetched. The URL
 * functions hand a path and query to address(), which joins them to a base address read afresh
 * from the environment at each call, so a changed variable counts from the next call on. The
 * builders do not consult is_allowed_transport.
 */
#include "qml_cpp/shell/download_service.h"

#include <QHostAddress>
#include <QUrlQuery>

namespace zov3_qml_cpp::download_service {
namespace {

QString configured(const char* variable, const char* built_in) {
    // A variable that is set but empty counts as unset: the built-in value is used.
    const QByteArray from_environment = qgetenv(variable);
    return QString::fromUtf8(from_environment.isEmpty() ? QByteArray(built_in) : from_environment);
}

QString base_address() {
    QString base = configured("ZOV_DOWNLOAD_HOST", ZOV_DOWNLOAD_HOST);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QUrl address(const QString& path, const QList<QPair<QString, QString>>& query) {
    const QString base = base_address();
    // Without this, the path alone would pass as a valid relative URL instead of an empty one.
    if (base.isEmpty())
        return {};
    QUrl url(base + path);
    QUrlQuery q;
    q.setQueryItems(query);
    url.setQuery(q);
    return url.isValid() ? url : QUrl();
}

QString build_name(bool beta) {
    return beta ? QStringLiteral("beta") : QStringLiteral("current");
}

} // namespace

QUrl version_file_url(bool beta) {
    return address(QStringLiteral("/downloads/current.php"), {{QStringLiteral("build"), build_name(beta)}});
}

QUrl calibration_file_url(const QString& serial) {
    return address(QStringLiteral("/downloads/cal.php"), {{QStringLiteral("serial"), serial}});
}

QUrl calibration_page_url() {
    return address(QStringLiteral("/downloads/calibration.php"), {});
}

QUrl download_page_url(bool beta) {
    return address(QStringLiteral("/downloads/current.php"),
                   {{QStringLiteral("build"), build_name(beta)},
                    {QStringLiteral("os"), configured("ZOV_DOWNLOAD_OS", ZOV_DOWNLOAD_OS)}});
}

QString site() {
    return base_address();
}

bool is_allowed_transport(const QUrl& url) {
    if (url.scheme() == QLatin1String("https"))
        return !url.host().isEmpty();
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    // No name is looked up: any host name but "localhost" parses to a null QHostAddress, which is
    // not loopback.
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

} // namespace zov3_qml_cpp::download_service
