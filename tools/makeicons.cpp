// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the application icon for the hicolor theme, a PNG file of each size named and an SVG:
// makeicons OUTPUT_DIR SIZE...
// or the picture of the Windows installer's welcome and finish pages, a 164 x 314 bitmap:
// makeicons --installer-picture FILE.bmp
#include "appicon.h"
#include "artwork.h"
#include "gamestate.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Renders one drawing, paintAppIcon, as PNG files and an SVG laid out in a hicolor theme tree.
// main checks every size argument before it touches the disk, then saves one PNG per size through
// appIconImage and last the SVG through writeSvg. It returns 2 for bad arguments and 1 at the
// first failed write, leaving the files already written in place.
bool writeSvg(const QString &path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(256, 256));
    // The view box matches the 256-unit space that paintAppIcon draws in, so no scaling is needed
    // here.
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Rilvo"));
    svg.setDescription(QStringLiteral("The Rilvo icon: a conduit bend with water running out of it"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paintAppIcon(painter);
    return painter.end();
}

// The icon above a run of the game's own pieces that leads its water down to a tank, on the
// windows' face: NSIS's welcome and finish pages show it on their left.
QImage installerPicture()
{
    QImage picture(164, 314, QImage::Format_RGB32);
    picture.fill(QColor::fromRgb(kBtnFace));
    QPainter painter(&picture);
    painter.drawImage(18, 16, appIconImage(128));
    // Under the bend's mouth, which stands right of the icon's middle.
    const int x = 18 + 128 * 99 / 128 - 32;
    for (const auto &[kind, y] : {std::pair{int(pkVertical), 146}, std::pair{int(pkVertical), 210}})
        painter.drawImage(x, y, pieceImage(kind));
    // The tank, as the field's right edge draws it, turned to take the water from above.
    painter.fillRect(x + 8, 274, 48, 30, QColor::fromRgb(kNavy));
    painter.end();
    return picture;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArrayView(argv[1]) == "--installer-picture") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        if (!installerPicture().save(QString::fromLocal8Bit(argv[2]), "BMP")) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        char *end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || size < 1 || size > 1024) {
            std::fprintf(stderr, "makeicons: no icon size: %s\n", argv[i]);
            return 2;
        }
        sizes.push_back(int(size));
    }
    if (argc < 2 || sizes.empty()) {
        std::fprintf(stderr, "usage: makeicons OUTPUT_DIR SIZE... | makeicons --installer-picture FILE.bmp\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString name = QStringLiteral("/org.rilvo.rilvo");
    for (int size : sizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(dir) || !appIconImage(size).save(dir + name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    const QString dir = root + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(dir) || !writeSvg(dir + name + QStringLiteral(".svg"))) {
        std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(dir));
        return 1;
    }
    return 0;
}
