// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamestate.h"
#include "scheme.h"

#include <QImage>
#include <QRect>

#include <array>
#include <map>

// The eight piece pictures, ready for drawing at any device pixel ratio. They are drawn at
// their first use (an empty field needs none); scaled copies are made once, by repeating
// pixels, so that edges stay sharp.
class ImageList
{
public:
    ImageList() = default;

    static constexpr int kCount = pkDrain + 1;

    struct Picture {
        QImage image;   // in device pixels
        QRect opaque;   // the part that is not fully transparent, in device pixels
    };
    // The picture for a device pixel ratio; a null image for indexes outside 0 to 7.
    const Picture &picture(int index, qreal devicePixelRatio) const;
    // The picture itself, one square large.
    QImage image(int index) const;
    // Draws the pictures in a scheme's colours from now on.
    void setScheme(Scheme scheme);
    Scheme scheme() const { return m_scheme; }

private:
    using Set = std::array<Picture, kCount>;
    const Set &set(qreal devicePixelRatio) const;
    const std::array<QImage, kCount> &images() const;

    Scheme m_scheme = Scheme::Light;
    mutable std::array<QImage, kCount> m_images;
    mutable std::map<qreal, Set> m_sets;
    Picture m_none;
};
