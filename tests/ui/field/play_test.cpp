// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uitest.h"

#include "fieldview.h"
#include "piecepanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include <cstdlib>

namespace {

// Every row, since the game places the tap and the tank in any of them.
void tapRows()
{
    QTest::addColumn<int>("tapRow");
    // The label counts rows from 1 for the reader, while the value passed to the test is the index
    // into board, from 0.
    for (int row = 0; row < kRows; ++row)
        QTest::addRow("tap in row %d", row + 1) << row;
}

} // namespace

// Plays the game through its window: pieces are dragged from the panel, commands are given by key,
// button or direct call, and the outcome is read from the shared game state and from grabbed
// pictures. Tests set nextPiece and board by hand after creating the Game, and after starting a
// game where they do so, since a start could otherwise overwrite them. Fill times come from the
// fake clock in Game, so a release takes no real time.
class PlayTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenWarnings(); }

    void dropsOnlyInsideTheFrame_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // The drop area is a pixel smaller than the squares on its left and top: with column (x -
        // 20) >> 6, x 84 already lies in column 1 but is refused. For refused points row and
        // column are fillers that the test does not read.
        QTest::newRow("x 84") << QPoint(84, 300) << false << 0 << 0;
        QTest::newRow("x 85") << QPoint(85, 300) << true << 2 << 1;
        QTest::newRow("x 595") << QPoint(595, 300) << true << 2 << 8;
        QTest::newRow("x 596") << QPoint(596, 300) << false << 0 << 0;
        QTest::newRow("y 120") << QPoint(300, 120) << false << 0 << 0;
        QTest::newRow("y 121") << QPoint(300, 121) << true << 0 << 4;
        QTest::newRow("y 631") << QPoint(300, 631) << true << 7 << 4;
        QTest::newRow("y 632") << QPoint(300, 632) << false << 0 << 0;
        QTest::newRow("top left") << QPoint(85, 121) << true << 0 << 1;
        QTest::newRow("bottom right") << QPoint(595, 631) << true << 7 << 8;
        // A point on the border belongs to the square to the right and below: (148 - 20) >> 6 is
        // column 2 and (184 - 120) >> 6 is row 1.
        QTest::newRow("square border") << QPoint(148, 184) << true << 1 << 2;
    }
    void dropsOnlyInsideTheFrame()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, accepted);
        QFETCH(int, row);
        QFETCH(int, column);
        Game g;
        nextPiece.kind = pkCornerES;
        Dragger d(g);
        d.press();
        QCOMPARE(d.cursor(), Qt::ForbiddenCursor); // over the panel
        d.moveTo(at);
        QCOMPARE(d.cursor(), accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        d.release(at);
        // The override cursor must be gone after any drop, accepted or not, or it would stay on
        // for the whole application.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // Counts over the whole board, so a refused piece that landed in some other square is
        // found too.
        QCOMPARE(countKind(pkCornerES), accepted ? 1 : 0);
        QCOMPARE(wantNewPiece, accepted);
        if (accepted) {
            QCOMPARE(board[row][column].kind, int(pkCornerES));
            // Offset (50, 17) lies on the upper wall of the east leg. Setting the alpha byte
            // leaves just the colour to compare.
            QCOMPARE(g.field().pixel(squareX(column) + 50, squareY(row) + 17) | 0xff000000, qRgb(0, 0, 255));
        }
    }

    void releasingOverAControlPlacesNothing_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("tool bar") << "Panel2";
        QTest::newRow("next-piece panel") << "Panel1";
        QTest::newRow("clock box") << "GroupBox1";
        QTest::newRow("clock label") << "lab_sec";
    }
    void releasingOverAControlPlacesNothing()
    {
        QFETCH(QString, control);
        Game g;
        nextPiece.kind = pkVertical;
        auto *widget = g->findChild<QWidget *>(control);
        // The controls are looked up by object name; a renamed one stops the test here and not
        // with a null pointer below.
        QVERIFY(widget);
        const QPoint over = widget->mapTo(g->clientArea(), widget->rect().center());
        Dragger d(g);
        d.press();
        d.moveTo(over);
        QCOMPARE(d.cursor(), Qt::ForbiddenCursor);
        d.release(over);
        QCOMPARE(countKind(pkVertical), 0);
        QVERIFY(!wantNewPiece);
    }

    void releasingOutsideTheWindowPlacesNothing()
    {
        Game g;
        nextPiece.kind = pkVertical;
        Dragger d(g);
        d.press();
        // The height is one that would be accepted, so it is the x position alone that rules the
        // drop out.
        d.moveTo(QPoint(-40, 300));
        QCOMPARE(d.cursor(), Qt::ForbiddenCursor);
        d.release(QPoint(-40, 300));
        QCOMPARE(countKind(pkVertical), 0);
    }

    void escapeOrTheRightButtonCancelsTheDrag()
    {
        Game g;
        nextPiece.kind = pkVertical;
        Dragger d(g);
        d.press();
        d.moveTo({300, 300});
        // The key goes to Panel1, where the drag began. The release that follows still reaches the
        // game and must find no drag to finish.
        QTest::keyClick(g->Panel1, Qt::Key_Escape);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        d.release({300, 300});
        QCOMPARE(countKind(pkVertical), 0);

        d.press();
        d.moveTo({300, 300});
        // The right button goes down while the left one is still held, so the later release
        // belongs to a drag that has already been called off.
        d.press(Qt::RightButton);
        d.release({300, 300});
        QCOMPARE(countKind(pkVertical), 0);
    }

    void onlyTheLeftButtonDragsThePiece()
    {
        Game g;
        nextPiece.kind = pkVertical;
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            Dragger d(g);
            d.press(button);
            // No override cursor means that no drag has begun. The move and release are still
            // sent, to see that they lay nothing.
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
            d.moveTo({300, 300});
            d.release({300, 300});
            QCOMPARE(countKind(pkVertical), 0);
        }
    }

    void thePieceFollowsThePointerHalfTransparentAndLeavesNothingBehind()
    {
        Game g;
        nextPiece.kind = pkHorizontal;
        Dragger d(g);
        d.press();
        d.moveTo({300, 400});
        const QImage during = g->clientArea()->grab().toImage();
        // the wall, half blue over the button face, under the pointer (grabbed at (30, 30))
        const QRgb wall = during.pixel(300 - 30 + 10, 400 - 30 + 17);
        QVERIFY2(qBlue(wall) > 200 && qRed(wall) > 90 && qRed(wall) < 150, qPrintable(QString::number(wall, 16)));
        QTest::keyClick(g->Panel1, Qt::Key_Escape);
        const QImage after = g->clientArea()->grab().toImage();
        QCOMPARE(after.pixel(300 - 30 + 10, 400 - 30 + 17) | 0xff000000, kBtnFace);
    }

    void aDropReplacesALaidPieceAndTheSamePieceCanBeLaidTwice()
    {
        Game g;
        // The start comes first so that it cannot undo the values set below.
        g->Start_gameExecute();
        nextPiece.kind = pkCornerWN;
        wantNewPiece = false;
        board[1][1].kind = pkVertical;
        Dragger d(g);
        // (100, 130) is row 0, column 1; (200, 300) is row 2, column 2; (110, 190) is row 1,
        // column 1, where the vertical lies.
        d.dropAt({100, 130});
        d.dropAt({200, 300});
        QCOMPARE(board[0][1].kind, int(pkCornerWN));
        QCOMPARE(board[2][2].kind, int(pkCornerWN));
        d.dropAt({110, 190});
        QCOMPARE(board[1][1].kind, int(pkCornerWN));
        QVERIFY(wantNewPiece);
        QCOMPARE(nextPiece.kind, int(pkCornerWN)); // until the next tick
        // The tick is called directly. It is what answers wantNewPiece, and until it runs the old
        // piece can be laid again, as the three drops above do.
        g->TimeTimer();
        QVERIFY(!wantNewPiece);
    }

    void aTickDuringTheDragChangesWhatIsLaidAndShown()
    {
        Game g;
        nextPiece.kind = pkHorizontal;
        // Makes the tick below offer a new piece in the middle of the drag.
        wantNewPiece = true;
        Dragger d(g);
        d.press();
        d.moveTo({300, 400});
        // A fixed seed makes the offered piece the same on each run.
        std::srand(5);
        g->TimeTimer(); // the clock goes on during the drag and offers a new piece
        const int offered = nextPiece.kind;
        const QImage shown = g->clientArea()->grab().toImage();
        // Taken before the release, so it shows the squares as they were under the dragged
        // picture.
        const QImage field = g.field();
        d.release({300, 400});
        QCOMPARE(board[4][4].kind, offered);
        // the picture under the pointer is the piece that the drop lays
        const QImage expected = g->ImageList1.image(offered);
        // The bare face has a blue value of 240. Where the picture is transparent that value must
        // be unchanged, and where it is opaque the blend must differ. The picture spans x 270 to
        // 333 and crosses a square border at 276, so grid pixels have to be skipped: they are not
        // 240 even under a transparent part.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if ((field.pixel(270 + x, 370 + y) & 0xffffff) != 0) // not on a grid line
                    QVERIFY2((qBlue(shown.pixel(270 + x, 370 + y)) == 240) == (qAlpha(expected.pixel(x, y)) == 0),
                             qPrintable(QString("%1,%2 %3").arg(x).arg(y).arg(shown.pixel(270 + x, 370 + y), 0, 16)));
    }

    void aDropFromTheEmptyPanelEmptiesTheSquare()
    {
        Game g;
        board[3][3].kind = pkVertical;
        // A heading that is already there must survive: the drop replaces the kind and nothing
        // else in the square.
        board[3][3].heading = hdNorth;
        Dragger d(g);
        d.dropAt({squareX(3) + 10, squareY(3) + 10});
        QCOMPARE(board[3][3].kind, int(pkEmpty));
        QCOMPARE(board[3][3].heading, int(hdNorth));
        // Laying nothing counts as a drop as well and asks for the next piece.
        QVERIFY(wantNewPiece);
    }

    void winningALevelByLayingEightStraights_data() { tapRows(); }
    void winningALevelByLayingEightStraights()
    {
        QFETCH(int, tapRow);
        Game g;
        ModalAnswerer answers;
        QTest::keyClick(g.window.get(), Qt::Key_N, Qt::ControlModifier);
        tapAndTankInRow(tapRow);
        g->Repaint();
        nextPiece.kind = pkHorizontal;
        Dragger d(g);
        // Columns 1 to 8 close the gap between the tap in column 0 and the tank in column 9. No
        // tick is called in between, so the same straight is laid eight times.
        for (int c = 1; c <= 8; ++c)
            d.dropAt({squareX(c) + 32, squareY(tapRow) + 32});
        // Starts as false, so the test also fails if the message never appears.
        bool waterShown = false;
        // Runs while the message box is open, which is when the filled pipes can still be seen:
        // the field is cleared afterwards.
        answers.onMessage = [&](QMessageBox *) {
            const QImage f = g.field();
            waterShown = true;
            for (int c = 0; c <= 8; ++c) // every channel filled, the tank untouched
                waterShown = waterShown && (f.pixel(squareX(c) + 40, squareY(tapRow) + 30) | 0xff000000) == qRgb(0, 0, 255);
            waterShown = waterShown && (f.pixel(squareX(9) + 30, squareY(tapRow) + 30) | 0xff000000) == qRgb(0, 0, 128);
            QCOMPARE(level, 1); // the field changes only after the message
        };

        QTest::keyClick(g.window.get(), Qt::Key_W, Qt::ControlModifier);

        QCOMPARE(answers.messages, QStringList{"Вы правильно соединили трубы.\nВы выйграли.\nСледующий уровень."});
        QCOMPARE(answers.titles, QStringList{"Rilvo"});
        QVERIFY(waterShown);
        // Nine squares, the tap and eight straights, at 64 steps each.
        QCOMPARE(g.pauses, 576);
        QCOMPARE(level, 2);
        QCOMPARE(g->Time->interval(), 800);
        QVERIFY(g->Time->isActive());
        QCOMPARE(countKind(pkHorizontal), 0);
        QCOMPARE(countKind(pkSource), 1);
        QCOMPARE(nextPiece.kind, int(pkEmpty));
        // Column 3 holds neither tap nor tank, so it is bare in the new level whichever row they
        // were placed in.
        QCOMPARE(g.field().pixel(squareX(3) + 40, squareY(tapRow) + 30) | 0xff000000, kBtnFace);
    }

    void losingClearsTheFieldAndGreysTheGameCommands_data() { tapRows(); }
    void losingClearsTheFieldAndGreysTheGameCommands()
    {
        QFETCH(int, tapRow);
        Game g;
        ModalAnswerer answers;
        g->Start_gameExecute();
        tapAndTankInRow(tapRow);
        g->Repaint();
        QTest::mouseClick(g->SpeedButton4, Qt::LeftButton);
        QCOMPARE(answers.messages, QStringList{"Вода не нашла путь.\nВы проиграли"});
        QCOMPARE(answers.titles, QStringList{"Rilvo"});
        QCOMPARE(g.pauses, 64); // only the tap took water
        QCOMPARE(level, 0);
        // 8 rows of 10 columns, so the tap and the tank are gone too.
        QCOMPARE(countKind(pkEmpty), 80);
        QVERIFY(!g->OpeningWater1->isEnabled());
        QVERIFY(!g->SpeedButton4->isEnabled());
        QVERIFY(!g->N6->isEnabled());
        QVERIFY(!g->Time->isActive());
        // One point each in the tap's column, the middle and the tank's column, all in the top
        // row.
        for (int x : {50, 300, 630})
            QCOMPARE(g.field().pixel(x, 150) | 0xff000000, kBtnFace);
    }

    void theReleaseHandlesNoEventUntilItEnds()
    {
        Game g;
        ModalAnswerer answers;
        g->Start_gameExecute();
        tapAndTankInRow(0);
        for (int c = 1; c <= 8; ++c)
            board[0][c].kind = pkHorizontal;
        bool delivered = false;
        bool deliveredDuringAnimation = false;
        // A zero timer fires as soon as events are handled, so it shows whether anything in the
        // release runs the event loop. A click or a tick let in there could change the board while
        // the water is still running.
        QTimer::singleShot(0, [&] { delivered = true; });
        // Replaces the pacer of Game with one that looks at the flag at each sleep. It still moves
        // g.now to the requested time, so the release does not wait.
        g->setFillPacer(FillPacer([&] { return g.now; }, [&](FillPacer::Clock::time_point t) {
            deliveredDuringAnimation = deliveredDuringAnimation || delivered;
            g.now = t;
        }));
        g->OpeningWaterExecute();
        QVERIFY(!deliveredDuringAnimation);
        QVERIFY(delivered); // in the message box's loop
    }
};

RILVO_TEST_MAIN(PlayTest)
#include "play_test.moc"
