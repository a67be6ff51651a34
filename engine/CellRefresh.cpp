#include "CellRefresh.h"

#include <algorithm>
#include <vector>

#include "Furniture.h"
#include "RoomPicture.h"

namespace toval {

namespace {

struct CellCode {
    GridCell cell;
    Cell code;
};

// The cells of rows 1 to rows, columns 1 to columns, whose code in the text's lines differs from the
// grid's, with the code the text gives (an empty cell where a line is short).
void differences(const Grid& grid, const std::vector<std::u16string_view>& lines, int rows, int columns,
                 std::vector<CellCode>& changed) {
    for (int row = 1; row <= rows; ++row) {
        const std::u16string_view line = lines[static_cast<std::size_t>(row - 1)];
        const int filled = std::min(static_cast<int>(line.size()), columns);
        for (int column = 1; column <= columns; ++column) {
            const Cell code = column <= filled ? Cell(line[static_cast<std::size_t>(column - 1)]) : Cell();
            if (!(grid.at(row, column) == code)) {
                changed.push_back({{row, column}, code});
            }
        }
    }
}

Cell codeAt(const std::vector<std::u16string_view>& lines, GridCell cell) {
    const std::u16string_view line = lines[static_cast<std::size_t>(cell.row - 1)];
    return cell.column <= static_cast<int>(line.size())
               ? Cell(line[static_cast<std::size_t>(cell.column - 1)])
               : Cell();
}

bool floorInFirstRowAndColumn(const Room& room) {
    const std::optional<GridCell> first = room.MapGrid.NextO(1, 1, room.MapWidth);
    if (!first || first->row != 1) {
        return false;
    }
    for (int row = 1; row <= room.MapGrid.rows(); ++row) {
        if (room.MapGrid.at(row, 1) == GridCode::Floor) {
            return true;
        }
    }
    return false;
}

long long areaOf(Area a) {
    return a.empty() ? 0 : static_cast<long long>(a.width()) * a.height();
}

}  // namespace

bool RefreshChangedCells(Session& session, const CharacterPose& pose) {
    Room& room = session.room();
    Host& host = session.host();
    const SettingsTexts& texts = session.texts();
    Surface* stage = host.Stage();
    // A walk by mouse under way ends with a build, as it would with a new room.
    if (stage == nullptr || room.SettingsInvalid != False || room.TileX.size() == 0 ||
        session.tileOption() != session.builtTileOption() || session.IsMouseWalking()) {
        return false;
    }
    const std::optional<ColorComponents> colors = ParseColorText(texts.colorText);
    if (!colors || !(*colors == session.colors())) {
        return false;
    }

    // The grids keep their sizes: as many rows, and each its first row's length.
    const int rows = room.MapGrid.rows();
    const int columns = room.MapWidth;
    const std::vector<std::u16string_view> map = SplitAtCrLf(texts.mapText);
    const std::vector<std::u16string_view> chars = SplitAtCrLf(texts.charText);
    const std::vector<std::u16string_view> furni = SplitAtCrLf(texts.furniText);
    if (static_cast<int>(map.size()) - 1 != rows || static_cast<int>(chars.size()) < rows ||
        static_cast<int>(furni.size()) < rows || static_cast<int>(map.front().size()) != columns ||
        static_cast<int>(chars.front().size()) != room.CharGrid.columns() ||
        static_cast<int>(furni.front().size()) != room.FurniGrid.columns()) {
        return false;
    }

    // The room shows one character, on its cell, and the new grids let it stand there.
    if (CharacterCell(room) != pose.cell ||
        room.CharGrid.NextO(pose.cell.row, pose.cell.column + 1, columns).has_value() ||
        !(codeAt(map, pose.cell) == GridCode::Floor) || !(codeAt(furni, pose.cell) == GridCode::FreeFloor)) {
        return false;
    }

    std::vector<CellCode> floor;
    std::vector<CellCode> furniture;
    differences(room.MapGrid, map, rows, columns, floor);
    differences(room.FurniGrid, furni, rows, columns, furniture);
    // The walls stand on the floor's corners, which only the first row and column move while both
    // hold floor.
    if (!floor.empty()) {
        if (!floorInFirstRowAndColumn(room) || std::any_of(floor.begin(), floor.end(), [](const CellCode& c) {
                return c.cell.row == 1 || c.cell.column == 1;
            })) {
            return false;
        }
    }
    if (floor.empty() && furniture.empty()) {
        return true;
    }

    const SpriteSet& sprites = host.Sprites();
    const Area held = stage->rect();
    std::vector<Area> parts;
    Area whole;
    const auto reach = [&](GridCell cell) {
        const Area part = Intersection(CellPicturesArea(room, sprites, cell), held);
        if (part.empty()) {
            return;
        }
        parts.push_back(part);
        whole = Union(whole, part);
    };
    for (const CellCode& change : floor) {
        room.MapGrid.set(change.cell.row, change.cell.column, change.code);
        reach(change.cell);
    }
    for (const CellCode& change : furniture) {
        room.FurniGrid.set(change.cell.row, change.cell.column, change.code);
        PlaceFurniture(room, sprites, TileIndex(room, change.cell.row, change.cell.column), change.code);
        reach(change.cell);
    }

    // Cells close together are drawn as one rectangle; a few far apart each on its own.
    long long drawn = 0;
    for (const Area part : parts) {
        drawn += areaOf(part);
    }
    if (drawn >= areaOf(whole)) {
        session.RedrawStagePart(whole);
    } else {
        for (const Area part : parts) {
            session.RedrawStagePart(part);
        }
    }
    host.RefreshStage();
    return true;
}

}  // namespace toval
