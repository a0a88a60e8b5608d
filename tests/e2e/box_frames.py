# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds the game's boxes in a screenshot by the one-pixel line round the frame the game draws
for them, and reads the buttons in each title bar."""
import re

from layout import layout

MIN_SIDE = 100  # a box is at least this wide; its frame at least 60 high
MIN_HEIGHT = 60
# Qt's own decoration sets its minimise and maximise buttons this far apart, left of close.
QT_BUTTON_PITCH = 23


def boxes(shot):
    """The boxes on screen as (x, y, width, height, buttons) in screen coordinates, where
    buttons is "close" when the title bar holds a close button and nothing else right of the
    title, else the spans of ink found there ("none" for none)."""
    f = layout()
    image = shot.image
    width, height = image.size
    data = image.tobytes()
    line = bytes.fromhex(f.box_line)

    def at(x, y):
        i = (y * width + x) * 3
        return data[i:i + 3]

    found = []
    run = re.compile(re.escape(line) + b"{%d,}" % MIN_SIDE)
    for y in range(1, height - 1):
        row = data[y * width * 3:(y + 1) * width * 3]
        for m in run.finditer(row):
            start = -(-m.start() // 3)  # the first whole pixel of the run
            w = (m.end() - start * 3) // 3
            if w < MIN_SIDE or at(start, y - 1) == line:
                continue
            h = 1
            while y + h < height and at(start, y + h) == line and at(start + w - 1, y + h) == line:
                h += 1
            bottom = data[((y + h - 1) * width + start) * 3:((y + h - 1) * width + start + w) * 3]
            if h >= MIN_HEIGHT and bottom == line * w and at(start + 1, y + 1) != line:
                found.append((start, y, w, h))
    inside = lambda a, b: a != b and b[0] <= a[0] and b[1] <= a[1] and \
        a[0] + a[2] <= b[0] + b[2] and a[1] + a[3] <= b[1] + b[3]
    # A frame drawn inside a box is part of it.
    return [(shot.x + x, shot.y + y, w, h, buttons((x, y, w, h), at))
            for x, y, w, h in found if not any(inside((x, y, w, h), other) for other in found)]


def buttons(box, at):
    f = layout()
    x0, y0, w, _ = box
    face = at(x0 + 1, y0 + 1)
    spans, inside = [], False
    # Right of the middle, where a title bar's buttons stand, within the bar's inner rows.
    margin = f.box_title_height // 7
    for x in range(x0 + w // 2, x0 + w - 1):
        ink = any(at(x, y) != face for y in range(y0 + margin, y0 + f.box_title_height - margin))
        if ink and not inside:
            spans.append([x - x0, x - x0])
        if ink:
            spans[-1][1] = x - x0
        inside = ink
    left, right = f.box_close
    # The title, centred, may reach right of the middle; it ends well before the buttons.
    right_spans = [s for s in spans if s[0] >= w - left - 2 * QT_BUTTON_PITCH]
    if len(right_spans) == 1 and right_spans[0][0] >= w - left and right_spans[0][1] < w - right:
        return "close"
    return " ".join("%d-%d" % tuple(s) for s in right_spans) or "none"
