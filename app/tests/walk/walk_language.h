#pragma once
// The language the walk's program speaks. The walk reads what the program shows in English (a
// prompt's title, a button's text, a step's status), so a walk in another language reads each
// text back through the program's own translation file: the English source whose translation it
// is, with the placeholders filled as shown.

#include <vector>

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace zov3_app::walk {

class shown_language {
public:
    // `code` as the settings store it ("de", "jv" for Japanese); empty or "en": English, whose
    // texts are their own sources. `preferred`: where one translation serves several sources
    // ("Abbrechen" for Cancel and Abort), the one among these is taken.
    explicit shown_language(const QString& code = {}, QStringList preferred = {});

    bool english_only() const { return code_.isEmpty(); }
    const QString& code() const { return code_; }
    // The number of translated texts read; 0 for English or a file that could not be read.
    int size() const { return int(exact_.size() + patterns_.size()); }

    // The English of a text the program shows: the whole text, else each of its lines; a text no
    // translation gives (a device's name, a number, a path) stays as it is.
    QString english(const QString& shown) const;
    // The same for a text known to carry no placeholders (a button's text): quicker.
    QString english_exact(const QString& shown) const;
    // Every English text a text with no placeholders may be (several share one translation), or
    // the text itself where no translation gives it.
    QStringList sources(const QString& shown) const;

private:
    QString whole(const QString& shown, bool with_patterns) const;
    QString pick(const QStringList& sources) const;

    struct pattern {
        QRegularExpression shown;
        QStringList sources; // with %1… where the translation's captures go, in its order
        std::vector<int> numbers;
        int literal = 0; // the characters not a placeholder's
    };
    QString code_;
    QStringList preferred_;
    QHash<QString, QStringList> exact_;
    std::vector<pattern> patterns_;
};

} // namespace zov3_app::walk
