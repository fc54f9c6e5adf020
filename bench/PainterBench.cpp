// The painter at the work a screen gives it: a full repaint of the frame's client area made of
// framed cells with a line of text each, text alone, and a pie chart's polygons.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using namespace qm::gfx;

namespace {

const Font& listFont()
{
    // Created on the first call and kept until the program ends, so both text benchmarks share one
    // font and the pointer handed to setFont stays valid.
    static const std::unique_ptr<Font> font = Font::create("Tahoma", 85, FontWeight::Normal);
    return *font;
}

// 60 cells of a 240 x 268 client area: 15 rows of four columns, as a list pane lays them out, in
// the three frame kinds the panes use most.
void repaintCells(benchmark::State& state)
{
    Bitmap screen(240, 320);
    // The texts are built before the timed loop so that string building stays out of the figures.
    // Word and letter repeat together only after 78 entries, so all 60 texts differ.
    std::vector<std::u16string> texts;
    const char16_t* words[] = {u"Groceries", u"-1234.56", u"Cleared", u"Salary", u"12/03/2004", u"Bank && Cash"};
    for (int i = 0; i < 60; ++i)
        texts.push_back(std::u16string(words[i % 6]) + u" " + std::u16string(1, char16_t(u'A' + i % 26)));
    for (auto _ : state) {
        Painter p(screen);
        p.setOrigin({0, 26});
        p.setClip({0, 0, 240, 268});
        p.fillRect({0, 0, 240, 268}, rgb(224, 224, 224));
        p.setFont(&listFont());
        for (int i = 0; i < 60; ++i) {
            // Cell 59, the last, falls in column 3 and row 14: x 180 to 240, y 244 to 261, still
            // inside the 268-high client area.
            const Rect cell = Rect::fromSize((i % 4) * 60, (i / 4) * 17 + 6, 60, 17);
            p.setPen(rgb(0, 0, 255));
            p.setBrush(i % 2 ? rgb(255, 255, 208) : rgb(255, 255, 255));
            // Three kinds over four columns shift by one cell each row, so every column gets all
            // of them, 20 cells of each kind in all.
            switch (i % 3) {
            case 0:
                p.drawRect(cell);
                break;
            case 1:
                p.drawRoundRect(cell, 6, 6);
                break;
            default:
                // Shrunk by one pixel on each side to leave the edge to the 3D frame; this kind
                // fills with its own white, not the brush set above.
                p.fillRect(cell.inflated(-1, -1), rgb(255, 255, 255));
                p.draw3dFrame(cell, rgb(255, 255, 255), rgb(128, 128, 128));
                break;
            }
            p.setTextColor(i % 5 ? rgb(0, 0, 0) : rgb(255, 0, 0));
            p.drawText(texts[std::size_t(i)], cell.inflated(-2, 0), {i % 4 == 3 ? HorizontalAlign::Right : HorizontalAlign::Left, false});
        }
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(repaintCells)->Unit(benchmark::kMicrosecond);

void drawGlyphs(benchmark::State& state)
{
    Bitmap screen(240, 320, rgb(255, 255, 255));
    const std::u16string line = u"Opening Balance 1,234.56 Payee: Market"; // 38 glyphs
    for (auto _ : state) {
        Painter p(screen);
        p.setFont(&listFont());
        p.setTextColor(rgb(0, 0, 0));
        int glyphs = 0;
        for (int y = 0; glyphs < 200; y += 13) {
            // Five full lines make 190 glyphs and the sixth is cut to 10, so each iteration draws
            // exactly the 200 that SetItemsProcessed counts. The loop condition keeps 200 - glyphs
            // above zero, so it can't wrap when converted to size_t.
            const std::u16string_view text = std::u16string_view(line).substr(0, std::min<std::size_t>(line.size(), 200 - glyphs));
            p.drawText(text, {0, y, 240, y + 13}, {HorizontalAlign::Left, false});
            glyphs += int(text.size());
        }
        benchmark::DoNotOptimize(screen.data());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(drawGlyphs)->Unit(benchmark::kMicrosecond);

// A tilted pie of eight slices with its front rim, as the pie view draws it (3-degree arc steps).
void drawPie(benchmark::State& state)
{
    Bitmap screen(240, 320, rgb(255, 255, 255));
    const double pi = 2 * std::acos(0.0);
    const int cx = 112, cy = 60, rx = 100, ry = 52, depth = 8;
    auto arc = [&](double a) {
        // The height comes from the ellipse equation, and the root loses its sign, so the angle
        // picks the half: below pi is the upper one, as y grows downwards. At pi / 2, x is 0 and
        // dy 52, giving the point (112, 8).
        const double x = rx * std::cos(a);
        const int dy = int(std::sqrt(rx * rx - x * x) * ry / rx);
        return Point{cx + int(x), a < pi ? cy - dy : cy + dy};
    };
    std::vector<std::vector<Point>> tops;
    std::vector<std::pair<std::size_t, std::vector<Point>>> rims; // slice, band
    const double shares[] = {0.3, 0.2, 0.15, 0.1, 0.1, 0.08, 0.05, 0.02};
    double start = 0;
    for (double share : shares) {
        const double end = start + share * 2 * pi;
        std::vector<Point> top{{cx, cy}};
        for (double a = start; a <= end; a += pi / 60)
            top.push_back(arc(a));
        // The exact end closes the slice where the next one starts, whatever the step leaves over:
        // the last slice spans 7.2 degrees, with steps at 0, 3 and 6.
        top.push_back(arc(end));
        tops.push_back(top);
        if (end >= pi) {
            std::vector<Point> rim;
            for (double a = std::max(pi, start); a <= end; a += pi / 60)
                rim.push_back(arc(a));
            rim.push_back(arc(end));
            // Walks the edge backwards, 8 pixels lower, to close the band. The size is read once,
            // so the points being appended aren't visited.
            for (std::size_t i = rim.size(); i-- > 0;)
                rim.push_back(rim[i] + Point{0, depth});
            rims.push_back({tops.size() - 1, rim});
        }
        start = end;
    }
    for (auto _ : state) {
        Painter p(screen);
        p.setPen(rgb(0, 0, 0));
        // Channels stay within 0 to 255 for up to nine slices; the eighth gets 45 and 210.
        auto colourOf = [](std::size_t slice) { return rgb(255 - int(slice) * 30, int(slice) * 30, 0); };
        for (std::size_t i = 0; i < tops.size(); ++i) {
            p.setBrush(colourOf(i));
            p.drawPolygon(tops[i]);
        }
        for (const auto& [slice, rim] : rims) {
            p.setBrush(colourOf(slice));
            p.drawPolygon(rim);
        }
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(drawPie)->Unit(benchmark::kMicrosecond);

} // namespace
