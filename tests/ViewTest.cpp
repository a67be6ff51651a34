#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BuiltRoom.h"
#include "Keys.h"
#include "RoomPicture.h"
#include "ScreenlessHost.h"
#include "Session.h"
#include "TestRoom.h"
#include "TestSprites.h"

namespace toval {
namespace {

// The part of the picture a surface holds, drawn afresh from the room state: the stage with the
// character, or the snapshot without it.
Surface FreshStage(const Room& room, const SpriteSet& sprites, const Surface& like) {
    Surface fresh(like.areaWidth(), like.areaHeight());
    fresh.setOrigin(like.originX(), like.originY());
    DrawRoomPicture(room, sprites, sprites.picTile1, fresh, CharacterCell(room));
    return fresh;
}

Surface FreshSnapshot(const Room& room, const SpriteSet& sprites, const Surface& like) {
    Surface fresh(like.areaWidth(), like.areaHeight());
    fresh.setOrigin(like.originX(), like.originY());
    DrawRoomBackground(room, sprites, sprites.picTile1, fresh);
    return fresh;
}

// The first point where two surfaces holding the same rectangle differ, for a message.
std::string FirstDifference(const Surface& a, const Surface& b) {
    if (a.rect() != b.rect())
        return "different rectangles";
    for (int y = a.originY(); y < a.rect().bottom; ++y)
        for (int x = a.originX(); x < a.rect().right; ++x)
            if (GetPixel(a, x, y) != GetPixel(b, x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "none";
}

// Whether `inner` lies inside `outer`.
bool Inside(Area inner, Area outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A room of the given grids, larger than the first stage.
struct ViewCase {
    const char* name;
    std::vector<std::u16string> map, chars, furni;
};

// A square of open floor with furniture scattered over it and the character in the middle.
ViewCase Square(const char* name, int size) {
    std::vector<Mark> furniture;
    for (int row = 2; row <= size; row += 3)
        for (int column = 1 + row % 4; column <= size; column += 5)
            furniture.push_back({row, column, (row + column) % 3 == 0 ? u'D' : u'I'});
    ViewCase c{name, GridLines(size, size, u'O'), GridLines(size, size, u'X', {{size / 2, size / 2, u'O'}}),
               GridLines(size, size, u'0')};
    for (const Mark& m : furniture)
        if (!(m.row == size / 2 && m.column == size / 2))
            c.furni[static_cast<std::size_t>(m.row - 1)][static_cast<std::size_t>(m.column - 1)] = m.code;
    return c;
}

// A floor bordered by cells without floor, with holes, its character near a corner.
ViewCase Bordered() {
    ViewCase c{"Bordered", GridLines(24, 36, u'X'), GridLines(24, 36, u'X', {{3, 4, u'O'}}),
               GridLines(24, 36, u'0', {{5, 5, u'D'}, {6, 9, u'I'}, {4, 12, u'I'}, {10, 3, u'D'}})};
    for (int row = 2; row <= 23; ++row)
        for (int column = 2; column <= 35; ++column)
            if ((row * 7 + column * 3) % 11 != 0)
                c.map[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = u'O';
    c.map[2][3] = u'O';
    return c;
}

ViewCase LongRow() {
    return {"LongRow",
            {std::u16string(60, u'O')},
            {u"XXO" + std::u16string(57, u'X')},
            {u"000I00D" + std::u16string(53, u'0')}};
}

ViewCase LongColumn() {
    ViewCase c{"LongColumn", Repeat(60, u"O"), Repeat(60, u"X"), Repeat(60, u"0")};
    c.chars[5] = u"O";
    c.furni[8] = u"I";
    c.furni[12] = u"D";
    return c;
}

// The events a user sends the view and the room: keys, chords, clicks, pans, zooms and the rest. The
// room's events go to both sessions (a click at the same point of the picture); the view's only to the
// first, the second keeping the whole picture in view.
void PlayRandomEvent(Session& session, Session& whole, std::mt19937& dice) {
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice); };
    const int arrows[] = {KeyCode::Left, KeyCode::Up, KeyCode::Right, KeyCode::Down};
    const View& view = session.view();
    const auto both = [&](auto event) {
        event(session);
        event(whole);
    };
    switch (below(12)) {
        case 0:
        case 1:
        case 2:
        case 3: {  // an arrow key, often the same way several times
            const int key = arrows[below(4)];
            for (int n = 1 + below(4); n > 0; --n) {
                both([&](Session& s) {
                    s.PressKey(key);
                    s.ReleaseKey();
                });
            }
            break;
        }
        case 4: {  // a chord
            const int first = arrows[below(4)];
            const int second = arrows[below(4)];
            both([&](Session& s) {
                s.PressKey(first);
                s.PressKey(second);
                s.ReleaseKey();
                s.ReleaseKey();
            });
            break;
        }
        case 5:
            both([&](Session& s) {
                s.PressKey(KeyCode::Enter);
                s.ReleaseKey();
            });
            break;
        case 6: {  // a click somewhere in the view, and its whole walk
            const int x = below(view.frame.width);
            const int y = below(view.frame.height);
            const PicturePoint at = ViewToPicture(view.frame, x, y);
            session.Click(x, y);
            const PicturePoint there = PictureToView(whole.view().frame, at.x, at.y);
            whole.Click(there.x, there.y);
            both([&](Session& s) {
                while (s.StepMouseWalk()) {
                }
            });
            break;
        }
        case 7:
            session.PanBy(below(801) - 400, below(601) - 300);
            break;
        case 8:
            session.StepZoom(below(2) == 0 ? 1 : -1, below(view.frame.width), below(view.frame.height));
            break;
        case 9:
            session.ResizeView(200 + below(900), 150 + below(700));
            break;
        case 10:
            session.CentreOnCharacter();
            break;
        case 11:
            session.SetFollow(below(3) != 0);
            break;
    }
}

class ViewOverLargeRooms : public ::testing::TestWithParam<ViewCase> {};

// After every event the stage and snapshot hold exactly what a fresh drawing of their part of the
// picture gives: the parts drawn as strips when the view moved and the parts the actions drew agree.
// And a second session whose stage holds the whole picture at once, sent the same events, shows the
// same pixels wherever the first one's stage reaches.
TEST_P(ViewOverLargeRooms, EveryPartEqualsTheWholePictureDrawnInOneGo) {
    const ViewCase& c = GetParam();
    TestRoom moving(c.map, c.chars, c.furni);
    TestRoom whole(c.map, c.chars, c.furni);
    const SpriteSet& sprites = moving.host.Sprites();
    ASSERT_EQ(moving.room.SettingsInvalid, False);
    ASSERT_FALSE(Inside(whole.session.view().area, FirstStage)) << "the room fits the first stage";

    // The second view shows the whole picture, so its stage holds all of it; the next "Run" builds the
    // room on that stage in one go.
    const Area all = whole.session.view().area;
    whole.session.ResizeView(all.width(), all.height());
    whole.session.PressRun();
    ASSERT_EQ(whole.host.Stage()->rect(), all);

    std::mt19937 dice(20261216);
    for (int event = 0; event < 160; ++event) {
        PlayRandomEvent(moving.session, whole.session, dice);
        ASSERT_EQ(whole.host.Stage()->rect(), all);
        const Surface& stage = *moving.host.Stage();
        const Surface& snapshot = *moving.host.Snapshot();
        ASSERT_EQ(stage.rect(), snapshot.rect());
        ASSERT_TRUE(stage == FreshStage(moving.room, sprites, stage))
            << "event " << event << ", first at "
            << FirstDifference(stage, FreshStage(moving.room, sprites, stage));
        ASSERT_TRUE(snapshot == FreshSnapshot(moving.room, sprites, snapshot)) << "event " << event;

        Surface part = stage;
        BitBlt(part, stage.originX(), stage.originY(), stage.areaWidth(), stage.areaHeight(),
               *whole.host.Stage(), stage.originX(), stage.originY(), RasterOp::SrcCopy);
        ASSERT_TRUE(part == stage) << "event " << event << ", first at " << FirstDifference(part, stage);
        // The stage holds what the view shows, and no more than the view and its margins.
        const View& view = moving.session.view();
        const Area shown = PictureRectOf(view.frame);
        const Area held{std::max(shown.left, view.area.left), std::max(shown.top, view.area.top),
                        std::min(shown.right, view.area.right), std::min(shown.bottom, view.area.bottom)};
        ASSERT_TRUE(Inside(held, stage.rect())) << "event " << event;
        ASSERT_LE(stage.areaWidth(), shown.width() + 2 * ViewMargin);
        ASSERT_LE(stage.areaHeight(), shown.height() + 2 * ViewMargin);
    }
}

INSTANTIATE_TEST_SUITE_P(View, ViewOverLargeRooms,
                         ::testing::Values(Square("Square30", 30), Bordered(), LongRow(), LongColumn()),
                         CaseName());

// "Run" of a large room draws only what the view shows, the same pixels as the whole picture there; a
// second "Run" builds on that stage alone, and the first move of the view brings its margins.
TEST(ViewAfterRun, HoldsWhatTheViewShowsUntilTheViewMoves) {
    const ViewCase c = Square("Square30", 30);
    TestRoom t(c.map, c.chars, c.furni);
    const View& view = t.session.view();
    const auto shownPart = [&] { return Intersection(PictureRectOf(view.frame), view.area); };
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(t.stage().rect(), shownPart()) << "run " << run;
        EXPECT_EQ(t.snapshot().rect(), shownPart()) << "run " << run;
        EXPECT_TRUE(t.stage() == FreshStage(t.room, t.host.Sprites(), t.stage())) << "run " << run;
        EXPECT_TRUE(t.snapshot() == FreshSnapshot(t.room, t.host.Sprites(), t.snapshot())) << "run " << run;
        t.session.PressRun();
    }
    t.session.PanBy(8, 8);
    const Area shown = shownPart();
    EXPECT_EQ(t.stage().rect(), Intersection({shown.left - ViewMargin, shown.top - ViewMargin,
                                              shown.right + ViewMargin, shown.bottom + ViewMargin},
                                             view.area));
    EXPECT_TRUE(t.stage() == FreshStage(t.room, t.host.Sprites(), t.stage()));
    EXPECT_TRUE(t.snapshot() == FreshSnapshot(t.room, t.host.Sprites(), t.snapshot()));
}

// A tile chosen after "Run" counts from the next build: the parts of the room a pan brings, and the
// whole room drawn for the overview or an export, keep the tiles the build laid.
TEST(ViewAfterRun, ATileChosenSinceKeepsTheTilesTheBuildLaid) {
    const SpriteSet sprites = MakeTestSprites();
    std::vector<Surface> tiles;
    for (int option = 0; option < TileOptionCount; ++option) {
        // The test tile in a colour of its own.
        Surface tile = sprites.picTile1;
        for (int y = 0; y < tile.areaHeight(); ++y)
            for (int x = 0; x < tile.areaWidth(); ++x)
                if (GetPixel(tile, x, y) != 0)
                    SetPixel(tile, x, y,
                             static_cast<Color>((250 - 40 * option) << 16 | 200 << 8 | 10 * option));
        tiles.push_back(tile);
    }
    ScreenlessHost host(sprites, tiles);
    Session session(host);
    const ViewCase c = Square("Square30", 30);
    session.texts() = {u"26,26,26", GridText(c.map), GridText(c.chars), GridText(c.furni)};
    session.ChooseTile(2);
    session.PressRun();
    const Surface laid = host.Sprites().picTile1;
    ASSERT_TRUE(laid == tiles[2]);

    session.ChooseTile(4);
    EXPECT_TRUE(host.Sprites().picTile1 == tiles[4]) << "the sprite window takes the tile at once";
    session.PanBy(175, 120);
    SpriteSet asBuilt = sprites;
    asBuilt.picTile1 = laid;
    EXPECT_TRUE(*host.Stage() == FreshStage(session.room(), asBuilt, *host.Stage()));
    EXPECT_TRUE(*host.Snapshot() == FreshSnapshot(session.room(), asBuilt, *host.Snapshot()));
    EXPECT_TRUE(session.view().floorTile == laid);

    session.PressRun();
    EXPECT_TRUE(session.view().floorTile == tiles[4]);
}

// The character's body, in the room picture.
Area BodyOf(const Room& room) {
    return {room.CharX, room.CharY, room.CharX + room.CharWidth, room.CharY + room.CharHeight};
}

// The middle three fifths of the view, in the room picture.
Area MiddleOf(const View& view) {
    const Area shown = PictureRectOf(view.frame);
    return {shown.left + shown.width() / 5, shown.top + shown.height() / 5, shown.right - shown.width() / 5,
            shown.bottom - shown.height() / 5};
}

struct LargestCase {
    const char* name;
    int rows;
    int columns;
    int key;  // the way the walk goes
};

class LargestRooms : public BuiltRoom, public ::testing::WithParamInterface<LargestCase> {};

// The largest rooms open on their character, far from the picture's edges, and the view follows a
// walk: the body never leaves the middle three fifths of the view, the stage stays the size of the
// view, and a click in the view walks to the tile shown there.
TEST_P(LargestRooms, OpenOnTheCharacterAndFollowItsWalk) {
    const LargestCase& c = GetParam();
    const int startRow = (c.rows + 1) / 2;
    const int startColumn = (c.columns + 1) / 2;
    const std::u16string line(static_cast<std::size_t>(c.columns), u'O');
    std::vector<std::u16string> charLines(static_cast<std::size_t>(c.rows),
                                          std::u16string(static_cast<std::size_t>(c.columns), u'X'));
    charLines[static_cast<std::size_t>(startRow - 1)][static_cast<std::size_t>(startColumn - 1)] = u'O';
    run(RepeatedGridText(c.rows, line),
        GridText(std::vector<std::u16string_view>(charLines.begin(), charLines.end())),
        RepeatedGridText(c.rows, std::u16string(static_cast<std::size_t>(c.columns), u'0')));
    ASSERT_EQ(room.SettingsInvalid, False);
    const View& view = session.view();
    EXPECT_TRUE(Inside(BodyOf(room), MiddleOf(view)));
    const ViewFrame opened = view.frame;

    const int rowStep = c.key == KeyCode::Down ? 1 : 0;
    const int columnStep = c.key == KeyCode::Right ? 1 : 0;
    for (int step = 1; step <= 40; ++step) {
        session.PressKey(c.key);
        session.ReleaseKey();
        ASSERT_EQ(room.CharGrid.at(startRow + step * rowStep, startColumn + step * columnStep), u'O');
        ASSERT_TRUE(Inside(BodyOf(room), MiddleOf(view))) << "step " << step;
    }
    EXPECT_NE(view.frame.cameraY, opened.cameraY);  // the walk went down the picture, the view with it
    EXPECT_LE(stage().areaWidth(), DefaultViewWidth + 2 * ViewMargin);
    EXPECT_LE(stage().areaHeight(), DefaultViewHeight + 2 * ViewMargin);
    EXPECT_TRUE(stage() == FreshStage(room, host.Sprites(), stage()));

    // A click on the middle of the tile two cells on walks there.
    const int row = startRow + 42 * rowStep;
    const int column = startColumn + 42 * columnStep;
    const PicturePoint target = PictureToView(view.frame, room.TileX.at(cell(row, column)) + 27,
                                              room.TileY.at(cell(row, column)) + 15);
    ASSERT_EQ(session.PickAt(target.x, target.y), (GridCell{row, column}));
    session.Click(target.x, target.y);
    while (session.StepMouseWalk()) {
    }
    EXPECT_EQ(room.CharGrid.at(row, column), u'O');
    EXPECT_TRUE(Inside(BodyOf(room), MiddleOf(view)));
}

// A smaller view keeps the character in sight: where the body would fall outside it, the view centres
// on it; where it stays inside, the camera stays. A size that comes during a walk (the windows let
// their events run inside it) counts from the walk's end: the stage is framed only then, and equals
// the picture drawn afresh.
TEST(ViewSize, KeepsTheCharacterInSightAndWaitsForTheWalksEnd) {
    const ViewCase c = Square("Square30", 30);
    TestRoom test(c.map, c.chars, c.furni);
    Session& session = test.session;
    const View& view = session.view();
    const Area inView = PictureRectOf(view.frame);
    ASSERT_TRUE(Inside(BodyOf(test.room), inView));

    // Shrunk from the right and the bottom, as a window made smaller: the body, in the middle of the
    // first view, would leave it.
    const ViewFrame before = view.frame;
    session.ResizeView(200, 150);
    EXPECT_TRUE(Inside(BodyOf(test.room), PictureRectOf(view.frame)));
    EXPECT_NE(view.frame.cameraX, before.cameraX);
    // A little wider: the body is still inside, nothing moves.
    const ViewFrame small = view.frame;
    session.ResizeView(220, 150);
    EXPECT_EQ(view.frame.cameraX, small.cameraX);
    EXPECT_EQ(view.frame.cameraY, small.cameraY);

    // A new size in the middle of a walk.
    const Area stageBefore = test.stage().rect();
    bool resized = false;
    test.host.onYield = [&] {
        if (!resized && test.room.IsWalking != False) {
            resized = true;
            session.ResizeView(900, 700);
            EXPECT_EQ(test.stage().rect(), stageBefore) << "the stage moved in the middle of the walk";
        }
    };
    test.Press({KeyCode::Right});
    test.host.onYield = nullptr;
    ASSERT_TRUE(resized);
    EXPECT_EQ(view.frame.width, 900);
    EXPECT_TRUE(Inside(Intersection(PictureRectOf(view.frame), view.area), test.stage().rect()));
    EXPECT_TRUE(test.stage() == FreshStage(test.room, test.host.Sprites(), test.stage()));
    EXPECT_TRUE(test.snapshot() == FreshSnapshot(test.room, test.host.Sprites(), test.snapshot()));
}

INSTANTIATE_TEST_SUITE_P(View, LargestRooms,
                         ::testing::Values(LargestCase{"Square181", 181, 181, KeyCode::Right},
                                           LargestCase{"LineOf32767", 1, 32767, KeyCode::Right},
                                           LargestCase{"ColumnOf32767", 32767, 1, KeyCode::Down}),
                         CaseName());

}  // namespace
}  // namespace toval
