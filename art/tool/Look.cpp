/*
 * Resolves the palette's names into fixed colour fields once, so that drawing needs no lookups by
 * name. It also computes the background row by row: a ground gradient, one tray line, then a tray
 * gradient, both mixed by blend.
 */
#include "art/tool/Look.h"

namespace qm::art {

Look Look::from(const Palette& palette, Diagnostics& diagnostics)
{
    // A missing name is reported and still yields a colour, so one run reports every missing name.
    const auto c = [&](const char* name) { return palette.colour(name, diagnostics); };
    Look l;
    l.ink = c("ink");
    l.white = c("white");
    l.paper = c("paper");
    l.shade = c("shade");
    l.grey = c("grey");
    l.blue = c("blue");
    l.blueLight = c("blue-light");
    l.navy = c("navy");
    l.green = c("green");
    l.gold = c("gold");
    l.goldDark = c("gold-dark");
    l.black = c("black");
    l.faceTop = c("face-top");
    l.faceBottom = c("face-bottom");
    l.faceEdge = c("face-edge");
    l.faceShade = c("face-shade");
    l.downTop = c("down-top");
    l.downBottom = c("down-bottom");
    l.downShade = c("down-shade");
    l.groundTop = c("ground-top");
    l.groundBottom = c("ground-bottom");
    l.trayLine = c("tray-line");
    l.trayTopColour = c("tray-top");
    l.trayBottom = c("tray-bottom");
    l.keypad = c("keypad");
    l.menuBar = c("menu-bar");
    return l;
}

gfx::Color Look::background(int y) const
{
    if (y < trayTop)
        return blend(groundTop, groundBottom, y, trayTop);
    if (y == trayTop)
        return trayLine;
    // The tray gradient has 268 - 232 - 1 = 35 rows: row 233 is step 0 and row 267 is step 34, its
    // last.
    return blend(trayTopColour, trayBottom, y - trayTop - 1, hostHeight - trayTop - 1);
}

gfx::Color blend(gfx::Color a, gfx::Color b, int i, int n)
{
    // A single step would otherwise divide by zero below.
    if (n <= 1)
        return a;
    // Adding half the divisor rounds to nearest: from 0 to 10 with n = 4, step 2 gives (20 + 1) /
    // 3 = 7.
    const auto mix = [&](int from, int to) { return (from * (n - 1 - i) + to * i + (n - 1) / 2) / (n - 1); };
    return gfx::rgb(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

} // namespace qm::art
