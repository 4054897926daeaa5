#include "tests/support/app/uploaded_document.h"

#include <QJsonArray>

namespace zov::testing {

QJsonValue listed_value(const QJsonValue& list, const QString& key) {
    for (const QJsonValue& item : list.toArray())
        if (item.toObject().value(QStringLiteral("key")).toString() == key)
            return item.toObject().value(QStringLiteral("value"));
    return QJsonValue(QJsonValue::Undefined);
}

const QStringList& profile_names() {
    static const QStringList names{QStringLiteral("Profile 1"), QStringLiteral("Profile 2"),
                                   QStringLiteral("Profile 3"), QStringLiteral("Profile 4")};
    return names;
}

QString profile_source(const QJsonObject& document, const QString& profile) {
    const QJsonValue enabled = listed_value(
        document.value(QStringLiteral("speaker_mapping")).toObject().value(QStringLiteral("profile_enables")),
        profile);
    return enabled.toBool() ? profile : profile_names().front();
}

QJsonObject customization_of(const QJsonObject& document, const QString& profile) {
    return listed_value(document.value(QStringLiteral("target_customizations_map")), profile).toObject();
}

bool is_subwoofer(const QString& speaker) {
    return speaker.startsWith(QLatin1String("Subwoofer"));
}

QString either_of(const std::vector<double>& values) {
    QStringList texts;
    for (const double v : values)
        texts.push_back(QString::number(v));
    texts.removeDuplicates();
    return texts.join(QStringLiteral(" or "));
}

} // namespace zov::testing
