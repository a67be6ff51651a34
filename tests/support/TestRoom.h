#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "Loading.h"
#include "Room.h"

namespace toval {

// The stage colour a test room stands on, so that what the character leaves behind can be told from
// a black stage.
inline constexpr Color TestFloorColor = 0x00404040;

// A room loaded with "Run" and laid out on a headless stage, for tests of the character: every cell
// has its stage position, the furniture is drawn and recorded, the snapshot is taken and the
// character stands on its "O" cell facing right, with the furniture drawn over it again. Uses the
// test sprites.
struct TestRoom {
    // Three grids, one line per row (the line ends are added); throws when they do not fit together.
    TestRoom(const std::vector<std::u16string>& mapLines, const std::vector<std::u16string>& charLines,
             const std::vector<std::u16string>& furniLines);
    // The default room of the settings window.
    TestRoom();

    // Presses "Run" again with the given grids.
    void Run(const std::vector<std::u16string>& mapLines, const std::vector<std::u16string>& charLines,
             const std::vector<std::u16string>& furniLines);

    // The character's cell, (0, 0) when the Char grid holds no "O".
    std::pair<int, int> CharacterCell() const;

    Room room;
    HeadlessHost host;
    ColorComponents colors;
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

// count copies of a line.
std::vector<std::u16string> Repeat(int count, const std::u16string& line);

}  // namespace toval
