/*
 * Turns the text of a level file into a room in two stages. ParseImport splits the contents into
 * lines, and the first line decides whether octileMap or sokobanLevels reads them into named
 * levels that still hold their raw rows. RoomOfLevel later takes one of those levels, checks its
 * number and size, and has sokobanRoom or octileRoom fill a CellGrid, which writes the room's
 * texts. A failure travels up as an empty optional with a reason phrased to fit into a sentence,
 * which ReadImportFile completes with the file's path.
 */
#include "RoomImport.h"

#include <QRegularExpression>

#include <deque>

#include "CheckedFile.h"
#include "DefaultRoom.h"
#include "GridCodes.h"
#include "RoomTexts.h"

namespace toval {

namespace {

constexpr long CellLimit = static_cast<long>(GridLimit);

// The codes a Sokoban board is written in; a line of these alone is a row of a level.
bool isBoardCode(QChar c) {
    return QStringLiteral("#@+$*. -_").contains(c);
}
bool isBoardLine(const QString& line) {
    // all_of is true for an empty line and blanks are board codes, so without the trim test a
    // blank line would count as a row and no longer separate two levels.
    return !line.trimmed().isEmpty() && std::all_of(line.begin(), line.end(), isBoardCode);
}

// A file's lines, whatever its line ends (LF, CR LF or CR).
QStringList linesOf(const QByteArray& contents) {
    QString text = QString::fromUtf8(contents);
    // The pairs must go first: replacing CR alone before them would turn each CR LF into two line
    // ends, and the empty line after every row would cut a level into levels of one row.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        // A final line end leaves one empty piece after it, which is no line of the file. Empty
        // contents also split into one empty piece, so they end up as an empty list.
        lines.removeLast();
    }
    return lines;
}

// A title line such as "; Level 3", "Title: The Maze" or "Maze", without its marks.
QString titleOf(const QString& line) {
    QString title = line.trimmed();
    // Marks may be repeated or spaced: "; ; Title: The Maze" loses one mark a pass, then the
    // "Title:" prefix, and gives "The Maze".
    while (title.startsWith(QLatin1Char(';')) || title.startsWith(QLatin1Char('\''))) {
        title = title.mid(1).trimmed();
    }
    if (title.startsWith(QStringLiteral("Title:"), Qt::CaseInsensitive)) {
        title = title.mid(6).trimmed();
    }
    return title;
}

// Walks the lines once. A line of other text is remembered as a possible title, and a run of board
// lines becomes one level, so a blank or text line inside a board would split it in two.
ImportedFile sokobanLevels(const QStringList& lines) {
    ImportedFile file{ImportFormat::Sokoban, {}};
    QString lastTitle;
    for (qsizetype i = 0; i < lines.size();) {
        if (!isBoardLine(lines[i])) {
            if (!lines[i].trimmed().isEmpty()) {
                // Each text line replaces the one before, so of several lines above a board the
                // nearest one names it.
                lastTitle = titleOf(lines[i]);
            }
            ++i;
            continue;
        }
        ImportedLevel level;
        for (; i < lines.size() && isBoardLine(lines[i]); ++i) {
            level.lines.append(lines[i]);
            // Rows keep their own lengths and only the widest is recorded, so code that reads a
            // level's lines by column has to mind the shorter ones.
            level.columns = std::max(level.columns, static_cast<int>(lines[i].size()));
        }
        // A title written after the board, before anything else, is the level's own.
        if (i < lines.size() &&
            lines[i].trimmed().startsWith(QStringLiteral("Title:"), Qt::CaseInsensitive)) {
            lastTitle = titleOf(lines[i]);
        }
        // The level is not in the list yet, hence the + 1: names count from 1, as the numbers
        // RoomOfLevel takes do.
        level.name = QStringLiteral("Level %1").arg(file.levels.size() + 1);
        // A file that titles its third level "Level 3" gives "Level 3", not "Level 3: Level 3".
        if (!lastTitle.isEmpty() && lastTitle != level.name) {
            level.name += QStringLiteral(": ") + lastTitle;
        }
        lastTitle.clear();
        file.levels.push_back(std::move(level));
    }
    return file;
}

// A header line "name value" of a path-finding map.
std::optional<int> headerNumber(const QString& line, const QString& name) {
    const QStringList words = line.simplified().split(QLatin1Char(' '));
    bool isNumber = false;
    // value(1) gives an empty string when there is no second word, and toInt then fails, so
    // "height" alone is refused like "height 0", "height x" or "height 3 4".
    const int value = words.value(1).toInt(&isNumber);
    if (words.size() != 2 || words[0] != name || !isNumber || value < 1) {
        return std::nullopt;
    }
    return value;
}

std::optional<ImportedFile> octileMap(const QStringList& lines, QString& reason) {
    // value() gives an empty string past the end of the list, so a file cut off within its header
    // fails the check below instead of reading out of range.
    const std::optional<int> height = headerNumber(lines.value(1), QStringLiteral("height"));
    const std::optional<int> width = headerNumber(lines.value(2), QStringLiteral("width"));
    if (!height || !width || lines.value(3).trimmed() != QStringLiteral("map")) {
        reason = QStringLiteral(
            "its header is not \"type octile\", \"height H\", \"width W\" and \"map\" on lines of their own");
        return std::nullopt;
    }
    ImportedLevel level;
    level.columns = *width;
    for (int row = 1; row <= *height; ++row) {
        // The header takes indexes 0 to 3, so row 1 of the map is at index 4.
        const QString line = lines.value(3 + row);
        if (3 + row >= lines.size() || line.size() < *width) {
            reason = QStringLiteral("row %1 of the map has %2 codes; the header says %3 rows of %4")
                         .arg(row)
                         .arg(3 + row >= lines.size() ? 0 : line.size())
                         .arg(*height)
                         .arg(*width);
            return std::nullopt;
        }
        // Codes beyond the stated width are dropped, which leaves every row exactly width codes
        // long; octileRoom indexes the rows relying on that.
        level.lines.append(line.left(*width));
    }
    level.name = QStringLiteral("Map (%1 x %2)").arg(*height).arg(*width);
    return ImportedFile{ImportFormat::Octile, {std::move(level)}};
}

// The three grid texts of a room from its cells, row by row: floor, the character, an item box.
struct CellGrid {
    int rows;
    int columns;
    // Flags of 0 or 1, one for each cell, all three indexed by at().
    std::vector<char> floor, character, box;

    // The vectors are sized by cellCount(), which reads rows and columns; that works because those
    // two are declared, and so initialised, before the vectors.
    CellGrid(int r, int c)
        : rows(r), columns(c), floor(cellCount(), 0), character(cellCount(), 0), box(cellCount(), 0) {}
    std::size_t cellCount() const {
        return static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    }
    // Cells lie row by row, counted from 0: in a grid of 5 columns, row 1, column 2 is at 1 * 5 +
    // 2 = 7.
    std::size_t at(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(column);
    }

    RoomSettings room() const {
        RoomSettings settings;
        settings.texts.colorText = DefaultColorText;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const std::size_t k = at(row, column);
                settings.texts.mapText += floor[k] ? GridCode::Floor : GridCode::Left;
                settings.texts.charText += character[k] ? GridCode::Character : GridCode::Left;
                // A box counts only on floor, so one that the player cannot reach in a Sokoban
                // level is left out of the room.
                settings.texts.furniText += floor[k] && box[k] ? GridCode::ItemBox : GridCode::FreeFloor;
            }
            for (std::u16string* text :
                 {&settings.texts.mapText, &settings.texts.charText, &settings.texts.furniText}) {
                *text += u"\r\n";
            }
        }
        return settings;
    }
};

// Sorts the cells into walls, boxes and the player first, then spreads the floor from the player.
// For the rows "#####", "#@$.#", "#####" the floor is the three middle cells of the second row,
// with an item box on the second of them.
std::optional<RoomSettings> sokobanRoom(const ImportedLevel& level, QString& reason) {
    CellGrid grid(static_cast<int>(level.lines.size()), level.columns);
    std::vector<char> wall(grid.cellCount(), 0);
    std::optional<std::pair<int, int>> player;
    int players = 0;
    for (int row = 0; row < grid.rows; ++row) {
        const QString& line = level.lines[row];
        // Runs to the line's own length, not the grid's width. Cells past the end of a short row
        // stay 0 and so are no wall; only the walls drawn in the level keep the floor from
        // spreading into them.
        for (int column = 0; column < line.size(); ++column) {
            const QChar code = line[column];
            const std::size_t k = grid.at(row, column);
            wall[k] = code == QLatin1Char('#');
            grid.box[k] = code == QLatin1Char('$') || code == QLatin1Char('*');
            if (code == QLatin1Char('@') || code == QLatin1Char('+')) {
                ++players;
                player = {row, column};
            }
        }
    }
    // All players are counted so that the message can give their number. The check also guarantees
    // that player holds a cell when it is dereferenced below.
    if (players != 1) {
        reason = QStringLiteral("%1 has %2 players; a room has one character").arg(level.name).arg(players);
        return std::nullopt;
    }
    // The floor is every cell the player reaches through cells that are no wall, boxes and goals
    // included: what lies outside the walls is no part of the room.
    std::deque<std::pair<int, int>> open{*player};
    grid.floor[grid.at(player->first, player->second)] = 1;
    grid.character[grid.at(player->first, player->second)] = 1;
    while (!open.empty()) {
        const auto [row, column] = open.front();
        open.pop_front();
        for (const auto& [dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
            const int r = row + dr;
            const int c = column + dc;
            if (r < 0 || c < 0 || r >= grid.rows || c >= grid.columns) {
                continue;
            }
            const std::size_t k = grid.at(r, c);
            if (!wall[k] && !grid.floor[k]) {
                // Marked when queued rather than when taken out, so no cell enters the queue twice
                // and the loop ends.
                grid.floor[k] = 1;
                open.emplace_back(r, c);
            }
        }
    }
    return grid.room();
}

RoomSettings octileRoom(const ImportedLevel& level) {
    CellGrid grid(static_cast<int>(level.lines.size()), level.columns);
    bool placed = false;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const QChar code = level.lines[row][column];
            const std::size_t k = grid.at(row, column);
            grid.floor[k] = code == QLatin1Char('.') || code == QLatin1Char('G') || code == QLatin1Char('S');
            // The scan goes row by row, so the first floor cell met is the topmost one, and the
            // leftmost in its row.
            if (grid.floor[k] && !placed) {
                grid.character[k] = 1;
                placed = true;
            }
        }
    }
    return grid.room();
}

}  // namespace

std::optional<ImportedFile> ParseImport(const QByteArray& contents, QString& reason) {
    const QStringList lines = linesOf(contents);
    if (!lines.isEmpty() && lines.front().simplified().startsWith(QStringLiteral("type "))) {
        // A first line of "type " with another word is refused by name here rather than tried as
        // Sokoban, where it would only pass for a title. Runs of blanks do not matter, as
        // simplified() reduces them to one.
        if (lines.front().simplified() != QStringLiteral("type octile")) {
            reason =
                QStringLiteral("it is a map of %1, not of \"type octile\"").arg(lines.front().simplified());
            return std::nullopt;
        }
        return octileMap(lines, reason);
    }
    ImportedFile file = sokobanLevels(lines);
    if (file.levels.empty()) {
        reason = QStringLiteral("it holds no Sokoban level and no path-finding map");
        return std::nullopt;
    }
    return file;
}

ImportRead ReadImportFile(const QString& path) {
    const auto cannotImport = [&path](const QString& reason) {
        // Both texts go into one arg() call, which fills the places in a single pass; with chained
        // calls a "%2" within the path would be replaced by the reason.
        return ImportRead{std::nullopt, QStringLiteral("Cannot import \"%1\": %2.").arg(path, reason)};
    };
    const QtFileRead read = ReadFileQt(path, RoomFileMaxBytes);
    if (!read.ok()) {
        return cannotImport(read.reason);
    }
    QString reason;
    std::optional<ImportedFile> levels = ParseImport(read.bytes, reason);
    if (!levels) {
        return cannotImport(reason);
    }
    return {std::move(levels), QString()};
}

std::optional<RoomSettings> RoomOfLevel(const ImportedFile& file, int number, QString& reason) {
    if (number < 1 || number > static_cast<int>(file.levels.size())) {
        reason = file.levels.size() == 1
                     ? QStringLiteral("the file holds one level, not a level %1").arg(number)
                     : QStringLiteral("the file holds levels 1 to %1, not a level %2")
                           .arg(file.levels.size())
                           .arg(number);
        return std::nullopt;
    }
    const ImportedLevel& level = file.levels[static_cast<std::size_t>(number - 1)];
    const long rows = level.lines.size();
    const long cells = rows * level.columns;
    // Checked before a CellGrid is built, since that allocates several flags for every cell.
    if (cells > CellLimit) {
        reason = QStringLiteral("%1 is %2 rows by %3 columns, %4 cells, more than the %5 a grid can hold")
                     .arg(level.name)
                     .arg(rows)
                     .arg(level.columns)
                     .arg(cells)
                     .arg(CellLimit);
        return std::nullopt;
    }
    if (file.format == ImportFormat::Octile) {
        return octileRoom(level);
    }
    return sokobanRoom(level, reason);
}

ImportSource ImportSourceOf(const QString& text) {
    // Nine digits at most keep the number within an int. "maze.txt:3" gives "maze.txt" and 3,
    // while a name ending in ten digits after its colon stays whole, as level 1.
    static const QRegularExpression levelSuffix(QStringLiteral(":(\\d{1,9})$"));
    const QRegularExpressionMatch match = levelSuffix.match(text);
    // A match at the very start, as in ":3", would leave no file name, so the whole text is taken
    // as the path.
    if (!match.hasMatch() || match.capturedStart() == 0) {
        return {text, 1};
    }
    return {text.left(match.capturedStart()), match.captured(1).toInt()};
}

}  // namespace toval
