#include "RoomTexts.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "Numbers.h"

namespace toval {

namespace {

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

// Line ends are looked for a block of this many characters at a time, which the compiler compares
// all at once: a grid's lines are long.
constexpr std::size_t LineBlock = 16;

// Whether a block holds a CR or an LF.
bool lineEndIn(const char16_t* block) {
    std::uint16_t found = 0;
    for (std::size_t i = 0; i < LineBlock; ++i) {
        found |= block[i] == u'\r' || block[i] == u'\n' ? 0xFFFF : 0;
    }
    return found != 0;
}

// The first n pieces of a text cut at CR LF; fewer when it has fewer, which is a misfit.
std::vector<std::u16string_view> firstRows(GridName grid, std::vector<std::u16string_view> pieces,
                                           std::size_t n, std::vector<Misfit>& misfits) {
    if (pieces.size() < n) {
        // Marked on the box's last line, where the missing rows would go.
        misfits.push_back(
            {Misfit::Kind::TooFewRows, grid, static_cast<int>(pieces.size()), pieces.size(), n});
    }
    pieces.resize(std::min(n, pieces.size()));
    return pieces;
}

}  // namespace

const char* GridCaption(GridName grid) {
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

std::u16string& GridTextOf(SettingsTexts& texts, GridName grid) {
    switch (grid) {
        case GridName::Char:
            return texts.charText;
        case GridName::Furniture:
            return texts.furniText;
        case GridName::Map:
            break;
    }
    return texts.mapText;
}

const std::u16string& GridTextOf(const SettingsTexts& texts, GridName grid) {
    // One table of which text holds which grid: the writable overload's.
    return GridTextOf(const_cast<SettingsTexts&>(texts), grid);
}

std::size_t FindCrLf(std::u16string_view text, std::size_t from) {
    // A byte search for the line feed, which runs many bytes at a time; a hit in the other byte of a
    // code, or a line feed without its carriage return, searches on.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size() * sizeof(char16_t);
    std::size_t at = (from + 1) * sizeof(char16_t);
    while (at < size) {
        const void* hit = std::memchr(bytes + at, '\n', size - at);
        if (hit == nullptr) {
            break;
        }
        const auto byte = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - bytes);
        const std::size_t k = byte / sizeof(char16_t);
        if (text[k] == u'\n' && text[k - 1] == u'\r') {
            return k - 1;
        }
        at = byte + 1;
    }
    return std::u16string_view::npos;
}

std::vector<std::u16string_view> SplitAtCrLf(std::u16string_view text) {
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    for (std::size_t end; (end = FindCrLf(text, start)) != std::u16string_view::npos; start = end + 2) {
        pieces.push_back(text.substr(start, end - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::u16string ToCrLf(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    const char16_t* const at = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The characters up to the next line end go over at once, blocks without one passed whole.
        std::size_t end = i;
        while (end + LineBlock <= text.size() && !lineEndIn(at + end)) {
            end += LineBlock;
        }
        while (end < text.size() && at[end] != u'\r' && at[end] != u'\n') {
            ++end;
        }
        out.append(at + i, end - i);
        i = end;
        if (i == text.size()) {
            break;
        }
        // A CR, an LF or a CR LF: one CR LF.
        if (at[i] == u'\r' && i + 1 < text.size() && at[i + 1] == u'\n') {
            ++i;
        }
        out += u"\r\n";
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
        if (!(rounded >= 0 && rounded <= std::numeric_limits<std::int16_t>::max())) {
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

RowLists CutIntoRows(const SettingsTexts& texts, std::vector<Misfit>& misfits) {
    // The Map text alone sets the number of rows: one per CR LF; a last line without one is lost.
    std::vector<std::u16string_view> mapPieces = SplitAtCrLf(texts.mapText);
    const std::size_t n = mapPieces.size() - 1;
    if (n == 0) {
        misfits.push_back({Misfit::Kind::NoRows, GridName::Map, 1, 0, 1});
    }
    RowLists rows;
    rows.MapRows = firstRows(GridName::Map, std::move(mapPieces), n, misfits);
    rows.CharRows = firstRows(GridName::Char, SplitAtCrLf(texts.charText), n, misfits);
    rows.FurniRows = firstRows(GridName::Furniture, SplitAtCrLf(texts.furniText), n, misfits);
    return rows;
}

std::optional<Misfit> GridSizeMisfit(GridName grid, const std::vector<std::u16string_view>& lines) {
    const std::size_t rows = lines.size();
    const std::size_t columns = rows == 0 ? 0 : lines.front().size();
    if (rows == 0 || columns == 0) {
        return Misfit{Misfit::Kind::TooNarrow, grid, 1, 0, 1};
    }
    // A row count or line length beyond 32767 cannot be held, nor more cells than the 16-bit cell
    // index can number.
    if (rows > GridLimit || columns > GridLimit || rows * columns > GridLimit) {
        return Misfit{Misfit::Kind::TooManyCells, grid, 1, rows * columns, GridLimit};
    }
    return std::nullopt;
}

}  // namespace toval
