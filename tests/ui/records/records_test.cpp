// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The records over the window: the name box after a loss, the table, its command and keys,
// what a screen reader reads of it, the clock held while they are open, and their file's
// failures told in boxes.

#include "uitest.h"

#include "accountname.h"
#include "namebox.h"
#include "rawfile.h"
#include "savedgame.h"
#include "pause.h"
#include "recordcodec.h"
#include "recordfile.h"
#include "recordsdialog.h"
#include "samplegame.h"
#include "snapshot.h"

#include <QAccessible>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Answers the records' windows and the boxes as they open (ModalAnswerer), each with the
// test's answer, and lists them.
class Answers : public ModalAnswerer
{
public:
    // The members' default answers are set before this body runs, and both lambdas look them up
    // only when a window opens, so a test may replace an answer at any time, even between two
    // boxes.
    Answers()
    {
        // A dialog is told by its type. One that is neither the name box nor the table is rejected
        // and leaves no entry in seen.
        answerDialog = [this](QDialog *d) {
            if (auto *box = qobject_cast<NameBox *>(d)) {
                seen << QStringLiteral("name");
                onName(box);
            } else if (auto *table = qobject_cast<RecordsDialog *>(d)) {
                seen << QStringLiteral("table");
                onTable(table);
            } else {
                d->reject();
            }
        };
        // The qualified name is needed: this class's own onMessage hides the base's. Unqualified,
        // the lambda would overwrite the test's answer and then call itself without end.
        ModalAnswerer::onMessage = [this](QMessageBox *box) {
            seen << box->text();
            onMessage(box);
        };
    }
    // In order of opening: "name", "table", or a message's full text. The entry is added before
    // the answer is called, so an answer finds its own window already listed last.
    QStringList seen;
    std::function<void(NameBox *)> onName = [](NameBox *b) { b->reject(); };
    std::function<void(RecordsDialog *)> onTable = [](RecordsDialog *d) { d->reject(); };
    std::function<void(QMessageBox *)> onMessage = [](QMessageBox *b) { b->button(QMessageBox::Ok)->click(); };
};

// Decodes the file itself rather than asking the window, so it shows what was really written.
RecordTable onDisk(const Game &g)
{
    return decodeRecords(readAll(g.recordsFile)).table;
}

// Level 1 won with a laid row, then the next level lost: a result of 2.
void winThenLose(Game &g)
{
    // The first water runs through the laid row and takes the level from 1 to 2; the second finds
    // no row laid and loses. A failed QCOMPARE leaves only this helper, and the calling test goes
    // on.
    g->Start_game->trigger();
    layWinningRow(3);
    g->OpeningWaterExecute();
    QCOMPARE(level, 2);
    g->OpeningWaterExecute();
}

// Types the text as a keyboard of its letters would, which QTest's own typing cannot do.
void typeText(QWidget *w, const QString &text)
{
    // The letter travels as the event's text, with no key code for it. Events go straight to the
    // widget, past the focus, one press and release for each UTF-16 unit.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Every cell of the column must have an item, since QTableWidget::item() gives null for a cell
// without one.
QStringList column(QTableWidget *t, int c)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << t->item(r, c)->text();
    return out;
}

} // namespace

// A new Game comes with a full table whose first row has the highest level an int32 holds. Tests
// that need a low result to get in therefore remove the file first.
class RecordsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenWarnings(); }

    void aLossInTheTenAsksTheNameThenShowsItsRowSelected()
    {
        Game g;
        // With the file gone the table is empty, so even a result of 2 enters it, and no last name
        // is there to be offered.
        QFile::remove(g.recordsFile);
        Answers answers;
        // A failed check inside an answer returns from the lambda only, and an answer never called
        // checks nothing. These flags, verified at the end, show that both windows did open.
        bool asked = false, shown = false;
        answers.onName = [&](NameBox *box) {
            asked = true;
            // After the loss's message, over the cleared field.
            QCOMPARE(answers.seen.size(), 3);
            // seen[0] is the message of the won level, seen[1] that of the loss, and seen[2] the
            // "name" of this box.
            QVERIFY(answers.seen[1].contains(QStringLiteral("Вы проиграли")));
            QCOMPARE(level, 0);
            QCOMPARE(box->windowTitle(), QStringLiteral("Новый рекорд"));
            // With no last name stored, the account's name is offered, cut to the length the box
            // allows. It is selected whole, so that typing replaces it.
            QCOMPARE(box->edit->text(), accountName().left(kNameLength));
            QCOMPARE(box->edit->selectedText(), box->edit->text());
            QCOMPARE(box->edit->maxLength(), kNameLength);
            // Focus arrives through events after the box opens, so it is waited for.
            QTRY_COMPARE(QApplication::focusWidget(), box->edit);
            // The spaces at both ends must be gone in the table and in the file; the one between
            // the words stays.
            typeText(box->edit, QStringLiteral("  Вера Павлова  "));
            QTest::keyClick(box->edit, Qt::Key_Return);
        };
        answers.onTable = [&](RecordsDialog *d) {
            shown = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Рекорды"));
            QCOMPARE(column(d->table, 0), QStringList{QStringLiteral("Вера Павлова")});
            QCOMPARE(column(d->table, 1), QStringList{QStringLiteral("2")});
            QCOMPARE(d->table->currentRow(), 0);
            QCOMPARE(d->table->selectionModel()->selectedRows().size(), 1);
            // The two runs of water belong to one game: it counts once, at its end, with the one
            // level it won.
            QCOMPARE(d->totals->text(), QStringLiteral("Сыграно игр: 1. Пройдено уровней: 1."));
            QTRY_COMPARE(QApplication::focusWidget(), d->table);
            QTest::keyClick(d->table, Qt::Key_Return); // closes, from the table itself
        };
        winThenLose(g);
        QVERIFY(asked);
        QVERIFY(shown);
        QVERIFY(!QApplication::activeModalWidget());
        const RecordTable t = onDisk(g);
        QCOMPARE(t.rows.size(), std::size_t(1));
        QCOMPARE(t.rows[0].name, std::string("Вера Павлова"));
        QCOMPARE(t.lastName, std::string("Вера Павлова"));
        // Times are whole seconds since the epoch. The minute's allowance covers the time between
        // the entry and this check.
        const qint64 age = QDateTime::currentSecsSinceEpoch() - t.rows[0].time;
        QVERIFY(age >= 0 && age < 60);
    }

    void escKeepsTheOfferedNameAndClosesTheTable()
    {
        Game g;
        QFile::remove(g.recordsFile);
        // Leaves one earlier row at level 5 and, set separately, the last name that the box should
        // offer in place of the account's.
        RecordFile(g.recordsFile).change([](RecordTable &t) {
            addResult(t, {"Дима", 5, 100}, 4);
            t.lastName = "Дима";
        });
        Answers answers;
        // No row has the index -1, so the check below also fails if the table never opens.
        int selected = -1;
        answers.onName = [](NameBox *box) {
            QCOMPARE(box->edit->text(), QStringLiteral("Дима"));
            QTest::keyClick(box->edit, Qt::Key_Escape);
        };
        answers.onTable = [&](RecordsDialog *d) {
            selected = d->table->currentRow();
            QCOMPARE(column(d->table, 0), (QStringList{QStringLiteral("Дима"), QStringLiteral("Дима")}));
            QTest::keyClick(d->table, Qt::Key_Escape);
        };
        winThenLose(g);
        // The new 2 ranks below the earlier 5. Both rows bear the same name, so only the index
        // tells that the new one is selected.
        QCOMPARE(selected, 1);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(onDisk(g).gamesPlayed, 2);
    }

    void otherEndsEnterTheResultWithoutAsking()
    {
        Game g;
        QFile::remove(g.recordsFile);
        Answers answers;
        answers.onName = [](NameBox *) { QFAIL("asked for a name"); };
        answers.onTable = [](RecordsDialog *) { QFAIL("showed the table"); };
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("a.rilv"));
        // The save is written directly as bytes, so the game is loaded without going through the
        // save command first.
        QVERIFY(writeRaw(saved, encodeSavedGame(sampleGame())));

        // Won once, then a new game.
        g->Start_game->trigger();
        layWinningRow(2);
        g->OpeningWaterExecute();
        g->Start_game->trigger();
        // Won twice, then a load.
        layWinningRow(4);
        g->OpeningWaterExecute();
        layWinningRow(5);
        g->OpeningWaterExecute();
        // Stays in place for both loads below.
        answers.answerFileDialog = [&](QFileDialog *d) { enterName(d, saved); };
        g->FileOpen1->trigger();
        QCOMPARE(level, sampleGame().level);
        // The loaded game lost at once: nothing. Loaded again and won: closing enters it.
        g->OpeningWaterExecute();
        g->FileOpen1->trigger();
        layWinningRow(1);
        g->OpeningWaterExecute();
        g->close();

        const RecordTable t = onDisk(g);
        // Nobody was asked, so the rows bear the account's name, passed through cleanName as the
        // entry does.
        const std::string account = cleanName(accountName().toStdString());
        std::vector<std::int32_t> levels;
        for (const Record &r : t.rows) {
            levels.push_back(r.level);
            QCOMPARE(r.name, account);
        }
        QCOMPARE(levels, (std::vector<std::int32_t>{3, 2, sampleGame().level + 1})); // the earlier 2 first
        // The new game, the first load and the closing each enter one game; the loaded game lost
        // without a win is not counted. The levels won are 1 + 2 + 0 + 1 = 4.
        QCOMPARE(t.gamesPlayed, 3);
        QCOMPARE(t.levelsWon, 4);
        // The account's name, used unasked, is not remembered as a last name.
        QCOMPARE(t.lastName, std::string());
    }

    void ctrlHHoldsTheClockAndItGoesOnWithWhatWasLeft()
    {
        Game g;
        Answers answers;
        g->Start_game->trigger();
        // Waits for the first tick, so that the pause below starts from the beginning of a second.
        QTRY_VERIFY(g->lab_sec->text() == QStringLiteral("59"));
        // Goes part of the way into the next second: it is this remainder that the table must
        // neither lose nor refill.
        QTest::qWait(300);
        const int before = g->clockRemaining();
        QString during;
        // Starts as true, so that only the answer, finding the timer stopped, can make the check
        // pass.
        bool running = true;
        answers.onTable = [&](RecordsDialog *d) {
            running = g->Time->isActive();
            // Longer than a full second: a clock still running would have left 59 by then.
            QTest::qWait(1500);
            during = g->lab_sec->text();
            QTest::keyClick(d, Qt::Key_Escape);
        };
        // Sent as a key to the window, so the shortcut is tried too. The call returns once the
        // table has closed.
        QTest::keyClick(g.window.get(), Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(answers.seen, QStringList{QStringLiteral("table")});
        QVERIFY(!running);
        QCOMPARE(during, QStringLiteral("59"));
        const int after = g->clockRemaining();
        // No time may be gained and less than 100 ms lost: with 700 left before, 601 to 700 pass.
        QVERIFY2(after <= before && after > before - 100, qPrintable(QStringLiteral("%1 then %2").arg(before).arg(after)));
        QTRY_COMPARE(g->lab_sec->text(), QStringLiteral("58"));
    }

    void aPausedGameStaysPausedUnderTheTable()
    {
        Game g;
        Answers answers;
        g->Start_game->trigger();
        g->Pause->trigger();
        QVERIFY(paused);
        g->Records->trigger();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("table")});
        QVERIFY(paused);
        QVERIFY(!g->Time->isActive());
        // A paused clock has its whole interval ahead, unlike one held by the table, which keeps
        // its remainder; opening the table must not change that.
        QCOMPARE(g->clockRemaining(), g->Time->interval());
    }

    void theCommandIsInTheGameMenuWithCtrlH()
    {
        Game g;
        QCOMPARE(g->N2->actions().last(), g->Records1);
        QCOMPARE(g->Records1->text(), QStringLiteral("Рекорды"));
        QCOMPARE(g->Records1->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
        // No game has been started here: the command does not depend on one.
        QVERIFY(g->Records1->isEnabled());
    }

    void aScreenReaderReadsATableWithHeadersAndTheTotals()
    {
        Game g;
        Answers answers;
        QStringList headers, cells;
        QString description;
        answers.onTable = [&](RecordsDialog *d) {
            // Qt owns the interface, so it is not deleted here.
            QAccessibleInterface *table = QAccessible::queryAccessibleInterface(d->table);
            QVERIFY(table && table->tableInterface());
            QAccessibleTableInterface *t = table->tableInterface();
            // The header row is not counted, so cell (0, c) below belongs to the first record.
            QCOMPARE(t->rowCount(), kRecordRows);
            QCOMPARE(t->columnCount(), 3);
            for (int c = 0; c < 3; ++c) {
                QAccessibleInterface *cell = t->cellAt(0, c);
                // The header cells themselves Qt makes anew on each call and never frees:
                // the bus reads them in the end-to-end test.
                headers << t->columnDescription(c);
                cells << cell->text(QAccessible::Name);
            }
            // The totals are the description of the table itself, so they are read together with
            // it.
            description = table->text(QAccessible::Description);
            d->reject();
        };
        g->Records->trigger();
        // Compared first as a guard: headers and cells are filled in the same loop, so three
        // headers mean that cells[2] exists.
        QCOMPARE(headers, (QStringList{QStringLiteral("Имя"), QStringLiteral("Уровень"), QStringLiteral("Дата и время")}));
        QCOMPARE(cells.mid(0, 2), (QStringList{QStringLiteral("Рекордсмен"), QString::number(std::numeric_limits<std::int32_t>::max())}));
        // The first row's time is second 0 of the epoch. Going through recordTimeText keeps the
        // date's format out of this test.
        QCOMPARE(cells[2], recordTimeText(0));
        QCOMPARE(description, QStringLiteral("Сыграно игр: 10. Пройдено уровней: 10."));
    }

    void clearingAsksFirstAndNoIsTheDefault()
    {
        Game g;
        Answers answers;
        QStringList buttons;
        // Counts the questions: 0 is answered with Return, any later one with Yes.
        int round = 0;
        answers.onMessage = [&](QMessageBox *box) {
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            // Return takes the default, No; the second time Yes is clicked.
            if (round++ == 0)
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->button(QMessageBox::Yes)->click();
        };
        QList<int> rows;
        answers.onTable = [&](RecordsDialog *d) {
            QVERIFY(d->clearButton->isEnabled());
            // The click returns only after the question is answered, so the count taken next
            // already shows its outcome.
            d->clearButton->click();
            rows << d->table->rowCount();
            d->clearButton->click();
            rows << d->table->rowCount();
            QVERIFY(!d->clearButton->isEnabled());
            // A disabled button cannot keep the focus, so it must pass to the table, where the
            // keys still work.
            QTRY_COMPARE(QApplication::focusWidget(), d->table);
            d->reject();
        };
        g->Records->trigger();
        QCOMPARE(rows, (QList<int>{kRecordRows, 0}));
        // The table and the two questions.
        QCOMPARE(answers.seen.size(), 3);
        QVERIFY(answers.seen[1].startsWith(QStringLiteral("Очистить таблицу рекордов?")));
        const RecordTable t = onDisk(g);
        // Clearing takes the totals and the last name along with the rows.
        QCOMPARE(t, RecordTable{});
    }

    void aDamagedFileIsToldOnceAndWhatCouldBeReadIsShown()
    {
        Game g;
        QByteArray text = encodeRecords(onDisk(g));
        // Spoils the level of a single record. The other lines stay readable, hence kRecordRows -
        // 1 rows below.
        text.replace("record 2147483647 1970-01-01T00:00:03Z", "record x 1970-01-01T00:00:03Z");
        QVERIFY(writeRaw(g.recordsFile, text));
        Answers answers;
        QList<int> rows;
        answers.onTable = [&](RecordsDialog *d) {
            rows << d->table->rowCount();
            d->reject();
        };
        g->Records->trigger();
        g->Records->trigger();
        // Opened twice, yet told once: one message, then the table two times.
        QCOMPARE(answers.seen.size(), 3);
        QVERIFY(answers.seen[0].startsWith(QStringLiteral("Файл таблицы рекордов «%1» повреждён.").arg(QDir::toNativeSeparators(g.recordsFile))));
        QCOMPARE(answers.seen.mid(1), (QStringList{QStringLiteral("table"), QStringLiteral("table")}));
        QCOMPARE(rows, (QList<int>{kRecordRows - 1, kRecordRows - 1}));
        // The damaged text is kept beside the records under a name of its own, and the second
        // opening must not add another copy.
        const QStringList aside = QDir(g.records.path()).entryList({QStringLiteral("records-damaged-*.txt")});
        QCOMPARE(aside.size(), 1);
        QVERIFY(answers.seen[0].contains(aside[0]));
        // Byte for byte the damaged text, so nothing that could not be read is lost.
        QCOMPARE(readAll(g.records.filePath(aside[0])), text);
    }

    void aNewerVersionsTableIsShownReadOnly()
    {
        Game g;
        QByteArray text = readAll(g.recordsFile);
        // Only the version in the heading changes; the rows stay as they were.
        text.replace("Rilvo records 1", "Rilvo records 7");
        QVERIFY(writeRaw(g.recordsFile, text));
        Answers answers;
        // Both start with the value that fails, so an answer never called cannot pass.
        bool note = false, clear = true;
        answers.onTable = [&](RecordsDialog *d) {
            note = d->readOnlyNote->isVisibleTo(d) && d->readOnlyNote->text().contains(QStringLiteral("более новой версией"));
            clear = d->clearButton->isEnabled();
            d->reject();
        };
        g->Records->trigger();
        QVERIFY(note);
        QVERIFY(!clear);
        // Showing the table must not write the file back in the older format.
        QCOMPARE(readAll(g.recordsFile), text);
    }

    void aFailedWriteNamesItsCauseAndTheGameGoesOn()
    {
        Game g;
        // An ordinary file stands where the path below needs a folder. Unlike a permission, this
        // stops the write for every user, root included.
        QVERIFY(writeRaw(g.records.filePath(QStringLiteral("file")), "not a folder"));
        g->setRecordsFile(g.records.filePath(QStringLiteral("file/records.txt")));
        Answers answers;
        g->Start_game->trigger();
        layWinningRow(2);
        g->OpeningWaterExecute(); // won: its message is the first box
        bool heldDuringBox = false;
        // Set only after the win's box has been answered, so that it sees the failure's box alone.
        answers.onMessage = [&](QMessageBox *box) {
            heldDuringBox = !g->Time->isActive();
            box->button(QMessageBox::Ok)->click();
        };
        // Starting anew ends the won game and enters its result, and that is the write that fails.
        g->Start_game->trigger();
        QCOMPARE(answers.seen.size(), 2);
        QVERIFY2(answers.seen.last().contains(QStringLiteral("Не удалось записать таблицу рекордов")), qPrintable(answers.seen.last()));
        QVERIFY(answers.seen.last().contains(QStringLiteral("— не папка, а файл.")));
        QVERIFY(heldDuringBox);
        // The failure does not hold back the new game: it stands at level 1, and its clock runs
        // once the box is gone.
        QCOMPARE(level, 1);
        QTRY_VERIFY(g->Time->isActive());
    }
};

RILVO_TEST_MAIN(RecordsTest)
#include "records_test.moc"
