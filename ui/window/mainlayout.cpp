// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tmains.h"

#include "accessibleclock.h"
#include "artwork.h"
#include "commandbinding.h"
#include "dragcontroller.h"
#include "fieldgrid.h"
#include "fieldview.h"
#include "filecommand.h"
#include "pause.h"
#include "piecepanel.h"
#include "platformwindow.h"
#include "squarenames.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>

// The layout of the main window: its commands, menu, tool bar and controls. The controls stand
// at fixed places in pixels, as the field does: the rules and the drops count in the same
// pixels, and a layout manager would move the field under them.

namespace {

QFont tahoma(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

void TMains::createCommands()
{
    ActionList = new QObject(this);
    ActionList->setObjectName(QStringLiteral("ActionList"));
    auto make = [this](const char *name, const QString &caption, bool enabled) {
        auto *action = new QAction(caption, ActionList);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        return action;
    };
    Start_game = make("Start_game", tr("Новая игра"), true);
    Lose = make("Lose", tr("Проигрыш"), true);
    OpeningWater = make("OpeningWater", tr("Пуск воды"), false);
    NextLevel = make("NextLevel", tr("Следующий уровень"), true);
    FileOpen1 = make("FileOpen1", tr("&Открыть"), true);
    FileOpen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FileSaveAs1 = make("FileSaveAs1", tr("Сохранить &как..."), false);
    FileExit1 = make("FileExit1", tr("E&xit"), true);

    connect(Start_game, &QAction::triggered, this, &TMains::Start_gameExecute);
    connect(Lose, &QAction::triggered, this, &TMains::LoseExecute);
    connect(OpeningWater, &QAction::triggered, this, &TMains::OpeningWaterExecute);
    connect(NextLevel, &QAction::triggered, this, &TMains::NextLevelExecute);
    // A command's dialog is modal: a drag under way ends before it opens.
    connect(FileOpen1, &QAction::triggered, this, [this] {
        m_drag->cancel();
        m_open->run();
    });
    connect(FileSaveAs1, &QAction::triggered, this, [this] {
        m_drag->cancel();
        m_save->run();
    });
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);
    // Checked while the game is paused; the handler sets the mark from the game.
    Pause = make("Pause", tr("Пауза"), false);
    Pause->setCheckable(true);
    connect(Pause, &QAction::triggered, this, &TMains::PauseExecute);
    Records = make("Records", tr("Рекорды"), true);
    connect(Records, &QAction::triggered, this, &TMains::RecordsExecute, boxCommandConnection());
}

void TMains::createMenu()
{
    MainMenu = menuBar();
    auto item = [this](const char *name) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    N1 = MainMenu->addMenu(tr("Файл"));
    N5 = item("N5");
    bindMenuItem(N5, FileOpen1);
    N6 = item("N6");
    bindMenuItem(N6, FileSaveAs1, {}, QKeySequence(Qt::CTRL | Qt::Key_S));
    Exit1 = item("Exit1");
    bindMenuItem(Exit1, FileExit1, tr("Выход"), QKeySequence(Qt::CTRL | Qt::Key_E));
    N1->addActions({N5, N6, Exit1});

    N2 = MainMenu->addMenu(tr("Игра"));
    Startgame1 = item("Startgame1");
    bindMenuItem(Startgame1, Start_game, tr("Новая"), QKeySequence(Qt::CTRL | Qt::Key_N));
    OpeningWater1 = item("OpeningWater1");
    bindMenuItem(OpeningWater1, OpeningWater, {}, QKeySequence(Qt::CTRL | Qt::Key_W));
    Pause1 = item("Pause1");
    bindMenuItem(Pause1, Pause);
    // Ctrl+P first: the menu shows it beside the other Ctrl shortcuts.
    Pause1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    Records1 = item("Records1");
    // Ctrl+H, as the scores of KDE's games.
    bindMenuItem(Records1, Records, {}, QKeySequence(Qt::CTRL | Qt::Key_H));
    N2->addActions({Startgame1, OpeningWater1, Pause1, Records1});

    N3 = MainMenu->addMenu(tr("?"));
    Help1 = item("Help1");
    Help1->setText(tr("Как играть"));
    Help1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(Help1, &QAction::triggered, this, &TMains::Help1Click, boxCommandConnection());
    N3->addAction(Help1);
    About1 = item("About1");
    About1->setText(tr("About"));
    About1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(About1, &QAction::triggered, this, &TMains::About1Click, boxCommandConnection());
    N3->addAction(About1);
}

void TMains::createControls()
{
    setPalette(windowPalette(m_scheme));
    setFont(tahoma(11, false));

    m_client = new FieldView(Color(), this);
    setCentralWidget(m_client);

    Panel2 = new QFrame(m_client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setAutoFillBackground(true);
    Panel2->setGeometry(0, 0, 800, 25);
    auto button = [this](const char *name, QAction *command, QRect geometry) {
        auto *b = new QToolButton(Panel2);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(geometry);
        b->setFocusPolicy(Qt::NoFocus);
        bindButton(b, command);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", Start_game, {0, 1, 81, 24});
    SpeedButton2 = button("SpeedButton2", FileOpen1, {84, 1, 82, 24});
    SpeedButton3 = button("SpeedButton3", FileSaveAs1, {172, 1, 101, 25});
    SpeedButton4 = button("SpeedButton4", OpeningWater, {279, 1, 105, 25});

    Panel1 = new PiecePanel(Color(), m_client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(308, 36, kSquare, kSquare);

    // The clock reads as one text; marked before its title is set, which already asks for
    // its accessible interface. Named, its parts stay silent when they change.
    GroupBox1 = new QGroupBox(m_client);
    markAsClock(GroupBox1);
    GroupBox1->setTitle(tr("Время"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(660, Panel1->y(), 120, Panel1->height());
    auto label = [this](const char *name, const QString &text, QRect geometry) {
        auto *l = new QLabel(text, GroupBox1);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(tahoma(19, true));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(geometry);
        return l;
    };
    lab_min = label("lab_min", QStringLiteral("00"), {23, 23, 26, 38});
    Label3 = label("Label3", QStringLiteral(":"), {55, 23, 7, 23});
    Label3->adjustSize();
    lab_sec = label("lab_sec", QStringLiteral("00"), {68, 23, 42, 38});
    lab_min->setAccessibleName(tr("минуты"));
    lab_sec->setAccessibleName(tr("секунды"));
    m_clockNotice = new ClockAnnouncer(GroupBox1);

    m_grid = new FieldGrid(m_client);
    m_grid->onMove = [this](int rows, int columns) { moveCursor(rows, columns); };
    m_grid->onLay = [this] { layAtCursor(); };
    m_grid->setFocus();
    Panel1->setAccessibleName(offeredName(nextPiece.kind));

    m_drag = new DragController(
        Panel1, m_client,
        [this](QPoint p) {
            bool accept = false;
            FormDragOver(p.x(), p.y(), accept);
            return accept;
        },
        [this](QPoint p) { FormDragDrop(p.x(), p.y()); },
        [this] { return ImageList1.image(nextPiece.kind); });
    Panel1->setDragController(m_drag);
    m_drag->allowed = [] { return !paused; };
    m_drag->started = [this] { hideCursor(); };

    // A resize or a new screen repaints the whole window: the panel is wiped as after Repaint.
    m_client->onBufferRebuilt = [this] {
        Panel2->resize(m_client->width(), Panel2->height());
        FormPaint();
        Panel1->wipe(); // a resume puts back no picture of the old panel either
    };
}
