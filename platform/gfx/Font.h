#pragma once
// A font face at one pixel size, found by name (the program's own Tahoma in the files it is known to
// lie in, any other face through fontconfig) and rendered by FreeType, with a cache of rendered
// glyphs so that drawing characters already seen costs no FreeType call.
//
// Sizes come as the program gives them, in tenths of a point, and convert at 96 dpi (75 -> 10 px,
// 85 -> 11 px, 100 -> 13 px, 120 -> 16 px, 300 -> 40 px). At a size for which the face carries a
// hand-tuned bitmap strike (Tahoma has them from 8 to 16 pixels), every glyph is one-bit (the strike's
// bitmap, or the outline rendered without grey levels); at other sizes glyphs have grey edges.
//
// A character the face has no glyph for is drawn from the first installed font that has one, in
// fontconfig's order of preference, at the same pixel size and on the same baseline; only when no
// font has it does the face's missing-glyph shape show.
//
// A Font is used from one thread at a time: looking a glyph up may fill the cache.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace qm::gfx {

enum class FontWeight { Normal = 400, Bold = 700 };

// One rendered character.
struct Glyph {
    int advance = 0; // how far the pen moves, in whole pixels
    int left = 0;    // the bitmap's first column relative to the pen
    int top = 0;     // rows of the bitmap above the baseline
    int width = 0;
    int height = 0;
    // width x height coverage values, rows top to bottom: 255 is ink, 0 is none, values between
    // are grey edges (one-bit glyphs hold only 0 and 255).
    std::vector<std::uint8_t> coverage;
};

class Font {
public:
    // The face `family` (DejaVu Sans when fontconfig knows no such family) of the given weight at
    // `tenthsOfPoint`; null when the size is below one pixel or no font file could be loaded.
    static std::unique_ptr<Font> create(std::string_view family, int tenthsOfPoint, FontWeight weight);
    // round(tenthsOfPoint * 96 / 720).
    static int pixelSizeFor(int tenthsOfPoint);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The family and file actually loaded (after any fallback).
    const std::string& family() const { return family_; }
    const std::string& path() const { return path_; }
    int pixelSize() const { return pixelSize_; }
    // True when glyphs are one-bit because the face has a bitmap strike for this size.
    bool isBitmapStrike() const { return bitmapStrike_; }

    // Rows from the top of a line to the baseline, and below it; a line is their sum high. Taken
    // from the face's Windows metrics so that lines are as tall as the program's layout expects.
    int ascent() const { return ascent_; }
    int lineHeight() const { return ascent_ + descent_; }

    // The cached glyph for a code point (the face's missing-glyph shape when no font has one).
    const Glyph& glyph(char32_t codePoint) const;
    // The sum of the advances.
    int textWidth(std::u32string_view text) const;

private:
    struct LibraryDeleter {
        void operator()(FT_LibraryRec_* library) const;
    };
    struct FaceDeleter {
        void operator()(FT_FaceRec_* face) const;
    };

    Font() = default;
    // The face that draws the code point: this font's own, or a fallback face that has it.
    FT_FaceRec_* faceFor(char32_t codePoint) const;
    Glyph render(FT_FaceRec_* face, char32_t codePoint) const;

    // The library must outlive the face, so it is declared first.
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face_;
    std::string family_;
    std::string path_;
    int pixelSize_ = 0;
    FontWeight weight_ = FontWeight::Normal;
    int ascent_ = 0;
    int descent_ = 0;
    bool bitmapStrike_ = false;
    // Declared after library_, so that they close before it does.
    mutable std::unordered_map<std::string, std::unique_ptr<FT_FaceRec_, FaceDeleter>> fallbackFaces_;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

} // namespace qm::gfx
