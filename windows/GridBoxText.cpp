/*
 * Keeps a text as one string beside a sorted table of line starts, and answers where lines,
 * characters and words begin and end. Lines are found by binary search in the table, and replace
 * changes table and string together so that they agree. The steps by word find their line first
 * and then scan inside it by kind of character. Only the line feed ends a line in the table, and
 * it is the one line end BoxedText leaves.
 */
#include "GridBoxText.h"

#include <algorithm>

namespace toval {

namespace {

bool isLineEnd(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
           c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

bool isSeparator(QChar c) {
    static const QString separators = QStringLiteral(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\");
    return separators.contains(c);
}

// What a character is to a step by word: part of a word, a space, or a mark that is a word of its own.
enum class WordKind { Word, Space, Separator };
// Whatever is neither a space nor in the separator list is a word character, digits and the
// underscore included.
WordKind wordKind(QChar c) {
    if (c.isSpace()) {
        return WordKind::Space;
    }
    return isSeparator(c) ? WordKind::Separator : WordKind::Word;
}

}  // namespace

QString BoxedText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Of a pair of carriage return and line feed only the second is kept, so "a\r\nb" gives
        // one line end, while a lone carriage return becomes a line feed.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        }
        out += isLineEnd(c) ? QChar(u'\n') : c == QChar::Nbsp ? QChar(u' ') : c;
    }
    return out;
}

int GridBoxText::lineEnd(int line) const {
    const std::size_t next = static_cast<std::size_t>(line) + 1;
    return next < starts_.size() ? starts_[next] - 1 : size();
}

int GridBoxText::lineOf(int position) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return static_cast<int>(after - starts_.begin()) - 1;
}

void GridBoxText::replace(int from, int count, const QString& text) {
    // A line starts after each line feed: the starts after a line feed taken away go, those after
    // the change move by its length, and the line feeds that came give theirs.
    const int delta = static_cast<int>(text.size()) - count;
    // Starts above from and up to from + count go; the start at 0 always stays. In "ab\ncd\nef"
    // with starts 0, 3, 6, replacing 2 characters at 1 by "x\ny" drops 3, moves 6 to 7 and adds 3.
    const auto taken = std::upper_bound(starts_.begin(), starts_.end(), from);
    const auto kept = std::upper_bound(taken, starts_.end(), from + count);
    for (auto start = kept; start != starts_.end(); ++start) {
        *start += delta;
    }
    std::vector<int> added;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            added.push_back(from + static_cast<int>(i) + 1);
        }
    }
    const auto at = starts_.erase(taken, kept);
    starts_.insert(at, added.begin(), added.end());
    text_.replace(from, count, text);
}

int GridBoxText::nextCharacter(int position) const {
    if (position >= size()) {
        return size();
    }
    // A surrogate pair is one step, so the cursor does not stop between its halves.
    const bool pair =
        at(position).isHighSurrogate() && position + 1 < size() && at(position + 1).isLowSurrogate();
    return position + (pair ? 2 : 1);
}

int GridBoxText::previousCharacter(int position) const {
    if (position <= 0) {
        return 0;
    }
    const bool pair = at(position - 1).isLowSurrogate() && position > 1 && at(position - 2).isHighSurrogate();
    return position - (pair ? 2 : 1);
}

// From a line's start this steps back over the line feed. In "foo  bar", 5 passes the spaces and
// gives 0.
int GridBoxText::wordStartBefore(int position) const {
    const int start = lineStart(lineOf(position));
    if (position == start) {
        return std::max(0, position - 1);
    }
    int p = position;
    while (p > start && wordKind(at(p - 1)) == WordKind::Space) {
        --p;
    }
    if (p > start && wordKind(at(p - 1)) == WordKind::Separator) {
        return p - 1;
    }
    while (p > start && wordKind(at(p - 1)) == WordKind::Word) {
        --p;
    }
    return p;
}

// Spaces after the word are passed too: in "foo  bar", 0 gives 5. At a line's end the step is over
// the line feed.
int GridBoxText::wordEndAfter(int position) const {
    const int end = lineEnd(lineOf(position));
    if (position == end) {
        return std::min(size(), position + 1);
    }
    int p = position;
    if (wordKind(at(p)) == WordKind::Separator) {
        ++p;
    } else {
        while (p < end && wordKind(at(p)) == WordKind::Word) {
            ++p;
        }
    }
    while (p < end && wordKind(at(p)) == WordKind::Space) {
        ++p;
    }
    return p;
}

std::pair<int, int> GridBoxText::wordAround(int position) const {
    const int line = lineOf(position);
    const int start = lineStart(line);
    const int end = lineEnd(line);
    if (start == end) {
        return {position, position};
    }
    // A position at the line's end takes the last character: in "ab cd", 5 gives 3 to 5.
    const int place = std::min(position, end - 1);
    const WordKind kind = wordKind(at(place));
    int from = place;
    int to = place + 1;
    if (kind != WordKind::Separator) {
        while (from > start && wordKind(at(from - 1)) == kind) {
            --from;
        }
        while (to < end && wordKind(at(to)) == kind) {
            ++to;
        }
    }
    return {from, to};
}

}  // namespace toval
