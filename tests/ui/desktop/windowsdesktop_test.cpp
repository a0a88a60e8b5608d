// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game on Windows' own desktop: the faces it asks for are the ones drawn, not a serif
// stand-in, and the field reaches a screen reader as a table through UI Automation.
#include "uitest.h"

#include "taboutbox.h"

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

// A COM pointer that releases what it holds.
template<class T>
struct Com {
    T *p = nullptr;
    Com() = default;
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;
    ~Com()
    {
        if (p)
            p->Release();
    }
    T *operator->() const { return p; }
};

// What UI Automation tells a screen reader of the window's field.
struct FieldAsRead {
    QString error;
    QString name;
    int rows = -1, columns = -1;
    QString square; // row 3, column 4
};

// As a screen reader asks, from a thread of its own: the window's thread answers through
// its event loop, which must keep running meanwhile.
FieldAsRead readField(HWND window)
{
    FieldAsRead read;
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return {QStringLiteral("CoInitializeEx")};
    {
        Com<IUIAutomation> uia;
        Com<IUIAutomationElement> top, table, square;
        Com<IUIAutomationCondition> isTable;
        Com<IUIAutomationGridPattern> grid;
        VARIANT type;
        VariantInit(&type);
        type.vt = VT_I4;
        type.lVal = UIA_TableControlTypeId;
        BSTR text = nullptr;
        if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                    reinterpret_cast<void **>(&uia.p))))
            read.error = QStringLiteral("no UI Automation client");
        else if (FAILED(uia->ElementFromHandle(window, &top.p)) || !top.p)
            read.error = QStringLiteral("no element for the window");
        else if (FAILED(uia->CreatePropertyCondition(UIA_ControlTypePropertyId, type, &isTable.p))
                 || FAILED(top->FindFirst(TreeScope_Descendants, isTable.p, &table.p)) || !table.p)
            read.error = QStringLiteral("no table in the window");
        else if (FAILED(table->get_CurrentName(&text)))
            read.error = QStringLiteral("the table has no name");
        else {
            read.name = QString::fromWCharArray(text);
            SysFreeString(text);
            text = nullptr;
            if (FAILED(table->GetCurrentPatternAs(UIA_GridPatternId, IID_IUIAutomationGridPattern,
                                                  reinterpret_cast<void **>(&grid.p)))
                || !grid.p)
                read.error = QStringLiteral("the table is no grid");
            else if (FAILED(grid->get_CurrentRowCount(&read.rows)) || FAILED(grid->get_CurrentColumnCount(&read.columns))
                     || FAILED(grid->GetItem(2, 3, &square.p)) || !square.p || FAILED(square->get_CurrentName(&text)))
                read.error = QStringLiteral("the grid's squares cannot be read");
            else {
                read.square = QString::fromWCharArray(text);
                SysFreeString(text);
            }
        }
    }
    CoUninitialize();
    return read;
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
            {"the About box", &about, QStringLiteral("MS Sans Serif"), 11, false},
        };
        for (const auto &c : cases) {
            const QFontInfo drawn(c.widget->font());
            const QString said = QStringLiteral("%1: %2 %3 px").arg(c.what, drawn.family()).arg(drawn.pixelSize());
            QVERIFY2(drawn.family() == c.family, qPrintable(said));
            QVERIFY2(drawn.pixelSize() == c.pixels && drawn.bold() == c.bold, qPrintable(said));
        }
    }

    void theFieldIsATableThatUiAutomationReads()
    {
        if (QGuiApplication::platformName() != QLatin1String("windows"))
            QSKIP("UI Automation is the windows platform's");
        Game g;
        g->Start_gameExecute();
        const HWND window = reinterpret_cast<HWND>(g->winId());
        auto asked = std::async(std::launch::async, readField, window);
        QTRY_VERIFY_WITH_TIMEOUT(asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 30000);
        const FieldAsRead read = asked.get();
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.name, QStringLiteral("Поле"));
        QCOMPARE(read.rows, 8);
        QCOMPARE(read.columns, 10);
        QCOMPARE(read.square, QStringLiteral("Ряд 3, столбец 4: пусто"));
    }
};

RILVO_TEST_MAIN(WindowsDesktopTest)
#include "windowsdesktop_test.moc"
