// The files the walk writes for the program and reads after it: the corpus, the
// documents and reports the program saved, its auto-save and the simulated
// devices' state.

#include <functional>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/tests/walk/random_walk.h"
#include "app/tests/walk/walk_files.h"
#include "calculations/persisted_file.h"
#include "file_management/document_json.h"
#include "file_management/json_file.h"

namespace zov3_app::walk {

// Size and modification time in milliseconds, taken together as a cheap sign that a file changed.
// A path that is missing or names a folder gives nullopt, so a caller can tell "no file" from an
// empty file, whose size is 0.
std::optional<file_stamp> stamp_of(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return file_stamp{info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// Looks only at the top level of each folder and passes over hidden files, which QDir leaves out
// unless asked. The suffix is given without its dot and matched in any case: "zov3" finds both
// a.zov3 and A.ZOV3. Absolute paths are the keys, so a folder named twice adds nothing.
std::map<QString, file_stamp> listing(const QStringList& folders, const QString& suffix) {
    std::map<QString, file_stamp> files;
    for (const QString& folder : folders)
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files))
            if (info.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
                files[info.absoluteFilePath()] = {info.size(), info.lastModified().toMSecsSinceEpoch()};
    return files;
}

namespace {

// The reader's own result is not looked at here. The callers parse the text with exceptions turned
// off, so content that is no JSON reaches them as a discarded value, which they have to handle.
std::string read_all(const QString& path) {
    std::string content;
    zov::read_file_capped(path.toStdString(), zov::max_document_file_size, content);
    return content;
}

// A document's JSON without the times a configuration was applied.
nlohmann::json without_apply_times(nlohmann::json document) {
    // The key goes at every depth, since the function calls itself for each member and element.
    // Values are moved in and assigned back, which spares copying large subtrees. A discarded
    // value is neither object nor array and passes through unchanged, so callers can still detect
    // it afterwards.
    if (document.is_object()) {
        document.erase("measurement_date");
        for (auto& [key, value] : document.items())
            value = without_apply_times(std::move(value));
    } else if (document.is_array()) {
        for (auto& value : document)
            value = without_apply_times(std::move(value));
    }
    return document;
}

// The first difference from `from` to `to` (named `to_name`); empty when they hold the same.
QString json_difference(const nlohmann::json& from, const nlohmann::json& to, const QString& to_name) {
    // Tested before the comparison, because a discarded value has no content to compare. Where
    // both sides fail to parse, the work shown is the one named.
    if (from.is_discarded() || to.is_discarded())
        return QStringLiteral("%1 is no JSON")
            .arg(from.is_discarded() ? QStringLiteral("the work shown") : to_name);
    if (from == to)
        return {};
    // The diff is a JSON Patch that would turn `from` into `to`, so the count below is of patch
    // operations, and each carries the path it applies to. The emptiness test keeps front() from
    // being called on an empty array.
    const nlohmann::json difference = nlohmann::json::diff(from, to);
    QString first = QString::fromStdString(difference.empty() ? std::string() : difference.front().dump());
    // An operation that adds or replaces a whole subtree carries all of it, which would swamp the
    // message.
    if (first.size() > 600)
        first = first.left(600) + QStringLiteral("…");
    return QStringLiteral("%1 differences, the first %2").arg(difference.size()).arg(first);
}

} // namespace

// Round trip through the program's own reader and writer: the file's JSON is compared with what
// writing the loaded document gives. An empty result means they agree. Trees are compared, not
// text, so spacing and key order do not count, but unlike in same_documents the apply times do.
QString reads_back(const QString& path) {
    const nlohmann::json written = nlohmann::json::parse(read_all(path), nullptr, false);
    if (written.is_discarded())
        return QStringLiteral("%1 is no JSON").arg(path);
    const std::optional<zov::persisted_file> document = zov::read<zov::persisted_file>(path.toStdString());
    if (!document)
        return QStringLiteral("%1 does not read back").arg(path);
    nlohmann::json again;
    try {
        // The cast selects the writer for zov::file, the one same_work uses too. What it throws
        // becomes a finding instead of ending the walk.
        zov::to_json(again, static_cast<const zov::file&>(*document));
    } catch (const std::exception& e) {
        return QStringLiteral("%1 read back cannot be written: %2").arg(path, QString::fromUtf8(e.what()));
    }
    if (again == written)
        return {};
    const nlohmann::json difference = nlohmann::json::diff(written, again);
    return QStringLiteral("%1 reads back otherwise: %2")
        .arg(path, QString::fromStdString(difference.empty() ? std::string() : difference.front().dump()));
}

QString same_documents(const QString& first, const QString& second) {
    // Each save applies the open step's changes anew, and stamps when it applied them.
    const nlohmann::json a = without_apply_times(nlohmann::json::parse(read_all(first), nullptr, false));
    const nlohmann::json b = without_apply_times(nlohmann::json::parse(read_all(second), nullptr, false));
    if (a == b)
        return {};
    // "(not JSON)" is the text for two values that compare unequal while the diff lists nothing.
    const nlohmann::json difference = nlohmann::json::diff(a, b);
    return QStringLiteral("saved again at once, %1 differs from %2: %3")
        .arg(second, first,
             QString::fromStdString(difference.empty() ? std::string("(not JSON)")
                                                       : difference.front().dump()));
}

// Leaves the judgement to the external pdfinfo tool: an empty result means it read the file and
// exited with 0. A tool that cannot be started is reported as text as well, so a machine without
// it does not pass unnoticed.
QString report_unreadable(const QString& path) {
    QProcess reader;
    // pdfinfo's complaints go to standard error; merged, they are part of the readAll() quoted at
    // the end.
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(QStringLiteral("pdfinfo"), {path});
    if (!reader.waitForStarted(30000))
        return QStringLiteral("pdfinfo does not start (poppler-utils missing?): ") + reader.errorString();
    if (!reader.waitForFinished(60000)) {
        // kill() only asks for the end, so the wait after it lets the process finish before
        // `reader` is destroyed.
        reader.kill();
        reader.waitForFinished();
        return QStringLiteral("pdfinfo did not finish reading %1").arg(path);
    }
    // The exit code means something only after a normal exit, so a crash has to be ruled out
    // first.
    if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0)
        return {};
    return QStringLiteral("%1 (%2 bytes) does not open as a PDF: %3")
        .arg(path)
        .arg(QFileInfo(path).size())
        .arg(QString::fromUtf8(reader.readAll()).trimmed().left(300));
}

// Counts distinct positions over all profiles and speakers: two speakers both measured at
// positions 0 and 1 give 2, not 4. -1 means the file holds no JSON object, while 0 means a
// document without measurements.
int measured_positions(const QString& path) {
    const nlohmann::json document = nlohmann::json::parse(read_all(path), nullptr, false);
    if (!document.is_object())
        return -1;
    // measurements: [{key: profile, value: [{key: speaker, value: [{key: position, value: curve}]}]}]
    QSet<QString> positions;
    const auto measurements = document.find("measurements");
    if (measurements == document.end() || !measurements->is_array())
        return 0;
    // Each level is checked with contains() first, as operator[] on a const object requires the
    // key to exist. Keys are compared as dumped JSON, so the number 1 and the string "1" would be
    // two positions.
    for (const nlohmann::json& profile : *measurements)
        if (profile.is_object() && profile.contains("value") && profile["value"].is_array())
            for (const nlohmann::json& speaker : profile["value"])
                if (speaker.is_object() && speaker.contains("value") && speaker["value"].is_array())
                    for (const nlohmann::json& position : speaker["value"])
                        if (position.is_object() && position.contains("key"))
                            positions.insert(QString::fromStdString(position["key"].dump()));
    return int(positions.size());
}

// For example "Den" with model "X1" gives "Den (X1)". The result serves as the map key for a
// device, so two devices with the same name and model share one entry.
QString device_identity(const QString& friendly_name, const QString& model) {
    return model.isEmpty() ? friendly_name : QStringLiteral("%1 (%2)").arg(friendly_name, model);
}

namespace {

QString text_at(const nlohmann::json& state, const char* key);

// Each simulated device's state file under `folder`, with the device's identity.
void for_each_device(
    const QString& folder,
    const std::function<void(const QString&, const nlohmann::json&, const QFileInfo&)>& take) {
    // Files that do not open or do not hold a JSON object, such as one only half written, are
    // skipped silently. `state` and `info` live for one turn of the loop, so `take` must copy
    // whatever it keeps. The iterator promises no order.
    QDirIterator files(folder, {QStringLiteral("*_demo.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const nlohmann::json state = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
        if (!state.is_object())
            continue;
        const auto name = state.find("__friendly_name");
        const QFileInfo info(file.fileName());
        // Without a friendly name the file's name up to its first dot stands in: avr_demo.json
        // gives "avr_demo".
        take(device_identity(name != state.end() && name->is_string()
                                 ? QString::fromStdString(name->get<std::string>())
                                 : info.baseName(),
                             text_at(state, "__model_name")),
             state, info);
    }
}

// A missing key, a value that is no string and an empty string all give the same empty result.
QString text_at(const nlohmann::json& state, const char* key) {
    const auto value = state.find(key);
    return value != state.end() && value->is_string() ? QString::fromStdString(value->get<std::string>())
                                                      : QString();
}

} // namespace

std::map<QString, QString> device_validity(const QString& folder) {
    std::map<QString, QString> keys;
    for (const auto& [device, correction] : device_corrections(folder))
        keys[device + QLatin1Char('/') + correction.valid_key] = correction.valid;
    return keys;
}

std::map<QString, device_correction> device_corrections(const QString& folder) {
    std::map<QString, device_correction> devices;
    for_each_device(folder, [&](const QString& device, const nlohmann::json& state, const QFileInfo& info) {
        // A device may hold either pair or both, and the later one found replaces the earlier. The
        // last field tells that an entry was already there: the right side of an assignment is
        // evaluated first, so count() runs before devices[device] creates the entry. Inserting
        // beforehand would make it true for every device.
        for (const auto& [valid, uploaded] :
             {std::pair{"ZOVVAL", "ZOVUPL"}, std::pair{"Z1ZOVVAL", "Z1ZOVUPL"}})
            if (const auto value = state.find(valid); value != state.end() && value->is_string())
                devices[device] = {QLatin1String(valid), QString::fromStdString(value->get<std::string>()),
                                   upload_time(text_at(state, uploaded)),
                                   info.lastModified().toMSecsSinceEpoch(), devices.count(device) > 0};
    });
    return devices;
}

// Accepts the time as plain text or as the hex of that text: "30312F30322F32342031323A3330"
// becomes "01/02/24 12:30", read day first as 1 February 2024, 12:30 local time. Plain times
// contain a slash and so never match the hex pattern.
QDateTime upload_time(const QString& kept) {
    static const QRegularExpression hex(QStringLiteral("^([0-9A-F]{2})+$"));
    const QString text =
        hex.match(kept).hasMatch() ? QString::fromLatin1(QByteArray::fromHex(kept.toLatin1())) : kept;
    static const QRegularExpression time(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d\\d) (\\d\\d)[:.](\\d\\d)$"));
    const QRegularExpressionMatch match = time.match(text);
    // An empty or otherwise shaped text gives a null QDateTime, so callers need to check
    // isValid(). The pattern checks digits, not ranges: "31/02/24 10:00" matches it, yet its date
    // is invalid.
    if (!match.hasMatch())
        return {};
    return QDateTime(
        QDate(2000 + match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt()),
        QTime(match.captured(4).toInt(), match.captured(5).toInt()));
}

// With `as_read` the file goes through the program's reader and writer first, so the comparison
// covers what the program would load; without it the file's JSON is compared as it lies. Apply
// times are dropped on both sides.
QString same_work(const QString& shown, const QString& path, bool as_read) {
    const nlohmann::json from =
        without_apply_times(nlohmann::json::parse(shown.toStdString(), nullptr, false));
    nlohmann::json to;
    if (as_read) {
        const std::optional<zov::persisted_file> document =
            zov::read<zov::persisted_file>(path.toStdString());
        if (!document)
            return QStringLiteral("%1 does not read").arg(path);
        zov::to_json(to, static_cast<const zov::file&>(*document));
    } else {
        to = nlohmann::json::parse(read_all(path), nullptr, false);
    }
    return json_difference(from, without_apply_times(std::move(to)), path);
}

QString same_work_texts(const QString& shown, const QString& other) {
    return json_difference(without_apply_times(nlohmann::json::parse(shown.toStdString(), nullptr, false)),
                           without_apply_times(nlohmann::json::parse(other.toStdString(), nullptr, false)),
                           QStringLiteral("the other work"));
}

// Returns the bare names of the files written, relative to `folder`. A missing golden document
// records a test failure without stopping the test, and the caller gets an empty list.
QStringList write_corpus(const QString& folder) {
    QFile golden(QStringLiteral(ZOV_SOURCE_DIR "/file_management/tests/golden/current.zov3"));
    if (!golden.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no golden document at " << golden.fileName().toStdString();
        return {};
    }
    const QByteArray valid = golden.readAll();
    const auto with_model = [&](const char* model) {
        nlohmann::json document = nlohmann::json::parse(valid.toStdString());
        // The model name is stored in two places, and both are changed so that the document agrees
        // with itself.
        document["info"]["model_name"] = model;
        document["measurement_metadata"]["model_name"] = model;
        return QByteArray::fromStdString(document.dump(1));
    };
    const std::pair<const char*, QByteArray> files[] = {
        {"valid.zov3", valid},
        {"truncated.zov3", valid.left(valid.size() / 2)},
        // The simulated receiver's model, whose speakers the document does not name.
        {"other-model.zov3", with_model("VLT jc")},
        {"unknown-model.zov3", with_model("no such model")},
        {"empty.zov3", QByteArray()},
    };
    QStringList written;
    for (const auto& [name, content] : files) {
        QFile out(QDir(folder).filePath(QLatin1String(name)));
        // A name is listed only if all its bytes were taken; for empty.zov3 that is 0 of 0, so it
        // counts. `out` closes at the end of each turn, which flushes the content.
        if (out.open(QIODevice::WriteOnly) && out.write(content) == content.size())
            written.push_back(QLatin1String(name));
    }
    return written;
}

} // namespace zov3_app::walk
