/*
 * Loads a small JSON object from disk into memory, writes it back after a change, and passes at
 * most one problem to a listener until the file is loaded afresh. One shared instance is built at
 * first use; its constructor does the reading, and every edit goes through change(), which calls
 * write(). The instance, the listener and the told flag are shared state without a lock. Without a
 * path the values still work in memory, but nothing reaches the disk.
 */
#include "RememberedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

#include "CheckedFile.h"

namespace toval {

namespace {

constexpr char FolderName[] = "Toval";
constexpr char FileName[] = "toval-engine.json";

std::optional<RememberedFile>& theFile() {
    static std::optional<RememberedFile> file;
    return file;
}

std::function<void(const QString&)>& problemListener() {
    static std::function<void(const QString&)> listener;
    return listener;
}
bool problemTold = false;

// The flag is set only when a listener exists, so a problem found earlier can still be told once
// one is registered. It is set before the call, so a listener that comes back here is not called
// twice.
void tellProblem(const QString& problem) {
    if (!problem.isEmpty() && !problemTold && problemListener()) {
        problemTold = true;
        problemListener()(problem);
    }
}

// An environment variable that names a full path to a folder.
std::optional<QString> folderOf(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    const QString path = QFile::decodeName(value);
    // A relative path would depend on the working directory, so it counts as unset.
    if (!QDir::isAbsolutePath(path)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::optional<QString> RememberedFile::DefaultPath() {
    if (QStandardPaths::isTestModeEnabled()) {
        // Tests run side by side: each process of them keeps a file of its own in Qt's test area.
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + FolderName +
               u'/' + QString::number(QCoreApplication::applicationPid()) + u'/' + FileName;
    }
    if (const std::optional<QString> config = folderOf("XDG_CONFIG_HOME")) {
        return *config + u'/' + FolderName + u'/' + FileName;
    }
    const std::optional<QString> home = folderOf("HOME");
    // HOME must already be a folder, while XDG_CONFIG_HOME need not exist yet, since write() makes
    // the missing folders.
    if (!home || !QFileInfo(*home).isDir()) {
        return std::nullopt;
    }
    return *home + QStringLiteral("/.config/") + FolderName + u'/' + FileName;
}

RememberedFile::RememberedFile(std::optional<QString> path) : path_(std::move(path)) {
    // A file not there yet is no problem: the path stays, and the first change creates it.
    if (!path_ || !QFileInfo::exists(*path_)) {
        return;
    }
    const QtFileRead read = ReadFileQt(*path_, MaxBytes);
    QString reason = read.reason;
    if (read.ok()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(read.bytes, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            reason = QStringLiteral("it is not the program's settings");
        } else {
            values_ = document.object();
            return;
        }
    }
    // A file the program cannot use is kept for the user to look at, out of the way of a fresh one.
    const QString aside = *path_ + QStringLiteral(".bad");
    // QFile::rename does not replace an existing file, so an older ".bad" has to go first.
    QFile::remove(aside);
    if (QFile::rename(*path_, aside)) {
        problem_ = QStringLiteral(
                       "The remembered settings \"%1\" could not be read (%2); they were set aside "
                       "as \"%3\" and fresh ones started.")
                       .arg(*path_, reason, aside);
    } else {
        problem_ = QStringLiteral(
                       "The remembered settings \"%1\" could not be read (%2); nothing is "
                       "remembered this time.")
                       .arg(*path_, reason);
        // Without a path write() does nothing, so the unreadable file left in place is not
        // overwritten.
        path_.reset();
    }
}

void RememberedFile::change(const std::function<void(QJsonObject&)>& edit) {
    QJsonObject changed = values_;
    edit(changed);
    // The edit ran on a copy, so setting a value to what it already was costs no write.
    if (changed == values_) {
        return;
    }
    values_ = changed;
    write();
}

void RememberedFile::write() {
    if (!path_) {
        return;
    }
    const QString folder = QFileInfo(*path_).absolutePath();
    QDir().mkpath(folder);
    const QString reason = WriteFileQt(*path_, QJsonDocument(values_).toJson());
    // An earlier problem is kept, so repeated failures do not replace the first text.
    if (!reason.isEmpty() && problem_.isEmpty()) {
        problem_ = QStringLiteral("The recent rooms and the windows' places cannot be kept in \"%1\": %2.")
                       .arg(*path_, reason);
        tellProblem(problem_);
    }
}

RememberedFile& Remembered() {
    std::optional<RememberedFile>& file = theFile();
    if (!file) {
        const std::optional<QString> path = RememberedFile::DefaultPath();
        if (!path) {
            std::fputs(
                "toval-engine: there is no home folder (HOME is not set to one), so the recent rooms "
                "and the windows' places are not remembered\n",
                stderr);
        }
        // Filled even without a path, so later calls skip the notice above.
        file.emplace(path);
        tellProblem(file->problem());
    }
    return *file;
}

void ReadRememberedAgain() {
    // This destroys the object Remembered() returned, so no reference to it may be kept across the
    // call.
    theFile().reset();
    problemTold = false;
}

void UseRememberedFile(std::optional<QString> path) {
    problemTold = false;
    theFile().emplace(std::move(path));
    tellProblem(theFile()->problem());
}

void OnRememberedProblem(std::function<void(const QString& problem)> tell) {
    problemListener() = std::move(tell);
    if (theFile()) {
        tellProblem(theFile()->problem());
    }
}

}  // namespace toval
