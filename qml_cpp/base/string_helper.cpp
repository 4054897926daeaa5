/*
 * Turns the core's English names into texts in the user's language. A fixed name is looked up in a
 * table that is built in one pass and shared between threads, while texts with a variable part,
 * such as a position's number, are translated on each call. Both end in
 * QCoreApplication::translate, which gives back the source text when no translator has an entry,
 * so a gap in a translation shows English. A name that a table does not list is a different case:
 * most lookups log it and return it between exclamation marks, but configuration_text and the last
 * step of plot_text return it unmarked.
 */
#include "qml_cpp/base/string_helper.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <QDebug>
#include <QLocale>
#include <QRegularExpression>

#include "core/curve.h"
#include "core/measurement_position.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"

namespace zov3_qml_cpp::string_helper {
namespace {

using name_table = std::map<std::string_view, QString, std::less<>>;

// Counts the language changes; a table built under an older count is built again.
std::atomic<unsigned> language_generation{0};

// A table translated once per language: on first use, and again after a language change.
template <class T> class per_language {
public:
    // Stores the builder without running it. No translation happens until the first get(), so the
    // translators only need to be installed by then.
    explicit per_language(std::function<T()> make) : make_(std::move(make)) {}
    // Gives the table for the current language and builds it first if need be. The builder runs
    // with the mutex held, so threads that arrive together wait for one build instead of each
    // making their own. For the same reason a builder must not ask its own table for anything:
    // std::mutex is not recursive, and the thread would wait for itself.
    std::shared_ptr<const T> get() {
        const std::lock_guard lock(mutex_);
        // The count is read before the build and that value is stored afterwards. If the language
        // changes while make_ runs, say from 3 to 4, built_ becomes 3 and the next call builds
        // again. Reading the count after the build would mark a table with old texts as current.
        const unsigned now = language_generation.load();
        // Both tests are needed: built_ and the count both start at 0, so on first use only the
        // empty pointer tells that nothing has been built.
        if (!value_ || built_ != now) {
            // A new table replaces the pointer and the old one is never changed, so a caller still
            // reading the old table is not disturbed. If make_ throws, value_ and built_ keep
            // their earlier values and the next call tries again.
            value_ = std::make_shared<const T>(make_());
            built_ = now;
        }
        // The caller gets a share of its own, which keeps its table alive after the lock is
        // released, even if another thread swaps in a new one right away.
        return value_;
    }

private:
    std::function<T()> make_;
    std::mutex mutex_;
    std::shared_ptr<const T> value_;
    // The value of language_generation that value_ was built under; it means nothing while value_
    // is empty.
    unsigned built_ = 0;
};

constexpr std::string_view notr_prefix = "<NOTR>";
// This context and the next are used at run time, while lupdate reads the context spelled out in
// each QT_TRANSLATE_NOOP. The two spellings must agree to the letter: a text collected under one
// context is not found under another, and would stay English without any warning.
constexpr const char* string_helper_context = "zov3_qml_cpp::string_helper::StringHelperTr";
constexpr const char* configure_context = "zov3_qml_cpp::string_helper::ConfigureTr";

// A key and the source text it is translated from (usually the key itself).
struct entry {
    // The name table keeps a view of this text and not a copy, so it must outlive the table.
    // String literals, as in all the rows here, do.
    const char* key;
    // Null means that the source is shown as it stands in every language.
    const char* context;
    // May differ from the key, so that a distinct key can show a text that another row also uses.
    const char* source;
};

// Makes a table from its rows. emplace keeps the first row of a key, so a second row with the same
// key would be dropped without notice.
name_table build(std::initializer_list<entry> entries) {
    name_table table;
    for (const auto& e : entries)
        table.emplace(e.key, e.context ? QCoreApplication::translate(e.context, e.source)
                                       : QString::fromUtf8(e.source));
    return table;
}

// Decodes as UTF-8. The size is passed along because a view need not end in a null character: the
// part after a marker or a slice of a longer text is read just as far as it goes.
QString from_view(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Speaker names are the device's own texts and read as Latin-1.
QString from_latin1(std::string_view text) {
    // Latin-1 gives each byte the character of the same number, so no byte is refused: 0xE9
    // becomes "é", where UTF-8 decoding of that lone byte would give a replacement character.
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

// Logs on every call, not once per name, so a label that is refreshed often repeats its warning.
// The key "Foo" comes back as "!Foo!".
QString missing(const char* warning, const QString& key) {
    qWarning().noquote() << warning << key;
    return QLatin1Char('!') + key + QLatin1Char('!');
}

// The table is keyed by the raw bytes of the name; `convert` is used only on a miss, to make the
// name readable in the log and on the screen. The result is a QString of its own, so it stays
// valid after the table is gone.
QString lookup_or_missing(const name_table& table, std::string_view key, const char* warning,
                          QString (*convert)(std::string_view)) {
    if (auto it = table.find(key); it != table.end())
        return it->second;
    return missing(warning, convert(key));
}

// substr shortens its count to what is there, so an empty text or one shorter than the marker
// simply compares unequal.
bool has_notr_prefix(std::string_view text) {
    return text.substr(0, notr_prefix.size()) == notr_prefix;
}

// Table rows translated from their own key; the marker lets lupdate find the texts.
constexpr entry sh(const char* key) {
    return {key, string_helper_context, key};
}
// The same for the settings context. A text listed under both contexts, such as "Left", is
// translated separately in each, so a speaker and a setting may read differently.
constexpr entry cf(const char* key) {
    return {key, configure_context, key};
}

// The static is made once, on the first call, and C++ makes that safe between threads; later calls
// only go through get(). A name added to the core needs a row here, or it shows between
// exclamation marks.
std::shared_ptr<const name_table> speaker_table() {
    static per_language<name_table> table([] {
        return build({
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Front Left")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Front Right")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Left Wide")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Right Wide")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Speaker")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Left")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Right")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Center")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Surround Left")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Surround Right")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Back Left")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Back Right")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Height 1 Left")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Height 1 Right")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Height 2 Left")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Height 2 Right")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Height 3 Left")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Height 3 Right")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofer")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 1")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 2")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 3")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 4")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofer Left")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofer Right")),
            entry{"Quessa R4", nullptr, "Quessa R4"}, // a product name: never translated
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Left Woofer")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Right Woofer")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Tarnel T12")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Tarnel T12 - Left")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Tarnel T12 - Right")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Channel 1 (Speaker)")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Channel 2 (Speaker)")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Channel 1 (Sub)")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Channel 2 (Sub)")),
        });
    });
    return table.get();
}

// Some names, such as "Subwoofer 1", are also in the speaker table. Both rows use the same context
// and source, so one translation serves both, but each table needs its own row because a lookup
// searches only one of them.
std::shared_ptr<const name_table> combination_table() {
    static per_language<name_table> table([] {
        return build({
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Fronts")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Wides")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Centers")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Surrounds")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Backs")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Heights 1")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Heights 2")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Heights 3")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofers")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 1")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 2")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 3")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Subwoofer 4")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Tarnel(s) T12")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Channel 1 (Speaker)")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Channel 2 (Speaker)")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Channel 1 (Sub)")),
            sh(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Channel 2 (Sub)")),
        });
    });
    return table.get();
}

std::shared_ptr<const name_table> configuration_table() {
    static per_language<name_table> table([] {
        return build({
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Measurement A")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Measurement B")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Measurement C")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Measurement D")),
        });
    });
    return table.get();
}

// Labels and values share this one table, so a word such as "Front" has a single translation for
// all its uses. Where that is not enough, a row has its own key: "Height 2 (amp sel)" shows
// "Height 2" from the other context, apart from the plain "Height 2" row, and "Channel 1 Distance"
// shows the text of "Front Left Distance".
std::shared_ptr<const name_table> settings_table() {
    static per_language<name_table> table([] {
        return build({
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Name")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Enabled")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Number of positions")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Height 1")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Height 2")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Height 3")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Front Amp")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Surround Amp")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Back Amp")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Height 2 Amp")),
            entry{"Height 2 (amp sel)", string_helper_context,
                  QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "Height 2")},
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Fronts")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Wides")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Centers")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Surrounds")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Backs")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Heights 1")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Heights 2")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Heights 3")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Subwoofers")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Front In-Ceiling")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Middle In-Ceiling")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Back In-Ceiling")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Front Dolby")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Middle Dolby")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Back Dolby")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Front On-Wall")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Back On-Wall")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Off")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Front")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Main Back")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Zone 2")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Surround")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Back")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Zone 2 On Demand")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Front Wide")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Front (Bi-Amp)")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Height 1 Amp")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "None")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "One Sub")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Two Mono")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Two Stereo")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "One")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Two")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Three")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Four")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Zone")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Left and Right")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Left Only")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Right Only")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Mono Bridge")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Stereo Bridge")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Measure")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Type")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Paired")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Left")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Right")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Units")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Metric")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Imperial")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Height")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Height (Atmos)")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Back (No Atmos)")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Front Left Distance")),
            entry{"Channel 1 Distance", configure_context,
                  QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Front Left Distance")},
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Channel 1 (Speaker)")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Channel 2 (Speaker)")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Channel 1 (Sub)")),
            cf(QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::ConfigureTr", "Channel 2 (Sub)")),
        });
    });
    return table.get();
}

// Labels of the orders 1 to 16 ("1st" ...): the subwoofer table uses all of
// them, the speaker table (shifted by one, after "Flat") the first six.
constexpr std::array<const char*, 16> nth_labels = {
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "1st"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "2nd"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "3rd"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "4th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "5th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "6th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "7th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "8th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "9th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "10th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "11th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "12th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "13th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "14th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "15th"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::string_helper::StringHelperTr", "16th"),
};

// One more than nth_labels has entries, as "Flat" takes slot 0. The loop that fills the table runs
// over all the labels, so the two sizes must change together.
constexpr int subwoofer_orders = 17; // "Flat" and "1st" to "16th"
constexpr int speaker_orders = 8;    // "Small", "Flat" and "1st" to "6th"

} // namespace

// Only raises the count, which is cheap and waits for no table's lock. Texts already handed out do
// not change, so whoever shows them has to ask again. Call it after the new translators are
// installed: a table rebuilt between the two steps would keep the old language.
void language_changed() {
    ++language_generation;
}

// The order is the index into the table: 0 is "Flat" and order 3 is nth_labels[2], "3rd". The
// value is checked as an int before it is used, since an enum can hold a number outside its named
// values.
QString subwoofer_order_text(zov::subwoofer_info_t::order_t order) {
    static per_language<std::array<QString, subwoofer_orders>> table([] {
        std::array<QString, subwoofer_orders> t;
        t[0] = StringHelperTr::tr("Flat");
        for (std::size_t i = 0; i < nth_labels.size(); ++i)
            t[i + 1] = QCoreApplication::translate(string_helper_context, nth_labels[i]);
        return t;
    });
    const int index = static_cast<int>(order);
    return index >= 0 && index < subwoofer_orders ? (*table.get())[static_cast<std::size_t>(index)]
                                                  : QString();
}

// Labels start at slot 2 here, so order 2 is "1st" and order 7, the last, is nth_labels[5], "6th".
// Slot 0 is left empty and is never read: "Small" is answered before the table is asked, and the
// range check begins above 0.
QString speaker_order_text(zov::speaker_info_t::order_t order) {
    static per_language<std::array<QString, speaker_orders>> table([] {
        std::array<QString, speaker_orders> t;
        t[1] = StringHelperTr::tr("Flat");
        for (std::size_t i = 0; i + 2 < t.size(); ++i)
            t[i + 2] = QCoreApplication::translate(string_helper_context, nth_labels[i]);
        return t;
    });
    const int index = static_cast<int>(order);
    if (index == zov::speaker_info_t::small)
        return StringHelperTr::tr("Small");
    return index > 0 && index < speaker_orders ? (*table.get())[static_cast<std::size_t>(index)] : QString();
}

// The shared table returned by speaker_table() lives until the end of this statement, long enough
// for the lookup to copy its text out.
QString speaker_text(const zov::speaker& speaker) {
    return lookup_or_missing(*speaker_table(), speaker.name(),
                             "WARNING: speaker translation string not found:", from_latin1);
}

QString speaker_combination_text(const zov::speaker_combination& combination) {
    return lookup_or_missing(*combination_table(), combination.name(),
                             "WARNING: speaker combination translation string not found:", from_view);
}

// The marker is tested first, so "<NOTR>Measurement A" shows "Measurement A" even where that name
// has a translation. A name without a row is not logged, as it is an accepted case here.
QString configuration_text(std::string_view text) {
    if (has_notr_prefix(text))
        return from_view(text.substr(notr_prefix.size()));
    const auto table = configuration_table();
    if (auto it = table->find(text); it != table->end())
        return it->second;
    return from_view(text);
}

QString position_text(const zov::measurement_position& position) {
    const QString name = from_view(position.name());
    const QString word = QStringLiteral("Position");
    if (!name.startsWith(word))
        return missing("WARNING: position translation string not found:", name);
    // Replaces the word in a copy and leaves the rest, so "Position 3" keeps its " 3" with the
    // digits as they were; the locale is not applied to them.
    return QString(name).replace(word, StringHelperTr::tr("Position"));
}

QString profile_name_text(const zov::speaker_profile& profile, std::string_view stored) {
    // The length the documents give a profile's name when they make it.
    constexpr std::size_t made_length = 8;
    const std::string own(profile.name());
    static const QRegularExpression numbered(QStringLiteral("^Profile (\\d+)$"));
    const auto match = numbered.match(from_view(own));
    // Both tests count. The profile's own name must have the numbered form, and `stored` must
    // still be that name or its shortened form: for the profile "Profile 2", a stored "Profile 1"
    // is taken as the user's text and returned untouched.
    if (match.hasMatch() && (stored == own || stored == zov::shorten_name(own, made_length)))
        return StringHelperTr::tr("Profile %1").arg(QLocale().toString(match.captured(1).toInt()));
    return from_view(stored);
}

// Tries the kinds of name in turn, and the first that fits decides. The more specific ones come
// first because the last step accepts everything.
QString plot_text(const QString& plot_name) {
    static constexpr const char* legend_context = "zov3_qml_cpp::LegendTr";
    // The whole phrase with its %1 is translated, so a language can put the number where it
    // belongs.
    static constexpr const char* numbered[][2] = {
        {"Measurement", QT_TRANSLATE_NOOP("zov3_qml_cpp::LegendTr", "Measurement %1")},
        {"Bass Managed Measurement",
         QT_TRANSLATE_NOOP("zov3_qml_cpp::LegendTr", "Bass Managed Measurement %1")},
    };
    static const QRegularExpression number_at_end(QStringLiteral("^(.+) (\\d+)$"));
    static const QString target_suffix = QStringLiteral(" Target");
    const std::string name = plot_name.toStdString();
    // The core's names throw on a name they do not know: the plot is then no such thing.
    try {
        return speaker_text(*zov::basic_speaker::lookup(name));
    } catch (const std::exception&) {
    }
    try {
        return position_text(*zov::basic_measurement_position::lookup(name));
    } catch (const std::exception&) {
    }
    // The suffix begins with a space, so the bare name "Target" does not match and goes on to the
    // last step.
    if (plot_name.endsWith(target_suffix)) {
        try {
            // The suffix is plain ASCII, so its length in characters equals its length in UTF-8
            // bytes, and the cut is right even if the name has other characters: "Fronts Target"
            // has 13 bytes, less 7 leaves "Fronts".
            const auto* combination =
                zov::basic_speaker_combination::lookup(name.substr(0, name.size() - target_suffix.size()));
            return QCoreApplication::translate(legend_context,
                                               QT_TRANSLATE_NOOP("zov3_qml_cpp::LegendTr", "%1 Target"))
                .arg(speaker_combination_text(*combination));
        } catch (const std::exception&) {
        }
    }
    // The words before the number are compared as a whole, so "Bass Managed Measurement 2" does
    // not pass for a "Measurement". A numbered name with other words falls through.
    if (const auto match = number_at_end.match(plot_name); match.hasMatch()) {
        for (const auto& [word, text] : numbered)
            if (match.captured(1) == QLatin1String(word))
                return QCoreApplication::translate(legend_context, text)
                    .arg(QLocale().toString(match.captured(2).toInt()));
    }
    return QCoreApplication::translate(legend_context, plot_name.toUtf8().constData());
}

QString with_decimal_separator(const QString& text) {
    // The digits on both sides are only looked at, not consumed, so the point alone is replaced:
    // with a comma as separator "-3.5 dB" becomes "-3,5 dB", while the full stop in "No. 5" stays.
    static const QRegularExpression point(QStringLiteral("(?<=\\d)\\.(?=\\d)"));
    const QString separator = QLocale().decimalPoint();
    if (separator == QLatin1String("."))
        return text;
    return QString(text).replace(point, separator);
}

// Unlike configuration_text, this treats an unknown text as an error, with whole numbers excepted.
QString translate(std::string_view text) {
    const auto table = settings_table();
    if (auto it = table->find(text); it != table->end())
        return it->second;
    if (has_notr_prefix(text))
        return from_view(text.substr(notr_prefix.size()));
    bool is_number = false;
    const QString as_text = from_view(text);
    // toInt accepts only whole numbers that fit an int: "12" is returned as written, while "3.5"
    // or "3000000000" is reported as missing.
    const int number = as_text.toInt(&is_number);
    // The text 0 reads as "not a number", as the labels always did.
    if (is_number && number != 0)
        return as_text;
    return missing("WARNING: translation string not found:", as_text);
}

} // namespace zov3_qml_cpp::string_helper
