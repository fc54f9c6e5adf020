/*
 * Opens a font face through FreeType for a family, size and weight, and turns code points into
 * glyphs of one coverage byte per pixel. Font::create() tries the known files first and asks
 * fontconfig, through the process-wide FontLocator, only when they do not serve. Afterwards
 * glyph() looks in its cache, and on a miss faceFor() picks a face that has the character and
 * render() draws it. These methods are const but fill the font's caches as they go.
 */
#include "platform/gfx/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>

#include <strings.h>

namespace qm::gfx {

namespace {

// Debian installs the free Tahoma of fonts-wine here, outside the folders fontconfig scans.
constexpr const char* wineFontFolder = "/usr/share/wine/fonts";
constexpr const char* fallbackFamily = "DejaVu Sans";

struct FontFile {
    std::string path;
    // The face's number within the file, since a collection holds several.
    int index = 0;
    std::string family;
    // Whether this is the family asked for: fontconfig always offers a file, often of another family.
    bool isRequestedFamily = false;
};

// The files of the program's own face, which fontconfig would choose for it too. They are opened
// directly: loading fontconfig's configuration (some forty files) costs a start more than painting
// its first screen. Where they are missing, or hold another face, fontconfig looks for the family
// as for any other.
struct KnownFace {
    const char* family;
    FontWeight weight;
    const char* path;
};
constexpr KnownFace knownFaces[] = {
    {"Tahoma", FontWeight::Normal, "/usr/share/wine/fonts/tahoma.ttf"},
    {"Tahoma", FontWeight::Bold, "/usr/share/wine/fonts/tahomabd.ttf"},
};

// The known file of the family and weight, opened; null when there is none or it does not hold
// that face.
FT_Face openKnownFace(FT_Library library, std::string_view family, FontWeight weight, FontFile& file)
{
    // At most one row fits. Once it does, a failure ends the search with null, which sends
    // create() on to fontconfig.
    for (const KnownFace& known : knownFaces) {
        // fontconfig compares family names without regard to case, and so does this.
        if (weight != known.weight || family.size() != std::strlen(known.family)
            || strncasecmp(family.data(), known.family, family.size()) != 0)
            continue;
        FT_Face face = nullptr;
        if (FT_New_Face(library, known.path, 0, &face) != 0)
            return nullptr;
        const bool bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        // The request may be in any case, but the file must carry the table's own spelling and the
        // right weight. The face is closed here because nothing owns it yet.
        if (!face->family_name || std::strcmp(face->family_name, known.family) != 0 || bold != (weight == FontWeight::Bold)) {
            FT_Done_Face(face);
            return nullptr;
        }
        file = {known.path, 0, known.family, true};
        return face;
    }
    return nullptr;
}

// The process's fontconfig configuration: the system's fonts plus the wine folder. Loading it scans
// font folders, so it is built once, on first use.
class FontLocator {
public:
    static FontLocator& instance()
    {
        static FontLocator locator;
        return locator;
    }

    // The file fontconfig chooses for the family and weight.
    std::optional<FontFile> match(const std::string& family, FontWeight weight)
    {
        std::lock_guard lock(mutex_);
        if (!config_)
            return std::nullopt;
        const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
        if (!pattern)
            return std::nullopt;
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
        // fontconfig expects the configured substitutions, and then the defaults, to be filled in
        // before it matches.
        FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        const std::unique_ptr<FcPattern, PatternDeleter> found(FcFontMatch(config_.get(), pattern.get(), &result));
        FcChar8* file = nullptr;
        if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
            return std::nullopt;
        FontFile match;
        // The path is copied because file points into the found pattern, which is freed on return.
        match.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(found.get(), FC_INDEX, 0, &match.index);
        FcChar8* name = nullptr;
        // A font can carry several family names. The first is reported, but a match with any of
        // them counts as the family asked for.
        for (int i = 0; FcPatternGetString(found.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (i == 0)
                match.family = reinterpret_cast<const char*>(name);
            if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
                match.isRequestedFamily = true;
        }
        return match;
    }

    // The first file in fontconfig's order of preference for the weight that has a glyph for
    // the code point.
    std::optional<FontFile> matchCharacter(char32_t codePoint, FontWeight weight)
    {
        std::lock_guard lock(mutex_);
        if (!config_)
            return std::nullopt;
        const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
        const std::unique_ptr<FcCharSet, CharSetDeleter> wanted(FcCharSetCreate());
        if (!pattern || !wanted || !FcCharSetAddChar(wanted.get(), codePoint))
            return std::nullopt;
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        // Trimming drops only fonts that add no characters to those before them, so the first font
        // with the code point stays in the list.
        const std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
            FcFontSort(config_.get(), pattern.get(), FcTrue, nullptr, &result));
        if (!sorted)
            return std::nullopt;
        // The character set is only a preference in the sorting, so a font is checked for the
        // character before it is chosen.
        for (int i = 0; i < sorted->nfont; ++i) {
            FcCharSet* has = nullptr;
            FcChar8* file = nullptr;
            if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch
                || !FcCharSetHasChar(has, codePoint)
                || FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FontFile match;
            match.path = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &match.index);
            return match;
        }
        return std::nullopt;
    }

private:
    struct CharSetDeleter {
        void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
    };
    struct FontSetDeleter {
        void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
    };
    struct ConfigDeleter {
        void operator()(FcConfig* c) const { FcConfigDestroy(c); }
    };
    struct PatternDeleter {
        void operator()(FcPattern* p) const { FcPatternDestroy(p); }
    };

    FontLocator()
        : config_(FcInitLoadConfigAndFonts())
    {
        // With the error code, a missing folder reads as false instead of throwing, and the
        // system's fonts are used alone.
        std::error_code error;
        if (config_ && std::filesystem::is_directory(wineFontFolder, error))
            FcConfigAppFontAddDir(config_.get(), reinterpret_cast<const FcChar8*>(wineFontFolder));
    }

    std::mutex mutex_;
    std::unique_ptr<FcConfig, ConfigDeleter> config_;
};

// The family itself comes first, then the fallback family in the same weight. fontconfig's own
// substitute for the family is used only when the second search finds nothing at all.
std::optional<FontFile> findFontFile(const std::string& family, FontWeight weight)
{
    std::optional<FontFile> wanted = FontLocator::instance().match(family, weight);
    if (wanted && wanted->isRequestedFamily)
        return wanted;
    std::optional<FontFile> fallback = FontLocator::instance().match(fallbackFamily, weight);
    return fallback ? fallback : wanted;
}

bool hasStrikeFor(FT_Face face, int pixels)
{
    // y_ppem is in 64ths of a pixel, and adding 32 rounds it: 832 gives (832 + 32) >> 6 = 13.
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        if ((face->available_sizes[i].y_ppem + 32) >> 6 == pixels)
            return true;
    return false;
}

int roundedScale(long value, int pixelSize, int unitsPerEm)
{
    // Font units become whole pixels: 2000 units at 11 pixels, with 2048 units to the em, are
    // 10.74, rounded to 11.
    return int(std::lround(double(value) * pixelSize / unitsPerEm));
}

} // namespace

// FT_Done_FreeType also destroys the faces still open in the library, so a font's faces have to be
// released before its library.
void Font::LibraryDeleter::operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }
void Font::FaceDeleter::operator()(FT_FaceRec_* face) const { FT_Done_Face(face); }

// At 96 pixels and 72 points to the inch, 80 tenths of a point are 10.67 pixels, rounded to 11. A
// size of 3 tenths gives 0, which create() refuses.
int Font::pixelSizeFor(int tenthsOfPoint) { return int(std::lround(tenthsOfPoint * 96.0 / 720.0)); }

std::unique_ptr<Font> Font::create(std::string_view family, int tenthsOfPoint, FontWeight weight)
{
    const int pixels = pixelSizeFor(tenthsOfPoint);
    if (pixels < 1)
        return nullptr;
    std::unique_ptr<Font> font(new Font());
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return nullptr;
    // Handing the library to the font at once lets the early returns below release it.
    font->library_.reset(library);
    FontFile known;
    FT_Face face = openKnownFace(library, family, weight, known);
    // A known face that opened skips both the fontconfig search and the second FT_New_Face.
    std::optional<FontFile> file = face ? std::optional(known) : findFontFile(std::string(family), weight);
    if (!file || (!face && FT_New_Face(library, file->path.c_str(), file->index, &face) != 0))
        return nullptr;
    font->face_.reset(face);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0)
        return nullptr;

    font->family_ = file->family;
    font->path_ = file->path;
    font->pixelSize_ = pixels;
    font->weight_ = weight;
    font->bitmapStrike_ = hasStrikeFor(face, pixels);
    // FreeType marks an absent OS/2 table with version 0xFFFF, and units_per_EM has meaning only
    // for a scalable face. Other faces take the size's own metrics, in 64ths of a pixel; the
    // descender is negated because FreeType gives it as negative below the baseline.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && FT_IS_SCALABLE(face)) {
        font->ascent_ = roundedScale(os2->usWinAscent, pixels, face->units_per_EM);
        font->descent_ = roundedScale(os2->usWinDescent, pixels, face->units_per_EM);
    } else {
        font->ascent_ = int(face->size->metrics.ascender >> 6);
        font->descent_ = int(-face->size->metrics.descender >> 6);
    }
    return font;
}

Font::~Font() = default;

const Glyph& Font::glyph(char32_t codePoint) const
{
    auto it = glyphs_.find(codePoint);
    // A glyph that failed to render is stored too, as an empty one, so it is not tried again.
    if (it == glyphs_.end())
        it = glyphs_.emplace(codePoint, render(faceFor(codePoint), codePoint)).first;
    return it->second;
}

FT_FaceRec_* Font::faceFor(char32_t codePoint) const
{
    FT_Face face = face_.get();
    // Control characters draw as the face's own missing-glyph shape; there is nothing to find.
    if (codePoint < 0x20 || FT_Get_Char_Index(face, codePoint) != 0)
        return face;
    const std::optional<FontFile> file = FontLocator::instance().matchCharacter(codePoint, weight_);
    if (!file || file->path == path_)
        return face;
    // The key joins path and face number, since one collection file can hold several faces. A
    // failed load leaves the entry null, so a later character that leads here tries again.
    std::unique_ptr<FT_FaceRec_, FaceDeleter>& fallback = fallbackFaces_[file->path + '#' + std::to_string(file->index)];
    if (!fallback) {
        FT_Face loaded = nullptr;
        if (FT_New_Face(library_.get(), file->path.c_str(), file->index, &loaded) != 0)
            return face;
        fallback.reset(loaded);
        if (FT_Set_Pixel_Sizes(loaded, 0, FT_UInt(pixelSize_)) != 0) {
            fallback.reset();
            return face;
        }
    }
    // fontconfig's record of the characters and the face's own map can differ, so the face is
    // asked once more.
    return FT_Get_Char_Index(fallback.get(), codePoint) != 0 ? fallback.get() : face;
}

int Font::textWidth(std::u32string_view text) const
{
    // The advances are summed without kerning, and glyphs not yet cached are rendered on the way.
    int width = 0;
    for (char32_t c : text)
        width += glyph(c).advance;
    return width;
}

Glyph Font::render(FT_FaceRec_* face, char32_t codePoint) const
{
    // A face with an embedded bitmap at this size is drawn in one bit per pixel, others with grey
    // edges. The stored answer covers only the font's own face, so a fallback face is checked
    // here.
    const bool oneBit = face == face_.get() ? bitmapStrike_ : hasStrikeFor(face, pixelSize_);
    const FT_Int32 target = oneBit ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, codePoint), FT_LOAD_DEFAULT | target) != 0)
        return {};
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP
        && FT_Render_Glyph(slot, oneBit ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return {};

    Glyph glyph;
    // The advance is in 64ths of a pixel and is rounded: 480, which is 7.5 pixels, becomes 8.
    glyph.advance = int((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;

    // Whatever the bitmap's pixel mode, it becomes one byte per pixel with num_grays levels.
    FT_Bitmap bytes;
    FT_Bitmap_Init(&bytes);
    // Without a usable conversion the glyph keeps its advance but has no pixels, so text after it
    // still lands in place.
    if (FT_Bitmap_Convert(library_.get(), &slot->bitmap, &bytes, 1) == 0 && bytes.num_grays > 1) {
        glyph.width = int(bytes.width);
        glyph.height = int(bytes.rows);
        glyph.coverage.resize(std::size_t(glyph.width) * std::size_t(glyph.height));
        // A one-bit bitmap has 2 grey levels, so its 1 becomes 255; with 256 levels a value stays
        // as it is.
        const int levels = bytes.num_grays - 1;
        const int pitch = std::abs(bytes.pitch);
        for (int y = 0; y < glyph.height; ++y) {
            // A negative pitch stores the rows bottom first.
            const unsigned char* from = bytes.buffer + std::size_t(bytes.pitch < 0 ? glyph.height - 1 - y : y) * pitch;
            std::uint8_t* to = glyph.coverage.data() + std::size_t(y) * glyph.width;
            for (int x = 0; x < glyph.width; ++x)
                to[x] = std::uint8_t(from[x] * 255 / levels);
        }
    }
    FT_Bitmap_Done(library_.get(), &bytes);
    return glyph;
}

} // namespace qm::gfx
