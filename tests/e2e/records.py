# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The records' file of a game that the launch fixture started: UTF-8 lines, "Rilvo records
1", the totals, the name last entered, each row as "record LEVEL TIME NAME", then "end"."""
import re


def records_file(session):
    return session.scratch / "data" / "Rilvo" / "records.txt"


def full_records(session, level=1000):
    """Ten results higher than any test reaches."""
    path = records_file(session)
    path.parent.mkdir(parents=True, exist_ok=True)
    rows = "".join("record %d 2026-01-01T00:00:0%dZ Рекордсмен\n" % (level, i) for i in range(10))
    path.write_text("Rilvo records 1\ngames 10\nlevels 10\n" + rows + "end\n", encoding="utf-8")


def read_records(path):
    """(games, levels won, last name, [(level, time, name)]) of a records file."""
    text = path.read_text(encoding="utf-8")
    lines = text.split("\n")
    assert lines[0] == "Rilvo records 1" and lines[-2:] == ["end", ""], "not a whole records file:\n" + text
    values = {"games": None, "levels": None, "name": ""}
    rows = []
    for line in lines[1:-2]:
        key, rest = line.split(" ", 1)
        if key == "record":
            level, time, name = rest.split(" ", 2)
            assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", time), line
            rows.append((int(level), time, name))
        else:
            values[key] = rest
    return int(values["games"]), int(values["levels"]), values["name"], rows
