// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the application icon for the hicolor theme, a PNG file of each size named and an SVG:
// makeicons OUTPUT_DIR SIZE...
#include "appicon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <cstdlib>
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

} // namespace

int main(int argc, char **argv)
{
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        char *end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        // "48x" stops at the x and fails the first test; an empty argument parses to 0 and fails
        // the range.
        if (*end != '\0' || size < 1 || size > 1024) {
            std::fprintf(stderr, "makeicons: no icon size: %s\n", argv[i]);
            return 2;
        }
        sizes.push_back(int(size));
    }
    if (argc < 2 || sizes.empty()) {
        std::fprintf(stderr, "usage: makeicons OUTPUT_DIR SIZE...\n");
        return 2;
    }
    // Must come before QGuiApplication, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString name = QStringLiteral("/org.rilvo.rilvo");
    for (int size : sizes) {
        // Both %2 take the one size: "out" and 48 give out/48x48/apps.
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
