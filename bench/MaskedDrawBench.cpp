#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstring>

#include "DrawMasked.h"
#include "Host.h"
#include "ImageLoading.h"
#include "Sprites.h"

namespace toval {
namespace {

// A frame of the masked draw: 560 floor tiles laid as a 20 x 28 floor that fills the stage, then one
// drink machine and one body over it. The point of each draw, in order.
struct Draw {
    int x, y;
    const Surface* sprite;
    const Surface* mask;
};

std::vector<Draw> Frame(const SpriteSet& s) {
    std::vector<Draw> draws;
    for (int row = 1; row <= 20; ++row)
        for (int column = 1; column <= 28; ++column)
            draws.push_back({340 + 26 * (column - row) - 26 * 10, 13 * (row + column - 1) - 120, &s.picTile1,
                             &s.PicTile1Mask});
    draws.push_back({420, 214, &s.picMountinDew, &s.picMountinDewMask});
    draws.push_back({301, 125, &s.picBodyRight, &s.picBodyRightMask});
    return draws;
}

const SpriteSet& Sprites() {
    static const SpriteSet sprites = LoadSpriteSet();
    return sprites;
}

// The limit: copying the whole stage once.
void BM_StageMemcpy(benchmark::State& state) {
    Surface from(StageAreaWidth, StageAreaHeight);
    Surface to(StageAreaWidth, StageAreaHeight);
    const std::size_t bytes = static_cast<std::size_t>(to.bytesPerLine()) * StageAreaHeight;
    for (auto _ : state) {
        std::memcpy(to.scanline(0), from.scanline(0), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StageMemcpy)->Unit(benchmark::kMicrosecond);

// Ours: the masked draw of the frame on the stage surface.
void BM_FrameDrawMasked(benchmark::State& state) {
    const std::vector<Draw> draws = Frame(Sprites());
    Surface stage(StageAreaWidth, StageAreaHeight);
    for (auto _ : state) {
        for (const Draw& d : draws)
            DrawMasked(stage, d.x, d.y, *d.sprite, *d.mask);
        benchmark::ClobberMemory();
    }
    // The pixels one frame combines, against the stage's own.
    Surface counted(StageAreaWidth, StageAreaHeight);
    double pixels = 0;
    for (const Draw& d : draws) {
        counted.TakeChanged();
        DrawMasked(counted, d.x, d.y, *d.sprite, *d.mask);
        const Area area = counted.TakeChanged();
        pixels += static_cast<double>(area.width()) * area.height();
    }
    state.counters["pixels"] = pixels;
    state.counters["stages"] = pixels / (StageAreaWidth * StageAreaHeight);
}
BENCHMARK(BM_FrameDrawMasked)->Unit(benchmark::kMicrosecond);

// The floor of drawing the frame one sprite at a time: each sprite's rectangle copied onto the stage
// without its mask (SRCCOPY, a memmove per row). The masked draw also reads the stage and the mask
// under every pixel of the same rectangles, which together cover the stage 2.36 times over.
void BM_FrameRectanglesCopied(benchmark::State& state) {
    const std::vector<Draw> draws = Frame(Sprites());
    Surface stage(StageAreaWidth, StageAreaHeight);
    for (auto _ : state) {
        for (const Draw& d : draws)
            BitBlt(stage, d.x, d.y, d.sprite->areaWidth(), d.sprite->areaHeight(), *d.sprite, 0, 0,
                   RasterOp::SrcCopy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameRectanglesCopied)->Unit(benchmark::kMicrosecond);

// The peer a Qt developer would write: QPainter on an RGB32 image, the mask ANDed, the sprite ORed.
void BM_FrameQPainter(benchmark::State& state) {
    const SpriteSet& s = Sprites();
    struct QtDraw {
        int x, y;
        QImage sprite, mask;
    };
    std::vector<QtDraw> draws;
    for (const Draw& d : Frame(s))
        draws.push_back({d.x, d.y, ImageOfSurface(*d.sprite), ImageOfSurface(*d.mask)});
    QImage stage(StageAreaWidth, StageAreaHeight, QImage::Format_RGB32);
    stage.fill(Qt::black);
    for (auto _ : state) {
        QPainter painter(&stage);
        for (const QtDraw& d : draws) {
            painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            painter.drawImage(d.x, d.y, d.mask);
            painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            painter.drawImage(d.x, d.y, d.sprite);
        }
        painter.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameQPainter)->Unit(benchmark::kMicrosecond);

// Both ways give the same pixels.
void BM_FrameCheck(benchmark::State& state) {
    Surface ours(StageAreaWidth, StageAreaHeight);
    for (const Draw& d : Frame(Sprites()))
        DrawMasked(ours, d.x, d.y, *d.sprite, *d.mask);
    QImage peer(StageAreaWidth, StageAreaHeight, QImage::Format_RGB32);
    peer.fill(Qt::black);
    {
        QPainter painter(&peer);
        for (const Draw& d : Frame(Sprites())) {
            painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            painter.drawImage(d.x, d.y, ImageOfSurface(*d.mask));
            painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            painter.drawImage(d.x, d.y, ImageOfSurface(*d.sprite));
        }
    }
    const bool same = peer == ImageOfSurface(ours);
    for (auto _ : state)
        benchmark::DoNotOptimize(same);
    if (!same)
        state.SkipWithError("the masked draw and QPainter disagree");
}
BENCHMARK(BM_FrameCheck)->Iterations(1);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
