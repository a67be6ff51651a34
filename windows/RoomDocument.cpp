#include "RoomDocument.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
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
    const RoomFileRead read = ReadRoomFile(path);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!read.room) {
        ForgetRoomFile(absolute);
        fillRecentMenu();
        tellFailure(read.error);
        return false;
    }
    view_.show(*read.room);
    // What the window holds of it, which is the file's room unless the boxes changed a character.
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
    setClean(view_.room(), QString());
}

bool RoomDocument::save() {
    return path_.isEmpty() ? saveAs() : saveTo(path_);
}

bool RoomDocument::saveAs() {
    const QString suggested =
        path_.isEmpty() ? QDir::home().filePath(QStringLiteral("room.%1").arg(QLatin1String(RoomFileSuffix)))
                        : path_;
    QString path = askSavePath(suggested);
    if (path.isEmpty()) {
        return false;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".%1").arg(QLatin1String(RoomFileSuffix));
    }
    return saveTo(QFileInfo(path).absoluteFilePath());
}

bool RoomDocument::saveTo(const QString& path) {
    const RoomSettings room = view_.room();
    const QString error = WriteRoomFile(path, room);
    if (!error.isEmpty()) {
        tellFailure(error);
        return false;
    }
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
            return save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

void RoomDocument::setClean(const RoomSettings& room, const QString& path) {
    clean_ = room;
    path_ = path;
    modified_ = false;
    showCaption();
}

void RoomDocument::showCaption() {
    window_.setWindowFilePath(path_);
    window_.setWindowTitle(path_.isEmpty()
                               ? QStringLiteral("%1[*]").arg(QLatin1String(UntitledCaption))
                               : QStringLiteral("%1[*] \u2014 %2")
                                     .arg(QFileInfo(path_).fileName(), QLatin1String(UntitledCaption)));
    window_.setWindowModified(modified_);
}

}  // namespace toval
