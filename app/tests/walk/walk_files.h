#pragma once
// The files the walk reads after the program: what it saved, exported and
// auto-saved, and the simulated devices' state. A check gives empty when the
// file is what it must be, else what is wrong.

#include <map>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zov3_app::walk {

struct file_stamp {
    qint64 size = 0;
    qint64 modified = 0; // ms since the epoch
    bool operator==(const file_stamp& other) const {
        return size == other.size && modified == other.modified;
    }
    bool operator!=(const file_stamp& other) const { return !(*this == other); }
};

std::optional<file_stamp> stamp_of(const QString& path);
// The files of `folders` whose names end in `suffix` ("zov3", "pdf"), with their stamps, by path.
std::map<QString, file_stamp> listing(const QStringList& folders, const QString& suffix);

// A document the program wrote reads back as itself: the reader takes it and writing what it
// read gives the same JSON.
QString reads_back(const QString& path);

// What a name beside the user's files is, of what the program may leave: the writer's temporary
// ("<name>.~abcde"), a kept copy of a file's old content ("<base>.before-save-<n><ext>"), recovered
// work set aside as unreadable ("<name>.unreadable[.<n>]"), or none of them (empty). `of`: the file
// it belongs to, in the same folder (walk_folders.cpp).
QString left_kind(const QString& name, QString* of);
// Two documents the program wrote one after the other hold the same.
QString same_documents(const QString& first, const QString& second);
// A report a PDF reader opens.
QString report_unreadable(const QString& path);

// The measuring positions a document (or the auto-save) holds curves for; -1 when unreadable.
int measured_positions(const QString& path);
// A simulated device as the walk tells it from the others: its friendly name, and its model where
// known ("Demo (QLNIA100)"), as the amplifier and the subwoofers share the name "Demo".
QString device_identity(const QString& friendly_name, const QString& model);
// The correction-valid keys ("ZOVVAL", "Z1ZOVVAL") of the simulated devices' state files under
// `folder`, by the device's identity: "Demo_VLTjc (VLT jc)/ZOVVAL" → "1".
std::map<QString, QString> device_validity(const QString& folder);

// What a simulated device's state file holds of its correction: the correction-valid key and its
// value, the time of the last upload as the device keeps it (its minute; invalid when none) and
// when the file was last written.
struct device_correction {
    QString valid_key;
    QString valid;
    QDateTime uploaded;
    qint64 written = 0;  // ms since the epoch
    bool shared = false; // another device has the same name: the two are not told apart
};
// By the device's identity, of the devices under `folder` that keep a correction.
std::map<QString, device_correction> device_corrections(const QString& folder);
// The upload time a device keeps ("31/12/24 23:59", with "." for ":" where the device takes no
// colon, or as the hexadecimal codes of those characters); invalid when it reads otherwise.
QDateTime upload_time(const QString& kept);

// Two documents hold the same work: the JSON of the program's text `shown` and the file at `path`,
// but for the time a configuration was applied (each save of a shown step stamps it anew). Empty
// when they do; else the first difference, from `shown` to the file. `as_read`: the file as the
// program reads it and would write it again, which is what it takes for saved.
QString same_work(const QString& shown, const QString& path, bool as_read = false);
// The same for two of the program's texts.
QString same_work_texts(const QString& shown, const QString& other);

} // namespace zov3_app::walk
