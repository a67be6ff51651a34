#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace toval {

// What the program keeps between runs, in its remembered file (RememberedFile.h): the room files
// opened last and where the user left the windows.

// The room files opened or saved last, the latest first; at most ten.
QStringList RecentRoomFiles();
// Puts a room file at the head of the list.
void RememberRoomFile(const QString& path);
// Takes a room file off the list, as when it can no longer be opened.
void ForgetRoomFile(const QString& path);

// The name last typed in the Account box, or an empty one.
QString RememberedAccountName();
void RememberAccountName(const QString& name);

// The windows whose place is kept.
enum class WindowName { Settings, Main };

// Where the window was last left: its frame's top-left corner, or nothing the first time.
std::optional<QPoint> RememberedPlace(WindowName window);
void RememberPlace(WindowName window, QPoint place);

// Where a window of the given frame size opens: at its remembered place, moved onto the nearest
// screen unless it lies wholly on one (OntoScreen); at `fallback` the first time.
QPoint PlaceOnScreen(WindowName window, QSize frame, QPoint fallback);

// The main window's frame where it was left: its place, and its size before any maximising (`usual`
// where none was kept); nothing the first time.
std::optional<QRect> RememberedMainWindow(QSize usual);
// Keeps the main window's place and size for the next one.
void RememberMainWindow(const QWidget& window);

}  // namespace toval
