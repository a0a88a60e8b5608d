// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tmains.h"

#include "accessibility.h"
#include "accessibleclock.h"
#include "appicon.h"
#include "clock.h"
#include "commandbinding.h"
#include "dragcontroller.h"
#include "fieldpaint.h"
#include "fieldgrid.h"
#include "fieldview.h"
#include "filecommand.h"
#include "fillcell.h"
#include "gameclock.h"
#include "helpbox.h"
#include "modalbox.h"
#include "pause.h"
#include "piecepanel.h"
#include "rounds.h"
#include "savedgame.h"
#include "schemefollower.h"
#include "screenplace.h"
#include "squarenames.h"
#include "taboutbox.h"
#include "titlebar.h"
#include "watertrace.h"
#include "windowrecords.h"
#include "recordfile.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>

#include <cstdlib>
#include <ctime>

// Joins the game's rules to a Qt window: commands, cursor moves and drops act on shared game state
// such as board, nextPiece, paused and level, and the rules call back through this window to draw,
// time and report. Drawing goes into the canvases of the field view and the piece panel first, and
// a flush or a repaint brings it to the screen. The constructor creates the open command before
// the save command, which starts in the same directory. Around a file dialog, BeforeExecute stops
// the clock, and Accept or Cancel lets an unpaused game go on.
TMains::TMains(QWidget *owner) : QMainWindow(owner)
{
    installAccessibility();
    setWindowTitle(tr("игра Rilvo"));
    m_clock = new GameClock([this] { TimeTimer(); }, this);
    Time = m_clock->ticker();

    // Without a follower the window keeps the default Scheme::Light.
    if (SchemeFollower *follower = SchemeFollower::instance()) {
        m_scheme = follower->scheme();
        ImageList1.setScheme(m_scheme);
        connect(follower, &SchemeFollower::changed, this, &TMains::followScheme);
    }
    createCommands();
    createMenu();
    createControls();

    std::srand(unsigned(std::time(nullptr)));
    m_open = std::make_unique<FileCommand>(
        this, FileCommand::Open, QDir::currentPath(),
        FileCommand::Handlers{[this] { FileOpen1BeforeExecute(); }, [this] { FileOpen1Accept(); },
                              [this] { FileOpen1Cancel(); }});
    m_save = std::make_unique<FileCommand>(
        this, FileCommand::SaveAs, m_open->directory(),
        FileCommand::Handlers{[this] { FileSaveAs1BeforeExecute(); }, [this] { FileSaveAs1Accept(); },
                              [this] { FileSaveAs1Cancel(); }});
    m_records = std::make_unique<WindowRecords>(this, *this, RecordFile::standardPath());
    m_placer = new WindowPlacer(this, kMainWindowSize);
    // Painting the icon waits until the first frame is on screen: it is the costliest part of
    // the start, and the window manager takes it as well a moment later.
    m_placer->afterFirstFrame = [this] { setWindowIcon(appIcon()); };
}

// Defaulted here and not in the header, because the unique_ptr members need the complete types
// FileCommand and WindowRecords to delete them.
TMains::~TMains() = default;

// Read from the live palette, so after a change of scheme the answer is right only once setPalette
// has run.
QColor TMains::Color() const
{
    return palette().color(QPalette::Window);
}

QFileDialog *TMains::FileOpen1Dialog()
{
    return m_open->dialog();
}

QFileDialog *TMains::FileSaveAs1Dialog()
{
    return m_save->dialog();
}

void TMains::setRecordsFile(const QString &path)
{
    m_records->setPath(path);
}

void TMains::setNativeDialogs(bool native)
{
    m_open->setNative(native);
    m_save->setNative(native);
}

// A new Command value needs its own case: setCommandEnabled dereferences the result, and the
// fall-through gives null.
QAction *TMains::command(Command c) const
{
    switch (c) {
    case Command::Lose: return Lose;
    case Command::OpeningWater: return OpeningWater;
    case Command::NextLevel: return NextLevel;
    case Command::FileSaveAs1: return FileSaveAs1;
    case Command::Pause: return Pause;
    }
    return nullptr;
}

// The placer has to act before the base class shows the window; the title bar is coloured after
// it. Hiding needs neither step.
void TMains::setVisible(bool visible)
{
    if (visible)
        m_placer->beforeShow();
    QMainWindow::setVisible(visible);
    if (visible)
        showSchemeInTitleBar(this, m_scheme);
}

// --- What the rules need of the window

void TMains::stopClock()
{
    m_clock->stop();
}

void TMains::startClock()
{
    m_clock->start();
}

int TMains::clockRemaining()
{
    return m_clock->remaining();
}

void TMains::startClockAfter(int milliseconds)
{
    m_clock->startAfter(milliseconds);
}

// setChecked emits toggled but not triggered, so matching the mark to the state does not run the
// command again.
void TMains::markPause()
{
    Pause->setChecked(paused);
}

void TMains::showPaused(PauseChange change)
{
    const bool on = change == PauseChange::Paused;
    markPause();
    // A piece in the hand is let go, since FormDragDrop refuses drops while the game is paused.
    if (on)
        m_drag->cancel();
    // paintBoard picks the cover or the field by the paused flag, so the flag must already hold
    // the new state when this method is called.
    paintBoard();
    m_client->repaint(coverArea());
    Panel1->followPause();
    if (on)
        m_grid->announce(tr("Пауза"));
    else if (change == PauseChange::Resumed)
        m_grid->announce(tr("Игра продолжается, %1").arg(timeLeftName(minutes, seconds)));
    else
        m_grid->announce({}); // a new game or a load: the field reads as the field again
}

void TMains::setClockInterval(int milliseconds)
{
    m_clock->setInterval(milliseconds);
}

void TMains::setCommandEnabled(Command c, bool enabled)
{
    command(c)->setEnabled(enabled);
}

void TMains::executeCommand(Command c)
{
    execute(command(c));
}

void TMains::showMessage(const std::string &text)
{
    // The rules' texts are the Russian sources of the context "Rounds".
    showBox(QCoreApplication::translate("Rounds", text.c_str()));
}

// Blocks until the box is closed, which is why the box can live on the stack. The drag is
// cancelled first so that it does not outlast the switch to the box.
void TMains::showBox(const QString &text, QMessageBox::Icon icon)
{
    m_drag->cancel();
    QMessageBox box(icon, QStringLiteral("Rilvo"), text, QMessageBox::Ok, this);
    frameAsBox(box);
    execModal(box, this);
}

// x and y are the pixel position of the square's corner; the division turns them back into board
// indices, so x = kFieldLeft + 3 * kSquare gives column 3. The filling is drawn at the pace of
// m_pacer, and only afterwards is the square noted as holding water and announced.
void TMains::fillCell(const Cell &cell, int x, int y)
{
    FillCell(cell, m_client->canvas(), x, y, m_pacer, fieldColours(m_scheme).water);
    const int row = (y - kFieldTop) / kSquare;
    const int column = (x - kFieldLeft) / kSquare;
    const SquareCursor &cursor = m_grid->cursor;
    // The water was drawn over this square, so the cursor's mark is put back on top and that one
    // square is flushed again.
    if (cursor.shown && cursor.row == row && cursor.column == column) {
        paintCursor(m_client->canvas(), row, column, fieldColours(m_scheme));
        m_client->canvas().flush(QRect(x, y, kSquare, kSquare));
    }
    m_grid->setWater(row, column);
    m_grid->announceChanges();
}

void TMains::setMinutesCaption(const std::string &text)
{
    lab_min->setText(QString::fromStdString(text));
}

void TMains::setSecondsCaption(const std::string &text)
{
    lab_sec->setText(QString::fromStdString(text));
    // A tick shows the minutes, then the seconds: the clock is told once, when both show.
    m_clockNotice->clockChanged();
}

// --- Painting

void TMains::Repaint()
{
    // The board is drawn afresh without water, so the grid's record of water is dropped first, and
    // announceChanges then reports the field as it now looks.
    m_grid->clearWater();
    FormPaint();
    repaintField();
    Panel1->wipe();
    m_grid->announceChanges();
    nameOfferedPiece();
}

// Draws into the field's buffer only; the caller brings it to the screen. The flag marks the piece
// panel as due for drawing until RedrawPanel clears it.
void TMains::FormPaint()
{
    paintBoard();
    panelNeedsRedraw = true;
}

void TMains::ShowNewPiece()
{
    Canvas &canvas = Panel1->canvas();
    canvas.setBrushColor(Color());
    canvas.FillRect(0, 0, kSquare, kSquare);
    canvas.draw(ImageList1, nextPiece.kind, 0, 0);
    canvas.flush(Panel1->rect());
    // A drag under way shows the offered piece too, so its picture is renewed along with the
    // panel.
    m_drag->refreshPicture();
    nameOfferedPiece();
}

void TMains::RedrawPanel()
{
    Canvas &canvas = Panel1->canvas();
    canvas.setBrushColor(Color());
    canvas.DrawFocusRect(0, 0, kSquare, kSquare);
    canvas.draw(ImageList1, nextPiece.kind, 0, 0);
    panelNeedsRedraw = false;
    canvas.flush(Panel1->rect());
}

// While paused only the cover is drawn, which leaves neither pieces nor cursor in the buffer.
// Nothing reaches the screen until the caller repaints.
void TMains::paintBoard()
{
    if (paused) {
        paintCover(m_client->canvas(), fieldColours(m_scheme));
        return;
    }
    paintField(m_client->canvas(), fieldColours(m_scheme), ImageList1);
    if (m_grid->cursor.shown)
        paintCursor(m_client->canvas(), m_grid->cursor.row, m_grid->cursor.column, fieldColours(m_scheme));
}

void TMains::repaintField()
{
    // Only the field changes; the controls around it need no painting.
    m_client->repaint(QRect(kFieldLeft, kFieldTop, kFieldRight - kFieldLeft, kFieldBottom - kFieldTop));
}

void TMains::nameOfferedPiece()
{
    const QString name = offeredName(nextPiece.kind);
    // Setting the name only when it differs spares assistive tools a notice of a change that did
    // not happen.
    if (Panel1->accessibleName() != name)
        Panel1->setAccessibleName(name);
}

void TMains::followScheme(Scheme scheme)
{
    if (scheme == m_scheme)
        return;
    // The old colours must be fetched before m_scheme is overwritten, as recolouring maps from one
    // set to the other.
    const FieldColours &from = fieldColours(m_scheme), &to = fieldColours(scheme);
    m_scheme = scheme;
    // The palette comes before the two setBackground calls below, because Color() reads it.
    setPalette(windowPalette(scheme));
    if (isVisible())
        showSchemeInTitleBar(this, scheme);
    ImageList1.setScheme(scheme);
    m_client->setBackground(Color());
    Panel1->setBackground(Color());
    // What the buffers show stays, in the new colours: a repaint from the board would lose
    // the water that has run.
    recolour(m_client->canvas().pixels(), from, to);
    Panel1->recolour(from, to);
    // The cover or the cursor is drawn anew in the new scheme over the recoloured pixels;
    // paintBoard would not do here, as it redraws the whole field.
    if (paused)
        paintCover(m_client->canvas(), to);
    else if (m_grid->cursor.shown)
        paintCursor(m_client->canvas(), m_grid->cursor.row, m_grid->cursor.column, to);
    m_drag->refreshPicture();
    m_client->update();
    Panel1->update();
}

// --- The keyboard

void TMains::moveCursor(int rows, int columns)
{
    if (paused)
        return;
    SquareCursor &cursor = m_grid->cursor;
    const bool wasShown = cursor.shown;
    cursor.shown = true;
    // move stands first so that it runs even when the cursor was hidden. A hidden cursor for which
    // move returns false is still painted, because wasShown is false; a visible one in that case
    // needs no painting.
    if (cursor.move(rows, columns) || !wasShown) {
        paintBoard();
        repaintField();
    }
    m_grid->announceCursor();
}

void TMains::layAtCursor()
{
    if (paused)
        return;
    SquareCursor &cursor = m_grid->cursor;
    cursor.shown = true;
    // Exactly a drop on the middle of the square.
    FormDragDrop(squareX(cursor.column) + kSquare / 2, squareY(cursor.row) + kSquare / 2);
    m_grid->announceLaid();
}

void TMains::hideCursor()
{
    if (!m_grid->cursor.shown)
        return;
    m_grid->cursor.shown = false;
    paintBoard();
    repaintField();
}

// --- Drag and drop

void TMains::FormDragOver(int x, int y, bool &accept)
{
    // The bounds are exclusive, so a point exactly on an edge is refused. Across, the limits are
    // the player's, not the field's.
    accept = x > kPlayerLeft && x < kPlayerRight && y > kFieldTop && y < kFieldBottom;
}

// Serves both the mouse and layAtCursor. The offered kind replaces whatever the square held. The
// check comes before the division, so that the indices are computed only for an accepted point: y
// = kFieldTop + 2 * kSquare + 1 gives row 2.
void TMains::FormDragDrop(int x, int y)
{
    bool accept = false;
    FormDragOver(x, y, accept);
    if (!accept || paused)
        return;
    const int row = (y - kFieldTop) / kSquare;
    const int column = (x - kFieldLeft) / kSquare;
    board[row][column].kind = nextPiece.kind;
    Repaint();
    // The next piece is only asked for here; nextPiece still holds the one just laid when this
    // method returns.
    wantNewPiece = true;
}

// --- Handlers

void TMains::Start_gameExecute()
{
    ::Start_gameExecute(*this);
    // The game replaced ends once the new one runs, so that a box about its record holds
    // the new game's clock.
    m_records->results.ended(GameEnd::NewGame);
    // Read after the rules have run, so level is that of the new game.
    m_records->results.started(level);
}

void TMains::TimeTimer()
{
    ::TimeTimer(*this);
}

void TMains::OpeningWaterExecute()
{
    // The drag ends and the pacer starts afresh before the rules run, since the water they send
    // through fillCell is timed by m_pacer.
    m_drag->cancel();
    m_pacer.restart();
    ::OpeningWaterExecute(*this);
}

// The rules handle the loss first, and the result is recorded after them. The leading :: is needed
// here and in the sibling handlers, because the member of the same name hides the free function.
void TMains::LoseExecute()
{
    ::LoseExecute(*this);
    m_records->results.ended(GameEnd::Lost);
}

void TMains::NextLevelExecute()
{
    ::NextLevelExecute(*this);
    m_records->results.won();
}

void TMains::FileOpen1BeforeExecute()
{
    stopClock();
}

void TMains::FileOpen1Accept()
{
    const QString path = m_open->fileName();
    QString why;
    const std::optional<SavedGame> game = readSavedGame(path, &why);
    // The file is read in full before the game is touched, so a failed read leaves the current
    // game as it was. The clock stays stopped while the warning is open.
    if (!game) {
        showBox(tr("Не удалось открыть игру из файла «%1».\n%2").arg(QDir::toNativeSeparators(path), why),
                QMessageBox::Warning);
        FileOpen1Cancel(); // the game in progress goes on as if nothing was chosen
        return;
    }
    // Same order as for a new game: the loaded game runs first, then the replaced one is recorded
    // as ended, and the new entry takes the loaded level.
    startLoadedGame(*this, *game);
    m_records->results.ended(GameEnd::Loaded);
    m_records->results.started(level);
}

// Also the common way back after a failed load and after the help page. At level 0 the clock is
// left stopped.
void TMains::FileOpen1Cancel()
{
    // A paused game stays paused: the player paused it, and resumes it.
    if (level != 0 && !paused)
        startClock();
}

void TMains::FileSaveAs1BeforeExecute()
{
    stopClock();
}

// A failed write changes nothing in the game: the warning is shown with the clock stopped, and
// then play goes on just as after a successful save.
void TMains::FileSaveAs1Accept()
{
    const QString path = m_save->fileName();
    QString why;
    if (!writeSavedGame(path, currentGame(), &why))
        showBox(tr("Не удалось сохранить игру в файл «%1».\n%2").arg(QDir::toNativeSeparators(path), why),
                QMessageBox::Warning);
    if (!paused)
        startClock();
}

void TMains::FileSaveAs1Cancel()
{
    if (!paused)
        startClock();
}

void TMains::PauseExecute()
{
    ::PauseExecute(*this);
    markPause(); // a checkable command turns its mark over when chosen, whatever the game did
}

// The test of paused keeps a game that is already paused from being sent the Pause command again
// when it is minimised.
void TMains::changeEvent(QEvent *event)
{
    // Minimised, a running game pauses; a window that only loses the focus goes on.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !paused)
        execute(Pause);
    QMainWindow::changeEvent(event);
}

void TMains::RecordsExecute()
{
    m_drag->cancel();
    m_records->openTable();
}

// The game is recorded as ended before the base class handles the close.
void TMains::closeEvent(QCloseEvent *event)
{
    m_records->results.ended(GameEnd::Closed);
    QMainWindow::closeEvent(event);
}

void TMains::About1Click()
{
    m_drag->cancel();
    TAboutBox box(this);
    // The global pointer refers to a box on this stack frame, so it is valid only while execModal
    // runs and must be cleared before returning.
    AboutBox = &box;
    execModal(box, this);
    AboutBox = nullptr;
}

void TMains::Help1Click()
{
    m_drag->cancel();
    stopClock();
    HelpBox box(this);
    execModal(box, this);
    FileOpen1Cancel(); // the clock goes on as after a dialog closed with nothing chosen
}
