// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imagelist.h"

#include "artwork.h"

namespace {

// The union starts from a null rectangle, so an image with no visible pixel gives a null one. The
// horizontal pipe at ratio 1 gives columns 1 to 63 and rows 15 to 44.
QRect opaqueArea(const QImage &image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

const std::array<QImage, ImageList::kCount> &ImageList::images() const
{
    // The pictures are filled together, so the first one stands for the rest.
    if (m_images[0].isNull())
        for (int i = 0; i < kCount; ++i)
            m_images[i] = pieceImage(i, m_scheme).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return m_images;
}

void ImageList::setScheme(Scheme scheme)
{
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    // Both caches hold the old colours. Clearing the sets also ends the life of references that
    // picture() gave out earlier.
    m_images = {};
    m_sets.clear();
}

QImage ImageList::image(int index) const
{
    return index >= 0 && index < kCount ? images()[index] : QImage();
}

const ImageList::Set &ImageList::set(qreal devicePixelRatio) const
{
    auto found = m_sets.find(devicePixelRatio);
    if (found == m_sets.end()) {
        Set pictures;
        // A ratio of 1.25 gives a side of 80 pixels.
        const int side = qRound(kSquare * devicePixelRatio);
        for (int i = 0; i < kCount; ++i) {
            const QImage &original = images()[i];
            QImage scaled = side == kSquare ? original
                                       : original.scaled(side, side, Qt::IgnoreAspectRatio,
                                                         Qt::FastTransformation);
            pictures[i] = {scaled, opaqueArea(scaled)};
        }
        // Map entries do not move, so references for one ratio stay valid when another is added.
        found = m_sets.emplace(devicePixelRatio, std::move(pictures)).first;
    }
    return found->second;
}

const ImageList::Picture &ImageList::picture(int index, qreal devicePixelRatio) const
{
    // A member is returned because the reference must outlive the call.
    if (index < 0 || index >= kCount)
        return m_none;
    return set(devicePixelRatio)[index];
}
