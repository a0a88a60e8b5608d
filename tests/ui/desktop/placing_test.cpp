// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the About box stands: centred by its frame, also when the window manager tells the
// frame only once the box is on screen, as a loaded machine's does.
#include "uitest.h"

#include "screenplace.h"
#include "taboutbox.h"

#include <QScreen>
#include <QWindow>

class PlacingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenWarnings(); }

    // The offscreen platform has no window manager: the box is first centred for the frame the
    // platform makes up, and another frame turns up when the box is exposed.
    void aBoxFramedOnlyOnScreenIsCentredByThatFrame()
    {
        const QMargins frame(1, 20, 1, 1);
        TAboutBox box;
        box.Placer->frameOnScreen = [frame] { return frame; };
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTRY_COMPARE(box.windowHandle()->position(), centred(box, frame));
    }

    void aBoxIsCentredByTheFrameItHas()
    {
        TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTRY_COMPARE(box.windowHandle()->position(), centred(box, box.windowHandle()->frameMargins()));
    }

private:
    // Where the client area stands when the box with the frame round it is centred.
    static QPoint centred(const QWidget &box, QMargins frame)
    {
        const QRect area = box.screen()->availableGeometry();
        const QSize outer = box.size().grownBy(frame);
        return area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2)
               + QPoint(frame.left(), frame.top());
    }
};

QTEST_MAIN(PlacingTest)
#include "placing_test.moc"
