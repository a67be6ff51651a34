// A room's history: changes kept as splices, undone and redone byte for byte; typing in one box and
// the cells of one stroke each one step; the saved room as the stack's clean state.
#include <gtest/gtest.h>

#include <random>

#include "DefaultRoom.h"
#include "RoomHistory.h"

namespace toval {
namespace {

// The common beginning is matched first and the common ending only within what is left, which
// makes the splice unambiguous where the ends could overlap. From "aaaa" to "aa" the first two
// codes match, so the splice is at 2 and removes the last "aa", not at 0. From one row to two
// equal rows it inserts at 5, behind the whole first row.
TEST(RoomChange, SpliceIsWhatLiesBetweenTheCommonEnds) {
    const struct {
        std::u16string before, after;
        TextSplice splice;
    } cases[] = {
        {u"", u"", {0, u"", u""}},
        {u"OOO\r\n", u"OXO\r\n", {1, u"O", u"X"}},
        {u"OOO\r\n", u"OOO\r\nOOO\r\n", {5, u"", u"OOO\r\n"}},
        {u"OO\r\nOO", u"OO", {2, u"\r\nOO", u""}},
        {u"aaaa", u"aa", {2, u"aa", u""}},
        {u"abc", u"xyz", {0, u"abc", u"xyz"}},
    };
    for (const auto& c : cases) {
        const TextSplice splice = SpliceBetween(c.before, c.after);
        EXPECT_EQ(splice, c.splice);
        // Expected values alone would not show that a splice is enough to rebuild the text, so it
        // is also applied by hand, without MakeChange.
        std::u16string text = c.before;
        text.replace(splice.at, splice.removed.size(), splice.inserted);
        EXPECT_EQ(text, c.after);
    }
}

// Random rooms of odd codes, unended lines and short rows: a change made and taken back gives each
// room byte for byte.
TEST(RoomChange, MadeAndTakenBackByteForByte) {
    // A fixed seed gives the same rooms on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    // The emoji is two UTF-16 units and the texts are drawn unit by unit, so halves of it turn up
    // alone, as do CR without LF and LF without CR. Any step that converted or tidied the text
    // would lose them.
    const std::u16string codes = u"OX0ID\r\n \t\U0001F600";
    const auto text = [&] {
        std::u16string t;
        // Both bounds are included, so empty texts occur too.
        const int length = std::uniform_int_distribution(0, 40)(random);
        for (int i = 0; i < length; ++i)
            t += codes[std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(random)];
        return t;
    };
    for (int round = 0; round < 500; ++round) {
        const RoomSettings a{{text(), text(), text(), text()}, std::uniform_int_distribution(0, 5)(random)};
        // The four texts change in different ways: colour and Char are drawn anew, the Map only
        // grows at its end and the Furniture stays as it was, so a change must also cope with a
        // text whose splice is empty.
        const RoomSettings b{{text(), a.texts.mapText + text(), text(), a.texts.furniText},
                             std::uniform_int_distribution(0, 5)(random)};
        const RoomChange change = ChangeBetween(a, b);
        RoomSettings room = a;
        MakeChange(room, change);
        // Taking back starts from the room just made, so a wrong room here ends the test at once.
        ASSERT_EQ(room, b);
        TakeBackChange(room, change);
        ASSERT_EQ(room, a);
    }
}

// The room a history changes, kept as a settings window would keep it.
struct Holder : RoomHolder {
    RoomSettings room{DefaultSettingsTexts()};
    int shown = 0;
    RoomSettings heldRoom() const override { return room; }
    void holdRoom(const RoomSettings& r, ChangeSource /*source*/) override {
        room = r;
        ++shown;
    }
    // A change made by the user, recorded as the window records it.
    void type(RoomHistory& history, ChangeSource source, std::u16string SettingsTexts::*text,
              std::u16string value) {
        // The copy must be taken before the assignment below: record() is given both rooms and is
        // called when the holder already has the new one.
        const RoomSettings before = room;
        room.texts.*text = std::move(value);
        history.record(source, before, room);
    }
};

TEST(RoomHistory, TypingInOneBoxIsOneStepAndUndoRestoresEveryByte) {
    Holder holder;
    RoomHistory history(holder);
    const RoomSettings start = holder.room;
    // Each entry is the whole text of the box after a keystroke, not the code typed.
    for (const std::u16string map : {u"O", u"OO", u"OO\r\n", u"OO\r\nO"}) {
        holder.type(history, ChangeSource::MapBox, &SettingsTexts::mapText, map);
    }
    EXPECT_EQ(history.stack().count(), 1);
    EXPECT_EQ(history.stack().undoText(), "typing in the Map grid");
    holder.type(history, ChangeSource::CharBox, &SettingsTexts::charText, u"O\r\nX");
    holder.type(history, ChangeSource::ColorBox, &SettingsTexts::colorText, u"1,2");
    EXPECT_EQ(history.stack().count(), 3);
    const RoomSettings typed = holder.room;

    // Steps come back newest first: colour, Char, then the four Map changes together.
    history.undo();
    EXPECT_EQ(holder.room.texts.colorText, start.texts.colorText);
    history.undo();
    history.undo();
    EXPECT_EQ(holder.room, start);
    // With all three undone, the next to redo is the oldest, the Map's.
    EXPECT_EQ(history.stack().redoText(), "typing in the Map grid");
    history.redo();
    history.redo();
    history.redo();
    EXPECT_EQ(holder.room, typed);

    // After a break, typing in the same box again is a step of its own.
    history.breakMerging();
    // The redos left the colour typing as the latest step, so this would be a candidate for
    // merging with it; the break makes it the fourth.
    holder.type(history, ChangeSource::ColorBox, &SettingsTexts::colorText, u"1,2,3");
    EXPECT_EQ(history.stack().count(), 4);
}

TEST(RoomHistory, TypingTakenBackLeavesNoStep) {
    Holder holder;
    RoomHistory history(holder);
    const std::u16string map = holder.room.texts.mapText;
    holder.type(history, ChangeSource::MapBox, &SettingsTexts::mapText, map + u"O");
    holder.type(history, ChangeSource::MapBox, &SettingsTexts::mapText, map);
    // The second typing joins the first, and the joined step would lead from the Map's text to the
    // same text, so it is dropped rather than kept as an undo that does nothing.
    EXPECT_EQ(history.stack().count(), 0);
    EXPECT_FALSE(history.stack().canUndo());
}

TEST(RoomHistory, AStrokeIsOneStepOfEveryCellItEdited) {
    Holder holder;
    RoomHistory history(holder);
    const RoomSettings start = holder.room;
    // Plays one stroke the way an editor would: each cell is edited on a copy, and only an edit
    // that changed something reaches the holder and the history. startStroke() comes first so that
    // these cells do not join the stroke before.
    const auto strokeOver = [&](EditTool tool, std::initializer_list<GridCell> cells) {
        history.startStroke();
        for (const GridCell cell : cells) {
            RoomSettings after = holder.room;
            if (ApplyEdit(after.texts, tool, cell).changed()) {
                const RoomSettings before = holder.room;
                holder.room = after;
                history.recordStroke(tool, before, after);
            }
        }
    };
    // Row 2 of the default room: free floor at columns 1 to 5, an item box at 6.
    strokeOver(EditTool::ItemBox, {{2, 1}, {2, 2}, {2, 3}, {2, 6}});
    const RoomSettings boxes = holder.room;
    // Cell (2, 1) was edited by the first stroke as well. It still counts in this one, giving 2
    // cells, while the first has 3 because (2, 6) already held an item box.
    strokeOver(EditTool::NoFloor, {{2, 1}, {3, 2}});
    EXPECT_EQ(history.stack().count(), 2);
    EXPECT_EQ(history.stack().undoText(), "no floor (2 cells)");
    history.undo();
    EXPECT_EQ(holder.room, boxes);
    EXPECT_EQ(history.stack().undoText(), "item box (3 cells)");
    history.undo();
    EXPECT_EQ(holder.room, start);
}

TEST(RoomHistory, TheSavedRoomIsTheCleanState) {
    Holder holder;
    RoomHistory history(holder);
    holder.type(history, ChangeSource::MapBox, &SettingsTexts::mapText, u"O\r\n");
    history.setSaved();
    EXPECT_TRUE(history.stack().isClean());
    // Keeps the next Map typing apart from the saved step, so that undo can stop exactly at the
    // saved text.
    history.breakMerging();
    holder.type(history, ChangeSource::MapBox, &SettingsTexts::mapText, u"OO\r\n");
    const RoomSettings before = holder.room;
    holder.room.tileOption = 0;
    history.record(ChangeSource::Tile, before, holder.room);
    EXPECT_FALSE(history.stack().isClean());
    history.undo();
    EXPECT_EQ(holder.room.tileOption, DefaultTileOption);
    history.undo();
    // Two undos take back the tile and the second typing. The first typing is still on the stack,
    // since clean means the saved position and not an empty stack.
    EXPECT_TRUE(history.stack().isClean());
    EXPECT_EQ(holder.room.texts.mapText, u"O\r\n");
    // Clearing forgets the steps but leaves the room as it stands.
    history.clear();
    EXPECT_FALSE(history.stack().canUndo());
    EXPECT_EQ(holder.room.texts.mapText, u"O\r\n");
}

}  // namespace
}  // namespace toval
