// What a completed upload left on the simulated device it went to: the levels, crossovers,
// distances and coefficient image the device keeps, against what the protocol makes of the document
// uploaded; the receivers' correction filters, against what the Curve Viewer showed of that document.

#include <QJsonDocument>

#include "app/tests/walk/walker.h"
#include "tests/support/app/uploaded_filters.h"
#include "tests/support/app/uploaded_values.h"

namespace zov3_app::walk {

// `document` is the open work's JSON as the upload completed; empty when the device may have been
// changed since (a measurement, a phase adjustment).
void walker::check_uploaded_values(const QString& after, const QString& device, const QString& document,
                                   const std::shared_ptr<const zov::testing::shown_corrections>& shown) {
    if (document.isEmpty()) {
        ++result_.coverage.actions[QStringLiteral("uploaded values not compared: the device was used since")];
        return;
    }
    const QJsonObject uploaded = QJsonDocument::fromJson(document.toUtf8()).object();
    const QJsonObject state = zov::testing::simulated_device_state(
        home_.filePath(QStringLiteral("data")),
        uploaded.value(QStringLiteral("info")).toObject().value(QStringLiteral("friendly_name")).toString(),
        uploaded.value(QStringLiteral("measurement_metadata"))
            .toObject()
            .value(QStringLiteral("model_name"))
            .toString());
    if (!shown)
        ++result_.coverage
              .actions[QStringLiteral("device's filters not compared: the Curve Viewer not read")];
    else if (const zov::testing::filter_comparison filters =
                 zov::testing::compare_filters(state, uploaded, *shown);
             !filters.not_compared.isEmpty())
        ++result_.coverage.actions[QStringLiteral("device's filters not compared: ") +
                                   filters.not_compared.section(QStringLiteral(" ("), 0, 0)];
    else {
        ++result_.coverage
              .actions[QStringLiteral("device's filters compared with the Curve Viewer after a way out")];
        if (!filters.differences.isEmpty())
            finding(
                QStringLiteral("%1, %2's filters do not give what the Curve Viewer showed of the uploaded "
                               "document (%3 differences, %4 speakers compared): %5")
                    .arg(after, device)
                    .arg(filters.differences.size())
                    .arg(filters.compared)
                    .arg(filters.differences.mid(0, 5).join(QStringLiteral("; "))));
    }
    const zov::testing::upload_comparison compared = zov::testing::compare_upload(uploaded, state);
    if (!compared.not_compared.isEmpty()) {
        ++result_.coverage.actions[QStringLiteral("uploaded values not compared: ") +
                                   compared.not_compared.section(QStringLiteral(" ("), 0, 0)];
        return;
    }
    ++result_.coverage.actions[QStringLiteral("uploaded values compared with the document after a way out")];
    if (!compared.differences.isEmpty())
        finding(QStringLiteral("%1, %2 does not hold what the uploaded document asks of it (%3 of %4 values "
                               "differ): %5")
                    .arg(after, device)
                    .arg(compared.differences.size())
                    .arg(compared.compared)
                    .arg(compared.differences.mid(0, 5).join(QStringLiteral("; "))));
}

} // namespace zov3_app::walk
