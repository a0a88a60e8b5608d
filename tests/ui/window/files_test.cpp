// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uitest.h"

#include "rawfile.h"
#include "samplegame.h"
#include "savedgame.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#endif

namespace {

void choose(ModalAnswerer &answers, const QString &path)
{
    answers.answerFileDialog = [path](QFileDialog *d) { enterName(d, path); };
}

// Everything a failed load must leave as it was.
struct Snapshot {
    QByteArray game = encodeSavedGame(currentGame());
    bool want = wantNewPiece;
    bool water, save, running;
    int interval;
    explicit Snapshot(const Game &g)
        : water(g->OpeningWater->isEnabled()), save(g->FileSaveAs1->isEnabled()),
          running(g->Time->isActive()), interval(g->Time->interval())
    {
    }
    bool operator==(const Snapshot &o) const
    {
        return game == o.game && want == o.want && water == o.water && save == o.save
               && running == o.running && interval == o.interval;
    }
};

} // namespace

class FilesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        quietOffscreenWarnings();
        QVERIFY(dir.isValid());
        QDir::setCurrent(dir.path());
    }

    void bothDialogsStartInTheFolderThatWasCurrentAtStart()
    {
        Game g;
        QDir::setCurrent(QDir::rootPath()); // later changes do not matter
        QCOMPARE(g->FileOpen1Dialog()->directory().absolutePath(), QDir(dir.path()).absolutePath());
        QCOMPARE(g->FileSaveAs1Dialog()->directory().absolutePath(), QDir(dir.path()).absolutePath());
        QDir::setCurrent(dir.path());
        for (QFileDialog *d : {g->FileOpen1Dialog(), g->FileSaveAs1Dialog()}) {
            auto *types = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            QCOMPARE(types->count(), 1);
            QCOMPARE(types->itemText(0), ".rilv (Game Rilvo Portable Format)");
            QCOMPARE(d->defaultSuffix(), "rilvo");
        }
        QCOMPARE(g->FileSaveAs1Dialog()->acceptMode(), QFileDialog::AcceptSave);
    }

    // Qt's own texts in the dialogs are Russian, like the game's.
    void theFileDialogsSpeakRussian()
    {
        Game g;
        for (auto [d, accept] : {std::pair{g->FileOpen1Dialog(), "&Открыть"}, {g->FileSaveAs1Dialog(), "&Сохранить"}}) {
            auto *buttons = d->findChild<QDialogButtonBox *>();
            QVERIFY(buttons);
            QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), "Отмена");
            QCOMPARE(buttons->buttons().size(), 2);
            QStringList texts;
            for (QAbstractButton *b : buttons->buttons())
                texts << b->text();
            QVERIFY2(texts.contains(accept), qPrintable(texts.join(", ")));
        }
    }

    // A dialog shown again could leave its completion list on screen; each run gets its own,
    // which starts in the first folder wherever the last one was left.
    void eachRunOfACommandHasADialogOfItsOwn()
    {
        Game g;
        ModalAnswerer answers;
        QList<QPointer<QFileDialog>> seen;
        answers.answerFileDialog = [&](QFileDialog *d) {
            QCOMPARE(d->directory().absolutePath(), QDir(dir.path()).absolutePath());
            seen << d;
            d->setDirectory(QDir::rootPath());
            d->reject();
        };
        for (QAction *command : {g->FileOpen1, g->FileOpen1}) {
            command->trigger();
            QTRY_VERIFY(!seen.isEmpty() && !seen.last()); // gone when the command ends
        }
        g->Start_gameExecute();
        g->FileSaveAs1->trigger();
        QCOMPARE(seen.size(), 3);
        QTRY_VERIFY(!seen.last());
    }

    void savingAndLoadingThroughTheDialogsRestoresTheGame()
    {
        Game g;
        ModalAnswerer answers;
        g->Start_gameExecute();
        g->TimeTimer();
        board[2][3].kind = pkCornerES;
        const QByteArray saved = encodeSavedGame(currentGame());
        const QString path = dir.filePath(QStringLiteral("сохранение.rilv"));
        choose(answers, path);
        bool pausedInDialog = true;
        answers.answerFileDialog = [&](QFileDialog *d) {
            pausedInDialog = pausedInDialog && !g->Time->isActive();
            enterName(d, path); // QFileDialog::accept, which checks the name
        };

        QTest::keyClick(g.window.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(pausedInDialog);
        QVERIFY(g->Time->isActive());
        QCOMPARE(readAll(path), saved);

        g->Start_gameExecute(); // another game, then back to the saved one
        // The closed dialog may leave no window active, and the shortcut needs one.
        g.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
        QTest::keyClick(g.window.get(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(pausedInDialog);
        QCOMPARE(encodeSavedGame(currentGame()), saved);
        QVERIFY(g->Time->isActive());
        QVERIFY(answers.messages.isEmpty());
    }

    // Saving over a file, Qt asks first, in a box that opens inside the dialog's accept(), so
    // inside the answer; told yes, the game takes the file's place.
    void savingOverAFileAsksFirstThenReplacesIt()
    {
        Game g;
        ModalAnswerer answers;
        g->Start_gameExecute();
        const QString path = dir.filePath(QStringLiteral("over.rilv"));
        QVERIFY(writeRaw(path, "an older file"));
        choose(answers, path);
        g->FileSaveAs1->trigger();
        QCOMPARE(answers.messages.size(), 1); // the question; no box of the game's
        QVERIFY2(answers.messages[0].contains("over.rilv"), qPrintable(answers.messages[0]));
        QCOMPARE(readAll(path), encodeSavedGame(currentGame()));
    }

    // A name typed without an extension is saved with the default one; the open dialog
    // lists that file, so the player finds and opens the game there.
    void aGameSavedUnderABareNameIsListedAndOpensThroughTheDialog()
    {
        Game g;
        ModalAnswerer answers;
        g->Start_gameExecute();
        g->TimeTimer();
        board[4][5].kind = pkCornerWS;
        const QByteArray saved = encodeSavedGame(currentGame());
        choose(answers, "bare"); // in the folder the dialog shows
        g->FileSaveAs1->trigger();
        QCOMPARE(readAll(dir.filePath("bare.rilvo")), saved);

        g->Start_gameExecute();
        QStringList listed;
        answers.answerFileDialog = [&](QFileDialog *d) {
            auto *view = d->findChild<QListView *>(QStringLiteral("listView"));
            QVERIFY(view);
            // The dialog reads the folder in a thread of its own: the file is listed once it has.
            QModelIndex bare;
            auto find = [&] {
                const QModelIndex root = view->rootIndex();
                listed.clear();
                for (int i = 0; i < view->model()->rowCount(root); ++i) {
                    listed << view->model()->index(i, 0, root).data().toString();
                    if (listed.last() == "bare.rilvo")
                        bare = view->model()->index(i, 0, root);
                }
                return bare.isValid();
            };
            QTRY_VERIFY(find());
            view->scrollTo(bare);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(bare).center());
            static_cast<QDialog *>(d)->accept(); // QFileDialog::accept, as the Open button does
        };
        g->FileOpen1->trigger();
        QVERIFY2(listed.contains("bare.rilvo"), qPrintable(listed.join(", ")));
        QCOMPARE(encodeSavedGame(currentGame()), saved);
        QVERIFY(answers.messages.isEmpty());
    }

    void theClockAfterEachWayADialogEnds()
    {
        Game g;
        ModalAnswerer answers; // rejects every dialog
        g->FileOpen1->trigger();
        QVERIFY(!g->Time->isActive()); // no game: stays stopped
        g->Start_gameExecute();
        g->FileOpen1->trigger();
        QVERIFY(g->Time->isActive());
        g->FileSaveAs1->trigger();
        QVERIFY(g->Time->isActive());
    }

    void aLoadedGameTicksOnFromItsOwnTime()
    {
        Game g;
        ModalAnswerer answers;
        const QString path = dir.filePath("five.rilv");
        QVERIFY(writeRaw(path, encodeSavedGame(sampleGame(9))));
        choose(answers, path);
        g->lab_min->setText("07");
        board[1][1].heading = hdSouth;
        g->FileOpen1->trigger();
        QCOMPARE(g->Time->interval(), 100);
        QVERIFY(g->Time->isActive());
        QVERIFY(g->OpeningWater->isEnabled());
        QVERIFY(g->FileSaveAs1->isEnabled());
        QCOMPARE(g->lab_min->text(), "07"); // the labels wait for the first tick
        QCOMPARE(board[1][1].heading, int(hdSouth));
        QCOMPARE(board[1][1].kind, int(pkHorizontal));
        g->TimeTimer();
        QCOMPARE(g->lab_min->text(), "01");
        QCOMPARE(g->lab_sec->text(), "58");
        QCOMPARE(nextPiece.kind, int(pkCornerNE)); // no piece was wanted

        // A piece dropped just before the load: the first tick offers a new piece in place of
        // the saved one, which it would otherwise keep, as above.
        QVERIFY(writeRaw(path, encodeSavedGame(sampleGame(1))));
        QList<int> offered;
        for (int load = 0; load < 8; ++load) {
            wantNewPiece = true;
            g->FileOpen1->trigger();
            QCOMPARE(g->Time->interval(), 900);
            QCOMPARE(nextPiece.kind, int(pkCornerNE));
            g->TimeTimer();
            QVERIFY(!wantNewPiece);
            QVERIFY(nextPiece.kind >= 0 && nextPiece.kind < kConduitKinds);
            offered << nextPiece.kind;
        }
        QVERIFY2(offered.count(pkCornerNE) < offered.size(), "the saved piece was kept at every load");
    }

    void aFileThatCannotBeLoadedIsExplainedAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = encodeSavedGame(sampleGame());
        auto with = [&](int field, qint32 value) {
            QByteArray b = good;
            qToLittleEndian(value, b.data() + 4 * field);
            return b;
        };
        QTest::newRow("empty") << QByteArray() << "0 байт";
        QTest::newRow("335 bytes") << good.first(335) << "335 байт";
        QTest::newRow("minutes 3") << with(0, 3) << "минуты";
        QTest::newRow("seconds 60") << with(1, 60) << "секунды";
        QTest::newRow("level 0") << with(2, 0) << "уровень";
        QTest::newRow("offered tank") << with(3, pkDrain) << "труба";
        QTest::newRow("two taps") << with(4 + 10 * 6, pkSource) << "кран";
        QTest::newRow("no tank") << with(4 + 10 * 5 + 9, pkEmpty) << "бак";
        QTest::newRow("tap in column 4") << with(4 + 10 * 6 + 4, pkSource) << "клетка";
        QTest::newRow("kind 9") << with(4 + 10 * 3 + 3, 9) << "клетка";
        QTest::newRow("missing") << QByteArray("<missing>") << "не найден";
#ifdef Q_OS_UNIX
        QTest::newRow("a pipe") << QByteArray("<fifo>") << "именованный канал";
#endif
    }
    void aFileThatCannotBeLoadedIsExplainedAndChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Game g;
        ModalAnswerer answers;
        g->Start_gameExecute();
        g->TimeTimer();
        board[3][3].kind = pkVertical;
        const QString path = dir.filePath("bad.rilv");
        QFile::remove(path);
#ifdef Q_OS_UNIX
        if (bytes == "<fifo>") { // a read would wait for a writer that never comes
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else
#endif
        if (bytes != "<missing>")
            QVERIFY(writeRaw(path, bytes));
        const Snapshot before(g);

        g->FileOpen1Dialog()->selectFile(path);
        g->FileOpen1BeforeExecute();
        g->FileOpen1Accept();

        QCOMPARE(answers.messages.size(), 1);
        QCOMPARE(answers.titles, QStringList{"Rilvo"});
        const QString said = QStringLiteral("Не удалось открыть игру из файла «%1».\n").arg(QDir::toNativeSeparators(path));
        QVERIFY2(answers.messages[0].startsWith(said), qPrintable(answers.messages[0]));
        QVERIFY2(answers.messages[0].contains(reason), qPrintable(answers.messages[0]));
        QVERIFY(Snapshot(g) == before); // the clock runs again, as after a cancel
    }

    void aFailedLoadWithNoGameLeavesTheClockStopped()
    {
        Game g;
        ModalAnswerer answers;
        g->FileOpen1Dialog()->selectFile(dir.filePath("nothing-here.rilv"));
        g->FileOpen1BeforeExecute();
        g->FileOpen1Accept();
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(!g->Time->isActive());
        QVERIFY(!g->OpeningWater->isEnabled());
    }

    void aFailedSaveIsExplainedKeepsTheOldFileAndRestartsTheClock()
    {
        Game g;
        ModalAnswerer answers;
        g->Start_gameExecute();
        const QString path = dir.filePath("gone/game.rilv");
        g->FileSaveAs1Dialog()->selectFile(path);
        g->FileSaveAs1BeforeExecute();
        g->FileSaveAs1Accept();
        QCOMPARE(answers.messages, QStringList{QStringLiteral("Не удалось сохранить игру в файл «%1».\nПапка «%2» не существует.")
                                                   .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(dir.filePath("gone")))});
        QVERIFY(g->Time->isActive());
        QVERIFY(!QFile::exists(path));
    }

#ifdef Q_OS_LINUX
    // A file that blocks when read (/proc/kmsg, as root) would hang the game if the dialog
    // read files to guess their types: it lists them by name and kind alone.
    void theDialogsOpenNoFileOfTheFolderTheyShow()
    {
        QTemporaryDir folder;
        for (const char *name : {"a.rilv", "b.txt", "c.png", "d"})
            QVERIFY(writeRaw(folder.filePath(name), QByteArray(64, 'x')));
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_OPEN) >= 0);

        Game g;
        QFileDialog *d = g->FileOpen1Dialog();
        d->setNameFilter(QStringLiteral("*")); // every file, as a player may choose to see
        d->setViewMode(QFileDialog::Detail);   // the type column too
        d->setDirectory(folder.path());
        d->show();
        auto *model = d->findChild<QFileSystemModel *>(QStringLiteral("qt_filesystem_model"));
        QVERIFY(model);
        QTRY_COMPARE(model->rowCount(model->index(folder.path())), 4);
        for (int i = 0; i < 20; ++i) { // let the views ask for icons and types, and paint them
            d->grab();
            QTest::qWait(10);
        }
        d->reject();

        QStringList opened;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
            for (char *p = buffer; p < buffer + n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(p);
                if (e->len > 0)
                    opened << QString::fromUtf8(e->name);
                p += sizeof(inotify_event) + e->len;
            }
        close(watch);
        QCOMPARE(opened, QStringList());
    }
#endif

private:
    QTemporaryDir dir;
};

RILVO_TEST_MAIN(FilesTest)
#include "files_test.moc"
