// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fillpacer.h"
#include "gamewindow.h"
#include "imagelist.h"
#include "scheme.h"

#include <QMainWindow>
#include <QMessageBox>

#include <memory>

class ClockAnnouncer;
class GameClock;
class DragController;
class FieldGrid;
class FileCommand;
class FieldView;
class PiecePanel;
class QAction;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QToolButton;
class WindowPlacer;
class WindowRecords;

// The main window's outer size, frame, caption bar and menu bar included.
inline constexpr QSize kMainWindowSize(810, 732);

// The main window: its commands, its clock (GameClock) and every handler. The handlers are
// thin and call into the rules and the saved-game code.
class TMains : public QMainWindow, public GameWindow
{
    Q_OBJECT
public:
    explicit TMains(QWidget *owner = nullptr);
    ~TMains() override;

    // The window's colour, button face.
    QColor Color() const;

    // GameWindow
    void stopClock() override;
    void startClock() override;
    void setClockInterval(int milliseconds) override;
    int clockRemaining() override;
    void startClockAfter(int milliseconds) override;
    void showPaused(PauseChange change) override;
    void setCommandEnabled(Command command, bool enabled) override;
    void executeCommand(Command command) override;
    void Repaint() override;
    void showMessage(const std::string &text) override;
    void fillCell(const Cell &cell, int x, int y) override;
    void ShowNewPiece() override;
    void RedrawPanel() override;
    void setMinutesCaption(const std::string &text) override;
    void setSecondsCaption(const std::string &text) override;

    void FormPaint();
    void FormDragOver(int x, int y, bool &accept);
    void FormDragDrop(int x, int y);

    // Native file dialogs where the desktop offers them; tests use Qt's own.
    void setNativeDialogs(bool native);
    // Replaces the clock and sleep that pace the water, for tests.
    void setFillPacer(FillPacer pacer) { m_pacer = std::move(pacer); }
    // The records' file, for tests; the user's own otherwise.
    void setRecordsFile(const QString &path);
    FieldView *clientArea() const { return m_client; }
    // Draws the window in a scheme from now on, keeping all it shows: the game, the water on
    // its way, the pause.
    void followScheme(Scheme scheme);
    Scheme scheme() const { return m_scheme; }
    FieldGrid *fieldGrid() const { return m_grid; }

    // The clock's timer, which ticks at the interval.
    QTimer *Time;
    ImageList ImageList1;
    QMenuBar *MainMenu;
    QMenu *N1;
    QMenu *N2;
    QObject *ActionList;
    QAction *Start_game;
    QLabel *lab_min;
    QLabel *lab_sec;
    QGroupBox *GroupBox1;
    QLabel *Label3;
    QAction *Lose;
    PiecePanel *Panel1;
    QAction *OpeningWater;
    QAction *NextLevel;
    QAction *FileOpen1;
    QAction *FileSaveAs1;
    QAction *FileExit1;
    QAction *N5;
    QAction *N6;
    QAction *Exit1;
    QAction *Startgame1;
    QAction *OpeningWater1;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QFrame *Panel2;
    QMenu *N3;
    QAction *About1;
    QAction *Help1;
    QAction *Pause;
    QAction *Pause1;
    QAction *Records;
    QAction *Records1;

    // The dialogs of the two file commands, made at their first use (they are costly to
    // build) and deleted when the command ends.
    QFileDialog *FileOpen1Dialog();
    QFileDialog *FileSaveAs1Dialog();

public slots:
    void Start_gameExecute();
    void TimeTimer();
    void OpeningWaterExecute();
    void LoseExecute();
    void NextLevelExecute();
    void FileOpen1Accept();
    void FileSaveAs1Accept();
    void FileSaveAs1BeforeExecute();
    void FileSaveAs1Cancel();
    void FileOpen1BeforeExecute();
    void FileOpen1Cancel();
    void About1Click();
    // How to play; the clock stands still while the page is open, as for a file dialog.
    void Help1Click();
    void PauseExecute();
    void RecordsExecute();

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *command(Command c) const;
    // The layout: the commands, the menu and the controls of the client area.
    void createCommands();
    void createMenu();
    void createControls();
    // A modal box captioned with the application's title; the player closes it with OK.
    void showBox(const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon);
    // The field with the keyboard's square on it, when that is shown.
    void paintBoard();
    void repaintField();
    // The keyboard: the cursor moves, or the offered piece goes where it is.
    void moveCursor(int rows, int columns);
    void layAtCursor();
    void hideCursor();
    void nameOfferedPiece();
    // The command's check mark shows whether the game is paused.
    void markPause();

    FieldView *m_client;
    FieldGrid *m_grid;
    ClockAnnouncer *m_clockNotice;
    DragController *m_drag;
    std::unique_ptr<FileCommand> m_open;
    std::unique_ptr<FileCommand> m_save;
    WindowPlacer *m_placer;
    std::unique_ptr<WindowRecords> m_records;
    GameClock *m_clock;
    FillPacer m_pacer;
    Scheme m_scheme = Scheme::Light;
};
