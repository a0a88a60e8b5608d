// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "schemefollower.h"

#include "announcedtheme.h"
#include "qtscheme.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {
SchemeFollower *current = nullptr;
} // namespace

SchemeFollower::SchemeFollower(QObject *parent) : QObject(parent), m_previous(current)
{
    current = this;
    // Read before the game's palette goes in: from then on the application's palette is ours.
    m_scheme = desktopScheme();
    QApplication::setPalette(applicationPalette(m_scheme));
    m_installed = true;
    onQtColourSchemeChanged(this, [this] { recheck(); });
    // A desktop whose Qt reports no scheme tells of a new theme alone; the palette that the
    // game sets itself sends no such event, so it cannot feed back.
    qApp->installEventFilter(this);
}

SchemeFollower::~SchemeFollower()
{
    if (current == this)
        current = m_previous;
}

SchemeFollower *SchemeFollower::instance()
{
    return current;
}

Scheme SchemeFollower::desktopScheme()
{
    if (const std::optional<Scheme> scheme = qtColourScheme())
        return *scheme;
    // Where Qt says nothing of a scheme, two readings: the platform's palette, and the theme
    // that the desktop announces. Some platform themes keep the palette they started with
    // (Qt 6.4's GTK theme does) while the announced theme changes: the scheme follows the
    // reading that changed, and starts with the palette's.
    const Scheme palette = m_installed ? platformPaletteScheme() : schemeOfPalette(QGuiApplication::palette());
    std::optional<Scheme> announced;
    if (const std::optional<QString> name = announcedThemeName())
        announced = schemeOfThemeName(*name);
    Scheme scheme = m_scheme;
    if (!m_installed || palette != m_paletteScheme)
        scheme = palette;
    else if (announced && announced != m_announcedScheme)
        scheme = *announced;
    m_paletteScheme = palette;
    m_announcedScheme = announced;
    return scheme;
}

Scheme SchemeFollower::platformPaletteScheme()
{
    // The platform's palette shows for a moment while the game's is taken out; no event is
    // handled in between, so nothing is drawn in it.
    const QPalette ours = QGuiApplication::palette();
    QApplication::setPalette(QPalette());
    const Scheme scheme = schemeOfPalette(QGuiApplication::palette());
    QApplication::setPalette(ours);
    return scheme;
}

void SchemeFollower::recheck()
{
    apply(desktopScheme());
}

void SchemeFollower::apply(Scheme scheme)
{
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    QApplication::setPalette(applicationPalette(scheme));
    emit changed(scheme);
}

bool SchemeFollower::eventFilter(QObject *watched, QEvent *event)
{
    // Every window hears of a new theme: one look at the desktop for all of them.
    if (event->type() == QEvent::ThemeChange && !m_recheckQueued) {
        m_recheckQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_recheckQueued = false;
            recheck();
        });
    }
    return QObject::eventFilter(watched, event);
}
