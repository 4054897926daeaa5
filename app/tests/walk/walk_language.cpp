/*
 * Loads a Qt translation file and looks it up backwards, from the text shown to its English
 * source. The constructor sorts each translation into one of two tables: a hash for texts with no
 * placeholders, and a list of regular expressions for the rest. The lookups try the hash first,
 * then the patterns where asked. A null string from the shared lookup means no match, and the
 * public methods then give back the text they were passed.
 */
#include "app/tests/walk/walk_language.h"

#include <algorithm>

#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace zov3_app::walk {

namespace {

// Matches a single digit, so every placeholder is two characters long; the count of literal
// characters below relies on that.
const QRegularExpression placeholder(QStringLiteral("%(\\d)"));

// An element's text, where Qt writes a character XML cannot hold as <byte value="x1b"/>.
QString text_of_element(QXmlStreamReader& xml) {
    QString text;
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        // For value="x1b", mid(1) drops the x and "1b" read as hexadecimal gives character 27.
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUShort(nullptr, 16));
        // Moves past the child's own end tag, which would otherwise end the loop before the outer
        // element does.
        if (xml.isStartElement())
            xml.skipCurrentElement();
    }
    return text;
}

} // namespace

shown_language::shown_language(const QString& code, QStringList preferred)
    : preferred_(std::move(preferred)) {
    if (code.isEmpty() || code == QLatin1String("en"))
        return;
    // Set before the file is opened: if that fails, english_only() is false but both tables are
    // empty, so lookups return their input.
    code_ = code;
    QFile file(QStringLiteral(ZOV_SOURCE_DIR "/translations/zov3_%1.ts").arg(code));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no translation file " << file.fileName().toStdString();
        return;
    }
    // Index into patterns_ by translation. It holds only while loading, since the sort at the end
    // moves the entries.
    QHash<QString, std::size_t> pattern_of;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = text_of_element(xml);
            continue;
        }
        if (xml.name() != QLatin1String("translation"))
            continue;
        const QString shown = text_of_element(xml);
        if (shown.isEmpty() || source.isEmpty())
            continue;
        if (!shown.contains(placeholder)) {
            QStringList& sources = exact_[shown];
            if (!sources.contains(source))
                sources.push_back(source);
            continue;
        }
        auto known = pattern_of.find(shown);
        if (known == pattern_of.end()) {
            // The translation as a pattern: each placeholder captures what the program put there.
            pattern made;
            // "%1 Hz" becomes ^(.*) followed by the escaped " Hz" and $, with numbers {1} and
            // literal 5 - 2 = 3; a bare "%1" has literal 0 and matches any text, so it must be
            // tried last.
            QString expression = QStringLiteral("^");
            int from = 0;
            for (auto it = placeholder.globalMatch(shown); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                expression += QRegularExpression::escape(shown.mid(from, match.capturedStart() - from)) +
                              QStringLiteral("(.*)");
                made.numbers.push_back(match.captured(1).toInt());
                from = match.capturedEnd();
            }
            expression += QRegularExpression::escape(shown.mid(from)) + QLatin1Char('$');
            made.literal = int(shown.size() - 2 * made.numbers.size());
            made.shown.setPattern(expression);
            // Lets a captured value span several lines.
            made.shown.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
            known = pattern_of.insert(shown, patterns_.size());
            patterns_.push_back(std::move(made));
        }
        QStringList& sources = patterns_[*known].sources;
        if (!sources.contains(source))
            sources.push_back(source);
    }
    // The most particular first: "%1 Hz" before "%1".
    std::stable_sort(patterns_.begin(), patterns_.end(),
                     [](const pattern& a, const pattern& b) { return a.literal > b.literal; });
    if (xml.hasError())
        ADD_FAILURE() << file.fileName().toStdString() << ": " << xml.errorString().toStdString();
}

// The order of `sources`, not that of the preferred list, decides between two preferred ones. The
// list must not be empty, which holds because the constructor adds a source to each list it
// creates.
QString shown_language::pick(const QStringList& sources) const {
    for (const QString& source : sources)
        if (preferred_.contains(source))
            return source;
    return sources.front();
}

QString shown_language::whole(const QString& shown, bool with_patterns) const {
    const auto exact = exact_.find(shown);
    if (exact != exact_.end())
        return pick(*exact);
    if (!with_patterns)
        return {};
    for (const pattern& p : patterns_) {
        const QRegularExpressionMatch match = p.shown.match(shown);
        if (!match.hasMatch())
            continue;
        QString source = pick(p.sources);
        // Each placeholder of the source gets what the translation's placeholder of its number caught.
        QString filled;
        int from = 0;
        for (auto it = placeholder.globalMatch(source); it.hasNext();) {
            const QRegularExpressionMatch mark = it.next();
            filled += source.mid(from, mark.capturedStart() - from);
            // Translations may reorder placeholders. With source "%1 of %2" and translation "%2 /
            // %1", numbers is {2, 1}; for "8 / 3", %1 is found at index 1 and takes capture 2,
            // giving "3 of 8". A number the translation lacks leaves its mark as it stands.
            const auto at = std::find(p.numbers.begin(), p.numbers.end(), mark.captured(1).toInt());
            filled +=
                at == p.numbers.end() ? mark.captured() : match.captured(int(at - p.numbers.begin()) + 1);
            from = mark.capturedEnd();
        }
        return filled + source.mid(from);
    }
    return {};
}

QString shown_language::english(const QString& shown) const {
    if (english_only() || shown.isEmpty())
        return shown;
    const QString found = whole(shown, true);
    if (!found.isNull())
        return found;
    if (!shown.contains(QLatin1Char('\n')))
        return shown;
    // Reached only when the text as a whole has no match, since a single translation may itself
    // contain line breaks. Lines without a match stay as shown.
    QStringList lines = shown.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const QString read = whole(line, true);
        if (!read.isNull())
            line = read;
    }
    return lines.join(QLatin1Char('\n'));
}

QString shown_language::english_exact(const QString& shown) const {
    if (english_only() || shown.isEmpty())
        return shown;
    const QString found = whole(shown, false);
    return found.isNull() ? shown : found;
}

QStringList shown_language::sources(const QString& shown) const {
    const auto exact = exact_.find(shown);
    // Returns all candidates without applying the preferred list.
    return english_only() || exact == exact_.end() ? QStringList{shown} : *exact;
}

} // namespace zov3_app::walk
