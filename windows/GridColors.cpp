/*
 * Turns a character of a room grid into a colour in two steps: grid and character give a meaning,
 * and the meaning gives the colour. The grid is needed because "O" is floor in one grid and a
 * character in another. The legend takes its colours from the same second step, but its letters
 * are a table of its own, to be kept in line with the first step by hand.
 */
#include "GridColors.h"

namespace toval {

CodeMeaning MeaningOf(GridName grid, QChar code) {
    switch (grid) {
        case GridName::Map:
            return code == QLatin1Char('O') ? CodeMeaning::Floor : CodeMeaning::NoFloor;
        case GridName::Char:
            return code == QLatin1Char('O') ? CodeMeaning::Character : CodeMeaning::Empty;
        case GridName::Furniture:
            // The digit zero; a letter "O" here ends as Blocked.
            if (code == QLatin1Char('0')) {
                return CodeMeaning::Free;
            }
            if (code == QLatin1Char('I')) {
                return CodeMeaning::ItemBox;
            }
            return code == QLatin1Char('D') ? CodeMeaning::DrinkMachine : CodeMeaning::Blocked;
    }
    // Reached only by a grid value that no case names.
    return CodeMeaning::Blocked;
}

QColor MeaningColor(CodeMeaning meaning) {
    switch (meaning) {
        case CodeMeaning::Floor:
            return QColor(0x14, 0x64, 0x14);  // green
        case CodeMeaning::NoFloor:
        case CodeMeaning::Empty:
        case CodeMeaning::Blocked:
            return QColor(0x5e, 0x5e, 0x5e);  // grey
        case CodeMeaning::Character:
            return QColor(0xb0, 0x00, 0x5a);  // crimson
        case CodeMeaning::Free:
            return QColor(0x2f, 0x5f, 0xa0);  // blue
        case CodeMeaning::ItemBox:
            return QColor(0x8a, 0x4b, 0x00);  // brown
        case CodeMeaning::DrinkMachine:
            return QColor(0xc0, 0x00, 0x00);  // red
    }
    return QColor(Qt::black);
}

QString GridLegend() {
    // "X" stands for every Map code but "O"; Empty and Blocked, the same grey, get no entry.
    const struct {
        const char* code;
        CodeMeaning meaning;
        const char* text;
    } entries[] = {{"O", CodeMeaning::Floor, "floor"},         {"X", CodeMeaning::NoFloor, "none"},
                   {"O", CodeMeaning::Character, "character"}, {"0", CodeMeaning::Free, "free"},
                   {"I", CodeMeaning::ItemBox, "box"},         {"D", CodeMeaning::DrinkMachine, "drink"}};
    QStringList parts;
    for (const auto& entry : entries) {
        // For Floor, name() gives "#146414", which fills %1.
        parts << QStringLiteral("<b style=\"color:%1\">%2</b>&nbsp;%3")
                     .arg(MeaningColor(entry.meaning).name(), QLatin1String(entry.code),
                          QLatin1String(entry.text));
    }
    // Joined by no-break spaces too, so the legend offers no ordinary space to wrap at.
    return parts.join(QStringLiteral("&nbsp;&nbsp;"));
}

}  // namespace toval
