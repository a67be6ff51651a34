#include "Loading.h"

#include <string>

#include "RoomBuild.h"

namespace toval {

namespace {

// The three grids of "Run", dimensioned from their row lists. Each step may fail, leaving the grids
// that were already made new and the rest as they were.
bool dimension(Grid& grid, GridName name, const std::vector<std::u16string_view>& rows) {
    if (GridSizeMisfit(name, rows)) {
        return false;
    }
    grid.reset(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    return true;
}

// Character k (from 1) of a line, or an empty cell where the line does not reach.
Cell characterAt(std::u16string_view line, int k) {
    return k <= static_cast<int>(line.size()) ? Cell(line[static_cast<std::size_t>(k - 1)]) : Cell();
}

}  // namespace

void RunSettings(Room& room, Host& host, ColorComponents& colors, const SettingsTexts& texts) {
    const auto refuse = [&] {
        host.ShowMessage(MismatchMessage, MessageIcon::None);
        room.SettingsInvalid = True;
    };

    // A colour text that gives no three numbers fails like a mismatch, keeping the last colour.
    const std::optional<ColorComponents> parsed = ParseColorText(texts.colorText);
    if (!parsed) {
        refuse();
        return;
    }
    colors = *parsed;

    std::vector<Misfit> misfits;
    const RowLists rows = CutIntoRows(texts, misfits);
    if (!misfits.empty()) {
        refuse();
        return;
    }

    room.WallpaperColor = WallpaperColorOf(colors);
    LoadRoomGrids(room, host, rows.MapRows, rows.CharRows, rows.FurniRows);
    if (room.SettingsInvalid == False) {
        ++room.BuildCount;
        BuildRoom(room, host);
    }
}

void LoadRoomGrids(Room& room, Host& host, const std::vector<std::u16string_view>& MapRows,
                   const std::vector<std::u16string_view>& CharRows,
                   const std::vector<std::u16string_view>& FurniRows) {
    const auto fail = [&] {
        host.ShowMessage(MismatchMessage, MessageIcon::None);
        room.SettingsInvalid = True;
    };
    if (!dimension(room.MapGrid, GridName::Map, MapRows) ||
        !dimension(room.CharGrid, GridName::Char, CharRows) ||
        !dimension(room.FurniGrid, GridName::Furniture, FurniRows)) {
        return fail();
    }
    room.MapWidth = static_cast<std::int16_t>(MapRows.front().size());

    // Only the first Map line's width is read; a Char or Furniture grid narrower than it fails at
    // the first cell it cannot hold, keeping the cells filled before it.
    for (int i = 1; i <= static_cast<int>(MapRows.size()); ++i) {
        const auto row = static_cast<std::size_t>(i - 1);
        if (room.CharGrid.contains(i, room.MapWidth) && room.FurniGrid.contains(i, room.MapWidth)) {
            // No cell of this row can fail: the three grids take it whole.
            room.MapGrid.setRow(i, MapRows[row], room.MapWidth);
            room.CharGrid.setRow(i, CharRows[row], room.MapWidth);
            room.FurniGrid.setRow(i, FurniRows[row], room.MapWidth);
            continue;
        }
        for (int k = 1; k <= room.MapWidth; ++k) {
            room.MapGrid.set(i, k, characterAt(MapRows[row], k));
            if (!room.CharGrid.contains(i, k)) {
                return fail();
            }
            room.CharGrid.set(i, k, characterAt(CharRows[row], k));
            if (!room.FurniGrid.contains(i, k)) {
                return fail();
            }
            room.FurniGrid.set(i, k, characterAt(FurniRows[row], k));
        }
    }

    host.LoadSprites();
    room.AnimSpeed = 0.0005f;
    host.MoveOptionsFrame(7, 25);
    room.IsDrinking = False;
    room.IsShiftedAtLeftEdge = False;
    room.SettingsInvalid = False;
}

}  // namespace toval
