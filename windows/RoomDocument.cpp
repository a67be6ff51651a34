/*
 * Ties the room shown in a window to a file on disk. Opening, saving and starting anew all end in
 * setClean, which takes the shown room as the new clean state and renews the path, caption and
 * file watch; roomChanged then compares the shown room with that state. stamp_ tells the
 * document's own version of the file from a later one: saveTo checks it before overwriting, and
 * checkFileOnDisk checks it after a watcher signal. Whatever would replace the room at the user's
 * wish first passes mayDiscard.
 */
#include "RoomDocument.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "DefaultRoom.h"
#include "Remembered.h"

namespace toval {

namespace {

QString fileFilter() {
    return QStringLiteral("Rooms (*.%1);;All files (*)").arg(QLatin1String(RoomFileSuffix));
}

// The platform's shortcuts for a standard action, or the usual one where the platform names none.
QList<QKeySequence> shortcutsOf(QKeySequence::StandardKey key, const QKeySequence& usual) {
    const QList<QKeySequence> bound = QKeySequence::keyBindings(key);
    return bound.isEmpty() ? QList<QKeySequence>{usual} : bound;
}

}  // namespace

// Gives an empty text for no data or no match. The suffix is compared without regard to case, and
// whether the file exists is left to the reading of it.
QString RoomFileOf(const QMimeData* data) {
    if (data == nullptr) {
        return QString();
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile())
                                         .suffix()
                                         .compare(QLatin1String(RoomFileSuffix), Qt::CaseInsensitive) == 0) {
            return url.toLocalFile();
        }
    }
    return QString();
}

RoomDocument::RoomDocument(QWidget& window, View view)
    : QObject(&window), window_(window), view_(std::move(view)) {
    askOpenPath = [this] {
        const QString folder = path_.isEmpty() ? QDir::homePath() : QFileInfo(path_).absolutePath();
        return QFileDialog::getOpenFileName(&window_, QStringLiteral("Open Room"), folder, fileFilter());
    };
    askSavePath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(&window_, QStringLiteral("Save Room"), suggested, fileFilter());
    };
    tellFailure = [this](const QString& message) { QMessageBox::warning(&window_, QString(), message); };
    askChangedOnDisk = [this](const QString& path) {
        QMessageBox question(
            QMessageBox::Warning, QString(),
            QStringLiteral("The room \"%1\" was changed on disk since it was opened or saved.")
                .arg(QFileInfo(path).fileName()),
            QMessageBox::Cancel, &window_);
        question.setObjectName("changedOnDiskQuestion");
        question.setInformativeText(
            QStringLiteral("Overwrite the changes made elsewhere, save this room "
                           "under another name, or cancel?"));
        QPushButton* overwrite =
            question.addButton(QStringLiteral("&Overwrite"), QMessageBox::DestructiveRole);
        QPushButton* saveAs = question.addButton(QStringLiteral("Save &As..."), QMessageBox::AcceptRole);
        // Enter chooses the answer that leaves the other version of the file alone; closing the
        // question counts as Cancel.
        question.setDefaultButton(saveAs);
        question.exec();
        if (question.clickedButton() == overwrite) {
            return ChangedOnDisk::Overwrite;
        }
        return question.clickedButton() == saveAs ? ChangedOnDisk::SaveAs : ChangedOnDisk::Cancel;
    };
    askReload = [this](const QString& path) {
        QMessageBox question(
            QMessageBox::Question, QString(),
            QStringLiteral("The room \"%1\" was changed on disk.").arg(QFileInfo(path).fileName()),
            QMessageBox::Yes | QMessageBox::No, &window_);
        question.setObjectName("reloadQuestion");
        question.setInformativeText(QStringLiteral("Open it again as it is now?"));
        question.setDefaultButton(QMessageBox::Yes);
        return question.exec() == QMessageBox::Yes;
    };
    // A file saved by another program is often replaced rather than rewritten, which ends the watch
    // on the file; the folder's watch sees that too.
    watcher_ = new QFileSystemWatcher(this);
    // The look at the file comes 100 ms after the signal. One save elsewhere may signal for both
    // file and folder and so queue two looks; the second finds a question open, or a stamp already
    // taken or declined, and stays silent. The timers are bound to this object and do not fire
    // once it is gone.
    const auto changed = [this] { QTimer::singleShot(100, this, [this] { checkFileOnDisk(); }); };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    // The room the window shows at this point becomes the clean one, so the view must work before
    // the document is built.
    setClean(view_.room(), QString());
}

void RoomDocument::addMenu(QMenuBar& bar) {
    QMenu* menu = bar.addMenu(QStringLiteral("&Room"));
    menu->setObjectName("mnuRoom");
    const auto add = [&](const char* name, const QString& text, QList<QKeySequence> keys, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("actNew", QStringLiteral("&New"), shortcutsOf(QKeySequence::New, Qt::CTRL | Qt::Key_N),
        [this] { newRoom(); });
    add("actOpen", QStringLiteral("&Open..."), shortcutsOf(QKeySequence::Open, Qt::CTRL | Qt::Key_O), [this] {
        // Asked before the file dialog, and followed by load rather than open: after Discard the
        // room still counts as modified, so open would ask a second time.
        if (!mayDiscard()) {
            return;
        }
        const QString path = askOpenPath();
        if (!path.isEmpty()) {
            load(path);
        }
    });
    recentMenu_ = menu->addMenu(QStringLiteral("Open &Recent"));
    recentMenu_->setObjectName("mnuRecent");
    fillRecentMenu();
    menu->addSeparator();
    add("actSave", QStringLiteral("&Save"), shortcutsOf(QKeySequence::Save, Qt::CTRL | Qt::Key_S),
        [this] { save(); });
    add("actSaveAs", QStringLiteral("Save &As..."),
        shortcutsOf(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); });
    menu->addSeparator();
    add("actQuit", QStringLiteral("&Quit"), shortcutsOf(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q),
        [this] { window_.close(); });
}

void RoomDocument::fillRecentMenu() {
    // A room can be opened or saved before addMenu has made the menu.
    if (!recentMenu_) {
        return;
    }
    recentMenu_->clear();
    const QStringList files = RecentRoomFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // The first nine have their number as a key.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        QAction* action =
            recentMenu_->addAction(QStringLiteral("%1  %2").arg(number, QDir::toNativeSeparators(path)));
        connect(action, &QAction::triggered, this, [this, path] { open(path); });
    }
    recentMenu_->setEnabled(!files.isEmpty());
}

void RoomDocument::roomChanged() {
    // The whole room is compared, not just marked as touched: changing a text from "a" to "ab"
    // sets the mark, and going back to "a" clears it.
    const bool modified = !(view_.room() == clean_);
    if (modified != modified_) {
        modified_ = modified;
        window_.setWindowModified(modified_);
    }
}

bool RoomDocument::open(const QString& path) {
    return mayDiscard() && load(path);
}

bool RoomDocument::load(const QString& path) {
    // The file is read in full before the window is touched, so a failure leaves the shown room,
    // path and stamp as they were.
    const RoomFileRead read = ReadRoomFile(path);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!read.room) {
        ForgetRoomFile(absolute);
        fillRecentMenu();
        tellFailure(read.error);
        return false;
    }
    view_.show(*read.room);
    // What the window holds of it: the file's room, since a file whose codes the boxes would change is
    // refused.
    stamp_ = StampOf(QFile::encodeName(absolute).toStdString());
    // This follows show, because filling the window may report changes measured against the old
    // clean room; setClean clears the mark they leave.
    setClean(view_.room(), absolute);
    RememberRoomFile(absolute);
    fillRecentMenu();
    return true;
}

void RoomDocument::newRoom() {
    if (!mayDiscard()) {
        return;
    }
    view_.show(RoomSettings{DefaultSettingsTexts()});
    // With no stamp and no path, neither the save check nor the look at the disk has a file to
    // compare.
    stamp_.reset();
    setClean(view_.room(), QString());
}

bool RoomDocument::save() {
    return path_.isEmpty() ? saveAs() : saveTo(path_);
}

bool RoomDocument::changedOnDisk() const {
    // A missing stamp means there is nothing to compare with, so the save goes ahead without a
    // question.
    if (path_.isEmpty() || !stamp_) {
        return false;
    }
    // A file that is gone has nothing of anyone's to lose.
    const std::optional<FileStamp> now = StampOf(QFile::encodeName(path_).toStdString());
    return now && *now != *stamp_;
}

bool RoomDocument::saveAs() {
    const QString suggested =
        path_.isEmpty() ? QDir::home().filePath(QStringLiteral("room.%1").arg(QLatin1String(RoomFileSuffix)))
                        : path_;
    QString path = askSavePath(suggested);
    if (path.isEmpty()) {
        return false;
    }
    // A bare name such as "hall" gets the room files' suffix, while "hall.txt" stays as typed. The
    // path is then made absolute, so that saveTo can compare it with path_.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".%1").arg(QLatin1String(RoomFileSuffix));
    }
    return saveTo(QFileInfo(path).absoluteFilePath());
}

bool RoomDocument::saveTo(const QString& path) {
    // The stamp belongs to path_ alone, so a save under another name skips this question. Choosing
    // Save As and then the same file again leads back here and asks once more.
    if (path == path_ && changedOnDisk()) {
        switch (askChangedOnDisk(path)) {
            case ChangedOnDisk::Overwrite:
                break;
            case ChangedOnDisk::SaveAs:
                return saveAs();
            case ChangedOnDisk::Cancel:
                return false;
        }
    }
    // The room written is also the one passed to setClean, so the clean state is exactly what went
    // to disk.
    const RoomSettings room = view_.room();
    const QString error = WriteRoomFile(path, room);
    if (!error.isEmpty()) {
        // The changes and the window's modified mark stay: nothing of them is on disk.
        tellFailure(error);
        return false;
    }
    // Taken after the write, so that the watcher's signal for this very save finds an equal stamp
    // and asks nothing.
    stamp_ = StampOf(QFile::encodeName(path).toStdString());
    setClean(room, path);
    RememberRoomFile(path);
    fillRecentMenu();
    return true;
}

bool RoomDocument::mayDiscard() {
    if (!modified_) {
        return true;
    }
    QMessageBox question(QMessageBox::Warning, QString(),
                         QStringLiteral("The room has changes that are not saved."),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
    question.setObjectName("unsavedQuestion");
    question.setInformativeText(QStringLiteral("Save them before the room is closed?"));
    question.setDefaultButton(QMessageBox::Save);
    switch (question.exec()) {
        case QMessageBox::Save:
            // A save that fails or is cancelled gives false, so the caller stops and the unsaved
            // room stays.
            return save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

// The path and mark are set before showCaption, which reads both. The declined change is
// forgotten, as it was measured against the earlier stamp.
void RoomDocument::setClean(const RoomSettings& room, const QString& path) {
    clean_ = room;
    path_ = path;
    modified_ = false;
    declined_.reset();
    showCaption();
    watch(path);
}

void RoomDocument::showCaption() {
    window_.setWindowFilePath(path_);
    // Qt shows its modified mark in place of "[*]" and hides it otherwise. A file "hall.txt" gives
    // "hall.txt", the mark's place, a dash and the program's caption.
    window_.setWindowTitle(path_.isEmpty()
                               ? QStringLiteral("%1[*]").arg(QLatin1String(UntitledCaption))
                               : QStringLiteral("%1[*] \u2014 %2")
                                     .arg(QFileInfo(path_).fileName(), QLatin1String(UntitledCaption)));
    window_.setWindowModified(modified_);
}

void RoomDocument::watch(const QString& path) {
    if (!watcher_) {
        return;
    }
    const QStringList watched = watcher_->files() + watcher_->directories();
    // Qt warns when asked to remove an empty list of paths.
    if (!watched.isEmpty()) {
        watcher_->removePaths(watched);
    }
    if (!path.isEmpty()) {
        // The folder is watched even when the file is missing, so its return is noticed too.
        watcher_->addPath(QFileInfo(path).absolutePath());
        if (QFileInfo::exists(path)) {
            watcher_->addPath(path);
        }
    }
}

void RoomDocument::checkFileOnDisk() {
    // Unsaved changes would be lost by reading the file again, so nothing is offered then; saveTo
    // asks about the newer file instead.
    if (askingReload_ || modified_ || path_.isEmpty() || !stamp_) {
        return;
    }
    const std::optional<FileStamp> now = StampOf(QFile::encodeName(path_).toStdString());
    // The watch on a file replaced by another goes with the old file: watched again each time.
    watch(path_);
    // If the room was read at stamp A and the user declined B, further signals for B stay silent,
    // while a change to C asks again.
    if (!now || *now == *stamp_ || now == declined_) {
        return;
    }
    // The question runs its own event loop, in which another timer can call this method; the flag
    // keeps a second question from opening on top.
    askingReload_ = true;
    const QString path = path_;
    const bool reload = askReload(path);
    askingReload_ = false;
    // The room may have been edited or replaced while the question stood open, so the answer
    // counts only for the same path with no unsaved changes.
    if (reload && path == path_ && !modified_) {
        load(path);
    } else {
        // Asked once for this change; a save over it still asks.
        declined_ = now;
    }
}

}  // namespace toval
