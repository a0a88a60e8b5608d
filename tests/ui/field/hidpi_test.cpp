// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uitest.h"

#include "fieldview.h"
#include "piecepanel.h"
#include "pointerposition.h"
#include "taboutbox.h"

#include <QLabel>
#include <QMouseEvent>

#include <optional>

// Runs with QT_SCALE_FACTOR=2: the field and the panel are painted at twice the size, with
// every pixel of a piece in one of its colours, the background or the grid, never a blend.
class HiDpiTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        quietOffscreenWarnings();
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    }

    void piecesArePaintedSharpAtTwiceTheSize()
    {
        Game g;
        for (int kind = 0; kind < 8; ++kind)
            board[kind][kind == 7 ? 9 : kind == 6 ? 0 : kind + 1].kind = kind;
        g->Repaint();
        const QImage screen = g->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.size(), g->clientArea()->size() * 2);
        const QList<QRgb> allowed{qRgb(0, 0, 255), qRgb(0, 0, 128), kBtnFace, qRgb(0, 0, 0)};
        for (int kind = 0; kind < 8; ++kind) {
            const int x = squareX(kind == 7 ? 9 : kind == 6 ? 0 : kind + 1), y = squareY(kind);
            for (int dy = 0; dy < 128; ++dy)
                for (int dx = 0; dx < 128; ++dx)
                    QVERIFY2(allowed.contains(screen.pixel(2 * x + dx, 2 * y + dy) | 0xff000000),
                             qPrintable(QString("kind %1 at %2,%3").arg(kind).arg(dx).arg(dy)));
        }
        // a wall edge falls between two device pixels: row 15 of the horizontal is blue, row 14 not
        const int x = squareX(1), y = squareY(0);
        for (int d : {0, 1}) {
            QCOMPARE(screen.pixel(2 * (x + 10), 2 * (y + 15) + d), qRgb(0, 0, 255));
            QCOMPARE(screen.pixel(2 * (x + 10), 2 * (y + 14) + d), kBtnFace);
        }
    }

    // A device pixel is half a logical one: the drop takes the logical pixel that holds it.
    void theDropAreaEndsAtTheLogicalPixelThatHoldsThePointer_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("laid");
        QTest::newRow("x 84.5") << QPointF(84.5, 300) << false;
        QTest::newRow("x 85") << QPointF(85, 300) << true;
        QTest::newRow("x 595.5") << QPointF(595.5, 300) << true;
        QTest::newRow("y 120.5") << QPointF(300, 120.5) << false;
        QTest::newRow("y 121") << QPointF(300, 121) << true;
        QTest::newRow("y 631.5") << QPointF(300, 631.5) << true;
    }
    void theDropAreaEndsAtTheLogicalPixelThatHoldsThePointer()
    {
        QFETCH(QPointF, at);
        QFETCH(bool, laid);
        Game g;
        nextPiece.kind = pkCornerES;
        // Through the window, as the platform sends them: on its way to the panel Qt rounds
        // the position to a whole logical pixel.
        quint64 time = 0;
        auto send = [&](QEvent::Type type, QPointF global, Qt::MouseButtons held) {
            QMouseEvent event(type, g->mapFromGlobal(global), global, Qt::LeftButton, held, Qt::NoModifier);
            event.setTimestamp(++time);
            QApplication::sendEvent(g->windowHandle(), &event);
        };
        // The window does not fit on the small offscreen screen: bring the point onto it.
        g->move(g->pos() + QPoint(200, 150) - g->clientArea()->mapToGlobal(at).toPoint());
        const QPointF global = g->clientArea()->mapToGlobal(at);
        send(QEvent::MouseButtonPress, g->Panel1->mapToGlobal(QPointF(30, 30)), Qt::LeftButton);
        send(QEvent::MouseMove, global, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, global, Qt::NoButton);
        const int row = qBound(0, (int(at.y()) - 120) >> 6, 7), column = qBound(1, (int(at.x()) - 20) >> 6, 8);
        QCOMPARE(board[row][column].kind == pkCornerES, laid);
    }

    // Whether the running Qt rounds a position on the way from the window to a child widget
    // (Qt 6.4: 40.5 becomes 41) or hands it on exactly (Qt 6.8): the exact pointer works
    // round the rounding, and only where there is one.
    void theExactPointerWorksOnlyWhereQtRounds()
    {
        struct Probe : QWidget {
            using QWidget::QWidget;
            std::optional<QPointF> seen;
            void mouseMoveEvent(QMouseEvent *event) override { seen = event->position(); }
        };
        QWidget window;
        window.resize(300, 300);
        auto *probe = new Probe(&window);
        probe->setGeometry(50, 60, 100, 100);
        probe->setMouseTracking(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPointF inWindow(50 + 40.5, 60 + 20.5);
        QMouseEvent move(QEvent::MouseMove, inWindow, window.mapToGlobal(inWindow), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(window.windowHandle(), &move);
        QVERIFY(probe->seen);
        const bool rounds = *probe->seen != QPointF(40.5, 20.5);
        if (rounds)
            QCOMPARE(*probe->seen, QPointF(41, 21));
        qInfo("Qt %s hands a child widget %s", qVersion(), rounds ? "rounded positions" : "exact positions");
        QCOMPARE(ExactPointer::needed(), rounds);
    }

    void theAboutPictureIsDrawnForTheScreen()
    {
        Game g;
        QPixmap picture; // checked once the dialog has closed
        ModalAnswerer answers;
        answers.answerDialog = [&](QDialog *) {
            QVERIFY(AboutBox);
            picture = AboutBox->ProgramIcon->pixmap();
            AboutBox->accept();
        };
        g->About1->trigger();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.size(), QSize(130, 146));
    }

    void thePanelIsPaintedAtTwiceTheSize()
    {
        Game g;
        nextPiece.kind = pkHorizontal;
        g->ShowNewPiece();
        const QImage panel = g->Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(panel.size(), QSize(128, 128));
        QCOMPARE(panel.pixel(20, 30), qRgb(0, 0, 255));
        QCOMPARE(panel.pixel(20, 29), kBtnFace);
    }
};

RILVO_TEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
