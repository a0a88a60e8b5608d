// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scheme.h"

#include <QObject>

#include <optional>

// Follows the desktop's light or dark scheme: gives every window the game's own palette of
// that scheme, and tells when the desktop changes to the other one. Made once, by the
// application object, before any window.
class SchemeFollower : public QObject
{
    Q_OBJECT
public:
    explicit SchemeFollower(QObject *parent = nullptr);
    ~SchemeFollower() override;

    static SchemeFollower *instance();
    Scheme scheme() const { return m_scheme; }
    // Puts the game in a scheme, as a change of the desktop does.
    void apply(Scheme scheme);
    // Reads the desktop's scheme again and follows it.
    void recheck();

signals:
    void changed(Scheme scheme);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Scheme desktopScheme();
    Scheme platformPaletteScheme();

    // The one made before, which this one stands in for while it lives.
    SchemeFollower *m_previous;
    Scheme m_scheme = Scheme::Light;
    bool m_installed = false;
    // What the desktop said when last asked.
    Scheme m_paletteScheme = Scheme::Light;
    std::optional<Scheme> m_announcedScheme;
    bool m_recheckQueued = false;
};
