// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scheme.h"

#include <QColor>
#include <QImage>

inline constexpr QRgb kBlue = 0xff0000ff;
inline constexpr QRgb kNavy = 0xff000080;
// Button face, the colour of the windows, the field and the panel.
inline constexpr QRgb kBtnFace = 0xfff0f0f0;

// The 64 x 64 picture of a piece kind 0 to 7, fully transparent or opaque blue and navy
// (in the dark scheme, its walls and marks). Any other kind gives a null image.
QImage pieceImage(int kind, Scheme scheme = Scheme::Light);
