// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "application.h"
#include "artwork.h"
#include "fakewindow.h"
#include "fieldview.h"
#include "fillpacer.h"
#include "gamestate.h"
#include "hangwatch.h"
#include "piecepanel.h"
#include "tmains.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

// Answers each modal dialog once, as it appears: its Show event queues the answer, which then
// runs in the dialog's own event loop, also when the dialog opens inside another answer (Qt's
// question before replacing a file opens inside the file dialog's accept()). Message boxes are
// recorded and closed with OK (or Yes, Qt's question); file dialogs go to answerFileDialog and
// any other dialog to answerDialog. An answer that leaves its dialog open fails the test and
// closes the dialog, so that a test never waits on a box that nobody will answer.
class ModalAnswerer : public QObject
{
public:
    ModalAnswerer();
    ~ModalAnswerer() override;
    QStringList messages;
    QStringList titles;
    // Gets the open file dialog, and accepts (enterName) or rejects it before it returns;
    // what it must wait for, it waits for itself (QTRY_VERIFY).
    std::function<void(QFileDialog *)> answerFileDialog = [](QFileDialog *d) { d->reject(); };
    // Called with a message box before it is closed with OK; it may answer the box itself.
    std::function<void(QMessageBox *)> onMessage;
    // Gets any other dialog, such as the About box.
    std::function<void(QDialog *)> answerDialog = [](QDialog *d) { d->reject(); };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QString name(const QDialog *dialog);
    void answer(QDialog *dialog);
};

// Writes a table of ten results higher than any test reaches.
void fillRecords(const QString &path);

// Types the name into the file dialog's name field, as a player would, and accepts it.
// selectFile() would not do: it leaves the field alone while the field has the keys, which it
// gets once the dialog is the active window, before the answer comes or after.
void enterName(QFileDialog *d, const QString &path);

// A fresh game state and main window, shown offscreen, whose water runs without sleeping.
struct Game {
    Game()
    {
        resetGameState();
        window = std::make_unique<TMains>();
        window->setRecordsFile(recordsFile);
        fillRecords(recordsFile);
        // The window seeds rand() from the clock. Seeded again here, every run of a test
        // lays the same tap, tank and pieces, so that a fault is caught every time or never;
        // what depends on the tap's row or the piece is tested over a table of them.
        std::srand(kSeed);
        window->setNativeDialogs(false);
        window->setFillPacer(FillPacer([this] { return now; },
                                       [this](FillPacer::Clock::time_point t) {
                                           ++pauses;
                                           now = t;
                                       }));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    TMains *operator->() const { return window.get(); }
    QImage field() const;

    static constexpr unsigned kSeed = 1;

    FillPacer::Clock::time_point now{};
    int pauses = 0;
    // The records of the test's games, out of the user's folder. The table is full of
    // results no test reaches, so that no name box stops a test that does not expect one;
    // the records' own tests remove it first.
    QTemporaryDir records;
    QString recordsFile = records.filePath(QStringLiteral("records.txt"));
    std::unique_ptr<TMains> window;
};

// Drags from the panel with real mouse events, which go to the panel while the button is held.
class Dragger
{
public:
    explicit Dragger(Game &g) : g(g) {}

    void press(Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, g->Panel1->mapToGlobal(QPoint(30, 30)), button,
             buttons | button);
        buttons |= button;
    }
    void moveTo(QPoint client)
    {
        send(QEvent::MouseMove, g->clientArea()->mapToGlobal(client), Qt::NoButton, buttons);
    }
    void release(QPoint client)
    {
        buttons &= ~Qt::LeftButton;
        send(QEvent::MouseButtonRelease, g->clientArea()->mapToGlobal(client), Qt::LeftButton, buttons);
    }
    void dropAt(QPoint client)
    {
        press();
        moveTo(client);
        release(client);
    }
    static Qt::CursorShape cursor()
    {
        const QCursor *c = QGuiApplication::overrideCursor();
        return c ? c->shape() : Qt::ArrowCursor;
    }

private:
    void send(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, g->Panel1->mapFromGlobal(global), global, button, held, Qt::NoModifier);
        QApplication::sendEvent(g->Panel1, &event);
    }
    Game &g;
    Qt::MouseButtons buttons;
};

// A pixel of an image as opaque RGB, whatever its alpha.
inline QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000;
}

// Call from initTestCase, after QtTest has installed its own message handler.
void quietOffscreenWarnings();

// Runs a test object under the game's own application object, watched for a hang.
#define RILVO_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        HangWatch::start();                                                                        \
        RilvoApplication app(argc, argv);                                                          \
        /* a window made outside Game keeps its records out of the user's folder too */          \
        QStandardPaths::setTestModeEnabled(true);                                                  \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        HangWatch::reached(HangWatch::Stage::Running);                                             \
        const int failed = QTest::qExec(&test, argc, argv);                                        \
        HangWatch::reached(HangWatch::Stage::Ending);                                              \
        return failed;                                                                             \
    }
