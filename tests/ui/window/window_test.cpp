// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uitest.h"

#include "fieldview.h"
#include "piecepanel.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {

// Checks the main window from outside: its state at the start, layout, captions, shortcuts, the
// ways to start a game, the clock, and the pixels painted on the field and the panel. Each test
// builds a Game of its own and reaches the window's members through its arrow operator. What the
// game did is read from the widgets, from canvas images and from globals shared with the game,
// such as level, board, nextPiece and panelNeedsRedraw. Several tests call TimeTimer themselves,
// so that a tick happens at a known point and costs no waiting.
const QRgb kBlack = qRgb(0, 0, 0);

// Reads the panel's canvas image pixel by pixel; a single one that differs from kBtnFace, even in
// a corner, makes the answer false.
bool panelBlank(TMains *w)
{
    const QImage panel = w->Panel1->canvas().image();
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x)
            if (at(panel, x, y) != kBtnFace)
                return false;
    return true;
}

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void startsWithNoGameAndTheGameCommandsGreyed()
    {
        Game g;
        QVERIFY(!g->OpeningWater1->isEnabled());
        QVERIFY(!g->N6->isEnabled());
        QVERIFY(!g->SpeedButton3->isEnabled());
        QVERIFY(!g->SpeedButton4->isEnabled());
        QCOMPARE(g->lab_min->text(), "00");
        QCOMPARE(g->lab_sec->text(), "00");
        QVERIFY(!g->Time->isActive());
        QCOMPARE(g->Time->interval(), 1000);
        QVERIFY(panelBlank(g.window.get()));

        // Ctrl+W and Ctrl+S are the shortcuts of OpeningWater1 and N6, both found disabled above,
        // so neither key press may have an effect.
        ModalAnswerer answers;
        QTest::keyClick(g.window.get(), Qt::Key_W, Qt::ControlModifier);
        QTest::keyClick(g.window.get(), Qt::Key_S, Qt::ControlModifier);
        // Gives anything the keys might have queued time to run; without the wait the checks below
        // could pass before it happened.
        QTest::qWait(30);
        QVERIFY(!g->Time->isActive());
        QVERIFY(answers.messages.isEmpty());
        QCOMPARE(level, 0);
    }

    void showsTheLayoutOfTheWindow()
    {
        Game g;
        QCOMPARE(g->windowTitle(), "игра Rilvo");
        QCOMPARE(g->frameGeometry().size(), QSize(810, 732));
        // The client area begins right under the menu bar, whatever height the style gives the
        // bar.
        QCOMPARE(g->clientArea()->y(), g->menuBar()->height());
        QCOMPARE(g->Panel2->geometry(), QRect(0, 0, g->clientArea()->width(), 25));
        QCOMPARE(g->SpeedButton1->geometry(), QRect(0, 1, 81, 24));
        QCOMPARE(g->SpeedButton2->geometry(), QRect(84, 1, 82, 24));
        QCOMPARE(g->SpeedButton3->geometry(), QRect(172, 1, 101, 25));
        QCOMPARE(g->SpeedButton4->geometry(), QRect(279, 1, 105, 25));
        QCOMPARE(g->Panel1->geometry(), QRect(308, 36, 64, 64));
        QCOMPARE(g->GroupBox1->geometry(), QRect(660, 36, 120, 64));
        QCOMPARE(g->GroupBox1->title(), "Время");
        QCOMPARE(g->lab_min->geometry(), QRect(23, 23, 26, 38));
        QCOMPARE(g->lab_sec->geometry(), QRect(68, 23, 42, 38));
        QCOMPARE(g->Label3->pos(), QPoint(55, 23));
        QCOMPARE(g->Label3->text(), ":");
        QVERIFY(g->lab_min->font().bold());
        QCOMPARE(g->lab_min->font().pixelSize(), 19);
        QCOMPARE(g->Color(), QColor(kBtnFace));
    }

    void theWindowCarriesTheApplicationIconInEverySize()
    {
        Game g;
        // Polled rather than checked once, so an icon that is set only after the window has been
        // built still passes.
        QTRY_VERIFY(!g->windowIcon().isNull());
        const QList<QSize> sizes = g->windowIcon().availableSizes();
        // The side is passed as the message, so a failure names the size that is missing.
        for (int side : {256, 128, 64, 48, 32})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    }

    void menuAndToolBarShowTheirCaptionsAndShortcuts()
    {
        Game g;
        const QList<QAction *> menus = g->menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus[0]->text(), "Файл");
        QCOMPARE(menus[1]->text(), "Игра");
        QCOMPARE(menus[2]->text(), "?");
        // The captions are compared as raw text, with the & that marks the mnemonic letter.
        struct Item {
            QAction *item;
            QString caption;
            QKeySequence shortcut;
        } const items[] = {
            {g->N5, "&Открыть", QKeySequence("Ctrl+O")},
            {g->N6, "Сохранить &как...", QKeySequence("Ctrl+S")},
            {g->Exit1, "Выход", QKeySequence("Ctrl+E")},
            {g->Startgame1, "Новая", QKeySequence("Ctrl+N")},
            {g->OpeningWater1, "Пуск воды", QKeySequence("Ctrl+W")},
            {g->Pause1, "Пауза", QKeySequence("Ctrl+P")},
            {g->Records1, "Рекорды", QKeySequence("Ctrl+H")},
            {g->Help1, "Как играть", QKeySequence("F1")},
            {g->About1, "About", QKeySequence("Ctrl+A")},
        };
        for (const Item &i : items) {
            QCOMPARE(i.item->text(), i.caption);
            QCOMPARE(i.item->shortcut(), i.shortcut);
        }
        // Comparing lists checks the order too, and a separator would count as one more action, so
        // a menu must hold just these entries in this sequence.
        QCOMPARE(g->N1->actions(), (QList<QAction *>{g->N5, g->N6, g->Exit1}));
        QCOMPARE(g->N2->actions(), (QList<QAction *>{g->Startgame1, g->OpeningWater1, g->Pause1, g->Records1}));
        // shortcut() gives only the first key of an action, which is all the table above compares;
        // the other two keys of the pause are checked here.
        QCOMPARE(g->Pause1->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+P"), QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)}));
        QCOMPARE(g->N3->actions(), (QList<QAction *>{g->Help1, g->About1}));
        QCOMPARE(g->SpeedButton1->text(), "Новая игра");
        QCOMPARE(g->SpeedButton2->text(), "&Открыть");
        QCOMPARE(g->SpeedButton3->text(), "Сохранить &как...");
        QCOMPARE(g->SpeedButton4->text(), "Пуск воды");
        QCOMPARE(g->FileExit1->text(), "E&xit");
        QCOMPARE(g->Lose->text(), "Проигрыш");
        QCOMPARE(g->NextLevel->text(), "Следующий уровень");

        // Every shortcut is registered once, or Qt would fire none of them.
        QList<QKeySequence> seen;
        // Walks from the object up through its parents, so an action at any depth inside a file
        // dialog is recognised. Such a dialog brings actions and shortcuts of its own, which are
        // not the window's.
        auto inFileDialog = [](QObject *o) {
            for (; o; o = o->parent())
                if (qobject_cast<QFileDialog *>(o))
                    return true;
            return false;
        };
        // An action attached to no widget or menu cannot fire its shortcut, so it can clash with
        // nothing and is left out.
        for (QAction *a : g->findChildren<QAction *>())
            if (!a->associatedObjects().isEmpty() && !inFileDialog(a))
                for (const QKeySequence &key : a->shortcuts()) {
                    QVERIFY2(!seen.contains(key), qPrintable(key.toString()));
                    seen << key;
                }
        // The nine items above give nine keys and Pause1 adds two more, P and Pause, which makes
        // 11. A new shortcut in the window has to be counted here.
        QCOMPARE(seen.size(), 11);
    }

    // Qt Test pairs this with the test of the same name by the _data suffix and runs that test
    // once for each row.
    void startsANewGameByEachOfItsPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("tool button") << "button";
        QTest::newRow("menu item") << "menu";
        QTest::newRow("shortcut") << "key";
    }
    void startsANewGameByEachOfItsPaths()
    {
        QFETCH(QString, path);
        Game g;
        // Each row starts the game by one path only, so the checks below show that this path works
        // without help from the others.
        auto start = [&] {
            if (path == "button")
                QTest::mouseClick(g->SpeedButton1, Qt::LeftButton);
            else if (path == "menu")
                g->Startgame1->trigger();
            else
                QTest::keyClick(g.window.get(), Qt::Key_N, Qt::ControlModifier);
        };
        start();
        QCOMPARE(level, 1);
        QVERIFY(g->Time->isActive());
        QVERIFY(g->OpeningWater1->isEnabled());
        QVERIFY(g->SpeedButton3->isEnabled());
        QVERIFY(g->SpeedButton4->isEnabled());
        // The new field must hold exactly one source and one drain; a second of either fails as
        // surely as none.
        QCOMPARE(countKind(pkSource), 1);
        QCOMPARE(countKind(pkDrain), 1);
    }

    void ticksCountTheClockDownAndOfferPieces()
    {
        Game g;
        g->Start_gameExecute();
        // The tick is called directly, without waiting for the timer. One second off two minutes
        // reads 01:59.
        g->TimeTimer();
        QCOMPARE(g->lab_min->text(), "01");
        QCOMPARE(g->lab_sec->text(), "59");
        QVERIFY(nextPiece.kind >= 0 && nextPiece.kind <= 5);
        QVERIFY(!panelBlank(g.window.get()));
    }

    void theClockRunsForRealAtItsInterval()
    {
        Game g;
        QCOMPARE(g->Time->timerType(), Qt::PreciseTimer);
        g->Start_gameExecute();
        // Nothing calls TimeTimer here, so only the running timer can change the label. At an
        // interval of one second the 59 stands for about a second, long enough for the polling to
        // see it, and the limit of 2500 ms leaves room for a late first tick.
        QTRY_COMPARE_WITH_TIMEOUT(g->lab_sec->text(), QString("59"), 2500);
    }

    void executingADisabledCommandRunsNothing()
    {
        Game g;
        // With no game running the command is disabled, and every way in tried here must stop at
        // that: the command itself, the two actions and the tool button.
        g->executeCommand(Command::OpeningWater);
        g->OpeningWater->trigger();
        g->OpeningWater1->trigger();
        QTest::mouseClick(g->SpeedButton4, Qt::LeftButton);
        QCOMPARE(g.pauses, 0); // the tap was never animated
        QVERIFY(!g->Time->isActive());
    }

    void paintsTheFieldFrameAndGrid()
    {
        Game g;
        const QImage f = g.field();
        QCOMPARE(at(f, 50, 300), kBtnFace);   // the tap column, no lines
        QCOMPARE(at(f, 630, 300), kBtnFace);  // the tank column
        QCOMPARE(at(f, 100, 150), kBtnFace);  // inside a square
        // The lines lie 64 pixels apart: 120 + 8 * 64 = 632, so nine lines bound the eight rows.
        // Each is five pixels thick, two on either side of its middle.
        for (int y : {120, 184, 248, 312, 376, 440, 504, 568, 632})
            for (int dy = -2; dy <= 2; ++dy)
                QCOMPARE(at(f, 110, y + dy), kBlack);
        // The first upright line is the left edge of column 1, at 20 + 64 = 84, and the last the
        // left edge of column 9, at 20 + 9 * 64 = 596. Columns 0 and 9, with the tap and the tank,
        // lie outside the frame.
        for (int x : {84, 148, 212, 276, 340, 404, 468, 532, 596})
            for (int dx = -2; dx <= 2; ++dx)
                QCOMPARE(at(f, x + dx, 150), kBlack);
        // Three pixels from the middle at 120 is the first pixel past the line, below it here and
        // above it at 117.
        QCOMPARE(at(f, 110, 123), kBtnFace);
        QCOMPARE(at(f, 110, 117), kBtnFace);
        QCOMPARE(at(f, 599, 300), kBtnFace); // no line along the tank's far side
        QCOMPARE(at(f, 81, 300), kBtnFace);
    }

    void paintsPiecesOnTheirSquaresWithTheGridShowingThrough()
    {
        Game g;
        // The pieces are written straight into the shared board, past the game's own moves, so
        // nothing shows until Repaint draws them.
        board[0][0].kind = pkSource;
        board[7][9].kind = pkDrain;
        board[3][4].kind = pkHorizontal;
        g->Repaint();
        const QImage f = g.field();
        // Column 4 begins at 20 + 4 * 64 = 276 and row 3 at 120 + 3 * 64 = 312, both of them on
        // grid lines.
        const int x = squareX(4), y = squareY(3);
        QCOMPARE(at(f, x + 10, y + 17), qRgb(0, 0, 255));  // north wall
        QCOMPARE(at(f, x + 10, y + 30), kBtnFace);            // channel
        QCOMPARE(at(f, x, y + 17), kBlack);                // column 0 is clear: grid line shows
        QCOMPARE(at(f, x + 1, y + 17), qRgb(0, 0, 255));   // the wall covers the line beside it
        // The next grid line has its middle at x + 64 and reaches back to x + 62, so the piece
        // covers that line's near side as well.
        QCOMPARE(at(f, x + 63, y + 17), qRgb(0, 0, 255));
        // the tap and the tank, outside the frame
        QCOMPARE(at(f, 20 + 30, 120 + 30), qRgb(0, 0, 128)); // the gate
        QCOMPARE(at(f, squareX(9) + 30, squareY(7) + 30), qRgb(0, 0, 128)); // the tank body
        QCOMPARE(at(f, squareX(9) + 30, squareY(7) + 23), qRgb(0, 0, 255)); // its blue line

        // a repaint of an empty field removes them again, water included
        g->clientArea()->canvas().setBrushColor(Qt::blue);
        g->clientArea()->canvas().FillRect(100, 300, 200, 400);
        // The state has to be emptied before the repaint, or the pieces would be drawn again from
        // the board.
        resetGameState();
        g->Repaint();
        QCOMPARE(at(g.field(), x + 10, y + 17), kBtnFace);
        QCOMPARE(at(g.field(), 170, 350), kBtnFace);
        QCOMPARE(at(g.field(), 50, 150), kBtnFace);
    }

    void thePanelIsBlankAfterEveryRepaintUntilATickDrawsItAgain()
    {
        Game g;
        nextPiece.kind = pkVertical;
        g->ShowNewPiece();
        // Held as an image of its own, so painting on the panel later does not change what is
        // compared.
        const QImage shown = g->Panel1->canvas().image();
        QCOMPARE(at(shown, 20, 30), qRgb(0, 0, 255));
        QCOMPARE(at(shown, 0, 0), kBtnFace); // no focus rectangle after ShowNewPiece

        g->Repaint();
        QVERIFY(panelBlank(g.window.get()));
        QVERIFY(panelNeedsRedraw);

        g->RedrawPanel();
        const QImage redrawn = g->Panel1->canvas().image();
        QVERIFY(!panelNeedsRedraw);
        QCOMPARE(at(redrawn, 0, 0), qRgb(15, 15, 15)); // the focus rectangle inverts
        // The rectangle is dotted: the pixel next to an inverted one keeps the colour of the face.
        QCOMPARE(at(redrawn, 1, 0), kBtnFace);
        QCOMPARE(at(redrawn, 63, 63), qRgb(15, 15, 15));
        QCOMPARE(at(redrawn, 20, 30), qRgb(0, 0, 255));

        // no piece on offer: the tick draws nothing and keeps the redraw pending
        g->Repaint();
        nextPiece.kind = pkEmpty;
        g->TimeTimer();
        QVERIFY(panelBlank(g.window.get()));
        QVERIFY(panelNeedsRedraw);
    }

    void aResizeLeavesThePanelAsARepaintDoesSoTheNextTickShowsTheFocusRectangle()
    {
        Game g;
        g->Start_gameExecute();
        g->TimeTimer(); // offers a piece and draws the focus rectangle round it
        // Makes sure the rectangle is there before the resize, so that the blank panel found
        // afterwards is the work of the resize.
        QCOMPARE(at(g->Panel1->canvas().image(), 0, 0), qRgb(15, 15, 15));
        // One size is larger than the starting 810 x 732 and one smaller, so both growing and
        // shrinking are tried.
        for (QSize size : {QSize(900, 800), QSize(700, 700)}) {
            g->resize(size);
            // A resize may reach the client area only later, so its width is polled. The height is
            // not compared, as the menu bar takes a part of it.
            QTRY_COMPARE(g->clientArea()->width(), size.width());
            QVERIFY(panelBlank(g.window.get()));
            QVERIFY(panelNeedsRedraw);
            g->TimeTimer();
            QCOMPARE(at(g->Panel1->canvas().image(), 0, 0), qRgb(15, 15, 15));
            QCOMPARE(at(g->Panel1->canvas().image(), 63, 63), qRgb(15, 15, 15));
        }
    }

    void exitEndsTheProgramAtOnceDuringAGame()
    {
        Game g;
        g->Start_gameExecute();
        QTest::keyClick(g.window.get(), Qt::Key_E, Qt::ControlModifier);
        // Nothing waits between the key and this check, so the window must be gone by the time the
        // key click returns, with no question asked first.
        QVERIFY(!g->isVisible());
    }

};

RILVO_TEST_MAIN(WindowTest)
#include "window_test.moc"
