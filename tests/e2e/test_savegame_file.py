# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The saved games that the tests write are those the codec writes: the codec's own file of
its sample game, tests/game/samplegame.h's, is what savegame.py writes of the same game."""
from pathlib import Path

from layout import layout
from savegame import CORNER_NE, TANK, TAP, Game

FIXTURE = Path(__file__).resolve().parents[1] / "savegame" / "fixtures" / "sample-amd64.rilv"


def sample_game():
    """1:59 on the clock, the north-east corner offered, the tap in row 2, the tank in row 5,
    and a piece of each kind in columns 1 to 8 (row 1 column 1 a straight)."""
    f = layout()
    kinds = {(2, 0): TAP, (5, f.columns - 1): TANK}
    kinds.update({(c % f.rows, c): (c - 1) % f.conduit_kinds for c in f.player_columns})
    return Game(minutes=1, seconds=59, level=1, offered=CORNER_NE, kinds=kinds)


def test_written_as_the_codec_writes():
    assert sample_game().encode() == FIXTURE.read_bytes()


def test_read_as_the_codec_wrote():
    assert Game.decode(FIXTURE.read_bytes()) == sample_game()
    assert Game.decode(FIXTURE.read_bytes()).row_of(TAP) == 2
