// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The boxes the window shows: the About dialog, the box for an exception that reaches the
// event loop, and the frame they draw themselves where the toolkit's has too many buttons.
#include "uitest.h"

#include "boxframe.h"
#include "modalbox.h"
#include "taboutbox.h"

#include <QLabel>
#include <QPushButton>

#include <optional>
#include <stdexcept>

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
        ModalAnswerer answers;
        answers.answerDialog = [&](QDialog *) {
            QVERIFY(AboutBox);
            seen = Seen{AboutBox->windowTitle(), AboutBox->ProductName->text(), AboutBox->Version->text(),
                        AboutBox->OKButton->text(), AboutBox->OKButton->isDefault(), g->Time->isActive(),
                        AboutBox->size(), AboutBox->ProgramIcon->size(), AboutBox->Credits[1]->geometry(),
                        AboutBox->Credits[0]->geometry(), AboutBox->grab().toImage()};
            QTest::keyClick(AboutBox, Qt::Key_Return);
        };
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

    // Where the toolkit's own frame would offer minimise and maximise, a box draws a frame of
    // its own: its title and a close button round contents that stay as they were.
    void aBoxInItsOwnFrameShowsItsTitleAndCloseOnly()
    {
        TAboutBox box;
        QVERIFY(!box.findChild<BoxFrame *>()); // offscreen, nothing draws frames
        auto *frame = new BoxFrame(&box);
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(box.size(), QSize(298 + 6, 243 + 33));
        QCOMPARE(box.OKButton->geometry(), QRect(121 + 3, 207 + 30, 75, 25));
        QCOMPARE(box.Panel1->geometry(), QRect(9 + 3, 8 + 30, 281, 193));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QImage shown = box.grab().toImage();

        const QRect close = frame->closeButtonRect();
        QCOMPARE(close, QRect(304 - 8 - 18, 6, 18, 18));
        auto inked = [&](QRect r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += qGray(at(shown, x, y)) < 128;
            return n;
        };
        QVERIFY(inked(close) > 10);
        QVERIFY(inked(QRect(120, 6, 64, 18)) > 10); // "About", centred
        // Plain face where the toolkit puts its minimise and maximise buttons.
        const QRect spare(close.left() - 2 * (18 + 5), close.top(), 2 * (18 + 5), 18);
        QCOMPARE(inked(spare), 0);
        for (int x = spare.left(); x <= spare.right(); ++x)
            QCOMPARE(at(shown, x, 15), kBtnFace);
        // the etched panel, moved with the rest
        QCOMPARE(at(shown, 10 + 3, 100 + 30), qRgb(255, 255, 255));
        QVERIFY(qGray(at(shown, 9 + 3, 100 + 30)) < 200);

        QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(60, 15)); // the title moves, not closes
        QVERIFY(box.isVisible());
        QTest::mousePress(frame, Qt::LeftButton, {}, close.center());
        QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(60, 15)); // let go elsewhere
        QVERIFY(box.isVisible());
        QTest::mouseClick(frame, Qt::LeftButton, {}, close.center());
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Rejected));
    }

    void aMessageBoxInItsOwnFrameGrowsByTheFrameAlone()
    {
        auto box = [] {
            auto b = std::make_unique<QMessageBox>(QMessageBox::NoIcon, "Rilvo", "Вода дошла до бака.", QMessageBox::Ok);
            frameAsBox(*b);
            return b;
        };
        auto plain = box(), framed = box();
        QVERIFY(!plain->findChild<BoxFrame *>());
        auto *frame = new BoxFrame(framed.get());
        plain->show();
        framed->show();
        QVERIFY(QTest::qWaitForWindowExposed(framed.get()));
        QCOMPARE(framed->size(), plain->size().grownBy(BoxFrame::kMargins));
        QCOMPARE(frame->geometry(), framed->rect());
        auto okAt = [](QMessageBox &b) { return b.button(QMessageBox::Ok)->mapTo(&b, QPoint()); };
        QCOMPARE(okAt(*framed), okAt(*plain) + QPoint(3, 30));
        QTest::mouseClick(frame, Qt::LeftButton, {}, frame->closeButtonRect().center());
        QVERIFY(!framed->isVisible());
    }
};

RILVO_TEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
