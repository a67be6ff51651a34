#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace toval {

// The file in which the program keeps what it remembers between runs (the recent rooms, the windows'
// places), as one small JSON object: read once, the first time anything remembered is asked for, and
// written the checked way on each change, so also at exit when a window's place changed.
//
// It lies in the user's configuration folder, $XDG_CONFIG_HOME/Toval/toval-engine.json, or
// ~/.config/Toval/toval-engine.json; Qt's test area while Qt's test mode is on. With no usable home
// (HOME unset, not a full path, or no folder) and no XDG_CONFIG_HOME, the program remembers nothing
// and says so once on standard error; it never writes anywhere else. A file that cannot be read as
// remembered settings (not JSON, larger than RememberedFileMaxBytes, no regular file) is set aside
// under the name with ".bad" added, and a fresh one is started.
class RememberedFile {
public:
    // Far beyond ten recent rooms and two places.
    static constexpr std::size_t MaxBytes = 256 * 1024;

    // The file's place by the rules above, or nothing without a usable home.
    static std::optional<QString> DefaultPath();

    // Reads the file at `path`; nothing remembers nothing.
    explicit RememberedFile(std::optional<QString> path);

    const QJsonObject& values() const { return values_; }
    // Changes the values and writes the file when they changed.
    void change(const std::function<void(QJsonObject&)>& edit);

    const std::optional<QString>& path() const { return path_; }
    // What went wrong with the file, for the settings window's status: set aside, or not writable.
    // Empty while all is well.
    const QString& problem() const { return problem_; }

private:
    void write();

    std::optional<QString> path_;
    QJsonObject values_;
    QString problem_;
};

// The program's remembered file, read at its first use.
RememberedFile& Remembered();
// Reads the file again from where it now lies, as at a new start (tests start afresh with it).
void ReadRememberedAgain();
// Reads the remembered file from `path` from now on (nothing: remember nothing), as a start that
// found it there would.
void UseRememberedFile(std::optional<QString> path);
// Called once with the remembered file's problem, as soon as there is one: the settings window shows
// it in its status line. Set to nothing to stop.
void OnRememberedProblem(std::function<void(const QString& problem)> tell);

}  // namespace toval
