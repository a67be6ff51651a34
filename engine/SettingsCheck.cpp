/*
 * Checks settings texts without building a room and puts the findings into words. CheckSettings
 * cuts the texts into rows and gathers misfits, RefusesRun reduces such a list to yes or no, and
 * DescribeMisfit words one entry. A misfit need not refuse the room, so callers must ask
 * refusesRun() rather than test whether the list is empty.
 */
#include "SettingsCheck.h"

#include <algorithm>

namespace toval {

std::vector<Misfit> CheckSettings(const SettingsTexts& texts) {
    std::vector<Misfit> misfits;
    if (!ParseColorText(texts.colorText)) {
        misfits.push_back({Misfit::Kind::ColorNotThreeNumbers});
    }
    const std::vector<std::u16string_view> mapPieces = SplitAtCrLf(texts.mapText);
    // Gets the list to add its own misfits, so it has to run after the colour check for the colour
    // to come first. The rows are views into the texts and are valid only as long as those are.
    const RowLists rows = CutIntoRows(texts, misfits);
    if (rows.MapRows.empty()) {
        // Without a row there is no grid to measure.
    } else if (const std::optional<Misfit> map = GridSizeMisfit(GridName::Map, rows.MapRows)) {
        // A Map that fails its own check gives no width to compare with, so the Char and Furniture
        // grids are not measured at all.
        misfits.push_back(*map);
    } else {
        // The fill reads the first Map row's width from every grid, which holds as many columns as
        // its own first row.
        const std::size_t width = rows.MapRows.front().size();
        const std::pair<GridName, const std::vector<std::u16string_view>*> others[] = {
            {GridName::Char, &rows.CharRows}, {GridName::Furniture, &rows.FurniRows}};
        for (const auto& [grid, gridRows] : others) {
            std::optional<Misfit> misfit = GridSizeMisfit(grid, *gridRows);
            if (!gridRows->empty() && gridRows->front().size() < width) {
                // Replaces a misfit GridSizeMisfit may have found, so each grid adds at most one
                // here. With 10 codes in the Map's first row and 8 in Char's, it holds row 1, has
                // 8, needs 10; 10 or more codes pass.
                misfit = Misfit{Misfit::Kind::TooNarrow, grid, 1, gridRows->front().size(), width};
            }
            if (misfit) {
                misfits.push_back(*misfit);
            }
        }
    }
    // Only the Map loses a last line without a line end: the Char and Furniture texts give their
    // rows up to the Map's count whether or not their last one is ended.
    if (!mapPieces.back().empty()) {
        misfits.push_back({Misfit::Kind::UnendedLine, GridName::Map, static_cast<int>(mapPieces.size()),
                           mapPieces.back().size(), 0});
    }
    return misfits;
}

bool RefusesRun(const std::vector<Misfit>& misfits) {
    return std::any_of(misfits.begin(), misfits.end(),
                       [](const Misfit& misfit) { return misfit.refusesRun(); });
}

std::string DescribeMisfit(const Misfit& misfit) {
    // Built for every kind, though the colour sentence leaves it out: that misfit belongs to no
    // grid or row.
    const std::string where =
        std::string(GridCaption(misfit.grid)) + " row " + std::to_string(misfit.row) + ": ";
    const std::string has = std::to_string(misfit.has);
    const std::string needs = std::to_string(misfit.needs);
    switch (misfit.kind) {
        case Misfit::Kind::ColorNotThreeNumbers:
            return "The wallpaper colour is not three numbers red,green,blue.";
        case Misfit::Kind::NoRows:
            return where + "the Map has no row; every row ends with a line end.";
        case Misfit::Kind::TooFewRows:
            return where + "the " + std::string(GridCaption(misfit.grid)) + " grid has " + has +
                   " lines; the Map has " + needs + " rows.";
        case Misfit::Kind::TooNarrow:
            // The Map sets the width itself, so there is no needed count to quote for it.
            if (misfit.grid == GridName::Map) {
                return where + "the first row has no code; it sets the room's width.";
            }
            return where + "the first row has " + has + " codes; the Map's first row needs " + needs + ".";
        case Misfit::Kind::TooManyCells:
            return where + "the rows times the first row's codes make " + has + " cells, more than the " +
                   needs + " a grid can hold.";
        case Misfit::Kind::UnendedLine:
            return where + "the last line has no line end, so \"Run\" does not read it.";
    }
    // Each case above returns. The switch has no default, which lets compilers warn when a new
    // kind has no sentence.
    return where;
}

std::vector<std::string> RefusalReasons(const SettingsTexts& texts) {
    std::vector<std::string> reasons;
    // Settings that "Run" accepts give an empty result, even when they have misfits.
    for (const Misfit& misfit : CheckSettings(texts)) {
        if (misfit.refusesRun()) {
            reasons.push_back(DescribeMisfit(misfit));
        }
    }
    return reasons;
}

}  // namespace toval
