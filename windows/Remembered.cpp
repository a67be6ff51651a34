#include "Remembered.h"

#include <QSettings>
#include <QWidget>

#include "WindowPlacement.h"

namespace toval {

namespace {

constexpr int RecentLimit = 10;
constexpr char RecentKey[] = "rooms/recent";
constexpr char MainSizeKey[] = "windows/mainSize";

QString placeKey(WindowName window) {
    return window == WindowName::Settings ? QStringLiteral("windows/settings")
                                          : QStringLiteral("windows/main");
}

}  // namespace

QStringList RecentRoomFiles() {
    return QSettings().value(RecentKey).toStringList().mid(0, RecentLimit);
}

void RememberRoomFile(const QString& path) {
    QStringList files = RecentRoomFiles();
    files.removeAll(path);
    files.prepend(path);
    QSettings().setValue(RecentKey, files.mid(0, RecentLimit));
}

void ForgetRoomFile(const QString& path) {
    QStringList files = RecentRoomFiles();
    files.removeAll(path);
    QSettings().setValue(RecentKey, files);
}

std::optional<QPoint> RememberedPlace(WindowName window) {
    const QVariant place = QSettings().value(placeKey(window));
    if (!place.canConvert<QPoint>() || place.isNull()) {
        return std::nullopt;
    }
    return place.toPoint();
}

void RememberPlace(WindowName window, QPoint place) {
    QSettings().setValue(placeKey(window), place);
}

QPoint PlaceOnScreen(WindowName window, QSize frame, QPoint fallback) {
    if (const std::optional<QPoint> place = RememberedPlace(window)) {
        return OntoScreen(AvailableScreens(), QRect(*place, frame)).topLeft();
    }
    return fallback;
}

std::optional<QRect> RememberedMainWindow(QSize usual) {
    const std::optional<QPoint> place = RememberedPlace(WindowName::Main);
    if (!place) {
        return std::nullopt;
    }
    const QSize size = QSettings().value(MainSizeKey).toSize();
    return QRect(*place, size.isValid() && !size.isEmpty() ? size : usual);
}

void RememberMainWindow(const QWidget& window) {
    // A maximised window comes back at the size it had before.
    const QRect frame = window.isMaximized() ? window.normalGeometry() : window.frameGeometry();
    RememberPlace(WindowName::Main, frame.topLeft());
    QSettings().setValue(MainSizeKey, frame.size());
}

}  // namespace toval
