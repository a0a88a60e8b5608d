// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamerecords.h"
#include "gamewindow.h"

#include <QString>

class QWidget;

// The records of the window's games: the rules' results kept in the user's file, the name
// box and the table shown over the window, and every failure of the file told in a box,
// with the running game's clock held while one is open.
class WindowRecords : public WallClock, public RecordStore, public RecordPrompt
{
public:
    WindowRecords(QWidget *owner, GameWindow &game, QString path);

    // The results of the game in play.
    GameRecords results{*this, *this, *this};

    // The command «Рекорды»: the table as it is on disk.
    void openTable();
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

    std::int64_t now() override;
    std::optional<RecordTable> read() override;
    std::optional<RecordTable> change(const std::function<void(RecordTable &)> &edit) override;
    std::string askName(const std::string &suggested) override;
    void showRecords(const RecordTable &table, int selected) override;
    std::string accountName() override;

private:
    void warn(const QString &text);
    QWidget *m_owner;
    GameWindow &m_game;
    QString m_path;
};
