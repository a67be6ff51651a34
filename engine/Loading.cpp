#include "Loading.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "RoomBuild.h"
#include "SettingsCheck.h"

namespace toval {

namespace {

constexpr int Int16Max = std::numeric_limits<std::int16_t>::max();

// The three grids of "Run", dimensioned from their row lists. Each step may fail, leaving the grids
// that were already made new and the rest as they were.
bool dimension(Grid& grid, GridName name, const std::vector<std::u16string>& rows) {
    if (GridSizeMisfit(name, rows)) {
        return false;
    }
    grid = Grid(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    return true;
}

// Character k (from 1) of a line, or an empty cell where the line does not reach.
Cell characterAt(const std::u16string& line, int k) {
    return k <= static_cast<int>(line.size()) ? Cell(line[static_cast<std::size_t>(k - 1)]) : Cell();
}

// One piece of a colour text as a number, in the plain decimal form "-12", "26.5" or "2.6e1", with
// spaces around it allowed.
std::optional<double> readNumber(std::u16string_view piece) {
    const auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!piece.empty() && isSpace(piece.front()))
        piece.remove_prefix(1);
    while (!piece.empty() && isSpace(piece.back()))
        piece.remove_suffix(1);
    std::string ascii;
    for (char16_t c : piece) {
        const bool allowed =
            (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
        if (!allowed) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>(c));
    }
    // from_chars takes no leading plus and ignores the locale, which Qt may have set.
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    if (first != last && *first == '+') {
        ++first;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<std::u16string_view> SplitAtCrLf(std::u16string_view text) {
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(u"\r\n", start)) != std::u16string_view::npos; start = end + 2) {
        pieces.push_back(text.substr(start, end - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::u16string ToCrLf(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            out += u"\r\n";
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else if (c == u'\n') {
            out += u"\r\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::optional<ColorComponents> ParseColorText(std::u16string_view text) {
    std::int16_t parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(u',');
        if (comma == std::u16string_view::npos && i < 2) {
            return std::nullopt;
        }
        const std::optional<double> value = readNumber(text.substr(0, comma));
        if (!value) {
            return std::nullopt;
        }
        const double rounded = RoundHalfEven(*value);
        if (!(rounded >= 0 && rounded <= Int16Max)) {
            return std::nullopt;
        }
        parts[i] = static_cast<std::int16_t>(rounded);
        text = comma == std::u16string_view::npos ? std::u16string_view() : text.substr(comma + 1);
    }
    return ColorComponents{parts[0], parts[1], parts[2]};
}

std::int32_t WallpaperColorOf(ColorComponents colors) {
    const auto channel = [](std::int16_t c) {
        return static_cast<std::int32_t>(std::min<std::int16_t>(c, 255));
    };
    return channel(colors.red) + 256 * channel(colors.green) + 65536 * channel(colors.blue);
}

void RunSettings(Room& room, Host& host, ColorComponents& colors, const SettingsTexts& texts) {
    const auto refuse = [&] {
        host.ShowMessage(MismatchMessage, MessageIcon::None);
        room.SettingsInvalid = True;
    };

    // A colour text that gives no three numbers fails like a mismatch, keeping the last colour.
    const std::optional<ColorComponents> parsed = ParseColorText(texts.colorText);
    if (!parsed) {
        refuse();
        return;
    }
    colors = *parsed;

    std::vector<Misfit> misfits;
    const RowLists rows = CutIntoRows(texts, misfits);
    if (!misfits.empty()) {
        refuse();
        return;
    }

    room.WallpaperColor = WallpaperColorOf(colors);
    LoadRoomGrids(room, host, rows.MapRows, rows.CharRows, rows.FurniRows);
    if (room.SettingsInvalid == False) {
        ++room.BuildCount;
        BuildRoom(room, host);
    }
}

void LoadRoomGrids(Room& room, Host& host, const std::vector<std::u16string>& MapRows,
                   const std::vector<std::u16string>& CharRows,
                   const std::vector<std::u16string>& FurniRows) {
    const auto fail = [&] {
        host.ShowMessage(MismatchMessage, MessageIcon::None);
        room.SettingsInvalid = True;
    };
    if (!dimension(room.MapGrid, GridName::Map, MapRows) ||
        !dimension(room.CharGrid, GridName::Char, CharRows) ||
        !dimension(room.FurniGrid, GridName::Furniture, FurniRows)) {
        return fail();
    }
    room.MapWidth = static_cast<std::int16_t>(MapRows.front().size());

    // Only the first Map line's width is read; a Char or Furniture grid narrower than it fails at
    // the first cell it cannot hold, keeping the cells filled before it.
    for (int i = 1; i <= static_cast<int>(MapRows.size()); ++i) {
        for (int k = 1; k <= room.MapWidth; ++k) {
            const auto row = static_cast<std::size_t>(i - 1);
            room.MapGrid.set(i, k, characterAt(MapRows[row], k));
            if (!room.CharGrid.contains(i, k)) {
                return fail();
            }
            room.CharGrid.set(i, k, characterAt(CharRows[row], k));
            if (!room.FurniGrid.contains(i, k)) {
                return fail();
            }
            room.FurniGrid.set(i, k, characterAt(FurniRows[row], k));
        }
    }

    host.LoadSprites();
    room.AnimSpeed = 0.0005f;
    host.MoveOptionsFrame(7, 25);
    room.IsDrinking = False;
    room.IsShiftedAtLeftEdge = False;
    room.SettingsInvalid = False;
}

}  // namespace toval
