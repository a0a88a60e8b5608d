// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pause: its command, the covered field, what it keeps and what a screen reader is told.

#include "uitest.h"

#include "accessibilitybus.h"
#include "clockorders.h"
#include "fieldgrid.h"
#include "pause.h"
#include "samplegame.h"
#include "savedgame.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Everything that a pause and a resume must leave as it was.
struct Standing {
    QByteArray game = encodeSavedGame(currentGame());
    bool want = wantNewPiece;
    bool redraw = panelNeedsRedraw;
    int row, column;
    bool cursorShown;
    QString labMin, labSec;
    explicit Standing(const Game &g)
        : row(g->fieldGrid()->cursor.row), column(g->fieldGrid()->cursor.column),
          cursorShown(g->fieldGrid()->cursor.shown), labMin(g->lab_min->text()), labSec(g->lab_sec->text())
    {
    }
    bool operator==(const Standing &o) const
    {
        return game == o.game && want == o.want && redraw == o.redraw && row == o.row && column == o.column
               && cursorShown == o.cursorShown && labMin == o.labMin && labSec == o.labSec;
    }
};

// A game under way whose clock ticks only when a test makes it: its interval is far longer
// than any test, and the first piece has been offered.
void startSlowGame(Game &g)
{
    g->Start_game->trigger();
    g->TimeTimer();
    g->setClockInterval(1'000'000);
    g->stopClock();
    g->startClock();
}

// P, as the player presses it: after a dialog or a minimised window, the window is made the
// active one first, or the key would go nowhere.
void pressPause(Game &g)
{
    if (!g->isActiveWindow()) {
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    }
    QTest::keyClick(g.window.get(), Qt::Key_P);
}

// The device pixels of a logical rectangle of the client area.
QRect device(const QRect &logical)
{
    const qreal r = qApp->devicePixelRatio();
    return QRect(QPoint(qRound(logical.left() * r), qRound(logical.top() * r)),
                 QPoint(qRound((logical.right() + 1) * r) - 1, qRound((logical.bottom() + 1) * r) - 1));
}

const QRect kField(kFieldLeft, kFieldTop, kFieldRight - kFieldLeft, kFieldBottom - kFieldTop);

} // namespace

class PausingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        quietOffscreenWarnings();
        QVERIFY(dir.isValid());
        QDir::setCurrent(dir.path());
    }

    void theMenuItemHasAMarkAndThreeShortcuts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("menu item") << "menu";
        QTest::newRow("Ctrl+P") << "ctrl+p";
        QTest::newRow("P") << "p";
        QTest::newRow("Pause") << "pause";
    }
    void theMenuItemHasAMarkAndThreeShortcuts()
    {
        QFETCH(QString, path);
        Game g;
        auto choose = [&] {
            if (path == "menu")
                g->Pause1->trigger();
            else if (path == "ctrl+p")
                QTest::keyClick(g.window.get(), Qt::Key_P, Qt::ControlModifier);
            else if (path == "p")
                QTest::keyClick(g.window.get(), Qt::Key_P);
            else
                QTest::keyClick(g.window.get(), Qt::Key_Pause);
        };
        QVERIFY(g->Pause1->isCheckable());
        QVERIFY(!g->Pause1->isEnabled()); // no game
        choose();
        QVERIFY(!paused);
        QVERIFY(!g->Pause1->isChecked());

        startSlowGame(g);
        QVERIFY(g->Pause1->isEnabled());
        choose();
        QVERIFY(paused);
        QVERIFY(g->Pause1->isChecked());
        QVERIFY(!g->Time->isActive());
        QVERIFY(!g->OpeningWater1->isEnabled());
        QVERIFY(!g->SpeedButton4->isEnabled());
        QVERIFY(g->Pause1->isEnabled()); // the same command resumes

        choose();
        QVERIFY(!paused);
        QVERIFY(!g->Pause1->isChecked());
        QVERIFY(g->OpeningWater1->isEnabled());
        QVERIFY(g->clockRemaining() > 0);
    }

    // The tool bar keeps its four buttons, none of them the pause.
    void theToolBarHasNoPauseButton()
    {
        Game g;
        QStringList texts;
        for (QToolButton *b : g->Panel2->findChildren<QToolButton *>())
            texts << b->text();
        QCOMPARE(texts, (QStringList{"Новая игра", "&Открыть", "Сохранить &как...", "Пуск воды"}));
    }

    void noPauseWhileTheWaterRunsOrItsMessageIsShown()
    {
        Game g;
        ModalAnswerer answers;
        startSlowGame(g);
        bool offered = true;
        answers.onMessage = [&](QMessageBox *) { offered = g->Pause1->isEnabled(); };
        g->OpeningWater->trigger(); // an empty field: lost
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(!offered);
        QVERIFY(!g->Pause1->isEnabled()); // and no game after it
    }

    void resumingGivesBackTheGameAsItStood()
    {
        Game g;
        startSlowGame(g);
        QTest::keyClick(g->fieldGrid(), Qt::Key_Right);
        QTest::keyClick(g->fieldGrid(), Qt::Key_Down);
        QTest::keyClick(g->fieldGrid(), Qt::Key_Space); // a lay: a new piece is wanted
        QVERIFY(wantNewPiece);
        const Standing before(g);
        const QImage field = g.field().copy();
        const QImage panel = g->Panel1->canvas().image().copy();

        pressPause(g);
        QVERIFY(g.field() != field);
        pressPause(g);

        QVERIFY(Standing(g) == before);
        QCOMPARE(g.field(), field);
        QCOMPARE(g->Panel1->canvas().image(), panel);
    }

    // The clock goes on with what was left of its interval, then ticks at its interval.
    void theClockGoesOnWithWhatWasLeftOfItsInterval()
    {
        Game g;
        startSlowGame(g);
        const int before = g->clockRemaining();
        pressPause(g);
        QVERIFY(pausedRemainder <= before);
        QVERIFY(pausedRemainder > before - 60'000);
        const int owed = pausedRemainder;
        pressPause(g);
        QVERIFY(g->clockRemaining() <= owed);
        QVERIFY(g->clockRemaining() > owed - 60'000);
        QVERIFY(!g->Time->isActive()); // the rest of the interval first

        // Nearly all of it had been played: the owed tick comes at once, and the clock then
        // ticks at its own interval.
        pressPause(g);
        pausedRemainder = 1;
        pressPause(g);
        QTRY_COMPARE(g->lab_sec->text(), "58");
        QVERIFY(g->Time->isActive());
        QCOMPARE(g->Time->interval(), 1'000'000);
        QVERIFY(g->clockRemaining() > 1'000'000 - 60'000);
    }

    void noPieceCanBeLaidWhilePaused()
    {
        Game g;
        startSlowGame(g);
        QTest::keyClick(g->fieldGrid(), Qt::Key_Right); // the cursor on row 0, column 2
        pressPause(g);
        const Standing before(g);

        Dragger drag(g);
        drag.press();
        QCOMPARE(Dragger::cursor(), Qt::ArrowCursor); // no drag started
        drag.moveTo(QPoint(squareX(4) + 30, squareY(4) + 30));
        drag.release(QPoint(squareX(4) + 30, squareY(4) + 30));
        g->FormDragDrop(squareX(5) + 30, squareY(5) + 30);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Left, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(g->fieldGrid(), key);
        QTest::keyClick(g.window.get(), Qt::Key_W, Qt::ControlModifier);
        g->executeCommand(Command::OpeningWater);

        QVERIFY(Standing(g) == before);
        QVERIFY(paused);
        QCOMPARE(g->fieldGrid()->cursor.column, 2);
    }

    void pausingEndsADragUnderWay()
    {
        Game g;
        startSlowGame(g);
        Dragger drag(g);
        drag.press();
        QCOMPARE(Dragger::cursor(), Qt::ForbiddenCursor);
        pressPause(g);
        QCOMPARE(Dragger::cursor(), Qt::ArrowCursor);
        const QByteArray game = encodeSavedGame(currentGame());
        drag.release(QPoint(squareX(4) + 30, squareY(4) + 30));
        QCOMPARE(encodeSavedGame(currentGame()), game);
    }

    // The player's squares, the tap, the tank and the panel under one plain surface with
    // «Пауза» in its middle; the clock and the tool bar as they were.
    void theCoverHidesTheFieldAndThePanelButNotTheClock()
    {
        Game g;
        startSlowGame(g);
        layWinningRow(3);
        g->Repaint();
        g->TimeTimer(); // the panel shows its piece again
        const QImage clock = g->GroupBox1->grab().toImage();
        const QImage toolBar = g->Panel2->grab().toImage();
        const QImage whole = g->clientArea()->grab().toImage();

        pressPause(g);

        // What the field and the panel show, in device pixels.
        const QImage screen = g.field();
        const QImage panelShown = g->Panel1->canvas().image();
        const qreal r = qApp->devicePixelRatio();
        // The word sits in a box around the middle of the field; outside it, only the window's
        // colour, and within it dark letters on that colour.
        const QRect word = device(QRect(kField.center() - QPoint(80, 30), QSize(160, 60)));
        int dark = 0;
        // The frame's lines, which stand half outside the field, go under the cover too.
        const QRect field = device(kField.adjusted(0, -3, 0, 3));
        // The first pixel off the window's colour, told once: a message for each of a
        // million pixels would make the check itself the slow part.
        QString other;
        for (int y = field.top(); y <= field.bottom(); ++y)
            for (int x = field.left(); x <= field.right(); ++x) {
                const QRgb p = at(screen, x, y);
                if (word.contains(x, y))
                    dark += qGray(p) < 64;
                else if (p != kBtnFace && other.isEmpty())
                    other = QString("%1,%2 is %3").arg(x).arg(y).arg(p, 0, 16);
            }
        QVERIFY2(other.isEmpty(), qPrintable(other));
        QVERIFY2(dark > 100 * r * r, qPrintable(QString::number(dark)));
        // The letters stand in the middle: as many dark pixels left of the centre as right.
        int left = 0;
        for (int y = word.top(); y <= word.bottom(); ++y)
            for (int x = word.left(); x < word.center().x(); ++x)
                left += qGray(at(screen, x, y)) < 64;
        QVERIFY2(std::abs(2 * left - dark) < dark / 4, qPrintable(QString("%1 of %2").arg(left).arg(dark)));

        QCOMPARE(panelShown.size(), g->Panel1->size() * r);
        for (int y = 0; y < panelShown.height(); ++y)
            for (int x = 0; x < panelShown.width(); ++x)
                if (at(panelShown, x, y) != kBtnFace && other.isEmpty())
                    other = QString("the panel's %1,%2 is %3").arg(x).arg(y).arg(at(panelShown, x, y), 0, 16);
        QVERIFY2(other.isEmpty(), qPrintable(other));
        QCOMPARE(g->GroupBox1->grab().toImage(), clock);
        QCOMPARE(g->lab_min->text(), "01");
        QCOMPARE(g->lab_sec->text(), "58");
        QVERIFY(!g->SpeedButton4->isEnabled()); // greyed: the only change on the tool bar
        if (qEnvironmentVariableIsSet("RILVO_SHOT"))
            screen.save(qEnvironmentVariable("RILVO_SHOT"));

        // Resumed, the window is as it was, to the pixel.
        pressPause(g);
        QCOMPARE(g->clientArea()->grab().toImage(), whole);
        QCOMPARE(g->Panel2->grab().toImage(), toolBar);
        pressPause(g);

        // A new buffer (a resize, another screen) keeps the cover.
        g->resize(g->width() + 10, g->height());
        QTRY_COMPARE(g.field().width(), qRound((g->clientArea()->width()) * r));
        QCOMPARE(at(g.field(), qRound(squareX(0) * r + 10), qRound((squareY(3) + 30) * r)), kBtnFace);
    }

    void theFileCommandsAndAboutLeaveItPaused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("save as") << "save";
        QTest::newRow("save as cancelled") << "save cancelled";
        QTest::newRow("open cancelled") << "open cancelled";
        QTest::newRow("open a foreign file") << "open foreign";
        QTest::newRow("about") << "about";
    }
    void theFileCommandsAndAboutLeaveItPaused()
    {
        QFETCH(QString, command);
        Game g;
        ModalAnswerer answers;
        startSlowGame(g);
        g->TimeTimer();
        pressPause(g);
        const Standing before(g);
        const QImage covered = g.field().copy();
        const QString path = dir.filePath(QTest::currentDataTag() + QStringLiteral(".rilv"));
        if (command == "open foreign") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a game");
        }
        answers.answerFileDialog = [&](QFileDialog *d) {
            if (command.endsWith("cancelled")) {
                d->reject();
                return;
            }
            enterName(d, path);
        };
        if (command == "save")
            g->FileSaveAs1->trigger();
        else if (command == "save cancelled")
            g->FileSaveAs1->trigger();
        else if (command.startsWith("open"))
            g->FileOpen1->trigger();
        else
            g->About1Click(); // closed by the answerer

        QVERIFY(paused);
        QVERIFY(g->Pause1->isChecked());
        QVERIFY(!g->Time->isActive());
        QCOMPARE(g->clockRemaining(), g->Time->interval()); // stands still
        QVERIFY(Standing(g) == before);
        QCOMPARE(g.field(), covered);
        if (command == "save") {
            QString why;
            const std::optional<SavedGame> saved = readSavedGame(path, &why);
            QVERIFY2(saved, qPrintable(why));
            QVERIFY(*saved == currentGame()); // the game as it stands, no pause in it
        }
        // Resumed, it goes on with what was left.
        pressPause(g);
        QVERIFY(!paused);
        QVERIFY(g->clockRemaining() <= pausedRemainder);
    }

    void aNewGameOrALoadEndsIt_data()
    {
        QTest::addColumn<bool>("load");
        QTest::newRow("new game") << false;
        QTest::newRow("load") << true;
    }
    void aNewGameOrALoadEndsIt()
    {
        QFETCH(bool, load);
        Game g;
        ModalAnswerer answers;
        const QString path = dir.filePath(QStringLiteral("sample.rilv"));
        QString why;
        QVERIFY2(writeSavedGame(path, sampleGame(), &why), qPrintable(why));
        answers.answerFileDialog = [&](QFileDialog *d) { enterName(d, path); };
        startSlowGame(g);
        pressPause(g);
        if (load)
            g->FileOpen1->trigger();
        else
            QTest::keyClick(g.window.get(), Qt::Key_N, Qt::ControlModifier);

        QVERIFY(!paused);
        QVERIFY(!g->Pause1->isChecked());
        QVERIFY(g->Time->isActive());
        QVERIFY(g->OpeningWater1->isEnabled());
        QVERIFY(g->Pause1->isEnabled());
        QCOMPARE(g->fieldGrid()->fieldName(), "Поле");
        // The field is painted again: the tap shows in its column.
        const qreal r = qApp->devicePixelRatio();
        int row = 0;
        while (row < kRows && board[row][0].kind != pkSource)
            ++row;
        QVERIFY(row < kRows);
        QVERIFY(at(g.field(), qRound((squareX(0) + 32) * r), qRound((squareY(row) + 32) * r)) != kBtnFace);
        if (load)
            QVERIFY(currentGame() == sampleGame());
    }

    // A pause, a dialog and a new game in every order: the game's clock owes, after each
    // event, what the fake window's owes after the same event and the same play. Its real
    // time runs a little longer than the fake's, never shorter.
    void theClockDoesWhatTheFakeWindowDoesInEveryOrder()
    {
        constexpr int kSlow = 1'000'000;
        constexpr int kPlay = 20;
        auto owed = [](GameWindow &w) { return paused ? pausedRemainder : w.clockRemaining(); };
        // The fake and the game share the game state: each starts from a game not paused.
        auto begin = [&](GameWindow &w) {
            resetGameState();
            Start_gameExecute(w);
            w.setClockInterval(kSlow);
            w.stopClock();
            w.startClock();
        };
        Game g;
        for (const std::string &order : everyClockOrder()) {
            std::vector<int> expected;
            {
                FakeWindow fake;
                std::optional<ClockHold> dialog;
                begin(fake);
                fake.advance(kPlay);
                for (char event : order) {
                    runClockEvent(fake, event, dialog);
                    fake.advance(kPlay);
                    expected.push_back(owed(fake));
                }
            }
            std::optional<ClockHold> dialog;
            begin(*g.window);
            QTest::qWait(kPlay);
            for (std::size_t i = 0; i < order.size(); ++i) {
                runClockEvent(*g.window, order[i], dialog);
                QTest::qWait(kPlay);
                const int real = owed(*g.window);
                QVERIFY2(real <= expected[i] + 2 && real > expected[i] - 30'000,
                         qPrintable(QString("%1, event %2: %3 owed, the fake %4")
                                        .arg(QString::fromStdString(order)).arg(i + 1).arg(real).arg(expected[i])));
                QCOMPARE(g->Pause1->isChecked(), paused);
            }
            if (paused)
                g->executeCommand(Command::Pause);
        }
    }

    // Minimised, a running game pauses and comes back paused; losing the focus does not
    // pause, nor does minimising with no game.
    void minimisingPausesARunningGame()
    {
        Game g;
        ModalAnswerer answers;
        // The platform tells of a new state a moment later: wait until it has, then take every
        // event it sent.
        auto settle = [&](bool minimised) {
            QTRY_COMPARE(g->isMinimized(), minimised);
            QCoreApplication::processEvents();
        };
        startSlowGame(g);

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!paused);

        g->showMinimized();
        settle(true);
        QVERIFY(paused);
        QVERIFY(g->Pause1->isChecked());
        g->showNormal();
        settle(false);
        QVERIFY(paused);
        pressPause(g);
        QVERIFY(!paused);

        g->OpeningWater->trigger(); // lost: no game to pause
        g->showMinimized();
        settle(true);
        QVERIFY(!paused);
    }

    // A screen reader is told once of the pause and once of the resume, and finds no squares
    // while the game is paused.
    void aScreenReaderIsToldAndFindsNoSquares()
    {
        Game g;
        startSlowGame(g);
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(g->fieldGrid());
        QVERIFY(table);
        QCOMPARE(table->childCount(), kRows * kColumns);
        QStringList told;
        setAccessibilityListener([&](QAccessibleEvent *event) {
            QAccessibleInterface *about = event->accessibleInterface();
            if (event->type() == QAccessible::NameChanged && about == table)
                told << about->text(QAccessible::Name);
        });

        pressPause(g);
        QCOMPARE(told, QStringList{"Пауза"});
        QCOMPARE(table->text(QAccessible::Name), "Пауза");
        QCOMPARE(table->childCount(), 0);
        QVERIFY(!table->child(0));
        QCOMPARE(table->tableInterface()->rowCount(), 0);
        QVERIFY(!table->tableInterface()->cellAt(0, 1));
        const QPoint middle = g->fieldGrid()->mapToGlobal(g->fieldGrid()->rect().center());
        QVERIFY(!table->childAt(middle.x(), middle.y()));

        pressPause(g);
        QCOMPARE(told, (QStringList{"Пауза", "Игра продолжается, 1:59"}));
        QCOMPARE(table->childCount(), kRows * kColumns);
        QCOMPARE(table->tableInterface()->rowCount(), kRows);
        // The field reads as the field again once the player plays on.
        QTest::keyClick(g->fieldGrid(), Qt::Key_Right);
        QCOMPARE(table->text(QAccessible::Name), "Поле");
        setAccessibilityListener({});
    }

private:
    QTemporaryDir dir;
};

RILVO_TEST_MAIN(PausingTest)
#include "pausing_test.moc"
