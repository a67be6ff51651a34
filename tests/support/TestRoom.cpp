/*
 * Builds rooms for the character tests from lists of grid lines. The lines are joined into
 * settings texts and loaded by RunSettings; if the grids are accepted, a simplified layout fills
 * in the tile, furniture and character positions and draws the stage with a floor of one flat
 * colour. The constructors throw on rejected grids, while a later Run leaves SettingsInvalid for
 * the caller to check. The remaining helpers find the character's cell and compose grid lines.
 */
#include "TestRoom.h"

#include <stdexcept>

#include "DefaultRoom.h"
#include "TestSprites.h"

namespace toval {

namespace {

// The last line gets its line end too.
std::u16string joinLines(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const std::u16string& line : lines)
        text += line + u"\r\n";
    return text;
}

std::vector<std::u16string> linesOf(const std::array<const char16_t*, 10>& lines) {
    return {lines.begin(), lines.end()};
}

// Lays the loaded room out as the room build does: cell (row, column) at
// (X0 + 26 (column - row), Y0 + 13 (row + column - 1)), item boxes at (TileX, TileY - 29), drink
// machines at (TileX - 4, TileY - 80), the snapshot, and the character at (TileX + 7, TileY - 78).
void layOut(Room& room, HeadlessHost& host) {
    const SpriteSet& sprites = host.Sprites();
    Surface& stage = *host.Stage();
    stage.fill(TestFloorColor);
    const int rows = room.MapGrid.rows();
    const int x0 = 294;
    // Rounding half to even decides the result, as the division often ends in .5. Ten rows give
    // 106.5 - 17 + 100 = 189.5, hence 190; three rows give 308.5, hence 308.
    const int y0 = static_cast<int>(RoundHalfEven((553.0 - 34.0 * rows) / 2 - 17 + 100));
    // The count is narrowed to 16 bits, so rows times columns must stay within 32767.
    room.TileCount = static_cast<std::int16_t>(rows * room.MapWidth);
    room.TileX = Array1<std::int32_t>(room.TileCount);
    room.TileY = Array1<std::int32_t>(room.TileCount);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= room.MapWidth; ++column) {
            const int n = TileIndex(room, row, column);
            // With ten rows, cell (2, 1) lands at x = 294 - 26 = 268 and y = 190 + 26 = 216.
            room.TileX.at(n) = x0 + 26 * (column - row);
            room.TileY.at(n) = y0 + 13 * (row + column - 1);
        }
    }
    // Runs twice, before and after the character is drawn; both runs compute the same positions.
    const auto drawFurniture = [&] {
        room.FurniX = Array1<std::int32_t>(room.TileCount);
        room.FurniY = Array1<std::int32_t>(room.TileCount);
        for (int row = 1; row <= rows; ++row) {
            for (int column = 1; column <= room.MapWidth; ++column) {
                const int n = TileIndex(room, row, column);
                const Cell code = room.FurniGrid.at(row, column);
                const Surface* sprite = code == u'D'   ? &sprites.picMountinDew
                                        : code == u'I' ? &sprites.picItemBox
                                                       : nullptr;
                const Surface* mask = code == u'D' ? &sprites.picMountinDewMask : &sprites.picItemBoxMask;
                if (sprite == nullptr)
                    continue;
                room.FurniX.at(n) = room.TileX.at(n) - (code == u'D' ? 4 : 0);
                // The sprite's lower end lies at TileY + 31 whatever its height: 60 rows start at
                // TileY - 29, 111 rows at TileY - 80.
                room.FurniY.at(n) = room.TileY.at(n) - sprite->Height() + 34 - 3;
                BitBltMasked(stage, room.FurniX.at(n), room.FurniY.at(n), sprite->Width(), sprite->Height(),
                             *mask, *sprite);
            }
        }
    };
    // The snapshot is copied right after this, so it holds floor and furniture but not the
    // character.
    drawFurniture();
    *host.Snapshot() = stage;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= room.MapWidth; ++column) {
            // Without an O cell, the character's position, size and facing keep their earlier
            // values.
            if (room.CharGrid.at(row, column) == u'O') {
                const int n = TileIndex(room, row, column);
                room.CharX = room.TileX.at(n) + 7;
                room.CharY = room.TileY.at(n) - (sprites.picBodyRight.Height() - 34) - 10;
                BitBltMasked(stage, room.CharX, room.CharY, sprites.picBodyRight.Width(),
                             sprites.picBodyRight.Height(), sprites.picBodyRightMask, sprites.picBodyRight);
                room.CharWidth = sprites.picBodyRight.Width();
                room.CharHeight = sprites.picBodyRight.Height();
                room.Facing = FacingRight;
            }
        }
    }
    // Drawing the furniture again puts it in front of the character where they overlap.
    drawFurniture();
}

}  // namespace

TestRoom::TestRoom(const std::vector<std::u16string>& mapLines, const std::vector<std::u16string>& charLines,
                   const std::vector<std::u16string>& furniLines)
    : host(MakeTestSprites()) {
    // The host, session and room members are already initialised here, in the order they are
    // declared, so Run can use them.
    Run(mapLines, charLines, furniLines);
    if (room.SettingsInvalid != False) {
        // Stops a test at construction instead of letting it go on in a room that was never laid
        // out.
        throw std::invalid_argument("the test room's grids do not fit together");
    }
}

TestRoom::TestRoom()
    : TestRoom(linesOf(DefaultMapLines), linesOf(DefaultCharLines), linesOf(DefaultFurniLines)) {}

void TestRoom::Run(const std::vector<std::u16string>& mapLines, const std::vector<std::u16string>& charLines,
                   const std::vector<std::u16string>& furniLines) {
    RunSettings(room, host, colors,
                {u"26,26,26", joinLines(mapLines), joinLines(charLines), joinLines(furniLines)});
    // Rejected grids may disagree in size, so the layout, which reads them cell by cell, is
    // skipped.
    if (room.SettingsInvalid == False) {
        layOut(room, host);
    }
}

std::pair<int, int> TestRoom::CharacterCell() const {
    for (int row = 1; row <= room.CharGrid.rows(); ++row) {
        for (int column = 1; column <= room.CharGrid.columns(); ++column) {
            if (room.CharGrid.at(row, column) == u'O')
                return {row, column};
        }
    }
    // Cells are numbered from 1, so (0, 0) cannot be mistaken for a real one.
    return {0, 0};
}

std::vector<std::u16string> GridLines(int rows, int columns, char16_t fill,
                                      std::initializer_list<Mark> marks) {
    std::vector<std::u16string> lines = Repeat(rows, std::u16string(static_cast<std::size_t>(columns), fill));
    for (const Mark& mark : marks) {
        // Marks count from 1 and strings from 0. A mark outside the grid, row 0 included, makes
        // at() throw, and a later mark on the same cell replaces the earlier one. Two rows of
        // three '0' with D marked at (2, 1) give "000" and "D00".
        lines.at(static_cast<std::size_t>(mark.row - 1)).at(static_cast<std::size_t>(mark.column - 1)) =
            mark.code;
    }
    return lines;
}

std::vector<std::u16string> Repeat(int count, const std::u16string& line) {
    // A count of 0 gives an empty list; a negative one becomes a huge size, and the vector throws.
    return std::vector<std::u16string>(static_cast<std::size_t>(count), line);
}

}  // namespace toval
