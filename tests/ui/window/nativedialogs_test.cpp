// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file commands through Windows' own dialogs, which Qt's tests of its own dialogs do not
// reach: another thread plays the player, finding the dialog as a window of the system's and
// typing into it, while the game's thread runs the dialog's modal loop.
#include "uitest.h"

#include "rawfile.h"
#include "samplegame.h"
#include "savedgame.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <windows.h>
#include <commctrl.h>

namespace {

using namespace std::chrono_literals;

std::wstring className(HWND w)
{
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    return name;
}

// This process's dialog box window, once it is visible.
HWND findDialog(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        HWND found = nullptr;
        EnumWindows(
            [](HWND w, LPARAM out) -> BOOL {
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid != GetCurrentProcessId() || !IsWindowVisible(w) || className(w) != L"#32770")
                    return TRUE;
                *reinterpret_cast<HWND *>(out) = w;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        if (found)
            return found;
        Sleep(20);
    }
    return nullptr;
}

HWND findChild(HWND parent, const wchar_t *wanted)
{
    struct Search {
        const wchar_t *wanted;
        HWND found = nullptr;
    } search{wanted};
    EnumChildWindows(
        parent,
        [](HWND w, LPARAM out) -> BOOL {
            auto *s = reinterpret_cast<Search *>(out);
            if (!IsWindowVisible(w) || className(w) != s->wanted)
                return TRUE;
            s->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The names the dialog's file list shows.
QStringList listed(HWND dialog)
{
    QStringList names;
    HWND list = findChild(dialog, WC_LISTVIEWW);
    if (!list)
        return names;
    const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        names << QString::fromWCharArray(text);
    }
    return names;
}

void press(HWND dialog, int button)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// Plays one dialog from another thread: waits for it, then hands it to `act`, which closes
// it. What went wrong is said in `failure`; a dialog that never showed is one.
class Player
{
public:
    explicit Player(std::function<std::string(HWND)> act)
        : m_thread([this, act] {
              HWND dialog = findDialog(15s);
              if (!dialog) {
                  m_failure = "no dialog showed";
                  return;
              }
              m_failure = act(dialog);
          })
    {
    }
    ~Player() { finish(); }
    std::string finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_failure;
    }

private:
    std::string m_failure;
    std::thread m_thread;
};

std::string typeAndAccept(HWND dialog, const QString &name)
{
    HWND edit = findChild(dialog, L"Edit");
    if (!edit)
        return "the dialog has no name field";
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.toStdWString().c_str()));
    press(dialog, IDOK);
    return {};
}

// Every window of the game's that is given the keys while not on screen, where no key typed
// can reach anyone.
class KeysOffScreen : public QAbstractNativeEventFilter
{
public:
    KeysOffScreen() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~KeysOffScreen() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    KeysOffScreen(const KeysOffScreen &) = delete;
    KeysOffScreen &operator=(const KeysOffScreen &) = delete;
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *msg = static_cast<const MSG *>(message);
        if (type == "windows_generic_MSG" && msg->message == WM_SETFOCUS && !IsWindowVisible(msg->hwnd)) {
            wchar_t title[64] = {};
            GetWindowTextW(msg->hwnd, title, 64);
            windows << QStringLiteral("%1 \"%2\"").arg(QString::fromStdWString(className(msg->hwnd)),
                                                    QString::fromWCharArray(title));
        }
        return false;
    }
    QStringList windows;
};

} // namespace

class NativeDialogsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QDir::setCurrent(dir.path());
    }

    // Windows' dialog gives a bare name the first extension of the filter, unless that is
    // the default one.
    void aBareNameTypedInSaveAsGetsTheDefaultSuffix()
    {
        Game g;
        g->setNativeDialogs(true);
        g->Start_gameExecute();
        const QByteArray saved = encodeSavedGame(currentGame());
        Player player([](HWND d) { return typeAndAccept(d, QStringLiteral("bare")); });
        g->FileSaveAs1->trigger();
        const std::string failure = player.finish();
        QVERIFY2(failure.empty(), failure.c_str());
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QVERIFY2(files.contains(QStringLiteral("bare.rilvo")), qPrintable(files.join(", ")));
        QCOMPARE(readAll(dir.filePath("bare.rilvo")), saved);
    }

    // Once Windows' dialog closes, the window has the keys, and no window of the game's that
    // is not on screen has had them meanwhile: under wine, the window manager's focus follows
    // them there, and is lost.
    void theKeysGoStraightBackToTheWindowAfterADialog()
    {
        Game g;
        g->setNativeDialogs(true);
        g->Start_gameExecute();
        const struct {
            const char *what;
            QAction *command;
            std::function<std::string(HWND)> act;
        } cases[] = {
            {"Save As", g->FileSaveAs1, [](HWND d) { return typeAndAccept(d, QStringLiteral("keys")); }},
            {"Open, cancelled", g->FileOpen1, [](HWND d) {
                 press(d, IDCANCEL);
                 return std::string();
             }},
        };
        for (const auto &c : cases) {
            KeysOffScreen offScreen;
            Player player(c.act);
            c.command->trigger();
            const std::string failure = player.finish();
            QVERIFY2(failure.empty(), failure.c_str());
            QVERIFY2(offScreen.windows.isEmpty(), qPrintable(QStringLiteral("%1: the keys went to %2")
                                                                 .arg(c.what, offScreen.windows.join(", "))));
            QTRY_VERIFY2(GetFocus() == reinterpret_cast<HWND>(g->winId()), c.what);
            QTRY_COMPARE(QApplication::activeWindow(), g.window.get());
        }
    }

    // Both extensions are listed, and nothing else; the one chosen loads.
    void openListsBothExtensionsAndLoadsTheChosenFile()
    {
        const QString folder = dir.filePath("listed");
        QVERIFY(QDir(dir.path()).mkdir("listed"));
        SavedGame g7 = sampleGame(7);
        QVERIFY(writeRaw(folder + "/четыре.rilv", encodeSavedGame(sampleGame(4))));
        QVERIFY(writeRaw(folder + "/семь.rilvo", encodeSavedGame(g7)));
        QVERIFY(writeRaw(folder + "/other.txt", "not a game"));
        QVERIFY(writeRaw(folder + "/game.rilv.bak", "not a game"));
        QDir::setCurrent(folder); // where the dialogs start
        Game g;
        QDir::setCurrent(dir.path());
        g->setNativeDialogs(true);
        QStringList seen;
        Player player([&seen](HWND d) -> std::string {
            // The folder is read after the dialog shows.
            for (int i = 0; i < 250 && seen.size() < 2; ++i, Sleep(20))
                seen = listed(d);
            return typeAndAccept(d, QStringLiteral("семь.rilvo"));
        });
        g->FileOpen1->trigger();
        const std::string failure = player.finish();
        QVERIFY2(failure.empty(), failure.c_str());
        seen.sort();
        QCOMPARE(seen, (QStringList{QStringLiteral("семь.rilvo"), QStringLiteral("четыре.rilv")}));
        QCOMPARE(level, 7);
        QVERIFY(currentGame() == g7);
    }

private:
    QTemporaryDir dir;
};

RILVO_TEST_MAIN(NativeDialogsTest)
#include "nativedialogs_test.moc"
