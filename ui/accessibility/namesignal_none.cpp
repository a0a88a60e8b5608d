// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "namesignal.h"

struct NameSignal::Message
{
};

NameSignal::NameSignal() = default;
NameSignal::~NameSignal() = default;

bool NameSignal::send(QObject *)
{
    return false;
}
