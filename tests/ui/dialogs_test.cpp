// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The boxes the window shows: the About dialog, and the box for an exception that reaches
// the event loop.
#include "uitest.h"

#include "taboutbox.h"

#include <QLabel>
#include <QPushButton>

#include <optional>
#include <stdexcept>

namespace {

QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000;
}

} // namespace

class DialogsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenWarnings(); }

    void theAboutDialogShowsItsTextsAndKeepsTheClockRunning()
    {
        Game g;
        g->Start_gameExecute();
        // What the dialog shows is taken while it is open and checked once it has closed, so
        // that a failing check cannot leave it open.
        struct Seen {
            QString title, product, version, ok;
            bool isDefault = false, clockRunning = false;
            QSize size, icon;
            QRect credit, firstCredit;
            QImage shown;
        };
        std::optional<Seen> seen;
        QTimer::singleShot(50, [&] {
            if (!AboutBox)
                return;
            seen = Seen{AboutBox->windowTitle(), AboutBox->ProductName->text(), AboutBox->Version->text(),
                        AboutBox->OKButton->text(), AboutBox->OKButton->isDefault(), g->Time->isActive(),
                        AboutBox->size(), AboutBox->ProgramIcon->size(), AboutBox->Credits[1]->geometry(),
                        AboutBox->Credits[0]->geometry(), AboutBox->grab().toImage()};
            QTest::keyClick(AboutBox, Qt::Key_Return);
        });
        QTest::keyClick(g.window.get(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!AboutBox);
        QVERIFY(seen);
        QCOMPARE(seen->title, "About");
        QCOMPARE(seen->size, QSize(298, 243));
        QCOMPARE(seen->product, "Игра \"Кольвар\"");
        QCOMPARE(seen->version, "Версия 1.0");
        QCOMPARE(seen->ok, "OK");
        QVERIFY(seen->isDefault);
        QCOMPARE(seen->icon, QSize(65, 73));
        // the second credit line wraps in its 199 pixels yet is one line high, text on top
        QCOMPARE(seen->credit, QRect(72, 96, 199, seen->firstCredit.height()));
        const QImage &shown = seen->shown;
        QCOMPARE(at(shown, 4, 4), kBtnFace);
        // an etched panel: dark then light on the top and left, light then dark inside the
        // bottom and right
        const QRgb dark = at(shown, 9, 100), light = at(shown, 10, 100);
        QVERIFY(qGray(dark) < 200 && light == qRgb(255, 255, 255));
        QCOMPARE(at(shown, 100, 8), dark);
        QCOMPARE(at(shown, 100, 9), light);
        QCOMPARE(at(shown, 289, 100), light);
        QCOMPARE(at(shown, 288, 100), dark);
        QCOMPARE(at(shown, 100, 200), light);
        QCOMPARE(at(shown, 100, 199), dark);
        QVERIFY(seen->clockRunning);
        QVERIFY(g->Time->isActive());
    }

    void anExceptionInAHandlerIsShownAndTheLoopGoesOn()
    {
        ModalAnswerer answers;
        QObject thrower;
        QObject::connect(&thrower, &QObject::objectNameChanged, [] { throw std::runtime_error("Сбой"); });
        QTimer::singleShot(0, &thrower, [&] { thrower.setObjectName("x"); });
        QTimer::singleShot(0, &thrower, [] { throw 42; });
        QTRY_COMPARE(answers.messages.size(), 2);
        answers.messages.sort(); // the second box opens inside the first one's loop
        QCOMPARE(answers.messages, (QStringList{"", "Сбой"}));
        QCOMPARE(answers.titles, (QStringList{"Rilvo", "Rilvo"}));
    }

    void anExceptionDuringStartUpShowsTheBoxAndEndsWithZero()
    {
        ModalAnswerer answers;
        auto *app = static_cast<RilvoApplication *>(QCoreApplication::instance());
        const int code = runRilvo(*app, []() -> std::unique_ptr<QWidget> {
            throw std::runtime_error("Нет окна");
        });
        QCOMPARE(code, 0);
        QCOMPARE(answers.messages, QStringList{"Нет окна"});
    }
};

RILVO_TEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
