// TrueType fonts (stb_truetype) with a glyph atlas texture, and text layout inside a rectangle:
// alignment, word wrapping, truncation, best fit, and rich-text runs.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace gearbrawl::engine::ui {

enum class TextAnchor {
    upperLeft, upperCenter, upperRight,
    middleLeft, middleCenter, middleRight,
    lowerLeft, lowerCenter, lowerRight,
};

struct TextSettings {
    float fontSize = 14;         // em size in layout units
    TextAnchor alignment = TextAnchor::upperLeft;
    bool wrap = true;            // break lines at the box width (else they run past it)
    bool verticalOverflow = false;  // keep lines below the box (else whole lines that do not fit are dropped)
    float lineSpacing = 1;
    bool richText = true;
    bool bold = false;
    Color color = Color::white();
    bool bestFit = false;        // the largest size in minSize ... maxSize at which the text fits
    int minSize = 10, maxSize = 40;
};

// One glyph placed in the box: rectangle in layout units (origin at the box's bottom left),
// atlas texture coordinates, colour.
struct GlyphQuad {
    float x0, y0, x1, y1;
    Vec2 uv0, uv1;  // bottom left, top right
    Color color;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    float fontSize = 0;  // the size used (best fit may shrink it)
    int lines = 0;
    Vec2 extent;         // width of the widest line, height of the lines laid out
    bool fits = true;    // everything fitted the box without truncation
};

class Font {
public:
    // Regular and bold faces from TrueType files. A face whose file is missing or unreadable
    // falls back (with a warning) to the other face, or to plain metrics that draw nothing.
    static std::shared_ptr<Font> load(const std::string& regularPath, const std::string& boldPath);
    // DejaVu Sans and DejaVu Sans Bold from the system's font folder.
    static std::shared_ptr<Font> loadDefault();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool hasGlyphs() const;
    // The glyph atlas (coverage in every channel); its picture changes as glyphs are added.
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // Changes whenever the atlas is rebuilt; cached layouts of an older generation are stale.
    std::uint64_t generation() const { return generation_; }

    float lineHeight(float fontSize) const;
    float ascent(float fontSize) const;
    // Width of one line of plain text.
    float measure(std::string_view text, float fontSize, bool bold = false) const;

    // Lays text out in a box of `box` layout units, drawn at `pixelsPerUnit` screen pixels per
    // unit (glyphs are rasterized at that size, so text stays sharp on any screen).
    TextLayout layout(std::string_view text, const TextSettings& settings, Vec2 box, float pixelsPerUnit);

private:
    struct Face;
    struct Glyph;
    struct Item;
    Font();
    const Face& face(bool bold) const;
    const Glyph* glyph(bool bold, int pixelSize, int codepoint);
    void resetAtlas(int size);
    TextLayout layoutAt(const std::vector<Item>& items, const TextSettings& s, float size, Vec2 box,
                        float pixelsPerUnit, bool placeGlyphs);

    std::unique_ptr<Face> regular_, bold_;
    std::shared_ptr<Texture> atlas_;
    std::uint64_t generation_ = 1;
    struct Packer;
    std::unique_ptr<Packer> packer_;
};

// Decodes UTF-8 (malformed bytes read as U+FFFD).
std::vector<int> decodeUtf8(std::string_view text);

}  // namespace gearbrawl::engine::ui
