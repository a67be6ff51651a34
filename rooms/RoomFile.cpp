#include "RoomFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cmath>

#include "CheckedFile.h"
#include "TileOptions.h"

namespace toval {

namespace {

// The three grids: their field in the file, and the grid whose name and text it holds.
struct GridField {
    const char* key;
    GridName grid;
    const char* name() const { return GridCaption(grid); }
};
constexpr std::array<GridField, 3> GridFields = {{
    {"map", GridName::Map},
    {"char", GridName::Char},
    {"furniture", GridName::Furniture},
}};

// The text after a grid's last line end, when there is any, is kept under this field by the grid's key.
constexpr char UnendedKey[] = "unended";

// A grid's rows and a row's codes, counted as Qt counts them.
constexpr qsizetype RowLimit = static_cast<qsizetype>(GridLimit);

QString quoted(const char* key) {
    return QStringLiteral("\"%1\"").arg(QLatin1String(key));
}

// The codes a grid box turns into others as it takes a text: a no-break space becomes a space, the
// line and paragraph separators line ends, and two codes the boxes keep for themselves vanish. A room
// holding one would show, run and save as another room.
bool CodeTheBoxesChange(char16_t code) {
    return code == 0x00A0 || code == 0x2028 || code == 0x2029 || code == 0xFDD0 || code == 0xFDD1;
}

// Why a room file's object is none, or nothing when it is a room.
struct Refusal {
    QString reason;
};

QString stringField(const QJsonObject& file, const char* key) {
    const QJsonValue value = file.value(QLatin1String(key));
    if (value.isUndefined()) {
        throw Refusal{QStringLiteral("the field %1 is missing").arg(quoted(key))};
    }
    if (!value.isString()) {
        throw Refusal{QStringLiteral("the field %1 is not a text").arg(quoted(key))};
    }
    return value.toString();
}

void checkRow(const GridField& grid, qsizetype row, const QString& text) {
    if (text.contains(u'\r') || text.contains(u'\n')) {
        throw Refusal{QStringLiteral("row %1 of the %2 grid holds a line end").arg(row).arg(grid.name())};
    }
    if (const QString code = CodeThatWouldNotComeBack(text); !code.isEmpty()) {
        throw Refusal{QStringLiteral("row %1 of the %2 grid holds %3").arg(row).arg(grid.name()).arg(code)};
    }
    if (text.size() > RowLimit) {
        throw Refusal{QStringLiteral("row %1 of the %2 grid has %3 codes, more than the %4 a row can hold")
                          .arg(row)
                          .arg(grid.name())
                          .arg(text.size())
                          .arg(RowLimit)};
    }
}

// A grid's text: each row followed by CR LF, then the text after the last line end.
std::u16string readGridText(const QJsonObject& file, const QJsonObject& unended, const GridField& grid) {
    const QJsonValue value = file.value(QLatin1String(grid.key));
    if (value.isUndefined()) {
        throw Refusal{QStringLiteral("the field %1 is missing").arg(quoted(grid.key))};
    }
    if (!value.isArray()) {
        throw Refusal{QStringLiteral("the field %1 is not a list of rows").arg(quoted(grid.key))};
    }
    const QJsonArray rows = value.toArray();
    if (rows.size() > RowLimit) {
        throw Refusal{QStringLiteral("the %1 grid has %2 rows, more than the %3 a grid can hold")
                          .arg(grid.name())
                          .arg(rows.size())
                          .arg(RowLimit)};
    }
    QString text;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!rows[i].isString()) {
            throw Refusal{QStringLiteral("row %1 of the %2 grid is not a text").arg(i + 1).arg(grid.name())};
        }
        const QString row = rows[i].toString();
        checkRow(grid, i + 1, row);
        text += row;
        text += u"\r\n";
    }

    const QJsonValue tail = unended.value(QLatin1String(grid.key));
    if (!tail.isUndefined()) {
        if (!tail.isString()) {
            throw Refusal{QStringLiteral("the %1 grid's unended line is not a text").arg(grid.name())};
        }
        checkRow(grid, rows.size() + 1, tail.toString());
        text += tail.toString();
    }
    return text.toStdU16String();
}

// A room file names its tile by the caption of its option.
int tileOption(const QJsonObject& file) {
    const QString name = stringField(file, "tile");
    for (int i = 0; i < TileOptionCount; ++i) {
        if (name == QLatin1String(TileOptions[static_cast<std::size_t>(i)].caption)) {
            return i;
        }
    }
    throw Refusal{QStringLiteral("the tile \"%1\" is none of the six on offer").arg(name)};
}

RoomSettings roomOf(const QByteArray& contents) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &error);
    if (error.error != QJsonParseError::NoError) {
        throw Refusal{
            QStringLiteral("it is not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset)};
    }
    const QJsonObject file = document.object();
    if (!document.isObject() || file.value("format") != QLatin1String(RoomFileFormat)) {
        throw Refusal{
            QStringLiteral("it is not a room file (it has no \"format\": \"%1\")").arg(RoomFileFormat)};
    }
    // A whole number of any size: a version beyond the integers is still a newer one.
    const QJsonValue version = file.value("version");
    const double number = version.toDouble();
    if (!version.isDouble() || number != std::floor(number) || number < 1) {
        throw Refusal{QStringLiteral("its field \"version\" is not a version number")};
    }
    if (number > RoomFileVersion) {
        throw Refusal{
            QStringLiteral("it is a room file of version %1, newer than this program reads (version %2)")
                .arg(number, 0, 'f', 0)
                .arg(RoomFileVersion)};
    }

    const QJsonValue unended = file.value(QLatin1String(UnendedKey));
    if (!unended.isUndefined() && !unended.isObject()) {
        throw Refusal{QStringLiteral("the field %1 is not an object").arg(quoted(UnendedKey))};
    }
    RoomSettings room;
    for (const GridField& grid : GridFields) {
        GridTextOf(room.texts, grid.grid) = readGridText(file, unended.toObject(), grid);
    }
    const QString wallpaper = stringField(file, "wallpaper");
    // The colour box holds any code; only half of a character pair has no form in a file.
    if (!wallpaper.isValidUtf16()) {
        throw Refusal{QStringLiteral("the wallpaper colour holds half of a character pair")};
    }
    room.texts.colorText = wallpaper.toStdU16String();
    room.tileOption = tileOption(file);
    return room;
}

// One JSON value as Qt writes it.
QByteArray jsonOf(const QJsonValue& value) {
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2);
}

QString cannotOpen(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open the room \"%1\": %2.").arg(path, reason);
}

}  // namespace

QString CodeThatWouldNotComeBack(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;  // a whole pair: one character outside the basic plane
            continue;
        }
        const QString hex =
            QStringLiteral("U+%1").arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
        if (QChar::isSurrogate(code)) {
            return QStringLiteral("%1, half of a character pair, which a file cannot hold").arg(hex);
        }
        if (CodeTheBoxesChange(code)) {
            return QStringLiteral("%1, a code the grids cannot hold").arg(hex);
        }
    }
    return QString();
}

bool operator==(const RoomSettings& a, const RoomSettings& b) {
    return a.texts == b.texts && a.tileOption == b.tileOption;
}

std::optional<RoomSettings> ParseRoomFile(const QByteArray& contents, QString& reason) {
    try {
        return roomOf(contents);
    } catch (const Refusal& refusal) {
        reason = refusal.reason;
        return std::nullopt;
    }
}

RoomFileRead ReadRoomFile(const QString& path) {
    const QtFileRead read = ReadFileQt(path, RoomFileMaxBytes);
    if (!read.ok()) {
        return {std::nullopt, cannotOpen(path, read.reason)};
    }
    QString reason;
    std::optional<RoomSettings> room = ParseRoomFile(read.bytes, reason);
    if (!room) {
        return {std::nullopt, cannotOpen(path, reason)};
    }
    return {std::move(room), QString()};
}

QByteArray RoomFileContents(const RoomSettings& room) {
    // Written field by field, so that the format and version head the file and a grid reads one row a
    // line; each value is Qt's own JSON.
    QByteArray contents = "{\n";
    const auto field = [&](const char* key, const QByteArray& value) {
        contents += "    " + jsonOf(QLatin1String(key)) + ": " + value + ",\n";
    };
    field("format", jsonOf(QLatin1String(RoomFileFormat)));
    field("version", jsonOf(RoomFileVersion));
    QJsonObject unended;
    for (const GridField& grid : GridFields) {
        const std::vector<std::u16string_view> pieces = SplitAtCrLf(GridTextOf(room.texts, grid.grid));
        QByteArray rows = "[";
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            rows += (i ? ",\n        " : "\n        ") +
                    jsonOf(QString::fromStdU16String(std::u16string(pieces[i])));
        }
        field(grid.key, rows + (pieces.size() > 1 ? "\n    ]" : "]"));
        if (!pieces.back().empty()) {
            unended.insert(QLatin1String(grid.key), QString::fromStdU16String(std::u16string(pieces.back())));
        }
    }
    if (!unended.isEmpty()) {
        field(UnendedKey, QJsonDocument(unended).toJson(QJsonDocument::Compact));
    }
    field("wallpaper", jsonOf(QString::fromStdU16String(room.texts.colorText)));
    contents += "    " + jsonOf(QLatin1String("tile")) + ": " +
                jsonOf(QLatin1String(TileOptions[static_cast<std::size_t>(room.tileOption)].caption));
    return contents + "\n}\n";
}

QString WriteRoomFile(const QString& path, const RoomSettings& room) {
    const auto cannotSave = [&](const QString& reason) {
        return QStringLiteral("Cannot save the room as \"%1\": %2.").arg(path, reason);
    };
    for (const GridField& grid : GridFields) {
        // UTF-8 has no form for half of a surrogate pair; the file would not give the same text back.
        const QString text = QString::fromStdU16String(GridTextOf(room.texts, grid.grid));
        if (!text.isValidUtf16()) {
            return cannotSave(QStringLiteral("the %1 grid holds half of a character pair").arg(grid.name()));
        }
        // Nor would a code the grid boxes change open again as it was saved.
        if (const QString code = CodeThatWouldNotComeBack(text); !code.isEmpty()) {
            return cannotSave(QStringLiteral("the %1 grid holds %2").arg(QLatin1String(grid.name()), code));
        }
    }
    if (!QString::fromStdU16String(room.texts.colorText).isValidUtf16()) {
        return cannotSave(QStringLiteral("the wallpaper colour holds half of a character pair"));
    }
    if (room.tileOption < 0 || room.tileOption >= TileOptionCount) {
        return cannotSave(QStringLiteral("there is no tile option %1").arg(room.tileOption));
    }
    const QString reason = WriteFileQt(path, RoomFileContents(room));
    return reason.isEmpty() ? QString() : cannotSave(reason);
}

}  // namespace toval
