// The folders the walk gives the program: documents reached through a symbolic link and a hard link,
// a folder and a document of another owner (as root), now and then a slow disk; and after every end,
// what the program left in them: no temporary, kept copy or unreadable file without a reason the
// user is told, no recovered work piling up, a recent-files list that names what is there, the links
// kept.

#include <algorithm>
#include <random>
#include <set>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "app/tests/walk/walker.h"

namespace zov3_app::walk {

namespace {

// The owner the walk gives its folder of another owner: nobody.
constexpr uint other_owner = 65534;
const QString unreadable_title = QStringLiteral("Recovered work unreadable");

} // namespace

QString left_kind(const QString& name, QString* of) {
    static const QRegularExpression temporary(QStringLiteral("^(.+)\\.~[A-Za-z]{5}$"));
    static const QRegularExpression kept(QStringLiteral("^(.+)\\.before-save-\\d+(\\.[^.]*)?$"));
    if (name.contains(QLatin1String(".unreadable"))) {
        *of = name.left(name.indexOf(QLatin1String(".unreadable")));
        return QStringLiteral("recovered work set aside as unreadable");
    }
    if (const QRegularExpressionMatch m = temporary.match(name); m.hasMatch()) {
        *of = m.captured(1);
        return QStringLiteral("the writer's temporary file");
    }
    if (const QRegularExpressionMatch m = kept.match(name); m.hasMatch()) {
        *of = m.captured(1) + m.captured(2);
        return QStringLiteral("a kept copy of what a file held before a write");
    }
    return {};
}

namespace {

// How often the walk has seen a prompt so far.
int prompts_seen(const walk_coverage& coverage, const QString& title) {
    const auto found = coverage.windows.find(QStringLiteral("prompt \"%1\"").arg(title));
    return found == coverage.windows.end() ? 0 : found->second;
}

bool is_piece(const QString& name) {
    static const QRegularExpression piece(QStringLiteral("^recovered_\\d+\\.zov3$"));
    return piece.match(name).hasMatch();
}

QByteArray content_of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The display name the list must give a path: after its last "/", up to the first ".zov3".
QString listed_name(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype end = name.indexOf(QLatin1String(".zov3"));
    return end < 0 ? name : name.left(end);
}

} // namespace

struct walker::folders_state {
    std::mt19937_64 rng; // its own stream, so that the walk's choices stay what they were
    QString settings;
    QString targets; // the link's target and the hard link's other name
    // "Removing File" answered Yes since the last check: the program deleted a listed file on purpose.
    bool removed = false;
    // Files deleted that way while the list's write hung: the list the program ended without still
    // names them, until it is next written.
    QSet<QString> listed_though_removed;
    QString others; // of another owner; empty unless root
    QString link, link_target, hard, hard_other, theirs;
    std::optional<file_stamp> link_seen, hard_seen, theirs_seen;
    // Left by a kill, with the stamp of the file a temporary belongs to then.
    std::map<QString, std::optional<file_stamp>> left_by_kill;
    QSet<QString> pieces_at_start;
    bool may_set_aside = false; // an auto-save, or its kept copy, lay there at the start
    int unreadable_told = 0;    // the prompts saying so, seen by the start
};

walker::folders_state& walker::folders_of() {
    if (!folders_state_)
        folders_state_ = std::make_shared<folders_state>();
    return *folders_state_;
}

void walker::make_walk_folders() {
    folders_state& f = folders_of();
    f.rng.seed(options_.seed ^ 0x5eed'f01d'e125ULL);
    f.settings = home_.filePath(QStringLiteral("config/ZOV Solvane"));
    const QDir documents(folder_);
    const QString valid = documents.filePath(QStringLiteral("valid.zov3"));
    f.targets = documents.filePath(QStringLiteral("targets"));
    QDir().mkpath(f.targets);
    // A document reached through a relative symbolic link, and one with a second name elsewhere.
    f.link = documents.filePath(QStringLiteral("linked.zov3"));
    f.link_target = QDir(f.targets).filePath(QStringLiteral("linked-target.zov3"));
    f.hard = documents.filePath(QStringLiteral("hardlinked.zov3"));
    f.hard_other = QDir(f.targets).filePath(QStringLiteral("hardlinked-other.zov3"));
    if (!QFile::copy(valid, f.link_target) ||
        ::symlink("targets/linked-target.zov3", f.link.toLocal8Bit()) != 0)
        f.link.clear();
    if (!QFile::copy(valid, f.hard) || ::link(f.hard.toLocal8Bit(), f.hard_other.toLocal8Bit()) != 0)
        f.hard.clear();
    // As root, whom an owner does not stop: a folder of another owner, and a document of theirs in it.
    if (geteuid() == 0) {
        f.others = documents.filePath(QStringLiteral("others"));
        f.theirs = QDir(f.others).filePath(QStringLiteral("theirs.zov3"));
        QDir().mkpath(f.others);
        if (!QFile::copy(valid, f.theirs) || ::chown(f.others.toLocal8Bit(), other_owner, other_owner) != 0 ||
            ::chown(f.theirs.toLocal8Bit(), other_owner, other_owner) != 0) {
            ADD_FAILURE() << "as root, no folder of another owner could be made at "
                          << f.others.toStdString();
            f.others.clear();
            f.theirs.clear();
        }
    }
    f.link_seen = f.link.isEmpty() ? std::nullopt : stamp_of(f.link_target);
    f.hard_seen = f.hard.isEmpty() ? std::nullopt : stamp_of(f.hard);
    f.theirs_seen = f.theirs.isEmpty() ? std::nullopt : stamp_of(f.theirs);
}

QStringList walker::further_folders() const {
    if (!folders_state_)
        return {};
    QStringList more{folders_state_->targets};
    if (!folders_state_->others.isEmpty())
        more.push_back(folders_state_->others);
    return more;
}

void walker::note_file_removal() {
    folders_of().removed = true;
}

QString walker::linked_document() {
    folders_state& f = folders_of();
    QStringList linked;
    for (const QString& path : {f.link, f.hard, f.hard_other, f.theirs})
        if (!path.isEmpty())
            linked.push_back(QDir(folder_).relativeFilePath(path));
    if (linked.isEmpty() || f.rng() % 2 != 0)
        return {};
    return linked.at(int(f.rng() % linked.size()));
}

void walker::folders_at_start(program_options& options) {
    folders_state& f = folders_of();
    f.pieces_at_start.clear();
    f.may_set_aside = false;
    for (const QFileInfo& info : QDir(f.settings).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (is_piece(info.fileName()))
            f.pieces_at_start.insert(info.fileName());
        if (info.fileName().startsWith(QLatin1String("auto_save.")) &&
            !info.fileName().contains(QLatin1Char('~')))
            f.may_set_aside = true;
    }
    f.unreadable_told = prompts_seen(result_.coverage, unreadable_title);
    // A start that holds writes of the settings folder has no slow disk: one observer of the writes
    // serves the program.
    if (arm_held_writes(options))
        return;
    // A start in two runs with its documents' folders on a slow disk. The settings folder stays
    // fast: the program writes its settings and recent-files list on the GUI thread.
    if (f.rng() % 2 != 0)
        return;
    const int pause = 50 + int(f.rng() % 350);
    const QStringList slow = QStringList{folder_} + further_folders();
    options.environment.insert(QStringLiteral("ZOV_SLOW_WRITES"),
                               QString::number(pause) + QLatin1Char(':') + slow.join(QLatin1Char(':')));
    ++result_.coverage.actions[QStringLiteral("a start on a slow disk: the documents")];
}

void walker::check_left_files(const QString& how) {
    folders_state& f = folders_of();
    const bool killed = how == QLatin1String("killed");
    const bool told_unreadable = prompts_seen(result_.coverage, unreadable_title) > f.unreadable_told;
    // The end left a hung write to the system at its bound, without the program's tear-down.
    const bool gave_up = program_ && program_->log().contains(QLatin1String(
                                         "A write still hangs: the program ends without waiting for it"));
    QStringList watched = folders();
    watched.push_back(f.settings);
    std::set<QString> seen;
    for (const QString& folder : watched) {
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            QString of;
            const QString kind = left_kind(info.fileName(), &of);
            if (kind.isEmpty())
                continue;
            const QString path = info.absoluteFilePath();
            const QString belongs = QDir(folder).filePath(of);
            seen.insert(path);
            const auto left = f.left_by_kill.find(path);
            if (left != f.left_by_kill.end()) {
                // Left by a kill: a temporary goes once its file is written again.
                const std::optional<file_stamp> now = stamp_of(belongs);
                if (!killed && kind.startsWith(QLatin1String("the writer's")) && left->second && now &&
                    *now != *left->second)
                    finding(
                        QStringLiteral("after the program %1, %2 (%3), left by a kill, is still there though "
                                       "%4 was written since")
                            .arg(how, path, kind, of));
                continue;
            }
            // Recovered work's kept copy goes with it: the next start offers both.
            const bool piece_copy = folder == f.settings && is_piece(of);
            if (piece_copy && QFileInfo::exists(belongs))
                continue;
            if (kind.startsWith(QLatin1String("recovered work")) && told_unreadable)
                continue;
            if ((killed || left_by_held_write(folder, of)) && !piece_copy) {
                f.left_by_kill[path] = stamp_of(belongs);
                ++result_.coverage.actions[QStringLiteral("left by a kill: ") + kind];
                continue;
            }
            finding(QStringLiteral("after the program %1 it left %2: %3%4, and nothing tells the user why%5")
                        .arg(how, path, kind,
                             piece_copy ? QStringLiteral(" of recovered work that is gone") : QString(),
                             gave_up ? QStringLiteral(" (the end gave up on a hung write)") : QString()));
        }
    }
    for (auto it = f.left_by_kill.begin(); it != f.left_by_kill.end();)
        it = seen.count(it->first) ? std::next(it) : f.left_by_kill.erase(it);

    // Each start sets aside at most the one auto-save it found; the rest were there before.
    QStringList added;
    for (const QFileInfo& info : QDir(f.settings).entryInfoList(QDir::Files))
        if (is_piece(info.fileName()) && !f.pieces_at_start.contains(info.fileName()))
            added.push_back(info.fileName());
    if (added.size() > (f.may_set_aside ? 1 : 0))
        finding(QStringLiteral("after the program %1 recovered work piles up: %2 new beside the %3 pieces it "
                               "started with (%4)")
                    .arg(how)
                    .arg(added.size())
                    .arg(f.pieces_at_start.size())
                    .arg(added.join(QStringLiteral(", "))));

    check_recent_list(how);
    check_links(how);
}

// The recent-files list reads, names each file once and by its name, and each is there.
void walker::check_recent_list(const QString& how) {
    folders_state& f = folders_of();
    const bool kept = held_recent_list_kept(how);
    if (kept && !f.removed)
        return;
    QFile file(config_file("recent_files.json"));
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        finding(QStringLiteral("after the program %1 its recent-files list cannot be read").arg(how));
        return;
    }
    QJsonParseError error{};
    const QJsonDocument list = QJsonDocument::fromJson(file.readAll(), &error);
    if (!list.isArray()) {
        finding(QStringLiteral("after the program %1 its recent-files list is no JSON array: %2")
                    .arg(how, error.errorString()));
        return;
    }
    if (kept) {
        for (const QJsonValue& value : list.array()) {
            const QString path = value.toObject().value(QStringLiteral("file_path")).toString();
            if (!path.isEmpty() && !QFileInfo(path).isFile())
                f.listed_though_removed.insert(path);
        }
        return;
    }
    QSet<QString> paths;
    for (const QJsonValue& value : list.array()) {
        const QJsonObject entry = value.toObject();
        const QString path = entry.value(QStringLiteral("file_path")).toString();
        const QString name = entry.value(QStringLiteral("file_name")).toString();
        QString wrong;
        if (!entry.value(QStringLiteral("info")).isObject() ||
            !entry.value(QStringLiteral("last_access")).isDouble())
            wrong = QStringLiteral("lacks its device or its time");
        else if (path.isEmpty() || name != listed_name(path))
            wrong = QStringLiteral("names \"%1\" as \"%2\"").arg(path, name);
        else if (paths.contains(path))
            wrong = QStringLiteral("lists %1 twice").arg(path);
        else if (!QFileInfo(path).isFile() && !f.listed_though_removed.contains(path))
            wrong = QStringLiteral("lists %1, which is not there").arg(path);
        else if (!QFileInfo(path).isFile())
            ++result_.coverage
                  .actions[QStringLiteral("a file removed while the list's write hung, still listed")];
        paths.insert(path);
        if (!wrong.isEmpty()) {
            finding(QStringLiteral("after the program %1 its recent-files list %2").arg(how, wrong));
            return;
        }
    }
}

// A document saved through a link: its target written, the link kept; a hard-linked one: both names
// hold the same; one of another owner: still theirs.
void walker::check_links(const QString& how) {
    folders_state& f = folders_of();
    const auto written = [&](const QString& path, std::optional<file_stamp>& seen, const char* what) {
        const std::optional<file_stamp> now = stamp_of(path);
        if (now && seen && *now != *seen)
            ++result_.coverage.actions[QLatin1String(what)];
        seen = now;
    };
    if (!f.link.isEmpty()) {
        const QFileInfo link(f.link);
        if (!link.isSymLink() && !link.exists() && f.removed) {
            // Deleted from the recent list, as asked: no longer a link to hold.
            ++result_.coverage.actions[QStringLiteral("a symbolic link to a document removed as asked")];
            f.link.clear();
        } else if (!link.isSymLink() || QFileInfo(link.symLinkTarget()).absoluteFilePath() != f.link_target) {
            finding(QStringLiteral("after the program %1 %2 is no longer the symbolic link to %3")
                        .arg(how, f.link, f.link_target));
        }
        if (!f.link.isEmpty())
            written(f.link_target, f.link_seen, "a document written through a symbolic link");
    }
    if (!f.hard.isEmpty()) {
        struct stat one {
        }, other{};
        const bool same = ::stat(f.hard.toLocal8Bit(), &one) == 0 &&
                          ::stat(f.hard_other.toLocal8Bit(), &other) == 0 && one.st_ino == other.st_ino &&
                          one.st_dev == other.st_dev;
        if (!same && std::exchange(f.removed, false)) {
            // One of the names deleted from the recent list, as asked: no longer a pair to hold.
            ++result_.coverage.actions[QStringLiteral("a hard-linked document's name removed as asked")];
            f.hard.clear();
            f.hard_other.clear();
        } else if (!same && content_of(f.hard) != content_of(f.hard_other))
            finding(QStringLiteral(
                        "after the program %1 the hard-linked %2 no longer holds what its other name %3 "
                        "does")
                        .arg(how, f.hard, f.hard_other));
        if (!f.hard.isEmpty())
            written(f.hard, f.hard_seen, "a hard-linked document written");
    }
    f.removed = false;
    if (!f.theirs.isEmpty()) {
        const QFileInfo theirs(f.theirs);
        if (theirs.exists() && (theirs.ownerId() != other_owner || theirs.groupId() != other_owner))
            finding(QStringLiteral("after the program %1 %2, of another owner, is owned by %3:%4")
                        .arg(how, f.theirs)
                        .arg(theirs.ownerId())
                        .arg(theirs.groupId()));
        written(f.theirs, f.theirs_seen, "a document of another owner written");
    }
}

} // namespace zov3_app::walk
