#pragma once
// The product pages of the supported models and the brands' home pages. The
// rows (model display name → page path) live in one data file; the hosts are
// build settings (ZOV_WEB_HOST_CORVITH, _DALVREN, _VELTRANE), which the
// environment variables of the same names override. With no host configured
// for a brand, its addresses are empty. Any thread may call these.

#include <QString>
#include <QUrl>

#include "qml_cpp/data/enum_wrappers.h"

namespace zov3_qml_cpp {

// The brand's home page: VELTRANE and DALVREN their own sites, any other value the main brand's.
QUrl brand_website(BRAND_WRAPPER::BRAND brand);

// The model's product page; for a model without a row, a warning and the brand's home page.
QUrl website_for_model(const QString& model_name, BRAND_WRAPPER::BRAND brand);

// The main brand's configured host without a closing "/", or empty: the root of its pages.
QString main_site();

// Hands an http or https address to the desktop's web browser; any other
// scheme (file, javascript ...) or an invalid address is logged and dropped.
// True when handed on. GUI thread only.
bool open_website(const QUrl& url);

namespace product_pages_data {
// The data file's text and the configured hosts, built in at configure time.
extern const char* const json;
extern const char* const host_corvith;
extern const char* const host_dalvren;
extern const char* const host_veltrane;
} // namespace product_pages_data

} // namespace zov3_qml_cpp
