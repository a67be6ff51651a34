/*
 * Builds a JSON snapshot of a room's state by copying its fields one by one under fixed keys.
 * RoomStateJson leaves the room unchanged and uses three helpers: one for grids, one for lists of
 * numbers and one for the single-precision speed. A reader of the output depends on the keys as
 * spelled here.
 */
#include "StateJson.h"

#include <QJsonArray>

#include <charconv>
#include <cstdlib>

namespace toval {

namespace {

QJsonArray gridJson(const Grid& grid) {
    QJsonArray rows;
    // Grid cells count from 1, JSON arrays from 0: the cell at row 1, column 1 lands at [0][0].
    for (int row = 1; row <= grid.rows(); ++row) {
        QJsonArray cells;
        for (int column = 1; column <= grid.columns(); ++column) {
            const std::u16string_view text = grid.at(row, column).text();
            cells.append(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
        }
        rows.append(cells);
    }
    return rows;
}

// Takes any range of numbers; the cast gives QJsonValue one exact integer type, whatever the
// element type is.
template <typename Numbers>
QJsonArray numbersJson(const Numbers& numbers) {
    QJsonArray array;
    for (const auto number : numbers)
        array.append(static_cast<qint64>(number));
    return array;
}

// A Single as its shortest decimal form, so 0.0005 reads 0.0005 and not the double nearest the float.
double singleJson(float value) {
    char text[32];
    // to_chars writes no terminator but strtod needs one, so a byte is kept back for it.
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    // The float 0.1 widened directly would read 0.10000000149011612; through the text "0.1" it
    // becomes the double 0.1.
    return std::strtod(text, nullptr);
}

}  // namespace

QJsonObject RoomStateJson(const Room& room) {
    QJsonArray corners;
    for (const PicturePoint corner : room.FloorCorner)
        corners.append(QJsonArray{static_cast<qint64>(corner.x), static_cast<qint64>(corner.y)});
    // QJsonObject sorts its keys, so the order here does not set the order of the output.
    return QJsonObject{
        {"MapGrid", gridJson(room.MapGrid)},
        {"CharGrid", gridJson(room.CharGrid)},
        {"FurniGrid", gridJson(room.FurniGrid)},
        {"MapWidth", room.MapWidth},
        {"TileCount", room.TileCount},
        {"TileX", numbersJson(room.TileX.items())},
        {"TileY", numbersJson(room.TileY.items())},
        {"FurniX", numbersJson(room.FurniX.items())},
        {"FurniY", numbersJson(room.FurniY.items())},
        {"FloorCorner", corners},
        {"WallX", numbersJson(room.WallX)},
        {"WallY", numbersJson(room.WallY)},
        {"WallpaperColor", room.WallpaperColor},
        {"CharX", room.CharX},
        {"CharY", room.CharY},
        {"CharWidth", room.CharWidth},
        {"CharHeight", room.CharHeight},
        {"Facing", room.Facing},
        {"IsDrinking", room.IsDrinking},
        {"IsWalking", room.IsWalking},
        {"IsDispatching", room.IsDispatching},
        {"SettingsInvalid", room.SettingsInvalid},
        {"AnimSpeed", singleJson(room.AnimSpeed)},
    };
}

}  // namespace toval
