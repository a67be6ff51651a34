#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "Session.h"

namespace toval {

// A session whose room "Run" built on a headless stage with the test sprites, for tests of the
// character, who stands on its "O" cell facing right.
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

    HeadlessHost host;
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

// count copies of a line.
std::vector<std::u16string> Repeat(int count, const std::u16string& line);

}  // namespace toval
