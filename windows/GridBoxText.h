#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace toval {

// A text as a grid box holds it: every line end a line feed and a no-break space a space, as a copy
// of a Qt text box's text always gave them.
QString BoxedText(const QString& text);

// The text of a grid box: one string, its lines broken at a line feed, and where each line starts,
// so that a line is found without reading the lines before it.
class GridBoxText {
public:
    const QString& text() const { return text_; }
    int size() const { return static_cast<int>(text_.size()); }
    QChar at(int position) const { return text_[position]; }

    int lineCount() const { return static_cast<int>(starts_.size()); }
    int lineStart(int line) const { return starts_[static_cast<std::size_t>(line)]; }
    int lineLength(int line) const { return lineEnd(line) - lineStart(line); }
    // Where a line's text ends: at its line feed, or at the end of the text.
    int lineEnd(int line) const;
    // The line that holds a place of the text.
    int lineOf(int position) const;
    QString line(int line) const { return lineView(line).toString(); }
    // The same without a copy, for what reads a line as it is drawn.
    QStringView lineView(int line) const { return QStringView(text_).mid(lineStart(line), lineLength(line)); }

    // Replaces the characters [from, from + count) by `text`, already boxed (BoxedText). Only the line
    // starts inside the change are looked for; those after it move by its length.
    void replace(int from, int count, const QString& text);

    // The next and the previous place a cursor may stand: a character pair is one step.
    int nextCharacter(int position) const;
    int previousCharacter(int position) const;
    // A step by word: to the start of the word before, or past the word (and the spaces) after; at a
    // line's edge the step goes over the line end.
    int wordStartBefore(int position) const;
    int wordEndAfter(int position) const;
    // The word a double click at a place selects: a run of letters, of spaces, or one mark.
    std::pair<int, int> wordAround(int position) const;

private:
    QString text_;
    std::vector<int> starts_{0};
};

}  // namespace toval
