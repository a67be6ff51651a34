#include "RoomEdit.h"

#include <array>
#include <vector>

#include "GridCodes.h"
#include "RoomTexts.h"
#include "SettingsCheck.h"

namespace toval {

namespace {

constexpr char16_t FloorCode = GridCode::Floor;
constexpr char16_t CharacterCode = GridCode::Character;
constexpr char16_t FreeCode = GridCode::FreeFloor;
constexpr char16_t ItemBoxCode = GridCode::ItemBox;
constexpr char16_t DrinkMachineCode = GridCode::DrinkMachine;
// The code for no floor and for an empty Char cell where the grid shows none of its own.
constexpr char16_t DefaultBlankCode = GridCode::Left;
constexpr long CellLimit = static_cast<long>(GridLimit);

constexpr std::array<std::string_view, EditToolCount> ToolNames = {"floor",   "no-floor", "box",
                                                                   "machine", "clear",    "character"};

// A grid text as its lines: piece k is row k + 1, the piece after the last line end included, so
// joining the pieces with CR LF gives the text back byte for byte.
class GridLines {
public:
    explicit GridLines(std::u16string_view text) : pieces_(SplitAtCrLf(text)) {}

    Cell at(int row, int column) const {
        if (row < 1 || row > static_cast<int>(pieces_.size()) || column < 1) {
            return Cell();
        }
        const std::u16string_view piece = pieces_[static_cast<std::size_t>(row - 1)];
        return column <= static_cast<int>(piece.size()) ? Cell(piece[static_cast<std::size_t>(column - 1)])
                                                        : Cell();
    }
    int length(int row) const { return static_cast<int>(pieces_[static_cast<std::size_t>(row - 1)].size()); }
    int count() const { return static_cast<int>(pieces_.size()); }

    // The first code of the rows and columns "Run" reads that is not `taken`, the grid's own blank.
    char16_t blankBesides(char16_t taken, int rows, int columns) const {
        for (int row = 1; row <= rows && row <= count(); ++row) {
            const std::u16string_view piece = pieces_[static_cast<std::size_t>(row - 1)];
            for (int column = 1; column <= columns && column <= static_cast<int>(piece.size()); ++column) {
                if (piece[static_cast<std::size_t>(column - 1)] != taken) {
                    return piece[static_cast<std::size_t>(column - 1)];
                }
            }
        }
        return DefaultBlankCode;
    }

    const std::vector<std::u16string_view>& pieces() const { return pieces_; }

private:
    std::vector<std::u16string_view> pieces_;
};

// One code written into one cell of a grid.
struct CellWrite {
    GridName grid;
    GridCell cell;
    char16_t code;
};

// An edit worked out on the texts before any of them changes.
struct EditPlan {
    EditOutcome outcome;
    bool addRow = false;
    bool addColumn = false;
    std::vector<CellWrite> writes;
};

EditOutcome refused(std::string reason) {
    return {EditOutcome::Kind::Refused, std::move(reason)};
}

std::string cellsText(long rows, long columns) {
    return std::to_string(rows) + " rows by " + std::to_string(columns) + " columns, " +
           std::to_string(rows * columns) + " cells";
}

// A grid text as lines to write codes into, joined again with the line ends it had.
class GridWriter {
public:
    GridWriter(std::u16string_view text, char16_t blank) : blank_(blank) {
        for (const std::u16string_view piece : SplitAtCrLf(text)) {
            lines_.emplace_back(piece);
        }
    }

    // The code at (row, column), the row filled with the blank code up to it where it is short.
    void set(int row, int column, char16_t code) {
        std::u16string& line = lines_[static_cast<std::size_t>(row - 1)];
        if (static_cast<int>(line.size()) < column) {
            line.resize(static_cast<std::size_t>(column), blank_);
        }
        line[static_cast<std::size_t>(column - 1)] = code;
    }
    char16_t codeAt(int row, int column) const {
        const std::u16string& line = lines_[static_cast<std::size_t>(row - 1)];
        return static_cast<int>(line.size()) >= column ? line[static_cast<std::size_t>(column - 1)] : u'\0';
    }
    bool reaches(int row, int column) const {
        return static_cast<int>(lines_[static_cast<std::size_t>(row - 1)].size()) >= column;
    }
    // A row of `width` blank codes in front of line `before` (from 1): after the room's last row, in
    // front of whatever "Run" does not read.
    void insertRow(int before, int width) {
        lines_.insert(lines_.begin() + (before - 1), std::u16string(static_cast<std::size_t>(width), blank_));
    }

    std::u16string text() const {
        std::u16string joined;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (i > 0) {
                joined += u"\r\n";
            }
            joined += lines_[i];
        }
        return joined;
    }

private:
    char16_t blank_;
    std::vector<std::u16string> lines_;
};

EditPlan planEdit(const SettingsTexts& texts, EditTool tool, GridCell cell) {
    EditPlan plan;
    for (const Misfit& misfit : CheckSettings(texts)) {
        if (misfit.refusesRun() && misfit.kind != Misfit::Kind::ColorNotThreeNumbers) {
            plan.outcome = refused("The grids do not fit together. " + DescribeMisfit(misfit));
            return plan;
        }
    }
    const GridLines map(texts.mapText);
    const GridLines chars(texts.charText);
    const GridLines furni(texts.furniText);
    const int rows = map.count() - 1;
    const int width = map.length(1);
    const auto [row, column] = cell;
    const char16_t noFloor = map.blankBesides(FloorCode, rows, width);
    const char16_t noCharacter = chars.blankBesides(CharacterCode, rows, width);
    const auto write = [&plan](GridName grid, int r, int c, char16_t code) {
        plan.writes.push_back({grid, {r, c}, code});
        plan.outcome.kind = EditOutcome::Kind::Changed;
    };

    const bool inside = row >= 1 && column >= 1 && row <= rows && column <= width;
    if (!inside) {
        if (tool != EditTool::Floor || row < 1 || column < 1) {
            plan.outcome = refused("This cell is outside the room.");
        } else if (row > rows + 1 || column > width + 1) {
            plan.outcome =
                refused("This cell is outside the room; floor grows it by one row or column at a time.");
        } else if (const long grown = static_cast<long>(std::max(rows, row)) * std::max(width, column);
                   grown > CellLimit) {
            plan.outcome =
                refused("The room would be " + cellsText(std::max(rows, row), std::max(width, column)) +
                        ", more than the " + std::to_string(CellLimit) + " a grid can hold.");
        } else {
            plan.addRow = row > rows;
            plan.addColumn = column > width;
            plan.outcome.grows = true;
            write(GridName::Map, row, column, FloorCode);
            write(GridName::Furniture, row, column, FreeCode);
        }
        return plan;
    }

    const Cell mapCode = map.at(row, column);
    const Cell furniCode = furni.at(row, column);
    const bool onFloor = mapCode == FloorCode;
    const bool hasCharacter = chars.at(row, column) == CharacterCode;
    const bool hasFurniture = furniCode == ItemBoxCode || furniCode == DrinkMachineCode;
    switch (tool) {
        case EditTool::Floor:
            if (!onFloor) {
                write(GridName::Map, row, column, FloorCode);
                // A row of the Furniture grid that ends before the cell would leave the new floor
                // blocked by nothing to be seen.
                if (furniCode.empty()) {
                    write(GridName::Furniture, row, column, FreeCode);
                }
            }
            break;
        case EditTool::NoFloor:
            if (onFloor && hasCharacter) {
                plan.outcome = refused("The character stands here: the floor under it cannot be taken.");
            } else if (onFloor) {
                write(GridName::Map, row, column, noFloor);
                if (hasFurniture) {
                    write(GridName::Furniture, row, column, FreeCode);
                }
            }
            break;
        case EditTool::ItemBox:
        case EditTool::DrinkMachine: {
            const char16_t code = tool == EditTool::ItemBox ? ItemBoxCode : DrinkMachineCode;
            if (!onFloor) {
                plan.outcome = refused("Furniture stands on floor: this cell has none.");
            } else if (hasCharacter) {
                plan.outcome = refused("The character stands here: furniture is not placed on it.");
            } else if (!(furniCode == code)) {
                write(GridName::Furniture, row, column, code);
            }
            break;
        }
        case EditTool::ClearFurniture:
            if (!(furniCode == FreeCode)) {
                write(GridName::Furniture, row, column, FreeCode);
            }
            break;
        case EditTool::Character:
            if (!onFloor) {
                plan.outcome = refused("The character stands on floor: this cell has none.");
            } else if (furniCode == ItemBoxCode) {
                plan.outcome = refused("An item box stands here: the character stands only on free floor.");
            } else if (furniCode == DrinkMachineCode) {
                plan.outcome =
                    refused("A drink machine stands here: the character stands only on free floor.");
            } else if (!(furniCode == FreeCode)) {
                plan.outcome = refused("This cell is not free floor: its Furniture code is not 0.");
            } else {
                // Every other "O" the room reads goes, so that this one is the only character.
                for (int r = 1; r <= rows; ++r) {
                    for (int c = 1; c <= width; ++c) {
                        if ((r != row || c != column) && chars.at(r, c) == CharacterCode) {
                            write(GridName::Char, r, c, noCharacter);
                        }
                    }
                }
                if (!hasCharacter) {
                    write(GridName::Char, row, column, CharacterCode);
                }
            }
            break;
    }
    return plan;
}

}  // namespace

std::string_view EditToolName(EditTool tool) {
    return ToolNames[static_cast<std::size_t>(tool)];
}

std::optional<EditTool> EditToolNamed(std::string_view name) {
    for (std::size_t i = 0; i < ToolNames.size(); ++i) {
        if (ToolNames[i] == name) {
            return static_cast<EditTool>(i);
        }
    }
    return std::nullopt;
}

EditOutcome CheckEdit(const SettingsTexts& texts, EditTool tool, GridCell cell) {
    return planEdit(texts, tool, cell).outcome;
}

EditOutcome ApplyEdit(SettingsTexts& texts, EditTool tool, GridCell cell) {
    const EditPlan plan = planEdit(texts, tool, cell);
    if (!plan.outcome.changed()) {
        return plan.outcome;
    }
    const GridLines map(texts.mapText);
    const int rows = map.count() - 1;
    const int width = map.length(1);
    const char16_t noFloor = map.blankBesides(FloorCode, rows, width);
    const char16_t noCharacter = GridLines(texts.charText).blankBesides(CharacterCode, rows, width);

    GridWriter mapWriter(texts.mapText, noFloor);
    GridWriter charWriter(texts.charText, noCharacter);
    GridWriter furniWriter(texts.furniText, FreeCode);
    struct Grown {
        GridWriter& writer;
        char16_t blank;
        // Whether a code would show something in the new column: floor, the character, furniture.
        bool (*shows)(char16_t);
    };
    const std::array<Grown, 3> grids = {
        Grown{mapWriter, noFloor, [](char16_t code) { return code == FloorCode; }},
        Grown{charWriter, noCharacter, [](char16_t code) { return code == CharacterCode; }},
        Grown{furniWriter, FreeCode,
              [](char16_t code) { return code == ItemBoxCode || code == DrinkMachineCode; }}};
    if (plan.addColumn) {
        // The new column starts as no floor, no character and free everywhere; its first row sets the
        // room's width, and rows whose codes reach past the old width have that code read from now on.
        for (const Grown& grid : grids) {
            for (int r = 1; r <= rows; ++r) {
                const bool reaches = grid.writer.reaches(r, width + 1);
                if ((r == 1 && !reaches) || (reaches && grid.shows(grid.writer.codeAt(r, width + 1)))) {
                    grid.writer.set(r, width + 1, grid.blank);
                }
            }
        }
    }
    if (plan.addRow) {
        const int grownWidth = plan.addColumn ? width + 1 : width;
        for (const Grown& grid : grids) {
            grid.writer.insertRow(rows + 1, grownWidth);
        }
    }
    for (const CellWrite& w : plan.writes) {
        GridWriter& writer = w.grid == GridName::Map    ? mapWriter
                             : w.grid == GridName::Char ? charWriter
                                                        : furniWriter;
        writer.set(w.cell.row, w.cell.column, w.code);
    }
    texts.mapText = mapWriter.text();
    texts.charText = charWriter.text();
    texts.furniText = furniWriter.text();
    return plan.outcome;
}

}  // namespace toval
