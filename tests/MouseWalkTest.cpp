#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "KeyDispatch.h"
#include "MouseWalk.h"
#include "PathFinding.h"
#include "TestRoom.h"

namespace toval {
namespace {

// A room drawn as text, one line per row: '.' free floor, 'C' the character on free floor, 'I' an
// item box, 'D' a drink machine, 'X' no floor.
TestRoom PictureRoom(const std::vector<std::u16string>& picture) {
    std::vector<std::u16string> map;
    std::vector<std::u16string> chars;
    std::vector<std::u16string> furni;
    for (const std::u16string& line : picture) {
        std::u16string& m = map.emplace_back();
        std::u16string& c = chars.emplace_back();
        std::u16string& f = furni.emplace_back();
        for (const char16_t code : line) {
            m += code == u'X' ? u'X' : u'O';
            c += code == u'C' ? u'O' : u'X';
            f += code == u'I' || code == u'D' ? code : u'0';
        }
    }
    return TestRoom(map, chars, furni);
}

// Presses a move's keys as a person would on the stage: each key down in turn, then each up; the first
// release dispatches.
void PressKeys(TestRoom& t, std::string& KeyBuffer, const std::string& keys) {
    std::vector<int> codes;
    for (std::size_t at = 0; at < keys.size(); at = keys.find(';', at) + 1) {
        codes.push_back(std::atoi(keys.c_str() + at));
    }
    for (const int code : codes) {
        KeyDown(KeyBuffer, code);
    }
    for (std::size_t k = 0; k < codes.size(); ++k) {
        DispatchKeys(t.room, t.host, KeyBuffer);
    }
}

// Plays a walk by mouse to its end.
void PlayWalk(TestRoom& t, MouseWalk& walk) {
    std::string KeyBuffer;
    while (walk.Step(t.room, t.host, KeyBuffer)) {
    }
}

// The character, the title caption and every pixel of the stage and the snapshot are the same.
void ExpectSameRoom(TestRoom& a, TestRoom& b) {
    EXPECT_EQ(a.room.CharGrid, b.room.CharGrid);
    EXPECT_EQ(a.room.CharX, b.room.CharX);
    EXPECT_EQ(a.room.CharY, b.room.CharY);
    EXPECT_EQ(a.room.CharWidth, b.room.CharWidth);
    EXPECT_EQ(a.room.CharHeight, b.room.CharHeight);
    EXPECT_EQ(a.room.Facing, b.room.Facing);
    EXPECT_EQ(a.room.IsDrinking, b.room.IsDrinking);
    EXPECT_EQ(a.room.IsWalking, False);
    EXPECT_EQ(a.room.IsDispatching, False);
    EXPECT_EQ(a.host.caption(), b.host.caption());
    EXPECT_TRUE(*a.host.Stage() == *b.host.Stage());
    EXPECT_TRUE(*a.host.Snapshot() == *b.host.Snapshot());
}

// Every move is one of the character's own: a straight move or a diagonal step into a cell it can
// enter, a diagonal only between two cells it can enter; a turn or Enter stays on its cell.
void ExpectOwnMoves(const Room& room, const std::vector<PlannedMove>& moves) {
    for (const PlannedMove& move : moves) {
        const int rowStep = move.to.row - move.from.row;
        const int columnStep = move.to.column - move.from.column;
        if (rowStep == 0 && columnStep == 0) {
            continue;
        }
        EXPECT_LE(std::abs(rowStep), 1) << move.KeyBuffer();
        EXPECT_LE(std::abs(columnStep), 1) << move.KeyBuffer();
        EXPECT_TRUE(CanEnter(room, move.to)) << move.to.row << "," << move.to.column;
        if (rowStep != 0 && columnStep != 0) {
            EXPECT_TRUE(CanEnter(room, {move.from.row + rowStep, move.from.column}));
            EXPECT_TRUE(CanEnter(room, {move.from.row, move.from.column + columnStep}));
        }
    }
}

std::vector<std::string> KeysOf(const std::vector<PlannedMove>& moves) {
    std::vector<std::string> keys;
    for (const PlannedMove& move : moves) {
        keys.push_back(move.KeyBuffer());
    }
    return keys;
}

struct PathCase {
    const char* name;
    std::vector<std::u16string> picture;
    GridCell click;
    std::vector<std::string> keys;  // each move's keys; "39;" Right, "38;39;" Up then Right, "13;" Enter
    GridCell end;
    std::int32_t facing;
    bool drinking;
};

class MousePath : public ::testing::TestWithParam<PathCase> {};

// The walk takes the planned moves, each one of the character's own, and ends exactly where the same
// keys pressed on the stage end: the same cell, body, caption and pixels.
TEST_P(MousePath, WalksLikeItsKeys) {
    const PathCase& c = GetParam();
    TestRoom byMouse = PictureRoom(c.picture);
    TestRoom byKeys = PictureRoom(c.picture);

    MouseWalk walk(byMouse.room, c.click);
    EXPECT_EQ(KeysOf(walk.moves()), c.keys);
    ExpectOwnMoves(byMouse.room, walk.moves());
    PlayWalk(byMouse, walk);
    EXPECT_TRUE(walk.done());

    std::string KeyBuffer;
    for (const std::string& keys : c.keys) {
        PressKeys(byKeys, KeyBuffer, keys);
    }
    ExpectSameRoom(byMouse, byKeys);
    EXPECT_EQ(byMouse.CharacterCell(), std::make_pair(c.end.row, c.end.column));
    EXPECT_EQ(byMouse.room.Facing, c.facing);
    EXPECT_EQ(byMouse.room.IsDrinking, ToBoolean(c.drinking));
}

INSTANTIATE_TEST_SUITE_P(
    MouseWalk, MousePath,
    ::testing::Values(
        PathCase{"OpenFloorStraight",
                 {u"C....", u".....", u"....."},
                 {1, 5},
                 {"39;", "39;", "39;", "39;"},
                 {1, 5},
                 FacingRight,
                 false},
        // A diagonal of the grid is straight down the screen: Right then Down. The line from (1, 1) to
        // (3, 5) falls a row every two columns, and the walk keeps within half a cell of it.
        PathCase{"OpenFloorStraightAndDiagonalAlongTheLine",
                 {u"C....", u".....", u"....."},
                 {3, 5},
                 {"39;", "39;40;", "39;", "39;40;"},
                 {3, 5},
                 FacingDown,
                 false},
        PathCase{"OpenFloorEachDiagonal",
                 {u".....", u".....", u"..C..", u".....", u"....."},
                 {1, 1},
                 {"37;38;", "37;38;"},
                 {1, 1},
                 FacingUp,
                 false},
        PathCase{"OpenFloorLeftOnTheScreen",
                 {u".....", u".....", u"..C..", u".....", u"....."},
                 {5, 1},
                 {"40;37;", "40;37;"},
                 {5, 1},
                 FacingLeft,
                 false},
        PathCase{"OpenFloorRightOnTheScreen",
                 {u".....", u".....", u"..C..", u".....", u"....."},
                 {1, 5},
                 {"38;39;", "38;39;"},
                 {1, 5},
                 FacingRight,
                 false},
        // Across an open room the walk keeps to the straight line: five cells right, one diagonal step
        // where the line crosses into the next row, four more right.
        PathCase{
            "OpenFloorAlongTheLine",
            {u"...........", u"...........", u"...........", u"...........", u"...........", u"C..........",
             u"...........", u"...........", u"...........", u"...........", u"..........."},
            {7, 11},
            {"39;", "39;", "39;", "39;", "39;", "39;40;", "39;", "39;", "39;", "39;"},
            {7, 11},
            FacingRight,
            false},
        PathCase{"AroundFurniture",
                 {u"C.I..", u"..I..", u"....."},
                 {1, 4},
                 {"40;", "39;40;", "39;", "39;", "38;", "38;"},
                 {1, 4},
                 FacingUp,
                 false},
        // The diagonal (1, 1) to (2, 2) would pass between the item box below and the floor beside;
        // (3, 1) is closed in by two boxes whose corners touch: the nearest cell is (2, 2), by a way
        // round, and the character turns toward the box in its way.
        PathCase{"NoSqueezingRoundACorner",
                 {u"C..", u"I..", u".I."},
                 {3, 1},
                 {"39;", "40;", "37;"},
                 {2, 2},
                 FacingLeft,
                 false},
        PathCase{"NoSqueezingBetweenTwoPiecesOnlyTurns",
                 {u"CI.", u"I.."},
                 {2, 2},
                 {"40;"},
                 {1, 1},
                 FacingDown,
                 false},
        PathCase{"ThroughAOneCellDoor",
                 {u"C..I...", u"...I...", u".......", u"...I..."},
                 {1, 7},
                 {"39;40;", "39;40;", "39;", "39;", "38;39;", "38;39;"},
                 {1, 7},
                 FacingRight,
                 false},
        // An item box: the nearest cell (two steps away, then the fewest moves, then beside it), then a
        // turn toward it.
        PathCase{"UnreachableBehindFurniture",
                 {u"C......", u"...III.", u"...I.I.", u"...III."},
                 {3, 5},
                 {"39;40;", "39;40;", "39;"},
                 {3, 3},
                 FacingRight,
                 false},
        PathCase{"OnAnItemBox", {u"C..", u"...", u"..I"}, {3, 3}, {"39;40;"}, {2, 2}, FacingDown, false},
        PathCase{"OwnCell", {u"C..", u"..."}, {1, 1}, {}, {1, 1}, FacingRight, false},
        PathCase{"BoxedInOnlyTurns", {u"CI", u"II"}, {2, 2}, {"40;"}, {1, 1}, FacingDown, false},
        PathCase{"DrinkMachineFront",
                 {u"C....", u"..I..", u".ID..", u"..I..", u"....."},
                 {3, 3},
                 {"39;", "39;", "39;", "40;", "40;", "37;", "13;"},
                 {3, 4},
                 FacingLeft,
                 true},
        PathCase{"DrinkMachineAlreadyFaced", {u"CD", u".."}, {1, 2}, {"13;"}, {1, 1}, FacingRight, true},
        PathCase{
            "DrinkMachineTurnThenDrink", {u"C.", u"D."}, {2, 1}, {"40;", "13;"}, {1, 1}, FacingDown, true},
        // Every front taken: as for any furniture, the nearest cell, and no drink.
        PathCase{"DrinkMachineAllFrontsTaken",
                 {u"C....", u"..I..", u".IDI.", u"..I..", u"....."},
                 {3, 3},
                 {"39;40;"},
                 {2, 2},
                 FacingDown,
                 false}),
    CaseName());

// The settings window's own room: the character walks from its corner round the walls of item boxes
// to the drink machine at row 6, column 2 and drinks facing it.
TEST(MouseWalk, DefaultRoomDrinkMachine) {
    TestRoom byMouse;
    TestRoom byKeys;
    MouseWalk walk(byMouse.room, {6, 2});
    ExpectOwnMoves(byMouse.room, walk.moves());
    ASSERT_FALSE(walk.moves().empty());
    EXPECT_EQ(walk.moves().back().KeyBuffer(), "13;");
    PlayWalk(byMouse, walk);
    std::string KeyBuffer;
    for (const PlannedMove& move : walk.moves()) {
        PressKeys(byKeys, KeyBuffer, move.KeyBuffer());
    }
    ExpectSameRoom(byMouse, byKeys);
    EXPECT_EQ(byMouse.CharacterCell(), std::make_pair(6, 3));
    EXPECT_EQ(byMouse.room.Facing, FacingLeft);
    EXPECT_EQ(byMouse.room.IsDrinking, True);
}

// A 181 x 181 room whose rows of item boxes leave one gap each, at the right and the left end in
// turn: every path runs the whole maze, 180 moves along each of the 91 free rows and two through
// each of the 90 gaps.
TestRoom MazeRoom() {
    constexpr int size = 181;
    std::vector<std::u16string> picture(size, std::u16string(size, u'.'));
    for (int row = 2; row <= size; row += 2) {
        std::u16string& line = picture[static_cast<std::size_t>(row - 1)];
        line = std::u16string(size, u'I');
        line[row % 4 == 2 ? size - 1 : 0] = u'.';
    }
    picture[0][0] = u'C';
    return PictureRoom(picture);
}

TEST(MouseWalk, ThroughAMazeOf181By181) {
    TestRoom maze = MazeRoom();
    const std::vector<PlannedMove> far = PlanMouseWalk(maze.room, {181, 181});
    EXPECT_EQ(far.size(), 91u * 180 + 90 * 2);
    ASSERT_FALSE(far.empty());
    EXPECT_EQ(far.back().to, (GridCell{181, 181}));
    ExpectOwnMoves(maze.room, far);

    // The first row and its gap, played: 180 moves Right, Down through the gap, Down out of it.
    TestRoom byKeys = MazeRoom();
    MouseWalk walk(maze.room, {3, 181});
    ASSERT_EQ(walk.moves().size(), 182u);
    PlayWalk(maze, walk);
    std::string KeyBuffer;
    for (const PlannedMove& move : walk.moves()) {
        PressKeys(byKeys, KeyBuffer, move.KeyBuffer());
    }
    ExpectSameRoom(maze, byKeys);
    EXPECT_EQ(maze.CharacterCell(), std::make_pair(3, 181));
}

// On open floor, from every cell to every other of rooms of a few shapes: the fewest moves, each one
// cell, and every cell passed is the cell of its column (or row, where the way runs more rows than
// columns) nearest to the straight line from start to target: half a cell from it at most.
TEST(MouseWalk, OnOpenFloorEveryPathKeepsToTheStraightLine) {
    for (const auto& [rows, columns] : {std::pair{1, 9}, std::pair{6, 1}, std::pair{5, 5}, std::pair{11, 11},
                                        std::pair{4, 13}, std::pair{12, 7}}) {
        const TestRoom t(GridLines(rows, columns, u'O'), GridLines(rows, columns, u'X', {{1, 1, u'O'}}),
                         GridLines(rows, columns, u'0'));
        for (int from = 0; from < rows * columns; ++from) {
            const GridCell start{from / columns + 1, from % columns + 1};
            const Reach reach(t.room, start);
            for (int to = 0; to < rows * columns; ++to) {
                const GridCell target{to / columns + 1, to % columns + 1};
                const int lineRows = target.row - start.row;
                const int lineColumns = target.column - start.column;
                const int longer = std::max(std::abs(lineRows), std::abs(lineColumns));
                const std::vector<GridCell> path = reach.PathTo(target);
                const std::string where = std::to_string(rows) + "x" + std::to_string(columns) + " from " +
                                          std::to_string(start.row) + "," + std::to_string(start.column) +
                                          " to " + std::to_string(target.row) + "," +
                                          std::to_string(target.column);
                ASSERT_EQ(static_cast<int>(path.size()), longer) << where;
                GridCell at = start;
                for (const GridCell cell : path) {
                    ASSERT_LE(std::abs(cell.row - at.row), 1) << where;
                    ASSERT_LE(std::abs(cell.column - at.column), 1) << where;
                    // The cross product is the distance from the line times the line's length; over the
                    // longer of its row and column spans it is the cell's offset across the line.
                    const int cross =
                        (cell.row - start.row) * lineColumns - (cell.column - start.column) * lineRows;
                    ASSERT_LE(2 * std::abs(cross), longer)
                        << where << ": " << cell.row << "," << cell.column << " strays";
                    at = cell;
                }
            }
        }
    }
}

// Round furniture the walk still takes the fewest moves, every one of the character's own: rooms
// with item boxes scattered from a fixed seed, every target from the character's corner.
TEST(MouseWalk, RoundFurnitureEveryPathIsAShortestOne) {
    unsigned seed = 20;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % 100;
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<std::u16string> picture(9, std::u16string(12, u'.'));
        for (std::u16string& line : picture) {
            for (char16_t& code : line) {
                code = next() < 25 ? u'I' : u'.';
            }
        }
        picture[0][0] = u'C';
        const TestRoom t = PictureRoom(picture);
        const Reach reach(t.room, {1, 1});
        for (int row = 1; row <= 9; ++row) {
            for (int column = 1; column <= 12; ++column) {
                const std::vector<GridCell> path = reach.PathTo({row, column});
                const int moves = reach.Moves({row, column});
                ASSERT_EQ(static_cast<int>(path.size()), std::max(moves, 0))
                    << round << ": " << row << "," << column;
                std::vector<PlannedMove> steps;
                GridCell at{1, 1};
                for (const GridCell cell : path) {
                    steps.push_back({0, 0, at, cell});
                    at = cell;
                }
                ExpectOwnMoves(t.room, steps);
            }
        }
    }
}

TEST(MouseWalk, AClickOffTheFloorWalksNowhere) {
    TestRoom t = PictureRoom({u"C..", u"X..", u"..."});
    const Room before = t.room;
    std::string KeyBuffer;
    const int k = TileIndex(t.room, 2, 1);
    // The middle of the cell without floor, a corner of the stage, and points off it.
    for (const auto& [x, y] : {std::pair{t.room.TileX.at(k) + 26, t.room.TileY.at(k) + 14}, std::pair{0, 0},
                               std::pair{-5, 300}, std::pair{800, 300}}) {
        MouseWalk walk = ClickOnStage(t.room, t.host.Sprites(), x, y);
        EXPECT_TRUE(walk.done()) << x << "," << y;
        EXPECT_FALSE(walk.Step(t.room, t.host, KeyBuffer));
    }
    EXPECT_EQ(t.room.CharGrid, before.CharGrid);
    // The middle of a floor cell walks there.
    const int target = TileIndex(t.room, 3, 3);
    MouseWalk walk =
        ClickOnStage(t.room, t.host.Sprites(), t.room.TileX.at(target) + 26, t.room.TileY.at(target) + 14);
    PlayWalk(t, walk);
    EXPECT_EQ(t.CharacterCell(), std::make_pair(3, 3));
}

// What ends a walk by mouse between its moves, and what only holds it.
TEST(MouseWalk, WaitsForAnActionAndEndsWhenTheRoomIsNotItsOwn) {
    const std::vector<std::u16string> open = {u"C....", u".....", u"....."};
    std::string KeyBuffer;
    {
        // An action under way: the move waits for the next call.
        TestRoom t = PictureRoom(open);
        MouseWalk walk(t.room, {1, 5});
        t.room.IsDispatching = True;
        EXPECT_FALSE(walk.Step(t.room, t.host, KeyBuffer));
        t.room.IsDispatching = False;
        t.room.IsWalking = True;
        EXPECT_FALSE(walk.Step(t.room, t.host, KeyBuffer));
        t.room.IsWalking = False;
        EXPECT_FALSE(walk.done());
        // The move goes through the key buffer, which it leaves empty, as every action does.
        KeyBuffer = "16;";
        EXPECT_TRUE(walk.Step(t.room, t.host, KeyBuffer));
        EXPECT_EQ(t.CharacterCell(), std::make_pair(1, 2));
        EXPECT_EQ(KeyBuffer, "");
    }
    {
        // A key moved the character: the walk ends.
        TestRoom t = PictureRoom(open);
        MouseWalk walk(t.room, {1, 5});
        ASSERT_TRUE(walk.Step(t.room, t.host, KeyBuffer));
        PressKeys(t, KeyBuffer, "40;");
        EXPECT_FALSE(walk.Step(t.room, t.host, KeyBuffer));
        EXPECT_TRUE(walk.done());
        EXPECT_EQ(t.CharacterCell(), std::make_pair(2, 2));
    }
    {
        // "Run" built the room again: the walk ends, the character stays on its new start.
        TestRoom t = PictureRoom(open);
        MouseWalk walk(t.room, {1, 5});
        ASSERT_TRUE(walk.Step(t.room, t.host, KeyBuffer));
        t.Run(GridLines(3, 5, u'O'), GridLines(3, 5, u'X', {{1, 2, u'O'}}), GridLines(3, 5, u'0'));
        EXPECT_FALSE(walk.Step(t.room, t.host, KeyBuffer));
        EXPECT_TRUE(walk.done());
        EXPECT_EQ(t.CharacterCell(), std::make_pair(1, 2));
    }
    {
        // The main window closed: nothing more is drawn.
        TestRoom t = PictureRoom(open);
        MouseWalk walk(t.room, {1, 5});
        t.host.UnloadMainWindow();
        EXPECT_FALSE(walk.Step(t.room, t.host, KeyBuffer));
        EXPECT_TRUE(walk.done());
        EXPECT_EQ(t.CharacterCell(), std::make_pair(1, 1));
    }
}

// The stage point in the middle of a cell's tile.
std::pair<int, int> MiddleOf(const Room& room, int row, int column) {
    const int k = TileIndex(room, row, column);
    return {room.TileX.at(k) + 26, room.TileY.at(k) + 14};
}

// The session's walk by mouse: a click starts it, each step plays a move; an arrow key or Enter going
// down, "Run" and the main window's close end it after the move under way; a new click plans afresh
// from where the character stands.
TEST(MouseWalk, TheSessionsClickAndWhatEndsIt) {
    const std::vector<std::u16string> open = {u"C....", u".....", u"....."};
    struct Case {
        const char* name;
        std::function<void(Session&)> meanwhile;
        bool goesOn;
    };
    const Case cases[] = {
        {"Down", [](Session& s) { s.PressKey(KeyCode::Down); }, false},
        {"Enter", [](Session& s) { s.PressKey(KeyCode::Enter); }, false},
        {"Shift", [](Session& s) { s.PressKey(16); }, true},
        {"Run", [](Session& s) { s.PressRun(); }, false},
        {"Close", [](Session& s) { s.CloseMainWindow(); }, false},
    };
    for (const Case& c : cases) {
        TestRoom t = PictureRoom(open);
        const auto [x, y] = MiddleOf(t.room, 1, 5);
        t.session.Click(x, y);
        ASSERT_TRUE(t.session.StepMouseWalk()) << c.name;
        c.meanwhile(t.session);
        EXPECT_EQ(t.session.IsMouseWalking(), c.goesOn) << c.name;
        EXPECT_EQ(t.session.StepMouseWalk(), c.goesOn) << c.name;
    }

    // A new click during the walk: from (1, 2) on to (3, 2).
    TestRoom t = PictureRoom(open);
    const auto [x, y] = MiddleOf(t.room, 1, 5);
    t.session.Click(x, y);
    ASSERT_TRUE(t.session.StepMouseWalk());
    const auto [downX, downY] = MiddleOf(t.room, 3, 2);
    t.session.Click(downX, downY);
    while (t.session.StepMouseWalk()) {
    }
    EXPECT_EQ(t.CharacterCell(), std::make_pair(3, 2));
    // Off the floor, a click ends the walk and starts none.
    t.session.Click(x, y);
    t.session.Click(-1, -1);
    EXPECT_FALSE(t.session.IsMouseWalking());
}

}  // namespace
}  // namespace toval
