#include "SettingsCheck.h"

#include <algorithm>

namespace toval {

std::vector<Misfit> CheckSettings(const SettingsTexts& texts) {
    std::vector<Misfit> misfits;
    if (!ParseColorText(texts.colorText)) {
        misfits.push_back({Misfit::Kind::ColorNotThreeNumbers});
    }
    // The rows "Run" cuts (CutIntoRows), measured where they lie in the texts: only their number and
    // the first row's length count here.
    const std::vector<std::u16string_view> mapPieces = SplitAtCrLf(texts.mapText);
    const std::size_t n = mapPieces.size() - 1;
    if (n == 0) {
        misfits.push_back({Misfit::Kind::NoRows, GridName::Map, 1, 0, 1});
    }
    struct Rows {
        std::size_t count;
        std::size_t firstLength;
    };
    const auto rowsOf = [&](GridName grid, const std::vector<std::u16string_view>& pieces) {
        if (pieces.size() < n) {
            misfits.push_back(
                {Misfit::Kind::TooFewRows, grid, static_cast<int>(pieces.size()), pieces.size(), n});
        }
        const std::size_t count = std::min(n, pieces.size());
        return Rows{count, count > 0 ? pieces.front().size() : 0};
    };
    const Rows map = rowsOf(GridName::Map, mapPieces);
    const Rows chars = rowsOf(GridName::Char, SplitAtCrLf(texts.charText));
    const Rows furni = rowsOf(GridName::Furniture, SplitAtCrLf(texts.furniText));
    if (map.count == 0) {
        // Without a row there is no grid to measure.
    } else if (const std::optional<Misfit> mapMisfit =
                   GridSizeMisfit(GridName::Map, map.count, map.firstLength)) {
        misfits.push_back(*mapMisfit);
    } else {
        // The fill reads the first Map row's width from every grid, which holds as many columns as
        // its own first row.
        const std::size_t width = map.firstLength;
        for (const auto& [grid, rows] :
             {std::pair{GridName::Char, chars}, std::pair{GridName::Furniture, furni}}) {
            std::optional<Misfit> misfit = GridSizeMisfit(grid, rows.count, rows.firstLength);
            if (rows.count > 0 && rows.firstLength < width) {
                misfit = Misfit{Misfit::Kind::TooNarrow, grid, 1, rows.firstLength, width};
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
    return where;
}

std::vector<std::string> RefusalReasons(const SettingsTexts& texts) {
    std::vector<std::string> reasons;
    for (const Misfit& misfit : CheckSettings(texts)) {
        if (misfit.refusesRun()) {
            reasons.push_back(DescribeMisfit(misfit));
        }
    }
    return reasons;
}

}  // namespace toval
