/*
 * Turns a model or a brand into a web address and hands addresses to the desktop's browser. An
 * address is a brand's host joined to a path from the catalogue, which is parsed on first use and
 * only read from then on. A model with a row of its own uses the brand of that row; otherwise the
 * home page of the given brand stands in. The environment is read again for each address, so a
 * changed host variable takes effect without a new parse.
 */
#include "qml_cpp/data/product_pages.h"

#include <map>
#include <string>

#include <QDebug>
#include <QDesktopServices>
#include <nlohmann/json.hpp>

namespace zov3_qml_cpp {
namespace {

struct catalogue {
    // std::less<> lets find take a std::string_view directly. When a model occurs twice in the
    // data, emplace keeps the first row.
    std::map<std::string, std::string, std::less<>> page_paths;  // model → path on its brand's host
    std::map<std::string, std::string, std::less<>> page_brands; // model → brand name
    std::map<std::string, std::string, std::less<>> home_paths;  // brand name → path of its home page
};

// Parsed once; the data file is part of the build, so a malformed one is a
// build fault: it is logged and leaves the catalogue empty.
const catalogue& product_catalogue() {
    static const catalogue c = [] {
        catalogue out;
        try {
            const auto j = nlohmann::json::parse(product_pages_data::json);
            for (const auto& [brand, path] : j.at("brand_sites").items())
                out.home_paths.emplace(brand, path.get<std::string>());
            for (const auto& row : j.at("pages")) {
                const auto model = row.at("model").get<std::string>();
                out.page_paths.emplace(model, row.at("path").get<std::string>());
                out.page_brands.emplace(model, row.at("brand").get<std::string>());
            }
        } catch (const std::exception& e) {
            qWarning() << "product pages unreadable:" << e.what();
        }
        return out;
    }();
    return c;
}

QString configured_host(const char* variable, const char* built_in) {
    const QByteArray from_environment = qgetenv(variable);
    // A variable set to empty text counts as unset, so it cannot switch a built-in host off.
    return QString::fromUtf8(from_environment.isEmpty() ? QByteArray(built_in) : from_environment);
}

QString host_of(std::string_view brand_name) {
    if (brand_name == zov::brand_name_of(zov::VELTRANE))
        return configured_host("ZOV_WEB_HOST_VELTRANE", product_pages_data::host_veltrane);
    if (brand_name == zov::brand_name_of(zov::DALVREN))
        return configured_host("ZOV_WEB_HOST_DALVREN", product_pages_data::host_dalvren);
    return configured_host("ZOV_WEB_HOST_CORVITH", product_pages_data::host_corvith);
}

QString without_closing_slash(QString host) {
    // Cuts repeated slashes too: "host//" becomes "host", and a path that begins with "/" then
    // joins with a single one.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

// No built-in host: without one the address stays empty.
QUrl address(std::string_view brand_name, const std::string& path) {
    const QString host = host_of(brand_name);
    if (host.isEmpty())
        return {};
    // The host text has to bring its scheme and the path its leading "/", as neither is added
    // here; open_website refuses an address without a scheme.
    return QUrl(without_closing_slash(host) + QString::fromStdString(path));
}

std::string_view home_brand(BRAND_WRAPPER::BRAND brand) {
    // ALL and unknown values become CORVITH, so that the home path and the host are looked up for
    // the same brand.
    if (brand == BRAND_WRAPPER::VELTRANE || brand == BRAND_WRAPPER::DALVREN)
        return brand_to_string(brand);
    return brand_to_string(BRAND_WRAPPER::CORVITH);
}

} // namespace

QUrl brand_website(BRAND_WRAPPER::BRAND brand) {
    const std::string_view name = home_brand(brand);
    const auto& homes = product_catalogue().home_paths;
    const auto it = homes.find(name);
    return address(name, it == homes.end() ? std::string("/") : it->second);
}

QUrl website_for_model(const QString& model_name, BRAND_WRAPPER::BRAND brand) {
    const auto& c = product_catalogue();
    const std::string key = model_name.toStdString();
    // The name has to match exactly. The row's own brand picks the host; the `brand` argument
    // matters only for the fallback.
    if (auto it = c.page_paths.find(key); it != c.page_paths.end())
        return address(c.page_brands.at(key), it->second);
    qDebug().noquote() << "Warning: Using brand website. Website not found for model:" << model_name;
    return brand_website(brand);
}

QString main_site() {
    return without_closing_slash(host_of(brand_to_string(BRAND_WRAPPER::CORVITH)));
}

bool open_website(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // An address left empty for lack of a host is not valid and is refused here.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // User name and password are cut from the address before it is logged.
        qWarning().noquote() << "Refused to open address:" << url.toString(QUrl::RemoveUserInfo);
        return false;
    }
    // True means that the desktop took the request, not that a page has loaded.
    return QDesktopServices::openUrl(url);
}

} // namespace zov3_qml_cpp
