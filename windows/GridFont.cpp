/*
 * Finds a font for the grid boxes by measuring it, not by relying on a family's name or its
 * fixed-pitch flag. GridFont collects the candidates, and ChooseGridFont builds each at the boxes'
 * pixel size and takes the first that HasEvenAdvances accepts. Nothing is kept between calls, so
 * each call of GridFont searches again.
 */
#include "GridFont.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include "GridCodes.h"

namespace toval {

namespace {

// The grid boxes' text: as small as the other boxes' text.
constexpr int GridPixelSize = 11;

QFont fontOf(const QString& family) {
    QFont font(family);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(GridPixelSize);
    return font;
}

}  // namespace

bool HasEvenAdvances(const QFont& font) {
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(QChar(GridCode::Floor));
    const auto even = [&](QChar c) { return metrics.horizontalAdvance(c) == advance; };
    for (const char16_t code : {GridCode::Floor, GridCode::Character, GridCode::Left, GridCode::FreeFloor,
                                GridCode::ItemBox, GridCode::DrinkMachine}) {
        if (!even(QChar(code))) {
            return false;
        }
    }
    for (char16_t c = u' '; c <= u'~'; ++c) {
        if (!even(QChar(c))) {
            return false;
        }
    }
    // Turns down a font whose advances are even only because they are all zero.
    return advance > 0;
}

QStringList GridFamilyCandidates() {
    QStringList families{QFontDatabase::systemFont(QFontDatabase::FixedFont).family()};
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isFixedPitch(family) && !families.contains(family)) {
            families << family;
        }
    }
    // Added last, even when it is already in the list: ChooseGridFont falls back on the last
    // family when none measures even.
    families << DependedGridFamily;
    return families;
}

QFont ChooseGridFont(const QStringList& families) {
    for (const QString& family : families) {
        const QFont font = fontOf(family);
        if (HasEvenAdvances(font)) {
            return font;
        }
    }
    return fontOf(families.isEmpty() ? DependedGridFamily : families.last());
}

QFont GridFont() {
    return ChooseGridFont(GridFamilyCandidates());
}

}  // namespace toval
