#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "RoomFile.h"

namespace toval {

// Rooms from the common text formats of grid levels:
// - Sokoban levels: "#" wall, " " (or "-", "_") floor, "@" the player, "+" the player on a goal, "$" a
//   box, "*" a box on a goal, "." a goal. A file holds any number of levels, separated by blank lines
//   or lines of other text (titles, comments). The floor is what the player can reach; walls and the
//   outside are no floor; boxes become item boxes and the player the character.
// - Grid path-finding benchmark maps: "type octile", "height H", "width W", "map", then H rows of W
//   codes; ".", "G" and "S" are floor, every other code no floor. The character stands on the first
//   floor cell, row by row.
enum class ImportFormat { Sokoban, Octile };

// One level of a file: its rows as the file writes them and a name for a list of levels.
struct ImportedLevel {
    QString name;  // "Level 3", with the title the file gives it
    QStringList lines;
    int columns = 0;  // the longest line
};

struct ImportedFile {
    ImportFormat format = ImportFormat::Sokoban;
    std::vector<ImportedLevel> levels;
};

// The levels of a file's contents, or nothing with the reason: no level at all, or a path-finding map
// whose header or rows are not as it says.
std::optional<ImportedFile> ParseImport(const QByteArray& contents, QString& reason);

// The levels of a file, or the message naming the file and the reason it gives none.
struct ImportRead {
    std::optional<ImportedFile> file;
    QString error;
};
ImportRead ReadImportFile(const QString& path);

// Level `number` (from 1) as an untitled room with the settings window's colour and tile, or nothing
// with the reason: no such level, a level without exactly one player, or one of more cells than a
// grid can hold (its size given).
std::optional<RoomSettings> RoomOfLevel(const ImportedFile& file, int number, QString& reason);

// "FILE:N" as the file and the level number; a name without a ":N" of digits at its end is level 1.
struct ImportSource {
    QString path;
    int level = 1;
};
ImportSource ImportSourceOf(const QString& text);

}  // namespace toval
