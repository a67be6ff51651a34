// Edits on the stage: the rules hold for the character where it stands, and the room rebuilt after an
// edit is the room the same keys would have left had the edit been typed before "Run".
#include <gtest/gtest.h>

#include "DefaultRoom.h"
#include "Keys.h"
#include "Projection.h"
#include "StageEdit.h"
#include "TestRoom.h"
#include "TileMiddle.h"

namespace toval {
namespace {

void Press(Session& session, std::initializer_list<int> codes) {
    for (const int code : codes) {
        session.PressKey(code);
        session.ReleaseKey();
    }
}

// The default room's character walks down and right, then turns up against the item box of (1, 2).
const std::initializer_list<int> Walk = {40, 39, 38};

TEST(StageEdit, TheRoomAfterAnEditIsTheRoomTheSameKeysLeaveWithTheEditTypedFirst) {
    const struct {
        const char* name;
        EditTool tool;
        GridCell cell;
    } cases[] = {{"ItemBox", EditTool::ItemBox, {4, 4}},
                 {"DrinkMachine", EditTool::DrinkMachine, {7, 3}},
                 {"NoFloor", EditTool::NoFloor, {6, 6}},
                 {"ClearFurniture", EditTool::ClearFurniture, {1, 5}},
                 {"FloorGrowsTheRoom", EditTool::Floor, {11, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestRoom edited;
        Press(edited.session, Walk);
        const std::optional<CharacterPose> before = PoseOf(edited.room);
        ASSERT_TRUE(before);
        ASSERT_EQ(EditOnStage(edited.session, c.tool, c.cell).kind, EditOutcome::Kind::Changed);
        const std::optional<CharacterPose> after = PoseOf(edited.room);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->cell, before->cell);
        EXPECT_EQ(after->Facing, before->Facing);
        EXPECT_EQ(after->IsDrinking, before->IsDrinking);
        EXPECT_EQ(after->offsetX, before->offsetX);
        EXPECT_EQ(after->offsetY, before->offsetY);

        TestRoom typed;
        ASSERT_EQ(ApplyEdit(typed.session.texts(), c.tool, c.cell).kind, EditOutcome::Kind::Changed);
        typed.session.PressRun();
        Press(typed.session, Walk);
        EXPECT_TRUE(*edited.host.Stage() == *typed.host.Stage());
        EXPECT_TRUE(*edited.host.Snapshot() == *typed.host.Snapshot());
        // The settings texts are the typed room's; the character walked without writing them.
        EXPECT_EQ(edited.session.texts().charText, typed.session.texts().charText);
    }
}

TEST(StageEdit, TheRulesHoldForTheCharacterWhereItStands) {
    TestRoom room;
    Press(room.session, {40, 39});  // to (2, 2)
    ASSERT_EQ(PoseOf(room.room)->cell, (GridCell{2, 2}));
    const SettingsTexts before = room.session.texts();
    EXPECT_TRUE(EditOnStage(room.session, EditTool::ItemBox, {2, 2}).refused());
    EXPECT_TRUE(EditOnStage(room.session, EditTool::NoFloor, {2, 2}).refused());
    // Where the texts place it at "Run" counts as well.
    EXPECT_TRUE(EditOnStage(room.session, EditTool::NoFloor, {1, 1}).refused());
    EXPECT_EQ(room.session.texts().mapText, before.mapText);
    EXPECT_EQ(room.session.texts().furniText, before.furniText);

    // The character tool moves it: it stands afresh on its new cell, facing right.
    ASSERT_TRUE(EditOnStage(room.session, EditTool::Character, {4, 4}).changed());
    EXPECT_EQ(PoseOf(room.room)->cell, (GridCell{4, 4}));
    EXPECT_EQ(room.room.Facing, FacingRight);
}

TEST(StageEdit, NothingIsEditedWhileTheSettingsDoNotBuildOrNoRoomIsShown) {
    TestRoom room;
    room.session.texts().colorText = u"red";
    const EditOutcome colour = EditOnStage(room.session, EditTool::ItemBox, {4, 4});
    EXPECT_TRUE(colour.refused());
    EXPECT_NE(colour.reason.find("colour"), std::string::npos) << colour.reason;
    room.session.texts().colorText = u"1,2,3";
    room.session.CloseMainWindow();
    EXPECT_TRUE(EditOnStage(room.session, EditTool::ItemBox, {4, 4}).refused());
    EXPECT_EQ(room.session.texts().furniText, DefaultSettingsTexts().furniText);
}

// The hook of the rest runs once at the end of each action that leaves the room at rest, never inside
// one, and once a walk by mouse has played its last move.
TEST(StageEdit, TheSessionTellsWhenTheRoomComesToRest) {
    TestRoom t;
    std::vector<bool> rests;  // whether the room was at rest at each call
    t.session.setOnRest([&] {
        rests.push_back(t.room.IsWalking == False && t.room.IsDispatching == False &&
                        !t.session.IsMouseWalking());
    });
    bool nested = false;
    t.host.onYield = [&] {
        if (!nested) {
            nested = true;
            // A key that comes during the walk only empties the buffer.
            t.session.PressKey(KeyCode::Right);
            EXPECT_FALSE(t.session.ReleaseKey());
        }
    };
    t.Press({KeyCode::Down});
    t.host.onYield = nullptr;
    EXPECT_TRUE(nested);
    EXPECT_EQ(rests, std::vector<bool>{true});

    // A walk by mouse towards the cell three rows down, a move at a time: the room comes to rest after
    // the last.
    rests.clear();
    const std::optional<GridCell> from = CharacterCell(t.room);
    ASSERT_TRUE(from);
    const SpriteSet& sprites = t.host.Sprites();
    const PicturePoint middle = TileMiddle(t.room, sprites, {from->row + 3, from->column});
    const PicturePoint at = PictureToView(t.session.view().frame, middle.x, middle.y);
    t.session.Click(at.x, at.y);
    ASSERT_TRUE(t.session.IsMouseWalking());
    int moves = 0;
    while (t.session.StepMouseWalk()) {
        ++moves;
        EXPECT_EQ(rests.size(), t.session.IsMouseWalking() ? 0U : 1U);
    }
    EXPECT_GE(moves, 3);
    EXPECT_EQ(rests, std::vector<bool>{true});

    // A walk by mouse stopped at rest ends there.
    rests.clear();
    t.session.StopMouseWalk();
    EXPECT_EQ(rests, std::vector<bool>{true});
}

}  // namespace
}  // namespace toval
