#pragma once

#include <QImage>

#include <array>
#include <map>

// The eight piece pictures, ready for drawing at any device pixel ratio. Scaled copies are
// made once, by repeating pixels, so that edges stay sharp.
class ImageList
{
public:
    ImageList();

    static constexpr int kCount = 8;
    // The picture for a device pixel ratio; a null image for indexes outside 0 to 7.
    const QImage &image(int index, qreal devicePixelRatio) const;

private:
    std::array<QImage, kCount> m_images;
    mutable std::map<qreal, std::array<QImage, kCount>> m_scaled;
    QImage m_none;
};
