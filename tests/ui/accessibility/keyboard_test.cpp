// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing with the keyboard alone, and what a screen reader is told.

#include "uitest.h"

#include "accessibilitybus.h"
#include "fieldgrid.h"
#include "piecepanel.h"
#include "rounds.h"
#include "samplegame.h"
#include "savedgame.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QGroupBox>

namespace {

constexpr QRgb kYellow = qRgb(255, 214, 0);

// What a screen reader calls each piece, by its code.
const char *const kPieceNames[] = {"горизонтальная труба", "вертикальная труба", "колено слева и сверху",
                                   "колено слева и снизу", "колено сверху и справа", "колено справа и снизу",
                                   "кран", "бак"};

// The colours of the cursor's two rings at a square, read off the field: black outside and
// yellow inside when it is drawn there.
bool cursorDrawnAt(const QImage &field, int row, int column)
{
    const int x = squareX(column), y = squareY(row);
    const qreal r = qApp->devicePixelRatio(); // the field is in device pixels
    auto at = [&](int dx, int dy) { return field.pixel(int((x + dx) * r), int((y + dy) * r)) | 0xff000000; };
    return at(32, 3) == qRgb(0, 0, 0) && at(32, 5) == kYellow && at(60, 32) == qRgb(0, 0, 0)
           && at(57, 32) == kYellow;
}

// Records what assistive technologies are told.
struct Told {
    Told()
    {
        // The offscreen platform has no bridge, so the game's own events come here.
        since.start();
        setAccessibilityListener([this](QAccessibleEvent *event) {
            QAccessibleInterface *about = event->accessibleInterface();
            events.push_back({event->type(), about});
            times.push_back(since.elapsed());
            if (event->type() == QAccessible::NameChanged && about && about->role() == QAccessible::Cell)
                renamed << about->text(QAccessible::Name);
        });
    }
    ~Told()
    {
        setAccessibilityListener({});
    }
    int count(QAccessible::Event type, QAccessibleInterface *about) const
    {
        return int(std::count_if(events.begin(), events.end(),
                                 [&](const auto &e) { return e.first == type && e.second == about; }));
    }
    // When those events were told, in milliseconds since the record began.
    std::vector<qint64> timesOf(QAccessible::Event type, QAccessibleInterface *about) const
    {
        std::vector<qint64> out;
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].first == type && events[i].second == about)
                out.push_back(times[i]);
        return out;
    }
    std::vector<std::pair<QAccessible::Event, QAccessibleInterface *>> events;
    std::vector<qint64> times;
    QElapsedTimer since;
    // The names of the squares told as changed, as they read when they were told.
    QStringList renamed;
};

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenWarnings(); }

    void theArrowsMoveADrawnCursorThatStopsAtTheEdges()
    {
        Game g;
        g->Start_gameExecute();
        FieldGrid *grid = g->fieldGrid();
        QVERIFY(grid->hasFocus());
        const QImage untouched = g.field();
        QVERIFY(!cursorDrawnAt(untouched, 0, 1)); // nothing before the first key

        QTest::keyClick(grid, Qt::Key_Up); // at the top edge: stays, but is shown
        QVERIFY(cursorDrawnAt(g.field(), 0, 1));
        QTest::keyClick(grid, Qt::Key_Left); // the tap's column is not the player's
        QCOMPARE(grid->cursor.column, 1);
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(grid, Qt::Key_Right);
            QTest::keyClick(grid, Qt::Key_Down);
        }
        QCOMPARE(grid->cursor.row, 7);
        QCOMPARE(grid->cursor.column, 8);
        const QImage moved = g.field();
        QVERIFY(cursorDrawnAt(moved, 7, 8));
        QVERIFY(!cursorDrawnAt(moved, 0, 1));
        // Everything but the two squares is as the mouse player sees it.
        QImage a = moved, b = untouched;
        for (QImage *img : {&a, &b})
            for (auto [r, c] : {std::pair{0, 1}, {7, 8}}) {
                QPainter p(img);
                const qreal ratio = qApp->devicePixelRatio();
                p.fillRect(QRectF(squareX(c) * ratio, squareY(r) * ratio, kSquare * ratio, kSquare * ratio), Qt::white);
            }
        QCOMPARE(a, b);
    }

    // The keypad's arrows and Enter work as the main ones do; with Ctrl the keys are the
    // window's, not the cursor's.
    void theCursorKeysWorkOnTheMainKeysAndTheKeypadAlike_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        auto row = [](const char *name, Qt::Key key, Qt::KeyboardModifiers modifiers, int r, int c) {
            QTest::newRow(name) << int(key) << modifiers << r << c;
        };
        // from row 3, column 4 (counted from 0)
        row("right", Qt::Key_Right, Qt::NoModifier, 3, 5);
        row("keypad right", Qt::Key_Right, Qt::KeypadModifier, 3, 5);
        row("keypad left", Qt::Key_Left, Qt::KeypadModifier, 3, 3);
        row("keypad up", Qt::Key_Up, Qt::KeypadModifier, 2, 4);
        row("keypad down", Qt::Key_Down, Qt::KeypadModifier, 4, 4);
        row("ctrl+right", Qt::Key_Right, Qt::ControlModifier, 3, 4);
        row("ctrl+keypad down", Qt::Key_Down, Qt::ControlModifier | Qt::KeypadModifier, 3, 4);
    }
    void theCursorKeysWorkOnTheMainKeysAndTheKeypadAlike()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, row);
        QFETCH(int, column);
        Game g;
        FieldGrid *grid = g->fieldGrid();
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right})
            QTest::keyClick(grid, k);
        QTest::keyClick(grid, Qt::Key(key), modifiers);
        QCOMPARE(grid->cursor.row, row);
        QCOMPARE(grid->cursor.column, column);
        QVERIFY(cursorDrawnAt(g.field(), row, column));
    }

    void spaceOrReturnLaysAsADropDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("offered");
        QTest::newRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << int(pkCornerWS);
        QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << int(pkVertical);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                      << int(pkHorizontal);
        QTest::newRow("empty panel empties") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << int(pkEmpty);
    }
    void spaceOrReturnLaysAsADropDoes()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, offered);
        Game g;
        g->Start_gameExecute();
        FieldGrid *grid = g->fieldGrid();
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Down);
        board[1][2].kind = pkCornerNE;
        nextPiece.kind = offered;
        wantNewPiece = false;
        QTest::keyClick(grid, Qt::Key(key), modifiers);
        QCOMPARE(board[1][2].kind, offered);
        QCOMPARE(wantNewPiece, true);
        QCOMPARE(countKind(offered), offered == pkEmpty ? countKind(pkEmpty) : 1);
        QVERIFY(cursorDrawnAt(g.field(), 1, 2)); // drawn over the laid piece
    }

    // The water runs under the cursor: the ring is drawn again over the square it fills.
    void theCursorStaysDrawnOverTheWater()
    {
        Game g;
        ModalAnswerer answers;
        g->Start_gameExecute();
        setField({"S---......",
                  ".........D",
                  "..........", "..........", "..........", "..........", "..........", ".........."});
        g->Repaint();
        QTest::keyClick(g->fieldGrid(), Qt::Key_Right); // shown, at row 1, column 3 counted from 1
        bool ringOverWater = false;
        answers.onMessage = [&](QMessageBox *) { // the field as the water left it
            const QImage f = g.field();
            const qreal r = qApp->devicePixelRatio();
            auto water = [&](int column) {
                return f.pixel(int((squareX(column) + 32) * r), int((squareY(0) + 30) * r)) == kBlue;
            };
            ringOverWater = cursorDrawnAt(f, 0, 2) && water(1) && water(2) && water(3);
        };
        g->OpeningWaterExecute();
        QCOMPARE(answers.messages, QStringList{kLoseMessage});
        QVERIFY(ringOverWater);
    }

    // Space as the very first key lays on the top left square, and shows the cursor there.
    void aLayAsTheFirstKeyShowsTheCursorWhereItLaid()
    {
        Game g;
        g->Start_gameExecute();
        nextPiece.kind = pkVertical;
        QTest::keyClick(g->fieldGrid(), Qt::Key_Space);
        QCOMPARE(board[0][1].kind, int(pkVertical));
        QVERIFY(cursorDrawnAt(g.field(), 0, 1));
    }

    void theCursorKeepsItsSquareThroughNewGamesAndLoadsAndHidesForADrag()
    {
        Game g;
        FieldGrid *grid = g->fieldGrid();
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Right);
        g->Start_gameExecute();
        QVERIFY(cursorDrawnAt(g.field(), 1, 2));
        startLoadedGame(*g.window, sampleGame(3));
        QVERIFY(cursorDrawnAt(g.field(), 1, 2));
        QCOMPARE(board[1][1].kind, int(pkHorizontal)); // the loaded field is the one drawn

        QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 30), g->Panel1->mapToGlobal(QPointF(30, 30)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->Panel1, &press);
        QVERIFY(!cursorDrawnAt(g.field(), 1, 2));
        QTest::keyClick(g->Panel1, Qt::Key_Escape);
        QTest::keyClick(grid, Qt::Key_Left);
        QVERIFY(cursorDrawnAt(g.field(), 1, 1));
    }

    void theFieldIsATableOfNamedSquaresThatFollowsTheGame()
    {
        Told told;
        Game g;
        g->Start_gameExecute();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(g->fieldGrid());
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QAccessibleTableInterface *cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 8);
        QCOMPARE(cells->columnCount(), 10);
        QCOMPARE(table->childCount(), 80);
        int tapRow = 0;
        while (board[tapRow][0].kind != pkSource)
            ++tapRow;
        QCOMPARE(cells->cellAt(tapRow, 0)->text(QAccessible::Name),
                 QStringLiteral("Ряд %1, столбец 1: кран").arg(tapRow + 1));

        QAccessibleInterface *square = cells->cellAt(2, 3);
        QCOMPARE(square->text(QAccessible::Name), QStringLiteral("Ряд 3, столбец 4: пусто"));
        QCOMPARE(square->tableCellInterface()->rowIndex(), 2);
        QCOMPARE(square->rect().size(), QSize(64, 64));
        FieldGrid *grid = g->fieldGrid();
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(told.count(QAccessible::Focus, square), 1);
        QVERIFY(square->state().focused);
        nextPiece.kind = pkCornerWN;
        QTest::keyClick(grid, Qt::Key_Space);
        // The laid square comes back as a new object with the focus, which a screen reader
        // speaks; a name change of a focused cell it would pass over.
        QAccessibleInterface *laid = cells->cellAt(2, 3);
        QVERIFY(laid != square);
        QCOMPARE(laid->text(QAccessible::Name), QStringLiteral("Ряд 3, столбец 4: колено слева и сверху"));
        QCOMPARE(told.count(QAccessible::Focus, laid), 1);
        QVERIFY(laid->state().focused);
        QCOMPARE(told.count(QAccessible::NameChanged, cells->cellAt(2, 4)), 0);
    }

    // A lay tells assistive technologies the new name of the square laid on, and of no other.
    void aLayByMouseOrKeyTellsTheNewNameOfTheSquareItChanged_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("mouse") << false;
        QTest::newRow("key") << true;
    }
    void aLayByMouseOrKeyTellsTheNewNameOfTheSquareItChanged()
    {
        QFETCH(bool, byKey);
        Told told;
        Game g;
        g->Start_gameExecute();
        FieldGrid *grid = g->fieldGrid();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right})
            QTest::keyClick(grid, key); // to row 3, column 4
        Dragger mouse(g);
        auto lay = [&] {
            if (byKey)
                QTest::keyClick(grid, Qt::Key_Space);
            else
                mouse.dropAt({squareX(3) + 20, squareY(2) + 40});
        };
        nextPiece.kind = pkCornerWN;
        told.renamed.clear();
        lay();
        QCOMPARE(told.renamed, QStringList{"Ряд 3, столбец 4: колено слева и сверху"});

        told.renamed.clear();
        lay(); // the same piece again: the square reads as it did
        QCOMPARE(told.renamed, QStringList());

        nextPiece.kind = pkEmpty;
        lay();
        QCOMPARE(told.renamed, QStringList{"Ряд 3, столбец 4: пусто"});
    }

    // Each square the water fills is told at once, in the water's order; the new field after
    // the loss is told too, with the water gone.
    void theWaterTellsEachSquareItFillsThenTheClearedField()
    {
        Told told;
        Game g;
        ModalAnswerer answers;
        g->Start_gameExecute();
        setField({"..........",
                  "S-7.......",
                  "..L-.....D",
                  "..........",
                  "..........",
                  "..........",
                  "..........",
                  ".........."});
        g->Repaint();
        told.renamed.clear();
        QStringList toldBeforeTheMessage;
        answers.onMessage = [&](QMessageBox *) { toldBeforeTheMessage = told.renamed; };

        g->OpeningWaterExecute();

        QCOMPARE(answers.messages, QStringList{kLoseMessage});
        QCOMPARE(toldBeforeTheMessage, (QStringList{"Ряд 2, столбец 1: кран, с водой",
                                                   "Ряд 2, столбец 2: горизонтальная труба, с водой",
                                                   "Ряд 2, столбец 3: колено слева и снизу, с водой",
                                                   "Ряд 3, столбец 3: колено сверху и справа, с водой",
                                                   "Ряд 3, столбец 4: горизонтальная труба, с водой"}));
        QCOMPARE(told.renamed.mid(toldBeforeTheMessage.size()),
                 (QStringList{"Ряд 2, столбец 1: пусто", "Ряд 2, столбец 2: пусто", "Ряд 2, столбец 3: пусто",
                              "Ряд 3, столбец 3: пусто", "Ряд 3, столбец 4: пусто", "Ряд 3, столбец 10: пусто"}));
    }

    // A screen reader that finds a square by its place, as in mouse review, finds the one
    // drawn there; the rows and columns are named as the squares count them.
    void theSquaresLieWhereTheyAreDrawn()
    {
        Game g;
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(g->fieldGrid());
        QAccessibleTableInterface *cells = table->tableInterface();
        for (auto [row, column] : {std::pair{0, 0}, {2, 5}, {7, 1}, {7, 9}}) {
            const QString at = QStringLiteral("row %1 column %2").arg(row).arg(column);
            QAccessibleInterface *cell = cells->cellAt(row, column);
            const QPoint corner = g->clientArea()->mapToGlobal(QPoint(squareX(column), squareY(row)));
            QCOMPARE(cell->rect(), QRect(corner, QSize(kSquare, kSquare)));
            QVERIFY2(table->childAt(corner.x() + 10, corner.y() + 50) == cell, qPrintable(at));
            QCOMPARE(cells->rowDescription(row), QStringLiteral("Ряд %1").arg(row + 1));
            QCOMPARE(cells->columnDescription(column), QStringLiteral("Столбец %1").arg(column + 1));
        }
    }

    void thePanelSaysWhatIsOfferedAndTheClockIsOneText()
    {
        Told told;
        Game g;
        g->Start_gameExecute();
        g->Time->stop(); // the test ticks
        QCOMPARE(g->Panel1->accessibleName(), QStringLiteral("Следующей трубы нет"));
        g->TimeTimer();
        QCOMPARE(g->Panel1->accessibleName(), QStringLiteral("Следующая труба: ") + kPieceNames[nextPiece.kind]);

        QAccessibleInterface *clock = QAccessible::queryAccessibleInterface(g->GroupBox1);
        QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("Время 1:59"));
        QCOMPARE(clock->childCount(), 0);
        // Two changes within a second: one told now, the other when the second is up.
        const int before = told.count(QAccessible::NameChanged, clock);
        g->TimeTimer();
        g->TimeTimer();
        QCOMPARE(told.count(QAccessible::NameChanged, clock), before);
        QTRY_COMPARE_WITH_TIMEOUT(told.count(QAccessible::NameChanged, clock), before + 1, 1500);
        QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("Время 1:57"));
        // A change half a second after a tell waits for the rest of that second.
        QTest::qWait(500);
        g->TimeTimer();
        QTRY_COMPARE_WITH_TIMEOUT(told.count(QAccessible::NameChanged, clock), before + 2, 1500);
        QTest::qWait(1100);
        QCOMPARE(told.count(QAccessible::NameChanged, clock), before + 2);
        // so the tells are a second apart at least (a coarse timer may end a little early)
        const std::vector<qint64> toldAt = told.timesOf(QAccessible::NameChanged, clock);
        for (std::size_t i = 1; i < toldAt.size(); ++i)
            QVERIFY2(toldAt[i] - toldAt[i - 1] >= 900, qPrintable(QString::number(toldAt[i] - toldAt[i - 1])));

        ModalAnswerer answers;
        g->OpeningWaterExecute(); // the empty field loses, and the panel is empty again
        QCOMPARE(answers.messages, QStringList{kLoseMessage});
        QCOMPARE(g->Panel1->accessibleName(), QStringLiteral("Следующей трубы нет"));
    }

    // A tick a second after the last tell, or a little less, as a one-second level ticks, tells
    // the clock at once and once, its minutes and seconds together: a tell put off by a
    // millisecond would cost every tick a wake-up of its own.
    void aTickOfAOneSecondLevelTellsTheClockAtOnceAndOnce_data()
    {
        QTest::addColumn<int>("after");
        QTest::newRow("a second") << 1000;
        QTest::newRow("a little less") << 975;
    }
    void aTickOfAOneSecondLevelTellsTheClockAtOnceAndOnce()
    {
        QFETCH(int, after);
        Told told;
        Game g;
        g->Start_gameExecute();
        g->Time->stop(); // the test ticks
        g->TimeTimer();
        QAccessibleInterface *clock = QAccessible::queryAccessibleInterface(g->GroupBox1);
        const int before = told.count(QAccessible::NameChanged, clock);
        QTest::qWait(after);
        g->TimeTimer();
        QCOMPARE(told.count(QAccessible::NameChanged, clock), before + 1);
        QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("Время 1:58"));
        QTest::qWait(1100);
        QCOMPARE(told.count(QAccessible::NameChanged, clock), before + 1);
    }

    // Each piece has its own name on a square and on the panel; the tap and the tank are
    // never offered.
    void everyPieceIsNamedOnItsSquareAndOnThePanel_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("square");
        QTest::addColumn<QString>("panel");
        for (int kind = 0; kind < kConduitKinds; ++kind)
            QTest::newRow(kPieceNames[kind]) << kind << QStringLiteral("Ряд 4, столбец 5: %1").arg(kPieceNames[kind])
                                             << QStringLiteral("Следующая труба: %1").arg(kPieceNames[kind]);
        QTest::newRow("tap") << int(pkSource) << "Ряд 4, столбец 1: кран" << "Следующей трубы нет";
        QTest::newRow("tank") << int(pkDrain) << "Ряд 4, столбец 10: бак" << "Следующей трубы нет";
        QTest::newRow("empty") << int(pkEmpty) << "Ряд 4, столбец 5: пусто" << "Следующей трубы нет";
    }
    void everyPieceIsNamedOnItsSquareAndOnThePanel()
    {
        QFETCH(int, kind);
        QFETCH(QString, square);
        QFETCH(QString, panel);
        Game g;
        const int column = kind == pkSource ? 0 : kind == pkDrain ? kColumns - 1 : 4;
        board[3][column].kind = kind;
        g->Repaint();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(g->fieldGrid());
        QCOMPARE(table->tableInterface()->cellAt(3, column)->text(QAccessible::Name), square);
        nextPiece.kind = kind;
        g->ShowNewPiece();
        QCOMPARE(g->Panel1->accessibleName(), panel);
    }

    void theClockReadsItsSecondsInTwoDigits_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("name");
        QTest::newRow("2:00") << 2 << 0 << "Время 2:00";
        QTest::newRow("1:10") << 1 << 10 << "Время 1:10";
        QTest::newRow("0:05") << 0 << 5 << "Время 0:05";
        QTest::newRow("0:00") << 0 << 0 << "Время 0:00";
    }
    void theClockReadsItsSecondsInTwoDigits()
    {
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        QFETCH(QString, name);
        Game g;
        ::minutes = minutes;
        ::seconds = seconds;
        QCOMPARE(QAccessible::queryAccessibleInterface(g->GroupBox1)->text(QAccessible::Name), name);
    }
};

RILVO_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
