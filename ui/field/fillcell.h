// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork.h"
#include "gamestate.h"

class Canvas;
class FillPacer;

// Animates the water entering a square at (x, y) of the window: a band of the water's colour
// grows one pixel per step from the entry side, pausing after every step. Kinds and headings
// that take no water draw nothing and return at once.
void FillCell(const Cell &cell, Canvas &canvas, int x, int y, FillPacer &pacer,
              QRgb water = kBlue);
