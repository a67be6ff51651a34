#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BodySprites.h"
#include "BuiltRoom.h"
#include "FurnitureOverlap.h"
#include "KeyDispatch.h"
#include "TestRoom.h"

namespace toval {
namespace {

// Thousands of random key sequences over random rooms that fit, pressed and released as a keyboard
// would, some of them in the middle of a running action. After every release the room must be at
// rest and consistent. The seed is fixed, so a failure replays exactly; the trace names the room and
// the release.
constexpr unsigned SoakSeed = 20240611;
constexpr int SoakRooms = 20;
constexpr int ReleasesPerRoom = 125;

class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    // 0 to n - 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, std::size_t N>
    T Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

private:
    std::mt19937 engine_;
};

struct RoomLines {
    std::vector<std::u16string> map, chars, furni;
};

// A room that "Run" accepts: floor with holes and odd codes, furniture of every kind, Map lines shorter
// than the first, Char and Furniture grids wider and longer than the Map, and one character standing
// on a cell it may enter.
RoomLines RandomRoom(Dice& dice) {
    const int rows = 1 + dice.Below(9);
    const int columns = 1 + dice.Below(12);
    const char16_t odd[] = {u'X', u'o', u' ', u'0', u'\t'};
    const char16_t oddFurniture[] = {u'X', u'd', u'i', u' ', u'O'};
    RoomLines room;
    for (int row = 0; row < rows; ++row) {
        const int mapLength = row > 0 && dice.Chance(10) ? dice.Below(columns) : columns;
        std::u16string map, furni;
        for (int column = 0; column < mapLength; ++column)
            map += dice.Chance(85) ? u'O' : dice.Pick(odd);
        const int furniLength = columns + (dice.Chance(10) ? dice.Below(3) : 0);
        for (int column = 0; column < furniLength; ++column) {
            const int roll = dice.Below(100);
            furni += roll < 74 ? u'0' : roll < 85 ? u'I' : roll < 95 ? u'D' : dice.Pick(oddFurniture);
        }
        room.map.push_back(map);
        room.furni.push_back(furni);
        room.chars.push_back(std::u16string(static_cast<std::size_t>(columns + dice.Below(2)), u'X'));
    }
    if (dice.Chance(10)) {
        room.furni.push_back(u"0I0");  // lines past the Map's are ignored
        room.chars.push_back(u"XOX");
    }

    std::vector<std::pair<int, int>> free;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto r = static_cast<std::size_t>(row);
            const auto c = static_cast<std::size_t>(column);
            if (c < room.map[r].size() && room.map[r][c] == u'O' && room.furni[r][c] == u'0')
                free.emplace_back(row, column);
        }
    }
    if (free.empty()) {
        room.map[0][0] = u'O';
        room.furni[0][0] = u'0';
        free.emplace_back(0, 0);
    }
    const auto [row, column] = free[static_cast<std::size_t>(dice.Below(static_cast<int>(free.size())))];
    room.chars[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = u'O';
    return room;
}

// The key codes a hand on the keyboard gives, arrows most often.
int RandomKey(Dice& dice) {
    const int keys[] = {37, 38, 39, 40, 37, 38, 39, 40, 13, 13, 16, 65, 0};
    return dice.Pick(keys);
}

struct CharacterCell {
    int row = 0;
    int column = 0;
    int count = 0;  // how many cells hold "O"
};

CharacterCell FindCharacter(const Grid& CharGrid) {
    CharacterCell found;
    for (int row = 1; row <= CharGrid.rows(); ++row) {
        for (int column = 1; column <= CharGrid.columns(); ++column) {
            if (CharGrid.at(row, column) == u'O') {
                found = {row, column, found.count + 1};
            }
        }
    }
    return found;
}

::testing::AssertionResult AtRest(const Room& room, const std::string& KeyBuffer) {
    if (!KeyBuffer.empty())
        return ::testing::AssertionFailure() << "KeyBuffer holds \"" << KeyBuffer << "\"";
    if (room.IsDispatching != False)
        return ::testing::AssertionFailure() << "IsDispatching is true";
    if (room.IsWalking != False)
        return ::testing::AssertionFailure() << "IsWalking is true";
    return ::testing::AssertionSuccess();
}

// The character moved by one cell at most, onto a cell it may enter, and the Char grid changed in no
// other cell.
::testing::AssertionResult MovedAtMostOneCell(const Room& room, const Grid& before) {
    const CharacterCell from = FindCharacter(before);
    const CharacterCell to = FindCharacter(room.CharGrid);
    if (to.count != 1)
        return ::testing::AssertionFailure() << to.count << " cells hold the character";
    if (std::abs(to.row - from.row) > 1 || std::abs(to.column - from.column) > 1)
        return ::testing::AssertionFailure() << "moved from (" << from.row << ", " << from.column << ") to ("
                                             << to.row << ", " << to.column << ")";
    for (int row = 1; row <= before.rows(); ++row) {
        for (int column = 1; column <= before.columns(); ++column) {
            const bool moved =
                (row == from.row && column == from.column) || (row == to.row && column == to.column);
            if (!moved && !(before.at(row, column) == room.CharGrid.at(row, column)))
                return ::testing::AssertionFailure() << "Char cell (" << row << ", " << column << ") changed";
        }
    }
    if (IsWalkable(room, to.column, to.row) == False)
        return ::testing::AssertionFailure()
               << "stands on (" << to.row << ", " << to.column << "), which cannot be entered";
    return ::testing::AssertionSuccess();
}

// The body stands on the character's cell: CharX from 7 pixels left of the cell's tile to 8 right of
// it (a walk ends 8 in, a drinking body facing left stands up to 14 further left, and no further
// however often it turns), CharY 78 or 79 pixels above it.
::testing::AssertionResult BodyOnItsCell(const Room& room) {
    const CharacterCell at = FindCharacter(room.CharGrid);
    const int n = TileIndex(room, at.row, at.column);
    const int dx = room.CharX - room.TileX.at(n);
    const int dy = room.CharY - room.TileY.at(n);
    if (dx < -7 || dx > 8 || dy < -79 || dy > -78)
        return ::testing::AssertionFailure()
               << "the body stands at (" << dx << ", " << dy << ") from the tile of its cell";
    return ::testing::AssertionSuccess();
}

// Every stage pixel outside the character's rectangle is the snapshot's. Inside it, each pixel is the
// snapshot's (the room, or furniture repainted over the character) or the body that Facing and
// IsDrinking select, drawn through its mask over the snapshot at CharX, CharY.
::testing::AssertionResult StageIsSnapshotAndCharacter(const Room& room, const Surface& stage,
                                                       const Surface& snapshot, const SpriteSet& sprites) {
    const int left = room.CharX;
    const int right = room.CharX + room.CharWidth;  // one past the rectangle
    for (int y = 0; y < stage.areaHeight(); ++y) {
        const Pixel* got = stage.scanline(y);
        const Pixel* want = snapshot.scanline(y);
        const bool crossesCharacter = y >= room.CharY && y < room.CharY + room.CharHeight;
        const int from = crossesCharacter ? std::clamp(left, 0, stage.areaWidth()) : stage.areaWidth();
        const int to = crossesCharacter ? std::clamp(right, 0, stage.areaWidth()) : stage.areaWidth();
        const auto bytes = [](int pixels) { return static_cast<std::size_t>(pixels) * sizeof(Pixel); };
        if (std::memcmp(got, want, bytes(from)) != 0 ||
            std::memcmp(got + to, want + to, bytes(stage.areaWidth() - to)) != 0) {
            return ::testing::AssertionFailure()
                   << "stage row " << y << " differs from the snapshot outside (" << left << " to " << right
                   << ")";
        }
    }
    const std::optional<BodySprite> body = SelectBodySprite(sprites, room.Facing, room.IsDrinking != False);
    if (!body)
        return ::testing::AssertionFailure() << "Facing " << room.Facing << " has no body";
    const Surface& sprite = body->sprite;
    const Surface& mask = body->mask;
    const int top = std::max(room.CharY, 0);
    const int bottom = std::min(room.CharY + room.CharHeight, stage.areaHeight());
    for (int y = top; y < bottom; ++y) {
        const Pixel* shown = stage.scanline(y);
        const Pixel* background = snapshot.scanline(y);
        const int sy = y - room.CharY;
        for (int x = std::max(left, 0); x < std::min(right, stage.areaWidth()); ++x) {
            const int sx = x - left;
            const Pixel drawn = sprite.contains(sx, sy)
                                    ? (background[x] & mask.scanline(sy)[sx]) | sprite.scanline(sy)[sx]
                                    : background[x];
            if (shown[x] != background[x] && shown[x] != drawn)
                return ::testing::AssertionFailure() << "stage (" << x << ", " << y << ") shows " << std::hex
                                                     << shown[x] << ", neither the room nor the body";
        }
    }
    return ::testing::AssertionSuccess();
}

// The character's cells, place, picture and drink are the same in both rooms.
bool SameCharacter(const Room& a, const Room& b) {
    return a.CharGrid == b.CharGrid && a.CharX == b.CharX && a.CharY == b.CharY &&
           a.CharWidth == b.CharWidth && a.CharHeight == b.CharHeight && a.Facing == b.Facing &&
           a.IsDrinking == b.IsDrinking && a.IsWalking == b.IsWalking;
}

// A keyboard on the stage of one room session, with key events that can arrive inside an action.
struct SoakKeyboard : TestRoom {
    SoakKeyboard() : TestRoom(MakeTestSprites()) {}
    void Press(int code) { session.PressKey(code); }
    bool Release() { return session.ReleaseKey(); }
};

TEST(Soak, RandomKeysOverRandomRoomsKeepTheRoomConsistent) {
    Dice dice(SoakSeed);
    SoakKeyboard k;
    Room& room = k.room;
    ScreenlessHost& host = k.host;
    long releases = 0;
    long dispatched = 0;
    long moves = 0;
    long drinks = 0;
    long disturbed = 0;

    for (int roomNo = 0; roomNo < SoakRooms; ++roomNo) {
        const RoomLines lines = RandomRoom(dice);
        k.run(GridText(lines.map), GridText(lines.chars), GridText(lines.furni));
        ASSERT_EQ(room.SettingsInvalid, False) << "room " << roomNo;
        const Surface builtSnapshot = k.snapshot();
        const Grid map = room.MapGrid;
        const Grid furniture = room.FurniGrid;
        ASSERT_EQ(host.caption(), MainTitle);  // a build shows the window's own title

        for (int release = 0; release < ReleasesPerRoom; ++release) {
            SCOPED_TRACE(::testing::Message() << "room " << roomNo << ", release " << release);
            // One to three keys down (a chord, auto-repeat, a stray key), then one release.
            const int downs = 1 + dice.Below(3);
            for (int i = 0; i < downs; ++i)
                k.Press(RandomKey(dice));

            // Now and then a key goes down, or down and up, in the middle of the action.
            bool nestedReleaseDropped = true;
            if (dice.Chance(25)) {
                const long at = host.yieldCount() + 1 + dice.Below(9000);
                const int key = RandomKey(dice);
                const bool alsoUp = dice.Chance(50);
                host.onYield = [&, at, key, alsoUp] {
                    if (host.yieldCount() != at)
                        return;
                    k.Press(key);
                    if (alsoUp) {
                        // The running action goes on alone: this release only empties the buffer.
                        const Room inAction = room;
                        const Surface stageInAction = k.stage();
                        k.Release();
                        nestedReleaseDropped = nestedReleaseDropped && k.session.keyBuffer().empty() &&
                                               room.IsDispatching == True && SameCharacter(room, inAction) &&
                                               k.stage() == stageInAction;
                    }
                };
                ++disturbed;
            }

            const Grid before = room.CharGrid;
            const Boolean wasDrinking = room.IsDrinking;
            dispatched += k.Release();
            host.onYield = nullptr;
            ++releases;

            ASSERT_TRUE(nestedReleaseDropped);
            ASSERT_TRUE(AtRest(room, k.session.keyBuffer()));
            ASSERT_TRUE(MovedAtMostOneCell(room, before));
            const CharacterCell at = FindCharacter(room.CharGrid);
            moves += at.row != FindCharacter(before).row || at.column != FindCharacter(before).column;
            drinks += wasDrinking == False && room.IsDrinking != False;
            ASSERT_TRUE(host.caption() == MainTitle || host.caption() == PositionCaption(at.row, at.column))
                << host.caption();
            ASSERT_EQ(room.MapGrid, map);
            ASSERT_EQ(room.FurniGrid, furniture);
            ASSERT_TRUE(BodyOnItsCell(room));
            ASSERT_TRUE(StageIsSnapshotAndCharacter(room, k.stage(), k.snapshot(), host.Sprites()));
        }
        ASSERT_TRUE(k.snapshot() == builtSnapshot) << "only a build draws the snapshot";
    }
    // The soak went places: the character walked and stepped, drank, and was disturbed in its actions.
    std::cout << releases << " releases: " << moves << " moves, " << drinks << " drinks, " << disturbed
              << " with keys during the action\n";
    // Every release at rest started a dispatch of its own: none found an action still under way.
    EXPECT_EQ(dispatched, releases);
    EXPECT_GT(moves, releases / 8);
    EXPECT_GT(drinks, SoakRooms / 4);
    EXPECT_GT(disturbed, releases / 5);
}

}  // namespace
}  // namespace toval
