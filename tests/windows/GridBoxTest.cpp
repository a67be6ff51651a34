/*
 * Sends key, mouse and input method events to a GridBox and checks the text, cursor and selection
 * they leave. A table of short cases writes its keys as strings, which press() turns into events;
 * other tests use the pointer, rewrite a stretch from code, and scroll a very long row. The last
 * one takes 3000 random steps and after each compares the box with a second one that was given the
 * same text whole. Before every test or table row, init builds a new window with a focused box,
 * and cleanup deletes them together.
 */
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QtTest>

#include "GridBox.h"

using namespace toval;

// A grid box edits as a text box does, with the keys of the desktop: each row of the table is a text,
// keys typed into it, and the text, the cursor and the selection they leave.
class GridBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // A child of window, which deletes it, so the pointer is valid only from init to cleanup.
    GridBox* box = nullptr;

    // Keys as "End", "S-Left" (with Shift), "C-Right" (with Ctrl), "CS-End", or "type:text".
    void press(const QString& key) {
        if (key.startsWith("type:")) {
            QTest::keyClicks(box, key.mid(5));
            return;
        }
        if (key == "commit:") {
            return;
        }
        // Text from an input method arrives as an event of its own with no key press, so it takes
        // another path through the box than "type:" does.
        if (key.startsWith("commit:")) {
            QInputMethodEvent event;
            event.setCommitString(key.mid(7));
            QApplication::sendEvent(box, &event);
            return;
        }
        Qt::KeyboardModifiers modifiers;
        QString name = key;
        // The part before the dash holds the modifiers, the rest is the key: "CS-End" gives Ctrl
        // and Shift with End. Without a dash the whole string is the key, so "C" is the plain
        // letter and "C-C" is copy.
        if (const qsizetype dash = key.indexOf('-'); dash > 0) {
            const QString prefix = key.left(dash);
            if (prefix.contains('S'))
                modifiers |= Qt::ShiftModifier;
            if (prefix.contains('C'))
                modifiers |= Qt::ControlModifier;
            name = key.mid(dash + 1);
        }
        const std::pair<const char*, Qt::Key> keys[] = {{"Left", Qt::Key_Left},
                                                        {"Right", Qt::Key_Right},
                                                        {"Up", Qt::Key_Up},
                                                        {"Down", Qt::Key_Down},
                                                        {"Home", Qt::Key_Home},
                                                        {"End", Qt::Key_End},
                                                        {"PgDn", Qt::Key_PageDown},
                                                        {"PgUp", Qt::Key_PageUp},
                                                        {"Backspace", Qt::Key_Backspace},
                                                        {"Delete", Qt::Key_Delete},
                                                        {"Return", Qt::Key_Return},
                                                        {"Insert", Qt::Key_Insert},
                                                        {"A", Qt::Key_A},
                                                        {"C", Qt::Key_C},
                                                        {"V", Qt::Key_V},
                                                        {"X", Qt::Key_X}};
        for (const auto& [text, code] : keys) {
            if (name == text) {
                QTest::keyClick(box, code, modifiers);
                return;
            }
        }
        // An unknown name fails the test, so a misspelt key in the table can't pass as a key that
        // does nothing.
        QFAIL(qPrintable("no key " + key));
    }

private slots:
    void init() {
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        // The size matters to the paging row of the table, whose expected cursor depends on how
        // many lines fit.
        box = new GridBox(window.get(), QRect(10, 10, 129, 89), GridName::Map);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        box->setFocus();
    }
    void cleanup() { window.reset(); }

    // Positions count characters from 0, with a line break as one: in the common grid the second
    // row starts at 4 and the end of the text is 8. Each case starts from a cursor at 0.
    void editsWithTheKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("selected");
        const QString grid = "OOO\nXXX\n";
        QTest::newRow("typing") << grid << QStringList{"Right", "type:XY"} << "OXYOO\nXXX\n" << 3 << "";
        QTest::newRow("end of line") << grid << QStringList{"End", "type:X"} << "OOOX\nXXX\n" << 4 << "";
        // Two moves are needed to get from 0 to 3, the first X, because the dot between the words
        // is a stop of its own.
        QTest::newRow("a word") << "OO.XX\n" << QStringList{"C-Right", "C-Right"} << "OO.XX\n" << 3 << "";
        QTest::newRow("a word back") << "OO XX\n" << QStringList{"End", "C-Left"} << "OO XX\n" << 3 << "";
        QTest::newRow("the last line") << grid << QStringList{"C-End", "C-Home", "C-End"} << grid << 8 << "";
        // Shift+Down goes from 0 to 4 and Shift+Right to 5, so the selection takes in the line
        // break.
        QTest::newRow("a line down, selected")
            << grid << QStringList{"S-Down", "S-Right"} << grid << 5 << "OOO\nX";
        QTest::newRow("home selects back")
            << grid << QStringList{"Down", "End", "S-Home"} << grid << 4 << "XXX";
        // Down puts the cursor at 4, the start of the second row; Backspace removes the break
        // before it, joins the rows and leaves the cursor at 3.
        QTest::newRow("backspace") << grid << QStringList{"Down", "Backspace"} << "OOOXXX\n" << 3 << "";
        QTest::newRow("backspace of a selection") << grid << QStringList{"S-Down", "Backspace"} << "XXX\n"
                                                  << 0 << "";
        QTest::newRow("delete") << grid << QStringList{"End", "Delete"} << "OOOXXX\n" << 3 << "";
        QTest::newRow("enter") << grid << QStringList{"Right", "Return"} << "O\nOO\nXXX\n" << 2 << "";
        QTest::newRow("all, typed over") << grid << QStringList{"C-A", "type:O"} << "O" << 1 << "";
        QTest::newRow("copy and paste")
            << grid << QStringList{"Down", "S-End", "C-C", "C-End", "C-V"} << "OOO\nXXX\nXXX" << 11 << "";
        // Cutting leaves the first row empty but keeps its break, so the text is 5 long; pasting
        // three codes at its end puts the cursor at 8.
        QTest::newRow("cut") << grid << QStringList{"S-End", "C-X", "C-End", "C-V"} << "\nXXX\nOOO" << 8
                             << "";
        QTest::newRow("paste by shift+insert")
            << grid << QStringList{"S-Right", "C-C", "End", "S-Insert"} << "OOOO\nXXX\n"
            << 4 << "";
        // The column is remembered through a shorter row: from column 5 the cursor stops after the
        // lone X, at 7, and then goes to 8 + 5 = 13, not to column 1.
        QTest::newRow("up and down keep the column")
            << "OOOOO\nX\nOOOOO" << QStringList{"End", "Down", "Down"} << "OOOOO\nX\nOOOOO" << 13 << "";
        QTest::newRow("an accent from the input method")
            << grid << QStringList{"Right", "commit:\u00e9"} << "O\u00e9OO\nXXX\n"
            << 2 << "";
        // Two pages down and one up leave one page. Each row takes two characters, so cursor 10 is
        // the start of row 5 from 0: a page is five rows here.
        QTest::newRow("a page down and up")
            << QString("O\n").repeated(20) << QStringList{"PgDn", "PgDn", "PgUp"}
            << QString("O\n").repeated(20) << 10 << "";
    }
    void editsWithTheKeys() {
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(QString, selected);
        box->setText(text);
        for (const QString& key : keys) {
            press(key);
        }
        QCOMPARE(box->text(), after);
        QCOMPARE(box->cursorPosition(), cursor);
        QCOMPARE(box->selectedText(), selected);
    }

    // The pointer places the cursor, a drag selects, a double click selects a word.
    void theMouseSelects() {
        box->setText("OOO XXX\nOOO\n");
        // The events go to the viewport, as positions in a scroll area's contents are measured
        // from it and not from the box's frame.
        QWidget* view = box->viewport();
        const int middle = box->lineRect(0).center().y();
        const int cell = QFontMetrics(box->font()).horizontalAdvance('O');
        // One pixel right of a column's left edge, so the nearest place between two codes is the
        // one before that column. Multiplying by one width relies on codes of equal width.
        const auto at = [&](int column, int y) { return QPoint(GridBox::Margin + column * cell + 1, y); };
        QTest::mouseClick(view, Qt::LeftButton, {}, at(1, middle));
        QCOMPARE(box->cursorPosition(), 1);
        QTest::mousePress(view, Qt::LeftButton, {}, at(0, middle));
        QTest::mouseMove(view, at(2, box->lineRect(1).center().y()));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(2, box->lineRect(1).center().y()));
        // The first row and its break are 8 characters, and column 2 of the second row adds two
        // more.
        QCOMPARE(box->selectedText(), QString("OOO XXX\nOO"));
        // Column 5 is the middle X of the second word, so the selection has to grow both ways and
        // stop at the space.
        QTest::mouseDClick(view, Qt::LeftButton, {}, at(5, middle));
        QCOMPARE(box->selectedText(), QString("XXX"));
    }

    // A stretch rewritten from outside keeps the cursor on its text and the marks on their lines.
    void aReplacedStretchKeepsTheCursorAndTheMarks() {
        box->setText("A\nB\nC\n");
        box->setMarks({{2, {GridBox::Mark::Misfit, "C"}}});
        box->setCursorPosition(4);
        QSignalSpy changed(box, &GridBox::textChanged);
        box->replaceRange(0, 1, "Z\nY");
        QCOMPARE(box->text(), QString("Z\nY\nB\nC\n"));
        // Removing and inserting count as one change, so a listener never hears of the text in
        // between.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(box->cursorPosition(), 6);
        QCOMPARE(box->markText(3), QString("C"));
        QVERIFY(box->markText(2).isEmpty());
        box->replaceRange(2, 4, "");
        QCOMPARE(box->text(), QString("Z\nC\n"));
        QCOMPARE(box->markText(1), QString("C"));
    }

    // Only what the box shows is laid out: a row of 32,767 codes scrolled to its end shows its last
    // codes where they belong.
    void aLongRowScrollsToItsEnd() {
        box->setText(QString(32767, 'O') + "X\n");
        QTest::keyClick(box, Qt::Key_End);
        QCOMPARE(box->cursorPosition(), 32768);
        QVERIFY(box->horizontalScrollBar()->value() > 0);
        const QRect caret = box->cursorRect();
        QVERIFY(box->viewport()->rect().contains(caret));
        // Five pixels left of the caret lies in the last code, the X, and the nearest place is the
        // one before it, 32767. An error in the scrolled row's layout would give another position.
        QCOMPARE(box->positionAt(caret.center() - QPoint(5, 0)), 32767);
    }

    // A storm of keys, clicks, input method commits and rewrites from outside, with characters of
    // every kind (pairs of halves, tabs, wide ones), leaves the lines, the cursor and the selection
    // within the text after each.
    void aStormKeepsEveryPlaceInsideTheText() {
        // The fixed seed gives the same steps in every run, so a failure can be repeated.
        QRandomGenerator random(7);
        // A box given each text whole, which finds its lines and their width afresh.
        auto* fresh = new GridBox(window.get(), box->geometry(), GridName::Map);
        // The last three entries matter most: the emoji is two UTF-16 units, and picking one unit
        // at a time can split the pair; the carriage return and the paragraph separator must not
        // survive in the text.
        const QString codes = QStringLiteral("OX0ID\n \t\u00e9\u4e2d\U0001F600\r\u2029");
        const Qt::Key keys[] = {Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                                Qt::Key_Home,      Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown,
                                Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_A,
                                Qt::Key_X,         Qt::Key_V,      Qt::Key_C,      Qt::Key_K};
        const Qt::KeyboardModifiers modifiers[] = {
            {}, Qt::ShiftModifier, Qt::ControlModifier, Qt::ShiftModifier | Qt::ControlModifier};
        // Gives 0 to most units, since bounded() excludes its upper limit; empty strings are
        // wanted too.
        const auto some = [&](int most) {
            QString text;
            const int size = static_cast<int>(random.bounded(most + 1));
            for (int i = 0; i < size; ++i) {
                text += codes.mid(static_cast<int>(random.bounded(codes.size())), 1);
            }
            return text;
        };
        box->setText(some(40));
        for (int step = 0; step < 3000; ++step) {
            const int size = static_cast<int>(box->text().size());
            // Keys get two chances in six, the other four kinds of input one each.
            switch (random.bounded(6)) {
                case 0:
                case 1:
                    QTest::keyClick(box, keys[random.bounded(static_cast<int>(std::size(keys)))],
                                    modifiers[random.bounded(static_cast<int>(std::size(modifiers)))]);
                    break;
                case 2: {
                    // Typed as a keyboard of any language gives it: a key whose text is the code.
                    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, some(2));
                    QApplication::sendEvent(box, &typed);
                    break;
                }
                case 3: {
                    const QPoint at(static_cast<int>(random.bounded(box->viewport()->width())),
                                    static_cast<int>(random.bounded(box->viewport()->height())));
                    if (random.bounded(2)) {
                        QTest::mouseClick(box->viewport(), Qt::LeftButton, modifiers[random.bounded(2)], at);
                    } else {
                        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
                    }
                    break;
                }
                case 4: {
                    // The event carries text still being composed and committed text together,
                    // each of which may be empty.
                    QInputMethodEvent event(some(2), {});
                    event.setCommitString(some(2));
                    QApplication::sendEvent(box, &event);
                    break;
                }
                default: {
                    // Both limits are one more than the largest value, so a stretch may be empty,
                    // reach the end or be the whole text. With 10 characters and a start of 10,
                    // the length can only be 0.
                    const int from = static_cast<int>(random.bounded(size + 1));
                    box->replaceRange(from, static_cast<int>(random.bounded(size - from + 1)), some(4));
                    // The line is drawn from lineCount() after the rewrite, so the mark is set on
                    // a line that exists.
                    box->setMarks(
                        {{static_cast<int>(random.bounded(box->lineCount())), {GridBox::Mark::Notice, "n"}}});
                    break;
                }
            }
            const QString& text = box->text();
            // A text without a break, even an empty one, has one line.
            QCOMPARE(box->lineCount(), static_cast<int>(text.count('\n')) + 1);
            // The lines start where a change left them as where the whole text puts them, and are as
            // wide: the sideways scroll bar reaches as far.
            fresh->setText(text);
            for (int line = 0; line < box->lineCount(); ++line) {
                QCOMPARE(box->lineStart(line), fresh->lineStart(line));
            }
            QCOMPARE(box->horizontalScrollBar()->maximum(), fresh->horizontalScrollBar()->maximum());
            QVERIFY(!text.contains('\r') && !text.contains(QChar::ParagraphSeparator));
            QVERIFY(box->cursorPosition() >= 0 && box->cursorPosition() <= text.size());
            QVERIFY(box->anchorPosition() >= 0 && box->anchorPosition() <= text.size());
            // Marks set in earlier steps stay while later ones delete lines, so none may be left
            // past the last line.
            for (const auto& [line, mark] : box->marks()) {
                QVERIFY(line >= 0 && line < box->lineCount());
            }
            // repaint() paints at once, where update() could merge several steps into one, so
            // painting meets the state after each step.
            box->viewport()->repaint();
        }
    }
};

QTEST_MAIN(GridBoxTest)
#include "GridBoxTest.moc"
