/*
 * Runs the main window: it builds the commands, menu and controls, and carries out what the game's
 * rules ask of a window. A command's action leads to a short handler, which for the game's own
 * commands passes the window to a free function of the same name. Painting goes into two buffers,
 * the field's and the next-piece panel's, from the shared board and nextPiece; panelNeedsRedraw
 * and wantNewPiece record work left to do. Modal boxes and the water release cancel a drag first,
 * and file dialogs stop the clock as well.
 */
#include "tmains.h"

#include "appicon.h"
#include "artwork.h"
#include "clock.h"
#include "commandbinding.h"
#include "dragcontroller.h"
#include "fieldpaint.h"
#include "fieldview.h"
#include "filecommand.h"
#include "fillcell.h"
#include "piecepanel.h"
#include "rounds.h"
#include "savedgame.h"
#include "screenplace.h"
#include "taboutbox.h"
#include "watertrace.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cstdlib>
#include <ctime>

TMains *Mains = nullptr;

namespace {

// The size with the window manager's frame included; placeOnScreen takes the frame off.
constexpr QSize kOuterSize(810, 732);
const QEvent::Type kSetIcon = QEvent::Type(QEvent::User + 1);

QFont tahoma(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    // In pixels rather than points, because the controls have fixed pixel sizes that the text must
    // fit at any screen density.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

TMains::TMains(QWidget *owner) : QMainWindow(owner)
{
    Mains = this;
    setWindowTitle(QStringLiteral("игра Rilvo"));
    // Set before createControls, which hands Color(), read from this palette, to the field and the
    // panel.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(kBtnFace));
    colours.setColor(QPalette::Button, QColor::fromRgb(kBtnFace));
    setPalette(colours);
    setFont(tahoma(11, false));

    Time = new QTimer(this);
    // Qt's default coarse timer may be off by 5 per cent, or 50 ms in each second of the game's
    // clock.
    Time->setTimerType(Qt::PreciseTimer);
    Time->setInterval(1000);
    connect(Time, &QTimer::timeout, this, &TMains::TimeTimer);

    // The commands come first, because the menu items and the buttons are bound to them.
    createCommands();
    createMenu();
    createControls();
    resize(kOuterSize);

    std::srand(unsigned(std::time(nullptr)));
    m_open = std::make_unique<FileCommand>(this, FileCommand::Open, QDir::currentPath());
    // Made after m_open, whose directory it takes over.
    m_save = std::make_unique<FileCommand>(this, FileCommand::SaveAs, m_open->directory());
    // The window manager answers while the rest of the start goes on.
    askFrameExtents(this);
}

TMains::~TMains()
{
    // Another window may have put itself in Mains since; its pointer is then left alone.
    if (Mains == this)
        Mains = nullptr;
}

QColor TMains::Color() const
{
    return palette().color(QPalette::Window);
}

void TMains::createCommands()
{
    ActionList = new QObject(this);
    ActionList->setObjectName(QStringLiteral("ActionList"));
    auto make = [this](const char *name, const QString &caption, bool enabled) {
        auto *action = new QAction(caption, ActionList);
        action->setObjectName(QString::fromLatin1(name));
        // Saving and releasing water start disabled; setCommandEnabled is the way for the rules to
        // change that.
        action->setEnabled(enabled);
        return action;
    };
    Start_game = make("Start_game", QStringLiteral("Новая игра"), true);
    Lose = make("Lose", QStringLiteral("Проигрыш"), true);
    OpeningWater = make("OpeningWater", QStringLiteral("Пуск воды"), false);
    NextLevel = make("NextLevel", QStringLiteral("Следующий уровень"), true);
    FileOpen1 = make("FileOpen1", QStringLiteral("&Открыть"), true);
    FileOpen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FileSaveAs1 = make("FileSaveAs1", QStringLiteral("Сохранить &как..."), false);
    FileExit1 = make("FileExit1", QStringLiteral("E&xit"), true);

    connect(Start_game, &QAction::triggered, this, &TMains::Start_gameExecute);
    connect(Lose, &QAction::triggered, this, &TMains::LoseExecute);
    connect(OpeningWater, &QAction::triggered, this, &TMains::OpeningWaterExecute);
    connect(NextLevel, &QAction::triggered, this, &TMains::NextLevelExecute);
    // m_open is still null when this is connected, as the constructor makes it later. The lambda
    // reads it only when the command is triggered.
    connect(FileOpen1, &QAction::triggered, this, [this] {
        runFileCommand(*m_open, &TMains::FileOpen1BeforeExecute, &TMains::FileOpen1Accept,
                       &TMains::FileOpen1Cancel);
    });
    connect(FileSaveAs1, &QAction::triggered, this, [this] {
        runFileCommand(*m_save, &TMains::FileSaveAs1BeforeExecute, &TMains::FileSaveAs1Accept,
                       &TMains::FileSaveAs1Cancel);
    });
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);
}

void TMains::createMenu()
{
    MainMenu = menuBar();
    auto item = [this](const char *name) {
        // A menu item is an action of its own, bound to a command, so it can have its own caption
        // and shortcut: Exit1 says «Выход» where FileExit1 says «E&xit».
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    N1 = MainMenu->addMenu(QStringLiteral("Файл"));
    N5 = item("N5");
    bindMenuItem(N5, FileOpen1);
    N6 = item("N6");
    bindMenuItem(N6, FileSaveAs1, {}, QKeySequence(Qt::CTRL | Qt::Key_S));
    Exit1 = item("Exit1");
    bindMenuItem(Exit1, FileExit1, QStringLiteral("Выход"), QKeySequence(Qt::CTRL | Qt::Key_E));
    N1->addActions({N5, N6, Exit1});

    N2 = MainMenu->addMenu(QStringLiteral("Игра"));
    Startgame1 = item("Startgame1");
    bindMenuItem(Startgame1, Start_game, QStringLiteral("Новая"), QKeySequence(Qt::CTRL | Qt::Key_N));
    OpeningWater1 = item("OpeningWater1");
    bindMenuItem(OpeningWater1, OpeningWater, {}, QKeySequence(Qt::CTRL | Qt::Key_W));
    N2->addActions({Startgame1, OpeningWater1});

    N3 = MainMenu->addMenu(QStringLiteral("?"));
    About1 = item("About1");
    // No command stands behind this item; it calls its handler directly.
    About1->setText(QStringLiteral("About"));
    About1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(About1, &QAction::triggered, this, &TMains::About1Click);
    N3->addAction(About1);
}

void TMains::createControls()
{
    // The panels are children of the field view, so their positions and those painted on the
    // field's canvas count from the same corner.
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
        // A click on a button leaves the keyboard focus where it was.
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
    Panel1->setGeometry(308, 36, 64, 64);

    GroupBox1 = new QGroupBox(QStringLiteral("Время"), m_client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Level with Panel1, which must therefore be placed first.
    GroupBox1->setGeometry(660, Panel1->y(), 120, 64);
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
    // Replaces the 7 by 23 pixels given above with the size the colon needs in this font.
    Label3->adjustSize();
    lab_sec = label("lab_sec", QStringLiteral("00"), {68, 23, 42, 38});

    // The controller asks the window through these callbacks: whether a point takes the piece,
    // what to do on a drop there, and which picture to show. The picture is looked up at each
    // call, so it follows nextPiece.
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

    // A resize or a new screen repaints the whole window: the panel is wiped as after Repaint.
    m_client->onBufferRebuilt = [this] {
        // The bar starts 800 pixels wide and is stretched here to the client area's real width.
        Panel2->resize(m_client->width(), Panel2->height());
        FormPaint();
        Panel1->wipe();
    };
}

QFileDialog *TMains::FileOpen1Dialog()
{
    return m_open->dialog();
}

QFileDialog *TMains::FileSaveAs1Dialog()
{
    return m_save->dialog();
}

void TMains::setNativeDialogs(bool native)
{
    m_open->setNative(native);
    m_save->setNative(native);
}

QAction *TMains::command(Command c) const
{
    switch (c) {
    case Command::Start_game: return Start_game;
    case Command::Lose: return Lose;
    case Command::OpeningWater: return OpeningWater;
    case Command::NextLevel: return NextLevel;
    case Command::FileOpen1: return FileOpen1;
    case Command::FileSaveAs1: return FileSaveAs1;
    case Command::FileExit1: return FileExit1;
    }
    // Reached only by a value outside the enumeration. The callers use the result without testing
    // for null.
    return nullptr;
}

void TMains::setVisible(bool visible)
{
    if (visible && !m_placed) {
        // Only the first showing places the window; hiding it and showing it again leaves it where
        // the user put it.
        m_placed = true;
        // Sized and placed before it is first shown: with the frame known, the first frame on
        // screen is the last, and the field's back buffer is built once, at its final size.
        winId();
        placeOnScreen(frameExtents(this));
        // The window handle exists only once winId() has made the native window.
        windowHandle()->installEventFilter(this);
    }
    QMainWindow::setVisible(visible);
}

bool TMains::eventFilter(QObject *watched, QEvent *event)
{
    // A window manager that would not tell the frame beforehand has framed the window by the
    // time it is first exposed: the size and place are mended then, once.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        // Taken off at the first exposure, so the mending and the icon happen once.
        windowHandle()->removeEventFilter(this);
        const QMargins frame = windowHandle()->frameMargins();
        // A frame known before the showing has been allowed for already. If both are null there is
        // no frame to allow for.
        if (m_frame.isNull() && !frame.isNull())
            placeOnScreen(frame);
        // Painting the icon waits until the first frame is on screen, after every other
        // event then waiting: it is the costliest part of the start, and the window manager
        // takes it as well a moment later.
        QCoreApplication::postEvent(this, new QEvent(kSetIcon), Qt::LowEventPriority);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMains::customEvent(QEvent *event)
{
    if (event->type() == kSetIcon)
        setWindowIcon(appIcon());
}

void TMains::placeOnScreen(QMargins frame)
{
    // Kept so that eventFilter can tell whether a frame was known before the first showing.
    m_frame = frame;
    // With a frame of 5 pixels left, right and below and 27 above, the client area becomes 800 by
    // 700.
    resize(kOuterSize.shrunkBy(frame));
    placeCentred(this, frame);
}

// --- What the rules need of the window

void TMains::stopClock()
{
    Time->stop();
}

void TMains::startClock()
{
    // Starting a running QTimer would begin its interval again and lose the part of the second
    // already gone.
    if (!Time->isActive())
        Time->start();
}

void TMains::setClockInterval(int milliseconds)
{
    // On a running timer the new interval counts from now.
    Time->setInterval(milliseconds);
}

void TMains::setCommandEnabled(Command c, bool enabled)
{
    command(c)->setEnabled(enabled);
}

void TMains::executeCommand(Command c)
{
    execute(command(c));
}

void TMains::repaintNow()
{
    Repaint();
}

void TMains::showMessage(const std::string &text)
{
    // The box takes over mouse and keys, so a drag left active would not see its button released.
    m_drag->cancel();
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Rilvo"), QString::fromStdString(text),
                    QMessageBox::Ok, this);
    // exec() runs an event loop of its own: the clock keeps ticking behind the box unless it was
    // stopped before.
    box.exec();
    takeKeysBack();
}

void TMains::showProblem(const QString &text)
{
    m_drag->cancel();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Rilvo"), text, QMessageBox::Ok, this);
    box.exec();
    takeKeysBack();
}

void TMains::takeKeysBack()
{
    // Where no window manager hands the focus back when a box closes, the keys would go
    // nowhere and the next shortcut would do nothing.
    activateWindow();
}

void TMains::fillCell(const Cell &cell, int x, int y)
{
    // Returns only when the square is full. One pacer serves all the squares of a release, so time
    // lost in one is caught up in the next.
    FillCell(cell, m_client->canvas(), x, y, m_pacer);
}

void TMains::showNewPiece()
{
    ShowNewPiece();
}

void TMains::redrawPanel()
{
    RedrawPanel();
}

void TMains::setMinutesCaption(const std::string &text)
{
    lab_min->setText(QString::fromStdString(text));
}

void TMains::setSecondsCaption(const std::string &text)
{
    lab_sec->setText(QString::fromStdString(text));
}

// --- Painting

void TMains::Repaint()
{
    // The buffer must be painted first, since the repaint below only copies it to the screen.
    FormPaint();
    // Only the field changes; the controls around it need no painting.
    m_client->repaint(QRect(20, 120, 640, 512));
    // This takes the offered piece off the panel too; panelNeedsRedraw, set by FormPaint, records
    // that it has to be drawn again.
    Panel1->wipe();
}

void TMains::FormPaint()
{
    paintField(m_client->canvas(), Color(), ImageList1);
    panelNeedsRedraw = true;
}

void TMains::ShowNewPiece()
{
    Canvas &canvas = Panel1->canvas();
    canvas.setBrushColor(Color());
    // Clears the former piece before the new one is drawn; RedrawPanel, by contrast, draws over
    // what is there.
    canvas.FillRect(0, 0, 64, 64);
    canvas.draw(ImageList1, nextPiece.kind, 0, 0);
    canvas.flush(Panel1->rect());
    // A drag under way gets the picture of the new piece as well.
    m_drag->refreshPicture();
}

void TMains::RedrawPanel()
{
    Canvas &canvas = Panel1->canvas();
    canvas.setBrushColor(Color());
    // The picture is drawn after the focus rectangle and so lies over it wherever the two meet.
    canvas.DrawFocusRect(0, 0, 64, 64);
    canvas.draw(ImageList1, nextPiece.kind, 0, 0);
    panelNeedsRedraw = false;
    canvas.flush(Panel1->rect());
}

// --- Drag and drop

void TMains::FormDragOver(int x, int y, bool &accept)
{
    // All four bounds are exclusive: x from 85 to 595 and y from 121 to 631, which is columns 1 to
    // 8 and rows 0 to 7. The outermost columns, 0 and 9, take no drop.
    accept = x > 84 && x < 596 && y > 120 && y < 632;
}

void TMains::FormDragDrop(int x, int y)
{
    // Tested again here because these bounds are what keep row and column inside the board.
    bool accept = false;
    FormDragOver(x, y, accept);
    if (!accept)
        return;
    // A shift by 6 divides by the square's 64 pixels. A drop at (300, 250) gives row 130 >> 6 = 2
    // and column 280 >> 6 = 4.
    const int row = (y - 120) >> 6;
    const int column = (x - 20) >> 6;
    // Only the kind changes: a piece already there is replaced, and the cell's other fields stay
    // as they were.
    board[row][column].kind = nextPiece.kind;
    Repaint();
    // Only a request: no new piece is chosen or drawn in this handler.
    wantNewPiece = true;
}

// --- Handlers

void TMains::Start_gameExecute()
{
    ::Start_gameExecute(*this);
}

void TMains::TimeTimer()
{
    ::TimeTimer(*this);
}

void TMains::OpeningWaterExecute()
{
    m_drag->cancel();
    // Without this the deadline would still stand at the end of the last release, and the steps
    // would run without pauses until they had caught up with the present.
    m_pacer.restart();
    ::OpeningWaterExecute(*this);
}

void TMains::LoseExecute()
{
    ::LoseExecute(*this);
}

void TMains::NextLevelExecute()
{
    ::NextLevelExecute(*this);
}

// A standard file command: its before-execute handler, its modal dialog, then its accept or
// cancel handler.
void TMains::runFileCommand(FileCommand &command, void (TMains::*before)(), void (TMains::*accept)(),
                            void (TMains::*cancel)())
{
    command.run(
        [&] {
            (this->*before)();
            // Done before the modal dialog opens, which would keep the button's release from the
            // drag.
            m_drag->cancel();
        },
        [&] { (this->*accept)(); }, [&] { (this->*cancel)(); });
    takeKeysBack();
}

void TMains::FileOpen1BeforeExecute()
{
    // The clock stands still while the dialog is open, so each way out has to see to it:
    // cancelling starts it again, and accepting hands over to startLoadedGame.
    stopClock();
}

void TMains::FileOpen1Accept()
{
    const QString path = m_open->fileName();
    QString why;
    const std::optional<SavedGame> game = readSavedGame(path, &why);
    // An empty result means the file could not be read as a game; nothing of the present game has
    // been changed by then.
    if (!game) {
        showProblem(QStringLiteral("Не удалось открыть игру из файла «%1».\n%2")
                        .arg(QDir::toNativeSeparators(path), why));
        FileOpen1Cancel(); // the game in progress goes on as if nothing was chosen
        return;
    }
    startLoadedGame(*this, *game);
}

void TMains::FileOpen1Cancel()
{
    // At level 0 the clock stays stopped, as this command is enabled from the start, before any
    // game has begun.
    if (level != 0)
        startClock();
}

void TMains::FileSaveAs1BeforeExecute()
{
    stopClock();
}

void TMains::FileSaveAs1Accept()
{
    const QString path = m_save->fileName();
    QString why;
    // The reason is filled in for the message; a failed save leaves the game itself untouched.
    if (!writeSavedGame(path, currentGame(), &why))
        showProblem(QStringLiteral("Не удалось сохранить игру в файл «%1».\n%2")
                        .arg(QDir::toNativeSeparators(path), why));
    // Reached after a failed save too, once its message is closed, because the clock was stopped
    // before the dialog.
    startClock();
}

void TMains::FileSaveAs1Cancel()
{
    startClock();
}

void TMains::About1Click()
{
    m_drag->cancel();
    TAboutBox box;
    // The box lives on the stack, so the global pointer is cleared again before it goes out of
    // scope. The clock is not stopped here: a running game goes on behind the box.
    AboutBox = &box;
    box.exec();
    AboutBox = nullptr;
    takeKeysBack();
}
