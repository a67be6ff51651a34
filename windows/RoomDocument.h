#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "FileStamp.h"
#include "RoomFile.h"

class QFileSystemWatcher;
class QMenu;
class QMenuBar;
class QMimeData;
class QWidget;

namespace toval {

// The room file a drag brings, if it brings one: the first local file with the room files' suffix.
QString RoomFileOf(const QMimeData* data);

// The room in the settings window as a document: the file it was opened from or saved to, whether it
// has changed since, the window's caption, and the Room menu (New, Open..., Open Recent, Save,
// Save As..., Quit). Changes are measured against the room as it was opened or saved, so typing a
// change and taking it back leaves nothing to save, and the untouched default room never asks.
class RoomDocument : public QObject {
    Q_OBJECT
public:
    // What the document needs of its window: the room the window shows, and how to show another.
    struct View {
        std::function<RoomSettings()> room;
        std::function<void(const RoomSettings&)> show;
    };

    // The caption of the untitled room.
    static constexpr char UntitledCaption[] = "Toval Engine [Settings]";

    RoomDocument(QWidget& window, View view);

    // Adds the Room menu to the window's menu bar.
    void addMenu(QMenuBar& bar);

    // The window's room changed: the modified mark follows.
    void roomChanged();

    // Opens a room file into the window, asking first about unsaved changes. A file that cannot be
    // opened leaves the window as it was and says why. True when the room was opened.
    bool open(const QString& path);
    // The default room, untitled, after asking about unsaved changes.
    void newRoom();
    // Saves to the room's file, or asks for one when it has none. True when saved.
    bool save();
    bool saveAs();
    // Before the room goes: Save, Discard or Cancel when it has unsaved changes. True to go on.
    bool mayDiscard();

    const QString& filePath() const { return path_; }
    bool isModified() const { return modified_; }

    // What to do when the room's file was changed on disk by someone else since it was opened or
    // saved, and this room is about to be saved over it.
    enum class ChangedOnDisk { Overwrite, SaveAs, Cancel };

    // How the document asks for a file to open or to save to (an empty text when the user cancels),
    // and how it tells a failure; dialogs by default, replaced by tests.
    std::function<QString()> askOpenPath;
    std::function<QString(const QString& suggested)> askSavePath;
    std::function<void(const QString& message)> tellFailure;
    // Asked before a save over a file changed on disk since: overwrite it, save as, or cancel.
    std::function<ChangedOnDisk(const QString& path)> askChangedOnDisk;
    // Asked when the room's file changes on disk while the room has no unsaved changes: true to read
    // it again.
    std::function<bool(const QString& path)> askReload;

    // Looks at the room's file now, as the watcher does when the file changes: offers to read it again
    // when someone else changed it and this room has no unsaved changes.
    void checkFileOnDisk();

private:
    bool load(const QString& path);
    bool saveTo(const QString& path);
    void setClean(const RoomSettings& room, const QString& path);
    void watch(const QString& path);
    bool changedOnDisk() const;
    void showCaption();
    void fillRecentMenu();

    QWidget& window_;
    View view_;
    QString path_;
    RoomSettings clean_;
    bool modified_ = false;
    QMenu* recentMenu_ = nullptr;
    // The file as it was when opened or last saved; nothing for the untitled room.
    std::optional<FileStamp> stamp_;
    // A change on disk the user chose not to read: not offered again.
    std::optional<FileStamp> declined_;
    QFileSystemWatcher* watcher_ = nullptr;
    bool askingReload_ = false;
};

}  // namespace toval
