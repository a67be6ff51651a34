#include "Remembered.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>

#include "RememberedFile.h"

namespace toval {

namespace {

constexpr int RecentLimit = 10;
constexpr char RecentKey[] = "recent";
constexpr char PlacesKey[] = "windows";
constexpr char AccountKey[] = "account";
// Between two windows side by side.
constexpr int Gap = 8;

QString placeKey(WindowName window) {
    return window == WindowName::Settings ? QStringLiteral("settings") : QStringLiteral("main");
}

void keepRecent(const QStringList& files) {
    Remembered().change([&](QJsonObject& values) {
        values.insert(RecentKey, QJsonArray::fromStringList(files.mid(0, RecentLimit)));
    });
}

}  // namespace

QStringList RecentRoomFiles() {
    QStringList files;
    for (const QJsonValue& file : Remembered().values().value(RecentKey).toArray()) {
        if (file.isString() && files.size() < RecentLimit) {
            files << file.toString();
        }
    }
    return files;
}

void RememberRoomFile(const QString& path) {
    QStringList files = RecentRoomFiles();
    files.removeAll(path);
    files.prepend(path);
    keepRecent(files);
}

void ForgetRoomFile(const QString& path) {
    QStringList files = RecentRoomFiles();
    files.removeAll(path);
    keepRecent(files);
}

QString RememberedAccountName() {
    return Remembered().values().value(AccountKey).toString();
}

void RememberAccountName(const QString& name) {
    Remembered().change([&](QJsonObject& values) { values.insert(AccountKey, name); });
}

std::optional<QPoint> RememberedPlace(WindowName window) {
    const QJsonArray place =
        Remembered().values().value(PlacesKey).toObject().value(placeKey(window)).toArray();
    if (place.size() != 2 || !place[0].isDouble() || !place[1].isDouble()) {
        return std::nullopt;
    }
    return QPoint(place[0].toInt(), place[1].toInt());
}

void RememberPlace(WindowName window, QPoint place) {
    Remembered().change([&](QJsonObject& values) {
        QJsonObject places = values.value(PlacesKey).toObject();
        places.insert(placeKey(window), QJsonArray{place.x(), place.y()});
        values.insert(PlacesKey, places);
    });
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
