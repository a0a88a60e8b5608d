// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The patterns of the game's files in the file dialogs' filter, "*.rilv" and "*.rilvo", in
// the order that the platform's dialogs need (filepatterns_PLATFORM.cpp).
QString gameFilePatterns();
