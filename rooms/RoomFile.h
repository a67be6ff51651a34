#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "RoomTexts.h"
#include "TileOptions.h"

namespace toval {

// A whole room as the settings window holds it: the colour and grid texts exactly as typed (line ends
// as CR LF, the form "Run" reads) and the tile option.
struct RoomSettings {
    SettingsTexts texts;
    int tileOption = DefaultTileOption;
};
bool operator==(const RoomSettings& a, const RoomSettings& b);

// The room file: one JSON object in UTF-8, headed by its format name and version.
inline constexpr char RoomFileFormat[] = "toval-room";
inline constexpr int RoomFileVersion = 1;
inline constexpr char RoomFileSuffix[] = "tovalroom";
inline constexpr char RoomFileMimeType[] = "application/x-toval-room";
// Far beyond the largest room a grid can hold; a bigger file is refused before it is read.
inline constexpr qint64 RoomFileMaxBytes = 16 * 1024 * 1024;

// A room read from a file, or the message that says which file and why it is none.
struct RoomFileRead {
    std::optional<RoomSettings> room;
    QString error;
};

// Reads a room file. Refused, with the reason: a file that is missing, unreadable, no regular file (a
// folder, a FIFO, a device), a loop of symbolic links, over 16 MiB, not JSON, not a room file, of a
// newer version, with a field missing or of the wrong type, a grid beyond what a grid can hold (32767
// rows, 32767 codes a row), or a text that could not be saved back the same (half of a character
// pair, a code the grid boxes change), named by its grid and row.
RoomFileRead ReadRoomFile(const QString& path);

// The room of a room file's contents, or nothing with the reason in `reason`.
std::optional<RoomSettings> ParseRoomFile(const QByteArray& contents, QString& reason);

// The first code of the text that a room file could not give back the same, described for a message
// ("U+D800, half of a character pair, which a file cannot hold"), or an empty text when there is none.
QString CodeThatWouldNotComeBack(const QString& text);

// The contents of the room's file.
QByteArray RoomFileContents(const RoomSettings& room);

// Writes the room's file the checked way (FileWriter.h), all or nothing: a failure part-way leaves
// any old file whole. Returns the message naming the file and the reason ("No space left on
// device", "it is a FIFO (named pipe), not a file"), or an empty text when it was written.
QString WriteRoomFile(const QString& path, const RoomSettings& room);

}  // namespace toval
