#include "uitest.h"

#include "fieldview.h"
#include "piecepanel.h"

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
        const QList<QRgb> allowed{qRgb(0, 0, 255), qRgb(0, 0, 128), qRgb(240, 240, 240), qRgb(0, 0, 0)};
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
            QCOMPARE(screen.pixel(2 * (x + 10), 2 * (y + 14) + d), qRgb(240, 240, 240));
        }
    }

    void thePanelIsPaintedAtTwiceTheSize()
    {
        Game g;
        nextPiece.kind = pkHorizontal;
        g->ShowNewPiece();
        const QImage panel = g->Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(panel.size(), QSize(128, 128));
        QCOMPARE(panel.pixel(20, 30), qRgb(0, 0, 255));
        QCOMPARE(panel.pixel(20, 29), qRgb(240, 240, 240));
    }
};

RILVO_TEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
