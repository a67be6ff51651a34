#include "FurnitureOverlap.h"

#include <algorithm>
#include <cstdlib>

#include "ActionWatch.h"
#include "ResumeNext.h"

namespace toval {

namespace {

constexpr Color Black = 0x000000;
constexpr Color White = 0xFFFFFF;

// A loop bound of 32-bit arithmetic: a value beyond it is an overflow, as in the room's Long sums.
std::int64_t checkedLong(std::int64_t value) {
    if (value < INT32_MIN || value > INT32_MAX) {
        throw OverflowError("Overflow");
    }
    return value;
}

// Calls restore(neighbour) for each of the nine cells in front of the character's cell that holds
// furniture, in table order, until it answers false. A cell beyond the last row or column is passed
// over; so is one before the first, whose Furniture read fails.
template <typename Restore>
void forEachFurnitureInFront(const Room& room, int column, int row, Restore restore) {
    for (const OverlapNeighbour& neighbour : OverlapNeighbours) {
        const int neighbourRow = row + neighbour.rowOffset;
        const int neighbourColumn = column + neighbour.columnOffset;
        bool holdsFurniture = false;
        ResumeNext([&] {
            const bool beyond = neighbourRow > room.MapGrid.rows() || neighbourColumn > room.MapWidth;
            holdsFurniture =
                !beyond && !(room.FurniGrid.at(neighbourRow, neighbourColumn) == GridCode::FreeFloor);
        });
        if (holdsFurniture && !restore(neighbour)) {
            return;
        }
    }
}

// Visits the points of one piece of furniture that can lie over the character's picture and calls
// atPoint(x, y, opaque) with each stage point and whether the furniture is opaque there, until it
// answers false. A code that names no furniture has no points. Throws RangeError or OverflowError
// when a cell or table element it needs is outside its bounds.
template <typename AtPoint>
void scanFurniture(const Room& room, const SpriteSet& sprites, int furnitureRow, int furnitureColumn,
                   OverlapCase overlap, AtPoint atPoint) {
    std::int16_t W = 0;
    std::int16_t H = 0;
    const Surface* sprite = nullptr;
    const Surface* mask = nullptr;
    GetFurnitureSprite(sprites, room.FurniGrid.at(furnitureRow, furnitureColumn).text(), W, H, sprite, mask);
    if (sprite == nullptr) {
        return;
    }
    const std::int16_t n = TileIndex(room, furnitureRow, furnitureColumn);
    const std::int64_t FX = room.FurniX.at(n);
    const std::int64_t FY = room.FurniY.at(n);

    // From the furniture's top row down to the bottom of the character's surface. The scan visits only
    // the points of the furniture's surface (its picture and frame): a character placed where its cell
    // puts it never reaches past them, but one drawn far from the cell the repaint is given (a second
    // "O" of the Char grid) would span thousands of rows and columns of points that can show nothing.
    const std::int64_t rows = std::llabs(checkedLong(std::int64_t{room.CharY} + room.CharHeight - FY));
    const std::int64_t visitedRows = std::min<std::int64_t>(rows, H);
    for (std::int64_t i = 1; i <= visitedRows; ++i) {
        std::int64_t columns = 0;
        std::int64_t firstColumn = 1;
        switch (overlap) {
            case OverlapCase::Right:  // from the furniture's left edge to the character's right edge
                columns =
                    std::min<std::int64_t>(checkedLong(std::int64_t{room.CharX} + room.CharWidth - FX), W);
                break;
            case OverlapCase::Front:  // the columns of the character's surface over the furniture's
                columns = std::min<std::int64_t>(room.CharWidth, W - room.CharX + FX);
                firstColumn = std::max<std::int64_t>(1, FX - room.CharX + 1);
                break;
            case OverlapCase::Left:  // from the furniture's right edge leftwards to the character
                columns = std::min<std::int64_t>(checkedLong(FX + W - room.CharX), W - 4);
                break;
        }
        const std::int64_t sy = i - 1;
        for (std::int64_t j = firstColumn; j <= columns; ++j) {
            std::int64_t sx = 0;
            switch (overlap) {
                case OverlapCase::Right:
                    sx = j - 1;
                    break;
                case OverlapCase::Front:
                    sx = room.CharX - FX + j - 1;
                    break;
                case OverlapCase::Left:
                    sx = W - 4 - j;
                    break;
            }
            // A point outside the furniture's image is transparent.
            bool opaque = false;
            if (sx >= 0 && sx < sprite->areaWidth() && sy < sprite->areaHeight()) {
                const int x = static_cast<int>(sx);
                const int y = static_cast<int>(sy);
                opaque = GetPixel(*sprite, x, y) != Black || GetPixel(*mask, x, y) != White;
            }
            if (!atPoint(static_cast<int>(FX + sx), static_cast<int>(FY + sy), opaque)) {
                return;
            }
        }
    }
}

}  // namespace

std::string PositionCaption(int row, int column) {
    return "Y=" + std::to_string(row) + " X=" + std::to_string(column);
}

void RepaintFurnitureOverlap(Room& room, Host& host, std::int16_t column, std::int16_t row) {
    ActionWatch watch(room, host);
    if (!watch.Intact()) {
        return;
    }
    host.SetCaption(PositionCaption(row, column));
    forEachFurnitureInFront(room, column, row, [&](const OverlapNeighbour& neighbour) {
        const Boolean right = ToBoolean(neighbour.overlap == OverlapCase::Right);
        const Boolean front = ToBoolean(neighbour.overlap == OverlapCase::Front);
        const Boolean left = ToBoolean(neighbour.overlap == OverlapCase::Left);
        ResumeNext([&] {
            RestoreFurniturePixels(room, host, column, row, neighbour.rowOffset, neighbour.columnOffset,
                                   right, front, left);
        });
        return watch.Intact();
    });
    host.RefreshStage();
}

void RestoreFurniturePixels(Room& room, Host& host, int column, int row, int rowOffset, int columnOffset,
                            const Boolean& right, const Boolean& front, const Boolean& left) {
    OverlapCase overlap;
    if (right != False) {
        overlap = OverlapCase::Right;
    } else if (front != False) {
        overlap = OverlapCase::Front;
    } else if (left != False) {
        overlap = OverlapCase::Left;
    } else {
        return;
    }
    ActionWatch watch(room, host);
    if (!watch.Intact()) {
        return;
    }
    scanFurniture(room, host.Sprites(), row + rowOffset, column + columnOffset, overlap,
                  [&](int x, int y, bool opaque) {
                      if (opaque) {
                          SetPixel(watch.stage(), x, y, GetPixel(watch.snapshot(), x, y));
                      }
                      return watch.YieldIntact();
                  });
}

void CoverWithFurnitureInFront(const Room& room, Host& host, int column, int row) {
    Surface* stage = host.Stage();
    const Surface* snapshot = host.Snapshot();
    if (stage == nullptr || snapshot == nullptr) {
        return;
    }
    CoverWithFurnitureInFrontOn(room, host.Sprites(), *stage, *snapshot, column, row);
}

void CoverWithFurnitureInFrontOn(const Room& room, const SpriteSet& sprites, Surface& stage,
                                 const Surface& snapshot, int column, int row) {
    forEachFurnitureInFront(room, column, row, [&](const OverlapNeighbour& neighbour) {
        ResumeNext([&] {
            scanFurniture(room, sprites, row + neighbour.rowOffset, column + neighbour.columnOffset,
                          neighbour.overlap, [&](int x, int y, bool opaque) {
                              if (opaque) {
                                  SetPixel(stage, x, y, GetPixel(snapshot, x, y));
                              }
                              return true;
                          });
        });
        return true;
    });
}

void GetFurnitureSprite(const SpriteSet& sprites, std::u16string_view code, std::int16_t& width,
                        std::int16_t& height, const Surface*& sprite, const Surface*& mask) {
    const Surface* chosenSprite = nullptr;
    const Surface* chosenMask = nullptr;
    if (code == u"I") {
        chosenSprite = &sprites.picItemBox;
        chosenMask = &sprites.picItemBoxMask;
    } else if (code == u"D") {
        chosenSprite = &sprites.picMountinDew;
        chosenMask = &sprites.picMountinDewMask;
    } else {
        return;
    }
    width = ToInteger(chosenSprite->Width());
    height = ToInteger(chosenSprite->Height());
    sprite = chosenSprite;
    mask = chosenMask;
}

}  // namespace toval
