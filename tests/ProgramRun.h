#pragma once

#include <QProcess>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace toval {

// The program itself, run the way a script runs it, with no display to be found.
struct Command {
    int exitCode = -1;
    QString out;
    QString err;
    bool finished = false;  // within the time given; a run that took longer was ended
};

// `platform` sets QT_QPA_PLATFORM for a run that opens the windows; `prepare` runs in the child just
// before the program starts (a limit to set); `edit` changes its environment.
inline Command RunProgram(const QStringList& arguments, const char* platform = nullptr,
                          int milliseconds = 60000, std::function<void()> prepare = nullptr,
                          std::function<void(QProcessEnvironment&)> edit = nullptr) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    if (platform != nullptr)
        environment.insert("QT_QPA_PLATFORM", platform);
    if (edit)
        edit(environment);
    process.setProcessEnvironment(environment);
    if (prepare)
        process.setChildProcessModifier(prepare);
    process.start(TOVAL_ENGINE_PATH, arguments);
    const bool finished = process.waitForFinished(milliseconds);
    EXPECT_TRUE(finished) << "still running after " << milliseconds
                          << " ms: " << arguments.join(' ').toStdString();
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()), finished};
}

}  // namespace toval
