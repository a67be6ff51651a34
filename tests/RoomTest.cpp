#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "DefaultRoom.h"
#include "Loading.h"
#include "Room.h"
#include "ScreenlessHost.h"

namespace toval {
namespace {

Room LoadedDefaultRoom() {
    Room room;
    ScreenlessHost host{SpriteSet{}};
    ColorComponents colors;
    RunSettings(room, host, colors, DefaultSettingsTexts());
    return room;
}

TEST(TileIndex, NumbersCellsRowByRow) {
    const Room room = LoadedDefaultRoom();
    EXPECT_EQ(TileIndex(room, 1, 1), 1);
    EXPECT_EQ(TileIndex(room, 1, 7), 7);
    EXPECT_EQ(TileIndex(room, 2, 1), room.MapWidth + 1);
    EXPECT_EQ(TileIndex(room, 10, 11), 110);
}

TEST(TileIndex, OverflowsBeyondSixteenBits) {
    Room room;
    room.MapWidth = 200;
    EXPECT_EQ(TileIndex(room, 163, 200), 32600);           // 162 x 200 + 200 still fits
    EXPECT_THROW(TileIndex(room, 200, 1), OverflowError);  // 199 x 200 does not
    room.MapWidth = 32767;
    EXPECT_THROW(TileIndex(room, 2, 1), OverflowError);  // the product fits, the sum does not
}

TEST(IsWalkable, TakesTheColumnFirst) {
    const Room room = LoadedDefaultRoom();
    EXPECT_EQ(IsWalkable(room, 1, 1), True);    // floor, free
    EXPECT_EQ(IsWalkable(room, 2, 1), False);   // row 1, column 2 holds an item box
    EXPECT_EQ(IsWalkable(room, 1, 2), True);    // row 2, column 1 is free floor
    EXPECT_EQ(IsWalkable(room, 10, 9), False);  // row 9, column 10: free, but no floor
    EXPECT_EQ(IsWalkable(room, 7, 2), False);   // a drink machine
    EXPECT_THROW(IsWalkable(room, 12, 1), RangeError);
    EXPECT_THROW(IsWalkable(room, 1, 0), RangeError);
}

TEST(IsWalkable, OnlyTheDigitZeroIsFree) {
    Room room;
    room.MapGrid = Grid(1, 4);
    room.FurniGrid = Grid(1, 4);
    const char16_t furniture[] = {u'o', u'd', u' ', u'0'};
    for (int column = 1; column <= 4; ++column) {
        room.MapGrid.set(1, column, Cell(u'O'));
        room.FurniGrid.set(1, column, Cell(furniture[column - 1]));
    }
    EXPECT_EQ(IsWalkable(room, 1, 1), False);
    EXPECT_EQ(IsWalkable(room, 2, 1), False);
    EXPECT_EQ(IsWalkable(room, 3, 1), False);
    EXPECT_EQ(IsWalkable(room, 4, 1), True);
    room.MapGrid.set(1, 4, Cell(u'o'));  // a lower-case o is no floor
    EXPECT_EQ(IsWalkable(room, 4, 1), False);
}

TEST(IsDrinkMachine, IsExactlyD) {
    EXPECT_EQ(IsDrinkMachine(u"D"), True);
    EXPECT_EQ(IsDrinkMachine(u"d"), False);
    EXPECT_EQ(IsDrinkMachine(u""), False);
    EXPECT_EQ(IsDrinkMachine(u"DD"), False);
    EXPECT_EQ(IsDrinkMachine(Cell(u'D').text()), True);
    EXPECT_EQ(IsDrinkMachine(Cell().text()), False);
}

// The grid's index of the cells holding "O" follows every change of a cell, in reading order, and the
// search for the next one keeps to the columns asked for.
TEST(GridNextO, FindsTheNextOInReadingOrderAsCellsChange) {
    Grid grid(3, 4);
    EXPECT_EQ(grid.NextO(1, 1, 4), std::nullopt);
    grid.set(2, 3, Cell(u'O'));
    grid.set(1, 4, Cell(u'O'));
    grid.set(3, 1, Cell(u'0'));  // the digit is no "O"
    struct Case {
        int row, column, lastColumn;
        std::optional<GridCell> found;
    };
    const Case cases[] = {
        {1, 1, 4, GridCell{1, 4}},
        {1, 1, 3, GridCell{2, 3}},  // (1, 4) lies past the last column
        {1, 1, 2, std::nullopt},
        {1, 5, 4, GridCell{2, 3}},  // past the row's end the search goes on at the next row
        {2, 4, 4, std::nullopt},
        {0, 0, 99, GridCell{1, 4}},  // bounds outside the grid are taken as its own
        {4, 1, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.NextO(c.row, c.column, c.lastColumn), c.found)
            << "from (" << c.row << ", " << c.column << ") up to column " << c.lastColumn;
    }

    // A walk's two writes: the cell left, then the cell entered.
    grid.set(2, 3, Cell(u'X'));
    grid.set(3, 3, Cell(u'O'));
    EXPECT_EQ(grid.NextO(1, 1, 3), (GridCell{3, 3}));
    grid.set(1, 4, Cell());
    EXPECT_EQ(grid.NextO(1, 1, 4), (GridCell{3, 3}));
    EXPECT_EQ(grid.NextO(3, 4, 4), std::nullopt);

    // A row written whole, as the build reads it: a short line leaves empty cells, and the "O"
    // cells it takes away and brings are followed.
    grid.setRow(3, u"OX", 4);
    EXPECT_EQ(grid.NextO(1, 1, 4), (GridCell{3, 1}));
    EXPECT_TRUE(grid.at(3, 3).empty());
    grid.setRow(3, u"XXXO", 3);
    EXPECT_EQ(grid.NextO(1, 1, 4), std::nullopt);
    EXPECT_THROW(grid.setRow(3, u"OOOOO", 5), RangeError);
}

// Rows written whole give the grid that the same cells written one by one give, "O" cells and all,
// for lines of every kind: all "O", some, none, shorter than the row, longer than it. Dimensioned
// again, a grid that held cells is a new empty grid of the new size.
TEST(GridRows, EqualTheCellsWrittenOneByOneAndAResetGridIsNew) {
    constexpr int Columns = 37;
    const std::u16string allO(Columns, u'O');
    std::u16string some(Columns + 3, u'X');
    for (std::size_t k = 0; k < some.size(); k += 7)
        some[k] = u'O';
    const std::u16string lines[] = {allO,    some, std::u16string(Columns, u'0'),
                                    u"OOXO", u"",  allO.substr(0, 20)};
    const int rows = static_cast<int>(std::size(lines));
    Grid byRows(rows, Columns);
    Grid byCells(rows, Columns);
    for (int row = 1; row <= rows; ++row) {
        const std::u16string& line = lines[row - 1];
        byRows.setRow(row, line, Columns);
        for (int column = 1; column <= Columns; ++column)
            byCells.set(row, column,
                        column <= static_cast<int>(line.size()) ? Cell(line[column - 1]) : Cell());
    }
    EXPECT_EQ(byRows, byCells);
    EXPECT_EQ(byRows.NextO(2, 2, Columns), (GridCell{2, 8}));

    for (const auto& [newRows, newColumns] : {std::pair{rows, Columns}, {2, 3}, {9, 40}, {0, 5}}) {
        Grid grid = byRows;
        grid.reset(newRows, newColumns);
        EXPECT_EQ(grid, Grid(newRows, newColumns)) << newRows << " x " << newColumns;
        EXPECT_EQ(grid.NextO(1, 1, newColumns), std::nullopt);
    }
}

}  // namespace
}  // namespace toval
