#pragma once
// The colours the drawing code uses, taken from the palette once, and the host window's background,
// which the pictures that sit on it (button tiles, selector fields) borrow at their corners.

#include "art/tool/Diagnostics.h"
#include "art/tool/Palette.h"
#include "platform/gfx/Color.h"

namespace qm::art {

// Where the program puts the pictures that sit on the background, in host window pixels.
constexpr int hostWidth = 240;
constexpr int hostHeight = 268;
constexpr int stripTop = 234;       // every ButtonStrip lies at (4, 234), 232 x 30
constexpr int selectorTop = 214;    // the graph screens' selector fields: row at y = 212, fields 2 below
constexpr int headlineTop = 3;      // the title bars and headlines at (4, 3)
constexpr int trayTop = 232;        // the button tray of the background starts here

struct Look {
    static Look from(const Palette& palette, Diagnostics& diagnostics);

    gfx::Color ink, white, paper, shade, grey, blue, blueLight, navy, green, gold, goldDark, black;
    gfx::Color faceTop, faceBottom, faceEdge, faceShade, downTop, downBottom, downShade;
    gfx::Color groundTop, groundBottom, trayLine, trayTopColour, trayBottom, keypad, menuBar;

    // The background picture's colour on host row y; it does not change along a row.
    gfx::Color background(int y) const;
};

// The colour i steps of n from a to b (i = 0 gives a, i = n - 1 gives b), rounded to the nearest.
gfx::Color blend(gfx::Color a, gfx::Color b, int i, int n);

} // namespace qm::art
