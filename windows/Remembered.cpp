/*
 * Keeps the recent room files, the account name and the windows' places as JSON values, all
 * reached through Remembered(). Readers accept missing or misshapen values and answer with an
 * empty or fallback result, while writers edit the values inside a function passed to change().
 * The places and the main window's size share one nested object, so each writer puts it back with
 * the other entries intact.
 */
#include "Remembered.h"

#include <QJsonArray>
#include <QWidget>

#include "RememberedFile.h"
#include "WindowPlacement.h"

namespace toval {

namespace {

constexpr int RecentLimit = 10;
constexpr char RecentKey[] = "recent";
constexpr char PlacesKey[] = "windows";
constexpr char AccountKey[] = "account";
constexpr char MainSizeKey[] = "mainSize";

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
        // Entries that are not strings are skipped and do not count towards the limit.
        if (file.isString() && files.size() < RecentLimit) {
            files << file.toString();
        }
    }
    return files;
}

void RememberRoomFile(const QString& path) {
    QStringList files = RecentRoomFiles();
    // Removing the path first moves a known file to the front instead of listing it twice. A new
    // path on a full list makes eleven, and keepRecent() drops the last.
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
        // This is a copy, so the changed object has to be inserted again below.
        QJsonObject places = values.value(PlacesKey).toObject();
        places.insert(placeKey(window), QJsonArray{place.x(), place.y()});
        values.insert(PlacesKey, places);
    });
}

QPoint PlaceOnScreen(WindowName window, QSize frame, QPoint fallback) {
    if (const std::optional<QPoint> place = RememberedPlace(window)) {
        // Only a remembered place is fitted to the available screens; the fallback is returned as
        // it is.
        return OntoScreen(AvailableScreens(), QRect(*place, frame)).topLeft();
    }
    return fallback;
}

std::optional<QRect> RememberedMainWindow(QSize usual) {
    const std::optional<QPoint> place = RememberedPlace(WindowName::Main);
    if (!place) {
        return std::nullopt;
    }
    const QJsonArray size = Remembered().values().value(PlacesKey).toObject().value(MainSizeKey).toArray();
    // A missing or non-numeric side reads as 0, so the usual size is taken while the place still
    // counts.
    const bool kept = size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0;
    return QRect(*place, kept ? QSize(size[0].toInt(), size[1].toInt()) : usual);
}

void RememberMainWindow(const QWidget& window) {
    // A maximised window comes back at the size it had before.
    const QRect frame = window.isMaximized() ? window.normalGeometry() : window.frameGeometry();
    RememberPlace(WindowName::Main, frame.topLeft());
    Remembered().change([&](QJsonObject& values) {
        // Read after RememberPlace() has stored the new corner, so that entry is kept beside the
        // size.
        QJsonObject places = values.value(PlacesKey).toObject();
        places.insert(MainSizeKey, QJsonArray{frame.width(), frame.height()});
        values.insert(PlacesKey, places);
    });
}

}  // namespace toval
