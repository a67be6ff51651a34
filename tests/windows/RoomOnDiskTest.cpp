// The settings window's room and what happens to its file on disk: a save that fails keeps the
// changes, a file changed by another program is neither overwritten unasked nor left unoffered, and
// what the program remembers never goes where it should not, nor silently nowhere.
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "GridBox.h"
#include "ProgramFixture.h"
#include "Remembered.h"
#include "RememberedFile.h"
#include "RoomDocument.h"
#include "SmallDisk.h"

using namespace toval;

namespace {

RoomSettings SmallRoom(const char16_t* color) {
    return {{color, u"OO\r\nOO\r\n", u"OX\r\nXX\r\n", u"0D\r\n00\r\n"}, 1};
}

QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the process writes on standard error while it lives.
class CapturedErrors {
public:
    CapturedErrors() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~CapturedErrors() {
        restore();
        std::fclose(file_);
    }
    QString text() {
        restore();
        std::rewind(file_);
        QByteArray bytes;
        char buffer[1024];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) {
            bytes.append(buffer, static_cast<qsizetype>(got));
        }
        return QString::fromLocal8Bit(bytes);
    }

private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }
    std::FILE* file_;
    int saved_;
};

// Sets an environment variable for a while, or takes it away.
class Environment {
public:
    Environment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~Environment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

class RoomOnDiskTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgram> program;
    std::unique_ptr<QTemporaryDir> folder;
    QStringList failures;
    QStringList changedAsked;
    RoomDocument::ChangedOnDisk changedAnswer = RoomDocument::ChangedOnDisk::Cancel;
    int reloadAsked = 0;
    bool reloadAnswer = false;
    QString nextSavePath;

    SettingsWindow& window() { return program->frmSettings; }
    RoomDocument& document() { return window().document(); }
    QString file(const QString& name) { return folder->filePath(name); }
    void typeIntoMap(const QString& keys) {
        GridBox& map = *program->settingsControl<GridBox>("MapRTF");
        map.setFocus();
        QTest::keyClick(&map, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&map, keys);
    }
    // Another program writes the room file.
    void writeElsewhere(const QString& path, const RoomSettings& room) {
        QTEST_ASSERT(WriteRoomFile(path, room).isEmpty());
    }
    // Answers the next question box with `button`; true once it was asked.
    static void answerQuestion(QMessageBox::StandardButton button, bool* asked) {
        QTimer::singleShot(0, [button, asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            *asked = true;
            box->button(button)->click();
        });
    }

private slots:
    void init() {
        program = std::make_unique<TestProgram>();
        folder = std::make_unique<QTemporaryDir>();
        failures.clear();
        changedAsked.clear();
        reloadAsked = 0;
        document().tellFailure = [this](const QString& message) { failures << message; };
        document().askSavePath = [this](const QString&) { return nextSavePath; };
        document().askChangedOnDisk = [this](const QString& path) {
            changedAsked << path;
            return changedAnswer;
        };
        document().askReload = [this](const QString&) {
            ++reloadAsked;
            return reloadAnswer;
        };
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    void cleanup() {
        program.reset();
        folder.reset();
        ReadRememberedAgain();
    }

    // A save that fails on a full disk or onto a FIFO: the old file stays, the reason is told, the
    // window keeps its `*`, and closing still asks.
    void aFailedSaveKeepsTheChangesAndQuitStillAsks() {
        const QString fifo = file("fifo.tovalroom");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0666) == 0);
        typeIntoMap("O");
        nextSavePath = fifo;
        QVERIFY(!document().saveAs());
        QCOMPARE(failures.value(0),
                 QStringLiteral("Cannot save the room as \"%1\": it is a FIFO (named pipe), not a file.")
                     .arg(fifo));
        QVERIFY(window().isWindowModified());

        SmallDisk disk(64 * 1024);
        if (!disk.mounted()) {
            QSKIP(qPrintable(QString::fromStdString(disk.why())));
        }
        const QString path = QString::fromStdString(disk.path()) + "/room.tovalroom";
        writeElsewhere(path, SmallRoom(u"1,2,3"));
        bool discarded = false;
        answerQuestion(QMessageBox::Discard, &discarded);
        QVERIFY(document().open(path));
        QVERIFY(discarded);
        const QByteArray old = BytesOf(path);
        QFile filler(QString::fromStdString(disk.path()) + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        typeIntoMap("O");
        QVERIFY(window().isWindowModified());
        QVERIFY(!document().save());
        QCOMPARE(failures.value(1),
                 QStringLiteral("Cannot save the room as \"%1\": No space left on device.").arg(path));
        QCOMPARE(BytesOf(path), old);
        QVERIFY(window().isWindowModified());
        QVERIFY(window().windowTitle().contains("[*]"));

        bool asked = false;
        answerQuestion(QMessageBox::Cancel, &asked);
        QVERIFY(!window().close());
        QVERIFY(asked);
        QVERIFY(window().isVisible());
    }

    // Two programs with one room file: the one that saves second is asked before it replaces the
    // other's room, and may overwrite it, save elsewhere, or leave it.
    void aSaveOverAFileChangedElsewhereAsksFirst() {
        const QString path = file("shared.tovalroom");
        writeElsewhere(path, SmallRoom(u"1,2,3"));
        QVERIFY(document().open(path));
        // Saved again by this window alone: no question.
        typeIntoMap("O");
        QVERIFY(document().save());
        QVERIFY(changedAsked.isEmpty());

        writeElsewhere(path, SmallRoom(u"9,9,9"));  // the other program's save
        const QByteArray theirs = BytesOf(path);
        typeIntoMap("X");
        changedAnswer = RoomDocument::ChangedOnDisk::Cancel;
        QVERIFY(!document().save());
        QCOMPARE(changedAsked, QStringList{path});
        QCOMPARE(BytesOf(path), theirs);
        QVERIFY(window().isWindowModified());

        changedAnswer = RoomDocument::ChangedOnDisk::SaveAs;
        nextSavePath = file("mine.tovalroom");
        QVERIFY(document().save());
        QCOMPARE(BytesOf(path), theirs);
        QVERIFY(ReadRoomFile(nextSavePath).room.value() == window().shownRoom());
        QCOMPARE(document().filePath(), nextSavePath);

        QVERIFY(document().open(path));
        writeElsewhere(path, SmallRoom(u"5,5,5"));
        typeIntoMap("O");
        changedAnswer = RoomDocument::ChangedOnDisk::Overwrite;
        QVERIFY(document().save());
        QVERIFY(ReadRoomFile(path).room.value() == window().shownRoom());
        QVERIFY(!window().isWindowModified());
    }

    // A room open without changes is offered again when another program changes its file; with
    // changes, nothing is offered (the save will ask); a "no" is not asked again for the same change.
    void aRoomChangedOnDiskIsOfferedAgain() {
        const QString path = file("watched.tovalroom");
        writeElsewhere(path, SmallRoom(u"1,2,3"));
        QVERIFY(document().open(path));

        reloadAnswer = true;
        writeElsewhere(path, SmallRoom(u"7,7,7"));
        QTRY_COMPARE(reloadAsked, 1);
        QVERIFY(window().shownRoom() == SmallRoom(u"7,7,7"));
        QVERIFY(!window().isWindowModified());

        reloadAnswer = false;
        writeElsewhere(path, SmallRoom(u"8,8,8"));
        QTRY_COMPARE(reloadAsked, 2);
        QVERIFY(window().shownRoom() == SmallRoom(u"7,7,7"));
        document().checkFileOnDisk();
        QCOMPARE(reloadAsked, 2);

        typeIntoMap("O");
        writeElsewhere(path, SmallRoom(u"6,6,6"));
        QTest::qWait(400);
        QCOMPARE(reloadAsked, 2);
        changedAnswer = RoomDocument::ChangedOnDisk::Cancel;
        QVERIFY(!document().save());
        QCOMPARE(changedAsked.size(), 1);
    }

    // A settings folder that takes no file is told once, in the settings window's status line; the
    // program goes on without remembering.
    void anUnwritableSettingsFolderIsToldOnce() {
        SmallDisk readOnly(64 * 1024, SmallDisk::Access::ReadOnly);
        QString locked;
        if (::geteuid() != 0) {
            locked = file("locked");
            QVERIFY(QDir().mkpath(locked));
            QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        } else if (readOnly.mounted()) {
            locked = QString::fromStdString(readOnly.path());
        } else {
            QSKIP(qPrintable("no folder root cannot write in: " + QString::fromStdString(readOnly.why())));
        }
        UseRememberedFile(locked + "/toval-engine.json");
        RememberRoomFile(file("a.tovalroom"));
        const QString told = window().statusBar()->currentMessage();
        QVERIFY2(
            told.startsWith(QStringLiteral("The recent rooms and the windows' places cannot be kept in \"%1/"
                                           "toval-engine.json\": the folder \"")
                                .arg(locked)),
            qPrintable(told));
        QVERIFY2(told.contains("is not writable"), qPrintable(told));
        window().statusBar()->clearMessage();
        RememberRoomFile(file("b.tovalroom"));
        QCOMPARE(window().statusBar()->currentMessage(), QString());
        // Still remembered for this run.
        QCOMPARE(RecentRoomFiles().value(0), file("b.tovalroom"));
    }

    // A settings file that is not the program's, or far too large, is set aside and a fresh one used.
    void aBrokenSettingsFileIsSetAside_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("[rooms]\nrecent=x\n") << "it is not the program's settings";
        QTest::newRow("huge") << QByteArray(300 * 1024, ' ') << "it is larger than 262144 bytes";
    }
    void aBrokenSettingsFileIsSetAside() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        const QString path = file("toval-engine.json");
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(contents);
        broken.close();
        UseRememberedFile(path);
        QCOMPARE(
            window().statusBar()->currentMessage(),
            QStringLiteral("The remembered settings \"%1\" could not be read (%2); they were set aside as "
                           "\"%1.bad\" and fresh ones started.")
                .arg(path, reason));
        QCOMPARE(BytesOf(path + ".bad"), contents);
        RememberRoomFile(file("a.tovalroom"));
        QVERIFY(BytesOf(path).contains("a.tovalroom"));
    }

    // Without a home, nothing is remembered on disk, and it is said once on standard error.
    void withoutAHomeNothingIsWritten() {
        QStandardPaths::setTestModeEnabled(false);
        const Environment noHome("HOME", nullptr);
        const Environment noConfig("XDG_CONFIG_HOME", nullptr);
        QVERIFY(!RememberedFile::DefaultPath());
        {
            const Environment relative("HOME", "relative/home");
            QVERIFY(!RememberedFile::DefaultPath());
        }
        {
            const Environment config("XDG_CONFIG_HOME", qPrintable(folder->path()));
            QCOMPARE(RememberedFile::DefaultPath().value_or(QString()), file("Toval/toval-engine.json"));
        }
        CapturedErrors errors;
        ReadRememberedAgain();
        RememberRoomFile(file("a.tovalroom"));
        RememberPlace(WindowName::Settings, QPoint(1, 2));
        QVERIFY(!Remembered().path());
        QCOMPARE(
            errors.text(),
            QString("toval-engine: there is no home folder (HOME is not set to one), so the recent rooms and "
                    "the windows' places are not remembered\n"));
        QVERIFY(!QFile::exists("/.config/Toval"));
        QStandardPaths::setTestModeEnabled(true);
    }
};

QTEST_MAIN(RoomOnDiskTest)
#include "RoomOnDiskTest.moc"
