// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtscheme.h"

#include <QGuiApplication>
#include <QObject>
#include <QStyleHints>
#include <QtGlobal>

// Wraps the colour scheme of Qt's style hints, as a value to read and a signal to follow; before
// Qt 6.5 the first gives nothing and the second never calls back.
std::optional<Scheme> qtColourScheme()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark: return Scheme::Dark;
    case Qt::ColorScheme::Light: return Scheme::Light;
    // Unknown ends here too, and leaves the choice to the caller.
    default: break;
    }
#endif
    return std::nullopt;
}

void onQtColourSchemeChanged(QObject *context, std::function<void()> changed)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QObject::connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, context,
                     [changed = std::move(changed)] { changed(); });
#else
    Q_UNUSED(context);
    Q_UNUSED(changed);
#endif
}
