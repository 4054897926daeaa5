/*
 * Turns a model name into the qrc URL of its picture, or of the default picture when the name
 * leaves nothing usable or has no picture among the resources.
 */
#include "qml_cpp/data/device_picture.h"

#include <QFile>

namespace zov3_qml_cpp {

QUrl device_picture_url(const QString& model_name) {
    const QString folder = QStringLiteral("/imgs/devices/");
    // Only letters, digits and "_" reach the resource name.
    QString name;
    // "AB-12 c" becomes "ab12_c": lowered, the hyphen dropped, the space replaced.
    for (const QChar c : model_name.toLower()) {
        if (c == QLatin1Char(' '))
            name += QLatin1Char('_');
        else if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                 (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'))
            name += c;
    }
    QString file = QStringLiteral("device_") + name + QStringLiteral(".png");
    // QFile takes a resource path as ":/...", the returned URL needs "qrc:/...".
    if (name.isEmpty() || !QFile::exists(QLatin1Char(':') + folder + file))
        file = QStringLiteral("device_default.png");
    return QUrl(QStringLiteral("qrc:") + folder + file);
}

} // namespace zov3_qml_cpp
