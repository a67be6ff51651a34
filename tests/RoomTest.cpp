#include <gtest/gtest.h>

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

}  // namespace
}  // namespace toval
