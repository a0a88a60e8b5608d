// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game on Windows' own desktop: the faces it asks for are the ones drawn, not a serif
// stand-in, and the window serves UI Automation, through which the field's table reaches a
// screen reader.
#include "uitest.h"

#include "fieldgrid.h"
#include "taboutbox.h"

#include <QAccessible>
#include <QFontInfo>
#include <QLabel>

#include <chrono>
#include <future>

#include <windows.h>

#include <uiautomation.h>

#if !QT_CONFIG(accessibility)
#error "Qt for Windows must be built with accessibility, which its UI Automation bridge serves"
#endif

namespace {

// What UI Automation does first for a screen reader: it asks the window for its provider,
// from a thread of its own. The window's thread answers through its event loop, which must
// keep running meanwhile. Nonzero is a provider; zero, none.
LRESULT askForProvider(HWND window)
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(UiaRootObjectId), SMTO_BLOCK, 20000,
                             &answer))
        return 0;
    return static_cast<LRESULT>(answer);
}

// Where Windows has a window's whole frame (GetWindowRect), and its work area.
struct WindowsPlace {
    QRect frame;
    QRect work;
};

WindowsPlace windowsPlace(const QWidget &window)
{
    RECT frame{};
    RECT work{};
    GetWindowRect(reinterpret_cast<HWND>(window.winId()), &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {QRect(QPoint(frame.left, frame.top), QPoint(frame.right - 1, frame.bottom - 1)),
            QRect(QPoint(work.left, work.top), QPoint(work.right - 1, work.bottom - 1))};
}

} // namespace

class WindowsDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }

    void theFacesAskedForAreTheOnesDrawn()
    {
        Game g;
        TAboutBox about(g.window.get());
        const struct {
            const char *what;
            QWidget *widget;
            QString family;
            int pixels;
            bool bold;
        } cases[] = {
            {"the window", g.window.get(), QStringLiteral("Tahoma"), 11, false},
            {"the clock", g->lab_min, QStringLiteral("Tahoma"), 19, true},
            // A bitmap face on Windows: the strike that draws characters 11 pixels high is
            // 13 from top to bottom, the size Qt reports; FreeType scales wine's outline.
            {"the About box", &about, QStringLiteral("MS Sans Serif"), 0, false},
        };
        for (const auto &c : cases) {
            const QFontInfo drawn(c.widget->font());
            const QString said = QStringLiteral("%1: %2 %3 px").arg(c.what, drawn.family()).arg(drawn.pixelSize());
            QVERIFY2(drawn.family() == c.family, qPrintable(said));
            QVERIFY2(drawn.bold() == c.bold, qPrintable(said));
            if (c.pixels)
                QVERIFY2(drawn.pixelSize() == c.pixels, qPrintable(said));
        }
    }

    // Windows centres a window by its whole frame, the resize borders that Windows 10 draws
    // invisible included, which Qt's frame margins leave out.
    void theWindowsStandCentredByWindowsWholeFrame()
    {
        if (QGuiApplication::platformName() != QLatin1String("windows"))
            QSKIP("Windows' frames are the windows platform's");
        Game g;
        TAboutBox about(g.window.get());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const struct {
            const char *what;
            QWidget *window;
            QSize outer; // none: the frame round the client area, whatever Windows makes it
        } cases[] = {
            {"the window", g.window.get(), kMainWindowSize},
            {"the About box", &about, {}},
        };
        for (const auto &c : cases) {
            const auto [frame, work] = windowsPlace(*c.window);
            const QPoint centred = work.topLeft()
                                   + QPoint((work.width() - frame.width()) / 2, (work.height() - frame.height()) / 2);
            const QString said = QStringLiteral("%1: frame %2x%3 at (%4, %5) in a work area of %6x%7")
                                     .arg(c.what)
                                     .arg(frame.width())
                                     .arg(frame.height())
                                     .arg(frame.x())
                                     .arg(frame.y())
                                     .arg(work.width())
                                     .arg(work.height());
            QVERIFY2(frame.topLeft() == centred, qPrintable(said));
            if (c.outer.isValid())
                QVERIFY2(frame.size() == c.outer, qPrintable(said));
        }
    }

    void theFieldIsATableForUiAutomation()
    {
        if (QGuiApplication::platformName() != QLatin1String("windows"))
            QSKIP("UI Automation is the windows platform's");
        Game g;
        g->Start_gameExecute();
        auto asked = std::async(std::launch::async, askForProvider, reinterpret_cast<HWND>(g->winId()));
        QTRY_VERIFY_WITH_TIMEOUT(asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 30000);
        QVERIFY2(asked.get() != 0, "the window has no UI Automation provider");
        // Qt's bridge reads the window through its accessible interfaces, now active.
        QVERIFY(QAccessible::isActive());
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(g->fieldGrid());
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Поле"));
        QAccessibleTableInterface *cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 8);
        QCOMPARE(cells->columnCount(), 10);
        QCOMPARE(cells->cellAt(2, 3)->text(QAccessible::Name), QStringLiteral("Ряд 3, столбец 4: пусто"));
    }
};

RILVO_TEST_MAIN(WindowsDesktopTest)
#include "windowsdesktop_test.moc"
