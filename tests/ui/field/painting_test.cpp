// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uitest.h"

#include "artwork.h"
#include "canvas.h"
#include "fillcell.h"
#include "fillpacer.h"
#include "imagelist.h"

#include <QRect>

#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Alpha alone decides here and in opaque, so the colour stored under a transparent pixel does not
// matter; blue and navy compare the whole value, alpha included.
bool clear(const QImage &i, int x, int y) { return qAlpha(i.pixel(x, y)) == 0; }
bool blue(const QImage &i, int x, int y) { return i.pixel(x, y) == kBlue; }
bool navy(const QImage &i, int x, int y) { return i.pixel(x, y) == kNavy; }
bool opaque(const QImage &i, int x, int y) { return qAlpha(i.pixel(x, y)) == 255; }

// Records what the animation hands to the canvas, as left, top, right, bottom.
class RecordingCanvas : public Canvas
{
public:
    void setBrushColor(QColor c) override { brush = c; }
    void FillRect(int l, int t, int r, int b) override
    {
        // A failed comparison leaves only this function: the fill is not recorded, FillCell runs
        // on, and the test is already marked as failed.
        QCOMPARE(brush, QColor(0, 0, 255));
        fills.push_back({l, t, r, b});
    }
    // The overrides with empty bodies only satisfy the interface; a test with this canvas sees
    // brush, fills and flushes and nothing else.
    void setPen(QColor, int) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void DrawFocusRect(int, int, int, int) override {}
    void draw(const ImageList &, int, int, int) override {}
    void setTextColor(QColor) override {}
    void TextRect(const QRect &, const QString &, const QFont &) override {}
    void flush(const QRect &area) override
    {
        // The area is overwritten each time, so a test can tell how many flushes there were and
        // where the last one was.
        ++flushes;
        flushed = area;
    }

    QColor brush;
    std::vector<std::array<int, 4>> fills;
    int flushes = 0;
    QRect flushed;
};

} // namespace


// Checks the piece pictures pixel by pixel, then the water animation that is painted over them,
// and last the pace of that animation. The picture tests read coordinates within the 64 by 64
// image; the water tests add the position of a square on the canvas. FillCell is run on a
// recording canvas for the order of its steps and on an ImageCanvas for the resulting pixels. Time
// is a variable that the pacer's two callbacks read and advance, so no test here really sleeps.
class PaintingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenWarnings(); }

    void everyPictureUsesOnlyBlueNavyAndTransparentPixels()
    {
        // Kinds 0 to 7 have a picture; the values just outside, -1 and 8, must give a null image.
        for (int kind = 0; kind < 8; ++kind) {
            const QImage image = pieceImage(kind);
            QCOMPARE(image.size(), QSize(64, 64));
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const QRgb p = image.pixel(x, y);
                    QVERIFY2(qAlpha(p) == 0 || p == kBlue || p == kNavy,
                             qPrintable(QString("kind %1 at %2,%3").arg(kind).arg(x).arg(y)));
                }
            // Column 63 is left out on purpose: openings to the east run right up to it, while
            // column 0 and rows 0 and 63 stay free in every picture.
            for (int i = 0; i < 64; ++i) {
                QVERIFY(clear(image, 0, i));
                QVERIFY(clear(image, i, 0));
                QVERIFY(clear(image, i, 63));
            }
        }
        QVERIFY(pieceImage(8).isNull());
        QVERIFY(pieceImage(-1).isNull());
    }

    // Any two openings that face each other across a square border line up.
    void openingsLieOnTheCommonWallLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("openings");
        QTest::newRow("horizontal") << int(pkHorizontal) << "WE";
        QTest::newRow("vertical") << int(pkVertical) << "NS";
        QTest::newRow("west-north") << int(pkCornerWN) << "WN";
        QTest::newRow("west-south") << int(pkCornerWS) << "WS";
        QTest::newRow("north-east") << int(pkCornerNE) << "NE";
        QTest::newRow("east-south") << int(pkCornerES) << "ES";
        QTest::newRow("tap") << int(pkSource) << "WE";
    }
    void openingsLieOnTheCommonWallLines()
    {
        QFETCH(int, kind);
        QFETCH(QString, openings);
        const QImage image = pieceImage(kind);
        for (QChar side : openings) {
            // the edge column or row of the opening: walls, then the open channel
            const bool across = side == 'W' || side == 'E';
            // The outermost painted line on each side. It is 1 in the west and north and 62 in the
            // south, because column 0 and rows 0 and 63 are clear, but 63 in the east.
            const int edge = side == 'W' ? 1 : side == 'E' ? 63 : side == 'N' ? 1 : 62;
            auto pixel = [&](int along) { return across ? image.pixel(edge, along) : image.pixel(along, edge); };
            // Walls are five pixels thick. For W and E they cover rows 15 to 19 and 40 to 44 with
            // the channel in rows 20 to 39; for N and S they cover columns 18 to 22 and 41 to 45
            // with the channel in columns 23 to 40. A picture that moves one of these no longer
            // meets its neighbours.
            const int wall1 = across ? 15 : 18, wall2 = across ? 40 : 41;
            const int channelFrom = across ? 20 : 23, channelTo = across ? 39 : 40;
            for (int i = 0; i < 5; ++i) {
                QVERIFY2(qAlpha(pixel(wall1 + i)) == 255, qPrintable(QString(side)));
                QVERIFY2(qAlpha(pixel(wall2 + i)) == 255, qPrintable(QString(side)));
            }
            for (int i = channelFrom; i <= channelTo; ++i)
                QVERIFY2(qAlpha(pixel(i)) == 0, qPrintable(QString("%1 at %2").arg(side).arg(i)));
            // The pixels just outside the walls, 14 and 45 for W and E, 17 and 46 for N and S, fix
            // the thickness: a sixth wall pixel would fail here.
            QCOMPARE(qAlpha(pixel(wall1 - 1)), 0);
            QCOMPARE(qAlpha(pixel(wall2 + 5)), 0);
        }
    }

    void theStraightsShowTheirWallsAndMarks()
    {
        const QImage h = pieceImage(pkHorizontal);
        // Comparing both ways means blue in the wall rows and nowhere else, so a stray pixel in
        // the channel fails as well.
        for (int x = 1; x < 64; ++x)
            for (int y = 0; y < 64; ++y)
                QCOMPARE(blue(h, x, y), (y >= 15 && y <= 19) || (y >= 40 && y <= 44));
        const QImage v = pieceImage(pkVertical);
        // Opaque rather than blue, since these walls carry navy marks such as the one at 20,13.
        for (int y = 1; y <= 62; ++y)
            for (int x = 0; x < 64; ++x)
                QCOMPARE(opaque(v, x, y), (x >= 18 && x <= 22) || (x >= 41 && x <= 45));
        QVERIFY(navy(v, 20, 13) && navy(v, 20, 40) && navy(v, 43, 18) && navy(v, 43, 45));
        QVERIFY(blue(v, 20, 30) && blue(v, 43, 30));
    }

    void theCornersJoinTheirLegs()
    {
        // Most checks pair a painted pixel with a clear one close by to pin an edge. In row 40 the
        // lower wall ends at column 37, in row 44 already at column 29, so the outer side of the
        // bend runs at a slant.
        const QImage wn = pieceImage(pkCornerWN);
        QVERIFY(opaque(wn, 37, 40) && clear(wn, 38, 40) && opaque(wn, 29, 44) && clear(wn, 30, 44));
        QVERIFY(opaque(wn, 43, 28) && clear(wn, 46, 28) && opaque(wn, 40, 29) && clear(wn, 39, 29));
        QVERIFY(clear(wn, 22, 19) && clear(wn, 21, 18) && opaque(wn, 20, 18));
        QVERIFY(opaque(wn, 17, 13) && opaque(wn, 16, 14) && clear(wn, 16, 13));
        QVERIFY(navy(wn, 20, 16) && navy(wn, 35, 38));
        const QImage ws = pieceImage(pkCornerWS);
        QVERIFY(opaque(ws, 31, 15) && clear(ws, 32, 15) && opaque(ws, 36, 19));
        QVERIFY(opaque(ws, 19, 40) && clear(ws, 20, 40) && opaque(ws, 16, 45) && opaque(ws, 17, 46));
        QVERIFY(opaque(ws, 43, 26) && clear(ws, 44, 26) && clear(ws, 36, 26) && opaque(ws, 43, 31));
        const QImage ne = pieceImage(pkCornerNE);
        QVERIFY(opaque(ne, 20, 24) && opaque(ne, 28, 40) && clear(ne, 27, 40) && opaque(ne, 37, 44));
        QVERIFY(clear(ne, 41, 16) && opaque(ne, 42, 16) && clear(ne, 43, 19) && opaque(ne, 44, 19));
        QVERIFY(opaque(ne, 46, 13) && opaque(ne, 47, 14) && navy(ne, 25, 38));
        const QImage es = pieceImage(pkCornerES);
        QVERIFY(opaque(es, 34, 15) && clear(es, 33, 15) && opaque(es, 26, 19) && clear(es, 25, 19));
        QVERIFY(clear(es, 44, 40) && opaque(es, 45, 40) && opaque(es, 47, 45) && opaque(es, 46, 46));
        QVERIFY(opaque(es, 20, 26) && opaque(es, 18, 29) && clear(es, 19, 25)); // the bend
        QVERIFY(navy(es, 43, 60) && blue(es, 43, 50));
    }

    void theTapHasItsValveAndGate()
    {
        const QImage tap = pieceImage(pkSource);
        QVERIFY(navy(tap, 29, 1) && navy(tap, 32, 11) && navy(tap, 21, 6) && navy(tap, 40, 6));
        QVERIFY(navy(tap, 31, 5)); // hub
        QVERIFY(navy(tap, 30, 20) && navy(tap, 29, 25) && navy(tap, 28, 30) && navy(tap, 29, 36));
        // The navy part that stands in the channel reaches row 36 in column 30; below it the
        // channel is clear again at rows 37 and 39.
        QVERIFY(clear(tap, 30, 37) && clear(tap, 30, 39) && clear(tap, 27, 30));
        QVERIFY(navy(tap, 25, 15) && blue(tap, 50, 15) && blue(tap, 50, 42));
        for (int x = 39; x < 64; ++x)
            QVERIFY(blue(tap, x, 17) && blue(tap, x, 41));
    }

    void theTankIsANavyBlockWithBlueLines()
    {
        const QImage tank = pieceImage(pkDrain);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // The block ends at column 62, so unlike a piece open to the east it leaves column
                // 63 clear.
                const bool inside = x >= 1 && x <= 62 && y >= 15 && y <= 44;
                // The line in row 23 has a gap from column 3 to 7: pixel 2,23 is blue, 5,23 is
                // not, 8,23 is blue again.
                const bool line = y == 44 || (y == 23 && (x >= 8 || x <= 2))
                                  || (y == 22 && (x == 1 || x == 62)) || (y == 19 && x == 1);
                QCOMPARE(clear(tank, x, y), !inside);
                // A pixel inside that is not blue has to be navy, because the palette test admits
                // no third colour.
                if (inside)
                    QCOMPARE(blue(tank, x, y), line);
            }
    }

    void fillRectCoversItsAreaWhicheverWayItsEdgesAreHanded()
    {
        ImageCanvas canvas;
        canvas.resize({100, 100}, 1.0, Qt::white);
        canvas.setBrushColor(Qt::blue);
        canvas.FillRect(10, 10, 20, 15); // columns 10..19, rows 10..14
        canvas.FillRect(64, 40, 52, 50); // reversed: columns 52..63
        canvas.FillRect(5, 80, 5, 90);   // empty
        const QImage i = canvas.image();
        auto isBlue = [&](int x, int y) { return i.pixel(x, y) == qRgb(0, 0, 255); };
        // Left and top edges belong to the area, right and bottom edges do not; the checks sit on
        // both sides of those borders.
        QVERIFY(isBlue(10, 10) && isBlue(19, 14) && !isBlue(20, 10) && !isBlue(10, 15) && !isBlue(9, 10));
        // Swapped edges must cover the same columns as ordered ones. Counting from 64 downwards
        // with 64 included would paint 53 to 64, one column too far right.
        QVERIFY(isBlue(52, 40) && isBlue(63, 49) && !isBlue(64, 40) && !isBlue(51, 40));
        QVERIFY(!isBlue(5, 85) && !isBlue(4, 85));
    }

    // The water enters at one opening and runs, one step at a time, to the other; each step
    // is shown at once and stays inside the square.
    void theWaterRunsFromTheOpeningItEntersToTheOneItLeaves_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("heading");
        QTest::addColumn<QString>("path"); // the side it enters by, the side it leaves by
        auto row = [](const char *name, int kind, int heading, const char *path) {
            QTest::newRow(name) << kind << heading << QString(path);
        };
        // The heading is the way the water moves, so it enters by the opposite side: heading east
        // it comes in at W.
        row("horizontal east", pkHorizontal, hdEast, "WE");
        row("horizontal west", pkHorizontal, hdWest, "EW");
        row("vertical north", pkVertical, hdNorth, "SN");
        row("vertical south", pkVertical, hdSouth, "NS");
        row("WN east", pkCornerWN, hdEast, "WN");
        row("WN south", pkCornerWN, hdSouth, "NW");
        row("WS east", pkCornerWS, hdEast, "WS");
        row("WS north", pkCornerWS, hdNorth, "SW");
        row("NE west", pkCornerNE, hdWest, "EN");
        row("NE south", pkCornerNE, hdSouth, "NE");
        row("ES west", pkCornerES, hdWest, "ES");
        row("ES north", pkCornerES, hdNorth, "SE");
        // The tap has a single row, as water heading west is refused; the test of unfilled pieces
        // covers that.
        row("tap east", pkSource, hdEast, "WE");
    }
    void theWaterRunsFromTheOpeningItEntersToTheOneItLeaves()
    {
        QFETCH(int, kind);
        QFETCH(int, heading);
        QFETCH(QString, path);
        RecordingCanvas recorded;
        int pauses = 0;
        FillPacer::Clock::time_point now{};
        // The clock moves only when the pacer sleeps, and then exactly to the time asked for.
        // Drawing takes no time here, so each step has to wait and is counted in pauses.
        FillPacer pacer([&] { return now; }, [&](FillPacer::Clock::time_point t) { ++pauses; now = t; });
        const int x = squareX(3), y = squareY(3);
        FillCell(Cell{kind, heading}, recorded, x, y, pacer);

        QVERIFY(recorded.fills.size() > 30);
        // One sleep and one flush for each rectangle: a step that was painted but not shown, or
        // shown without a pause, would upset these counts.
        QCOMPARE(pauses, int(recorded.fills.size()));
        QCOMPARE(recorded.flushes, int(recorded.fills.size()));
        QCOMPARE(recorded.flushed, QRect(x, y, kSquare, kSquare));
        for (const auto &r : recorded.fills)
            for (int e = 0; e < 4; ++e)
                QVERIFY(r[e] - (e % 2 ? y : x) >= 1 && r[e] - (e % 2 ? y : x) <= kSquare);
        // The first step lies at the side it enters by, the last one reaches the side it
        // leaves by. A rectangle may have its edges handed either way round.
        auto touches = [&](const std::array<int, 4> &r, QChar side) {
            // The limits leave a little slack: the lowest offset allowed is 1, and a far edge of
            // 63 paints up to pixel 62.
            switch (side.toLatin1()) {
            case 'W': return std::min(r[0], r[2]) - x <= 2;
            case 'E': return std::max(r[0], r[2]) - x >= 63;
            case 'N': return std::min(r[1], r[3]) - y <= 2;
            default: return std::max(r[1], r[3]) - y >= 63;
            }
        };
        QVERIFY(touches(recorded.fills.front(), path[0]));
        // Without this a first step that filled the whole length at once would pass.
        QVERIFY(!touches(recorded.fills.front(), path[1]));
        QVERIFY(touches(recorded.fills.back(), path[1]));

        // Drawn for real over the piece: both openings run with water, the walls stay.
        ImageCanvas canvas;
        canvas.resize({squareX(5), squareY(5)}, 1.0, QColor::fromRgb(kBtnFace));
        ImageList images;
        canvas.draw(images, kind, x, y);
        const QImage before = canvas.image();
        // The pacer is used again with the same false clock; pauses counts on, but it has been
        // compared already.
        FillCell(Cell{kind, heading}, canvas, x, y, pacer);
        const QImage after = canvas.image();
        for (QChar side : path) {
            // Each point lies inside the channel close to its opening, for example row 30 at W,
            // where the channel spans rows 20 to 39.
            const QPoint middle = side == 'W' ? QPoint(2, 30) : side == 'E' ? QPoint(62, 30)
                                : side == 'N' ? QPoint(31, 2) : QPoint(31, 61);
            QVERIFY2(after.pixel(QPoint(x, y) + middle) == kBlue, qPrintable(QString(side)));
        }
        // The piece leaves its own row 0 and column 0 clear, so these pixels show the background
        // and would change if water spilled over the border.
        for (int i = 0; i < kSquare; ++i) {
            QCOMPARE(after.pixel(x + i, y), before.pixel(x + i, y));   // the square's top row
            QCOMPARE(after.pixel(x, y + i), before.pixel(x, y + i));   // and its left column
            QCOMPARE(after.pixel(x - 1, y + i), before.pixel(x - 1, y + i));
        }
    }

    void aPieceThatTakesNoWaterFromThatHeadingIsNotFilled()
    {
        // Three sorts of refusal: kinds that take no water from the headings tried, pieces without
        // an opening on the side the water comes from, and kinds or headings out of range. A
        // corner WN with heading west is of the second sort, as the water would have to enter at
        // E.
        const std::pair<int, int> none[] = {
            {pkEmpty, hdEast}, {pkDrain, hdEast}, {pkDrain, hdSouth}, {pkHorizontal, hdNorth},
            {pkVertical, hdWest}, {pkCornerWN, hdWest}, {pkCornerES, hdSouth}, {pkSource, hdWest},
            {8, hdEast}, {-5, hdEast}, {pkHorizontal, 4}, {pkHorizontal, -1}};
        for (auto [kind, heading] : none) {
            RecordingCanvas canvas;
            int pauses = 0;
            // This clock stands still, so a single pause would already call the sleep and be
            // counted.
            FillPacer pacer([] { return FillPacer::Clock::time_point{}; }, [&](auto) { ++pauses; });
            FillCell(Cell{kind, heading}, canvas, squareX(2), squareY(2), pacer);
            QVERIFY2(canvas.fills.empty() && canvas.flushes == 0 && pauses == 0,
                     qPrintable(QString("kind %1 heading %2").arg(kind).arg(heading)));
        }
    }

    void theWaterPaceKeepsToOneStepPerMillisecond()
    {
        FillPacer::Clock::time_point now{};
        std::vector<FillPacer::Clock::duration> sleeps;
        FillPacer pacer([&] { return now; }, [&](FillPacer::Clock::time_point t) {
            sleeps.push_back(t - now);
            // If each wait were measured from the last waking, 576 such overshoots would add up to
            // about 46 ms.
            now = t + 80us; // every sleep oversleeps a little
        });
        pacer.restart();
        // Taken at the same false instant as the restart, so that the marks of the pacer and of
        // this test agree.
        const auto start = now;
        for (int step = 1; step <= 576; ++step) {
            // A usual step leaves 800 us to sleep. If step 99 ends at 99.08 ms, the slow one
            // brings step 100 to 104.08 ms; with marks counted from the start, steps 100 to 105
            // then need no sleep, and step 106, at 105.28 ms, is the first to wait again.
            now += step == 100 ? 5ms : 200us; // drawing; one step is very slow
            pacer.pause();
            QVERIFY2(now - start >= step * 1ms, qPrintable(QString::number(step)));
        }
        // overshoot does not add up: the release ends within one overshoot of its nominal time
        QVERIFY(now - start <= 576ms + 80us);
        QVERIFY(sleeps.size() < 576); // the steps after the slow one caught up without sleeping
    }
};

RILVO_TEST_MAIN(PaintingTest)
#include "painting_test.moc"
