/*
 * Builds rooms for tests the way the settings window does: grid lines are joined into texts, put
 * into the session and built by PressRun. The free functions below make such lines and texts for
 * square rooms of a chosen size.
 */
#include "TestRoom.h"

#include <stdexcept>

#include "DefaultRoom.h"
#include "TestSprites.h"

namespace toval {

namespace {

std::vector<std::u16string> linesOf(const std::array<const char16_t*, 10>& lines) {
    return {lines.begin(), lines.end()};
}

}  // namespace

TestRoom::TestRoom(const std::vector<std::u16string>& mapLines, const std::vector<std::u16string>& charLines,
                   const std::vector<std::u16string>& furniLines)
    : host(MakeTestSprites()) {
    Run(mapLines, charLines, furniLines);
    // Only this constructor checks the outcome. After a later Run or run the flag is left for the
    // test to look at, so a test can also press "Run" with grids that do not fit.
    if (room.SettingsInvalid != False) {
        throw std::invalid_argument("the test room's grids do not fit together");
    }
}

TestRoom::TestRoom()
    : TestRoom(linesOf(DefaultMapLines), linesOf(DefaultCharLines), linesOf(DefaultFurniLines)) {}

void TestRoom::Run(const std::vector<std::u16string>& mapLines, const std::vector<std::u16string>& charLines,
                   const std::vector<std::u16string>& furniLines) {
    session.texts() = {DefaultColorText, GridText(mapLines), GridText(charLines), GridText(furniLines)};
    session.PressRun();
}

void TestRoom::runDefault() {
    run(DefaultSettingsTexts());
}

std::pair<int, int> TestRoom::CharacterCell() const {
    // The namespace is spelled out because the plain name would find this member function, not the
    // free one.
    const std::optional<GridCell> cell = toval::CharacterCell(room, room.CharGrid.rows());
    return cell ? std::pair{cell->row, cell->column} : std::pair{0, 0};
}

std::vector<std::u16string> GridLines(int rows, int columns, char16_t fill,
                                      std::initializer_list<Mark> marks) {
    std::vector<std::u16string> lines = Repeat(rows, std::u16string(static_cast<std::size_t>(columns), fill));
    for (const Mark& mark : marks) {
        // Marks count from 1 and the strings from 0. A mark outside the grid makes at() throw
        // std::out_of_range, and of two marks on one cell the later wins.
        lines.at(static_cast<std::size_t>(mark.row - 1)).at(static_cast<std::size_t>(mark.column - 1)) =
            mark.code;
    }
    return lines;
}

SettingsTexts SquareRoomTexts(int size, const std::function<char16_t(int row, int column)>& furniture) {
    SettingsTexts texts{u"26,26,26", {}, {}, {}};
    for (int row = 1; row <= size; ++row) {
        for (int column = 1; column <= size; ++column) {
            texts.mapText += u'O';
            texts.charText += row == 1 && column == 1 ? u'O' : u'X';
            // furniture gets row and column counted from 1 and is called once for each cell, row
            // by row.
            texts.furniText += furniture(row, column);
        }
        texts.mapText += u"\r\n";
        texts.charText += u"\r\n";
        texts.furniText += u"\r\n";
    }
    return texts;
}

SettingsTexts ScatteredRoomTexts(int size) {
    if (size == 0) {
        return DefaultSettingsTexts();
    }
    SettingsTexts texts = SquareRoomTexts(size, [size](int row, int column) {
        if (row == (size + 1) / 2)
            return u'0';  // the character's row, free to walk along
        // The first test wins: (11, 4) has product 44 and sum 15, which meets both, and gets 'D';
        // (2, 3) with sum 5 gets 'I'.
        return (row * column) % 11 == 0 ? u'D' : (row + column) % 5 == 0 ? u'I' : u'0';
    });
    std::vector<std::u16string> chars(static_cast<std::size_t>(size),
                                      std::u16string(static_cast<std::size_t>(size), u'X'));
    chars[static_cast<std::size_t>(size / 2)][static_cast<std::size_t>(size / 2)] = u'O';
    // Replaces the Char text from SquareRoomTexts, which has its "O" in the corner. The views
    // point into chars, which has to live until GridText returns.
    texts.charText = GridText(std::vector<std::u16string_view>(chars.begin(), chars.end()));
    return texts;
}

std::vector<std::u16string> Repeat(int count, const std::u16string& line) {
    return std::vector<std::u16string>(static_cast<std::size_t>(count), line);
}

}  // namespace toval
