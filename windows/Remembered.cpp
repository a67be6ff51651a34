#include "Remembered.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace toval {

namespace {

constexpr int RecentLimit = 10;
constexpr char RecentKey[] = "rooms/recent";
// Between two windows side by side.
constexpr int Gap = 8;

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

QString RememberedAccountName() {
    return QSettings().value(QStringLiteral("account/name")).toString();
}

void RememberAccountName(const QString& name) {
    QSettings().setValue(QStringLiteral("account/name"), name);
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
        // Only while the window's top edge, where it is taken to be moved, lies on a screen: a screen
        // taken away since leaves the window where it can be seen.
        if (QGuiApplication::screenAt(*place + QPoint(frame.width() / 2, 10))) {
            return *place;
        }
    }
    return fallback;
}

std::optional<QPoint> PlaceBeside(const QRect& other, QSize frame, const QRect& screen) {
    const int top =
        std::clamp(other.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    const QRect right(QPoint(other.right() + 1 + Gap, top), frame);
    if (screen.contains(right)) {
        return right.topLeft();
    }
    const QRect left(QPoint(other.left() - Gap - frame.width(), top), frame);
    if (screen.contains(left)) {
        return left.topLeft();
    }
    return std::nullopt;
}

}  // namespace toval
