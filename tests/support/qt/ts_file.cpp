/*
 * Streams through a translation file and maps each pair of context and source text to its
 * translation. The context is set by a name element and holds for the messages after it; each
 * message is stored at its end tag, when its source and translation have been read.
 */
#include "tests/support/qt/ts_file.h"

#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace zov::testing {
namespace {

// The text of the element just started, with lupdate's <byte value="xd"/> for
// the characters XML cannot carry (a carriage return) read back as them.
QString element_text(QXmlStreamReader& xml) {
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) {
            // A leading x means hexadecimal: "xd" gives 13, the carriage return, as does a plain
            // "13".
            const QString value = xml.attributes().value(QLatin1String("value")).toString();
            bool ok = false;
            const uint code =
                value.startsWith(QLatin1Char('x')) ? value.mid(1).toUInt(&ok, 16) : value.toUInt(&ok);
            if (ok)
                text += QChar(code);
            // Consumes the end tag of the byte element, which would otherwise end the loop and cut
            // the text short.
            xml.skipCurrentElement();
        } else if (xml.isEndElement()) {
            break;
        }
    }
    return text;
}

} // namespace

std::map<ts_message, QString> read_ts(const QString& path) {
    std::map<ts_message, QString> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context, source, translation;
    bool unfinished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("source"))
                source = element_text(xml);
            else if (xml.name() == QLatin1String("translation")) {
                unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
                translation = element_text(xml);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // A repeated pair of context and source keeps the last translation.
            out[{context, source}] = unfinished ? QString() : translation;
        }
    }
    // A parse error also ends the loop, so it has to be asked for here; the messages read until
    // then are still returned.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return out;
}

} // namespace zov::testing
