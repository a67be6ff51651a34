#include "SettingsCheck.h"

#include <algorithm>
#include <limits>

namespace toval {

namespace {

constexpr std::size_t Int16Max = std::numeric_limits<std::int16_t>::max();

const char* nameOf(GridName grid) {
    switch (grid) {
        case GridName::Map:
            return "Map";
        case GridName::Char:
            return "Char";
        case GridName::Furniture:
            return "Furniture";
    }
    return "";
}

// The first n pieces of a text cut at CR LF; fewer when it has fewer, which is a misfit.
std::vector<std::u16string> firstRows(GridName grid, std::u16string_view text, std::size_t n,
                                      std::vector<Misfit>& misfits) {
    const std::vector<std::u16string_view> pieces = SplitAtCrLf(text);
    if (pieces.size() < n) {
        // Marked on the box's last line, where the missing rows would go.
        misfits.push_back(
            {Misfit::Kind::TooFewRows, grid, static_cast<int>(pieces.size()), pieces.size(), n});
    }
    const std::size_t taken = std::min(n, pieces.size());
    return {pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(taken)};
}

}  // namespace

RowLists CutIntoRows(const SettingsTexts& texts, std::vector<Misfit>& misfits) {
    // The Map text alone sets the number of rows: one per CR LF; a last line without one is lost.
    const std::size_t n = SplitAtCrLf(texts.mapText).size() - 1;
    if (n == 0) {
        misfits.push_back({Misfit::Kind::NoRows, GridName::Map, 1, 0, 1});
    }
    RowLists rows;
    rows.MapRows = firstRows(GridName::Map, texts.mapText, n, misfits);
    rows.CharRows = firstRows(GridName::Char, texts.charText, n, misfits);
    rows.FurniRows = firstRows(GridName::Furniture, texts.furniText, n, misfits);
    return rows;
}

std::optional<Misfit> GridSizeMisfit(GridName grid, const std::vector<std::u16string>& rows) {
    if (rows.empty() || rows.front().empty()) {
        return Misfit{Misfit::Kind::TooNarrow, grid, 1, 0, 1};
    }
    // A row count or line length beyond 32767 cannot be held, nor more cells than the 16-bit cell
    // index can number.
    const std::size_t columns = rows.front().size();
    if (rows.size() > Int16Max || columns > Int16Max || rows.size() * columns > Int16Max) {
        return Misfit{Misfit::Kind::TooManyCells, grid, 1, rows.size() * columns, Int16Max};
    }
    return std::nullopt;
}

std::vector<Misfit> CheckSettings(const SettingsTexts& texts) {
    std::vector<Misfit> misfits;
    if (!ParseColorText(texts.colorText)) {
        misfits.push_back({Misfit::Kind::ColorNotThreeNumbers});
    }
    const std::vector<std::u16string_view> mapPieces = SplitAtCrLf(texts.mapText);
    const RowLists rows = CutIntoRows(texts, misfits);
    if (rows.MapRows.empty()) {
        // Without a row there is no grid to measure.
    } else if (const std::optional<Misfit> map = GridSizeMisfit(GridName::Map, rows.MapRows)) {
        misfits.push_back(*map);
    } else {
        // The fill reads the first Map row's width from every grid, which holds as many columns as
        // its own first row.
        const std::size_t width = rows.MapRows.front().size();
        const std::pair<GridName, const std::vector<std::u16string>*> others[] = {
            {GridName::Char, &rows.CharRows}, {GridName::Furniture, &rows.FurniRows}};
        for (const auto& [grid, gridRows] : others) {
            std::optional<Misfit> misfit = GridSizeMisfit(grid, *gridRows);
            if (!gridRows->empty() && gridRows->front().size() < width) {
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
    const std::string where = std::string(nameOf(misfit.grid)) + " row " + std::to_string(misfit.row) + ": ";
    const std::string has = std::to_string(misfit.has);
    const std::string needs = std::to_string(misfit.needs);
    switch (misfit.kind) {
        case Misfit::Kind::ColorNotThreeNumbers:
            return "The wallpaper colour is not three numbers red,green,blue.";
        case Misfit::Kind::NoRows:
            return where + "the Map has no row; every row ends with a line end.";
        case Misfit::Kind::TooFewRows:
            return where + "the " + nameOf(misfit.grid) + " grid has " + has + " lines; the Map has " +
                   needs + " rows.";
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
