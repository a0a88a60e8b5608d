/*
 * Holds the piece pictures at their own size and, for each other pixel ratio asked for, a set of
 * scaled copies made on first use. The returned references stay good, as std::map does not move
 * its entries when others are added.
 */
#include "imagelist.h"

#include "artwork.h"

ImageList::ImageList()
{
    for (int i = 0; i < kCount; ++i)
        m_images[i] = pieceImage(i).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage &ImageList::image(int index, qreal devicePixelRatio) const
{
    if (index < 0 || index >= kCount)
        return m_none;
    if (devicePixelRatio == 1.0)
        return m_images[index];
    auto found = m_scaled.find(devicePixelRatio);
    if (found == m_scaled.end()) {
        std::array<QImage, kCount> scaled;
        // At a ratio of 1.5 the side is 96 device pixels.
        const int side = qRound(64 * devicePixelRatio);
        for (int i = 0; i < kCount; ++i) {
            scaled[i] = m_images[i].scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            scaled[i].setDevicePixelRatio(devicePixelRatio);
        }
        found = m_scaled.emplace(devicePixelRatio, std::move(scaled)).first;
    }
    return found->second[index];
}
