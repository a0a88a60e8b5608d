// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"
#include "artwork.h"
#include "canvas.h"
#include "fieldpaint.h"
#include "gamestate.h"
#include "imagelist.h"
#include "tmains.h"

#include <benchmark/benchmark.h>

namespace {

void fillBoard()
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            board[r][c].kind = (r * kColumns + c) % 8;
}

// Fill, frame, grid and 80 pieces into the back buffer; range(0) is the scale.
void BM_FullFieldPaint(benchmark::State &state)
{
    fillBoard();
    const qreal scale = qreal(state.range(0));
    ImageList images;
    ImageCanvas canvas;
    canvas.resize(kMainWindowSize, scale, QColor::fromRgb(kBtnFace)); // the painting keeps to the field
    images.picture(0, scale); // the scaled pictures are made once, at the first paint
    for (auto _ : state) {
        paintField(canvas, fieldColours(Scheme::Light), images);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetLabel("scale " + std::to_string(state.range(0)));
}
BENCHMARK(BM_FullFieldPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The window's Repaint: the field into the back buffer and on to the (offscreen) screen.
void BM_WindowRepaint(benchmark::State &state)
{
    fillBoard();
    TMains window;
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        window.Repaint();
    state.SetLabel("scale " + std::to_string(window.devicePixelRatioF()).substr(0, 3));
}
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    RilvoApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
