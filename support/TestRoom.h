#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "DefaultRoom.h"
#include "Keys.h"
#include "ScreenlessHost.h"
#include "Session.h"
#include "TestSprites.h"

namespace toval {

// A session on a host without a screen, with the test sprites, for tests of the room: by default the
// default room, or the room of three grids, built by "Run" with the character on its "O" cell
// facing right; or, given the sprites, no room yet, for presses of "Run" one after another.
struct TestRoom {
    // Three grids, one line per row (the line ends are added); throws when they do not fit together.
    TestRoom(const std::vector<std::u16string>& mapLines, const std::vector<std::u16string>& charLines,
             const std::vector<std::u16string>& furniLines);
    // The default room of the settings window.
    TestRoom();
    // No room built yet.
    explicit TestRoom(SpriteSet sprites) : host(std::move(sprites)) {}

    // Presses "Run" again with the given grids.
    void Run(const std::vector<std::u16string>& mapLines, const std::vector<std::u16string>& charLines,
             const std::vector<std::u16string>& furniLines);
    // Presses "Run" with the texts.
    void run(const SettingsTexts& texts) {
        session.texts() = texts;
        session.PressRun();
    }
    void run(std::u16string map, std::u16string chars, std::u16string furni,
             std::u16string color = u"26,26,26") {
        run(SettingsTexts{std::move(color), std::move(map), std::move(chars), std::move(furni)});
    }
    void runDefault();
    // Keys pressed on the stage one after another, then one release: a key alone, or a chord.
    void Press(const std::vector<int>& codes) {
        for (int code : codes) {
            session.PressKey(code);
        }
        session.ReleaseKey();
    }

    // The character's cell, (0, 0) when the Char grid holds no "O".
    std::pair<int, int> CharacterCell() const;

    Surface& stage() { return *host.Stage(); }
    Surface& snapshot() { return *host.Snapshot(); }
    int cell(int row, int column) const { return TileIndex(room, row, column); }

    ScreenlessHost host;
    Session session{host};
    Room& room = session.room();
};

// Names the cases of a parameterised test by their `name` member.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& testInfo) const {
        return testInfo.param.name;
    }
};

// One code placed in a grid: its row, its column and the code.
struct Mark {
    int row;
    int column;
    char16_t code;
};

// The lines of a rows x columns grid filled with one code, with the marked cells set.
std::vector<std::u16string> GridLines(int rows, int columns, char16_t fill,
                                      std::initializer_list<Mark> marks = {});

// The settings texts of a room of size x size cells, all floor, the character on (1, 1), and on every
// cell the Furniture code furniture(row, column).
SettingsTexts SquareRoomTexts(int size, const std::function<char16_t(int row, int column)>& furniture);

// The room the view's figures are measured on: the default room (size 0), or a square room of size
// rows and columns, all floor, with furniture scattered over it and the character in its middle on a
// row free of furniture.
SettingsTexts ScatteredRoomTexts(int size);

// count copies of a line.
std::vector<std::u16string> Repeat(int count, const std::u16string& line);

}  // namespace toval
