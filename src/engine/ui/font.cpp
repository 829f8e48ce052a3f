// Font faces through stb_truetype, a shelf-packed glyph atlas, and line breaking and alignment.
#include "engine/ui/font.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/ui/rich_text.h"

namespace gearbrawl::engine::ui {

namespace {

// Loads a regular and a bold face, lays text out in a box and rasterizes glyphs into one atlas
// texture on demand. Text becomes a list of styled code points, which layoutAt breaks into lines,
// aligns and turns into quads, asking glyph() for each atlas entry. A best-fit search runs the
// same code without placing glyphs. When the atlas fills up it is cleared and its generation goes
// up, which makes earlier texture coordinates stale and layout() run again. Without a usable face,
// estimated metrics still give a layout, but no quads.
constexpr const char* fontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr std::size_t maxFontFileBytes = 64u << 20;
constexpr int firstAtlasSize = 1024, largestAtlasSize = 2048;
// Glyphs are rasterized at whole pixel sizes within these bounds.
constexpr int minPixelSize = 4, maxPixelSize = 256;

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // The file is opened at its end, so the position is its size. A failed tellg gives -1, which
    // becomes a huge unsigned number and is refused by the limit below.
    auto size = static_cast<std::size_t>(in.tellg());
    if (size == 0 || size > maxFontFileBytes) return false;
    out.resize(size);
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
}

}  // namespace

std::vector<int> decodeUtf8(std::string_view s) {
    std::vector<int> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
        // character.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps only the lead byte's payload bits. For the bytes C3 A9 the length is 2, C3 & 1F
        // gives 3, and (3 << 6) | 29 gives E9, the letter é.
        int cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad continuation byte only the lead byte is skipped, so a valid character
        // starting right behind it is still read.
        i += ok ? len : 1;
    }
    return out;
}

struct Font::Face {
    // The stb_truetype info points into these bytes, so they must live unchanged as long as the
    // face is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
    int ascent = 0, descent = 0, lineGap = 0;

    bool open(const std::string& path) {
        if (!readFile(path, data)) return false;
        int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        // A negative offset means the data is not a font stb_truetype recognizes; ok stays false
        // and the estimates below apply.
        if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        ok = true;
        return true;
    }
    float unitScale(float size) const { return ok ? stbtt_ScaleForMappingEmToPixels(&info, size) : 0; }
    float advance(int cp, float size) const {
        if (!ok) return 0.55f * size;
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &adv, &lsb);
        return adv * unitScale(size);
    }
    float kern(int a, int b, float size) const {
        return ok && info.kern ? stbtt_GetCodepointKernAdvance(&info, a, b) * unitScale(size) : 0;
    }
    float ascentAt(float size) const { return ok ? ascent * unitScale(size) : 0.8f * size; }
    float lineHeightAt(float size) const {
        // The descent is negative in font units, so subtracting it adds the depth below the
        // baseline.
        return ok ? (ascent - descent + lineGap) * unitScale(size) : 1.2f * size;
    }
};

struct Font::Glyph {
    int width = 0, height = 0, xoff = 0, yoff = 0;  // baked pixels; yoff: box top below the baseline
    Vec2 uv0, uv1;
};

struct Font::Item {
    int cp;
    bool bold;
    Color color;
};

// Fills the atlas in shelves from row 1 up, with a free pixel between glyphs so that linear
// filtering does not mix neighbours. In a 1024 atlas a 30x40 glyph goes to (1, 1), the next one
// starts at x = 32, and the next shelf at y = 42 if nothing taller joins.
struct Font::Packer {
    int size = 0, x = 1, y = 1, shelf = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    bool place(int w, int h, int& px, int& py) {
        if (x + w + 1 > size) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        // The second test catches a glyph too wide even for an empty shelf.
        if (y + h + 1 > size || w + 2 > size) return false;
        px = x;
        py = y;
        x += w + 1;
        shelf = std::max(shelf, h);
        return true;
    }
};

Font::Font() : regular_(std::make_unique<Face>()), bold_(std::make_unique<Face>()), packer_(std::make_unique<Packer>()) {
    resetAtlas(firstAtlasSize);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& regularPath, const std::string& boldPath) {
    std::shared_ptr<Font> font(new Font());
    if (!font->regular_->open(regularPath))
        log::warning("text: cannot read the font " + regularPath + "; text falls back");
    if (!font->bold_->open(boldPath)) {
        // Reported only when the regular face works, as otherwise there is no regular face for
        // bold text to use.
        if (font->regular_->ok) log::warning("text: cannot read the bold font " + boldPath + "; bold text uses the regular face");
    }
    if (!font->regular_->ok && !font->bold_->ok)
        log::warning("text: no TrueType font found: text is laid out but not drawn");
    return font;
}

std::shared_ptr<Font> Font::loadDefault() {
    return load(std::string(fontFolder) + "DejaVuSans.ttf", std::string(fontFolder) + "DejaVuSans-Bold.ttf");
}

bool Font::hasGlyphs() const { return regular_->ok || bold_->ok; }

// Falls back to whichever face is open. With neither open it returns an unopened one, whose
// methods give the estimated metrics.
const Font::Face& Font::face(bool bold) const {
    if (bold && bold_->ok) return *bold_;
    if (regular_->ok) return *regular_;
    return *bold_;
}

// Line metrics ignore bold, so bold runs do not shift baselines or spacing.
float Font::lineHeight(float fontSize) const { return face(false).lineHeightAt(fontSize); }
float Font::ascent(float fontSize) const { return face(false).ascentAt(fontSize); }

// Measures the text as a single line, without wrapping or reading rich text marks.
float Font::measure(std::string_view text, float fontSize, bool bold) const {
    const Face& f = face(bold);
    float w = 0;
    int prev = 0;
    for (int cp : decodeUtf8(text)) {
        if (prev) w += f.kern(prev, cp, fontSize);
        w += f.advance(cp, fontSize);
        prev = cp;
    }
    return w;
}

void Font::resetAtlas(int size) {
    packer_->size = size;
    packer_->x = packer_->y = 1;
    packer_->shelf = 0;
    packer_->glyphs.clear();
    if (!atlas_) {
        atlas_ = std::make_shared<Texture>(size, size, 4, Color::clear());
        atlas_->name = "Font atlas";
        atlas_->linearFilter = true;
        atlas_->mipmaps = false;  // glyphs are rasterized at the size they are drawn
    } else {
        // The texture object stays the same, so those who hold it see the new picture through its
        // version.
        atlas_->setImage(engine::Image(size, size, 4, Color::clear()));
    }
    // Tells layout() that coordinates handed out earlier no longer match the atlas.
    ++generation_;
}

// Returns a cached entry or rasterizes a new one, and null when there is no face or no room. The
// pointer stays valid until the next atlas reset, since map growth does not move entries.
const Font::Glyph* Font::glyph(bool bold, int pixelSize, int cp) {
    const Face& f = face(bold);
    if (!f.ok) return nullptr;
    // Bold text drawn with the regular face shares the regular entries instead of filling the
    // atlas twice.
    bool useBold = bold && bold_->ok;
    // Bold sits in bit 62, the pixel size from bit 32 up and the code point in the low 32 bits, so
    // the parts do not overlap.
    std::uint64_t key = (static_cast<std::uint64_t>(useBold) << 62) | (static_cast<std::uint64_t>(pixelSize) << 32) |
                        static_cast<std::uint32_t>(cp);
    if (auto it = packer_->glyphs.find(key); it != packer_->glyphs.end()) return &it->second;

    float scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f.info, cp, scale, scale, &x0, &y0, &x1, &y1);
    Glyph g;
    g.width = std::max(0, x1 - x0);
    g.height = std::max(0, y1 - y0);
    g.xoff = x0;
    g.yoff = y0;
    // Glyphs without ink take no atlas room but are still cached, with zero width.
    if (g.width > 0 && g.height > 0) {
        int px = 0, py = 0;
        if (!packer_->place(g.width, g.height, px, py)) {
            // Full: grow once, then start afresh (callers see the new generation and lay out again).
            resetAtlas(std::min(largestAtlasSize, packer_->size * 2));
            // The size goes from 1024 to 2048 and then stays there, so later restarts only clear.
            // A glyph that does not fit an empty atlas is given up.
            if (!packer_->place(g.width, g.height, px, py)) return nullptr;
        }
        std::vector<unsigned char> bitmap(static_cast<std::size_t>(g.width) * g.height);
        stbtt_MakeCodepointBitmap(&f.info, bitmap.data(), g.width, g.height, g.width, scale, scale, cp);
        // Fetched through editImage so that the version rises and the new glyph is uploaded.
        engine::Image& img = atlas_->editImage();
        for (int r = 0; r < g.height; ++r) {
            // Image rows run bottom first: the glyph's top row goes highest.
            std::uint8_t* row = img.at(px, py + g.height - 1 - r);
            for (int c = 0; c < g.width; ++c) {
                std::uint8_t v = bitmap[static_cast<std::size_t>(r) * g.width + c];
                // Coverage goes into colour and alpha alike, which is white in premultiplied form.
                row[c * 4 + 0] = row[c * 4 + 1] = row[c * 4 + 2] = row[c * 4 + 3] = v;
            }
        }
        // Read after placing, because a restart may have doubled the size.
        float size = static_cast<float>(packer_->size);
        g.uv0 = {px / size, py / size};
        g.uv1 = {(px + g.width) / size, (py + g.height) / size};
    }
    return &packer_->glyphs.emplace(key, g).first->second;
}

// Breaks the items into lines and measures them; only with placeGlyphs does it touch the atlas.
// Positions are in layout units with y upwards from the bottom of the box.
TextLayout Font::layoutAt(const std::vector<Item>& items, const TextSettings& s, float size, Vec2 box,
                          float pixelsPerUnit, bool placeGlyphs) {
    TextLayout out;
    out.fontSize = size;
    // Holds x from the start of the line, before alignment; the advance lets a carried word be set
    // again on the next line.
    struct Placed {
        std::size_t item;
        float x, advance;
    };
    std::vector<std::vector<Placed>> lines(1);
    bool brokeInsideWord = false;
    float pen = 0;
    int prev = 0;
    bool prevBold = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.cp == '\n') {
            lines.emplace_back();
            pen = 0;
            prev = 0;
            continue;
        }
        const Face& f = face(it.bold);
        float adv = f.advance(it.cp, size);
        // Kerning pairs exist only within one face, so a change between regular and bold adds
        // none.
        if (prev && prevBold == it.bold) pen += f.kern(prev, it.cp, size);
        auto& line = lines.back();
        // Spaces never cause a break and may hang over the edge. The first glyph of a line stays
        // even if it is too wide, which avoids empty lines.
        if (s.wrap && it.cp != ' ' && pen + adv > box.x + 1e-3f && !line.empty()) {
            // Break after the last space of the line, or inside the word when it has none.
            auto space = std::find_if(line.rbegin(), line.rend(), [&](const Placed& p) { return items[p.item].cp == ' '; });
            std::vector<Placed> carried;
            if (space != line.rend()) {
                // The base of the reverse iterator points just behind the space. If "one two"
                // overflows at the last letter, "tw" moves down and the space stays at the end of
                // the first line.
                auto from = space.base();
                carried.assign(from, line.end());
                line.erase(from, line.end());
            } else {
                brokeInsideWord = true;
            }
            lines.emplace_back();
            pen = 0;
            for (const Placed& p : carried) {
                lines.back().push_back({p.item, pen, p.advance});
                pen += p.advance;
            }
        }
        lines.back().push_back({i, pen, adv});
        pen += adv;
        prev = it.cp;
        prevBold = it.bold;
    }

    auto lineWidth = [&](const std::vector<Placed>& line) {
        // Trailing spaces do not count for alignment.
        for (auto it = line.rbegin(); it != line.rend(); ++it)
            if (items[it->item].cp != ' ') return it->x + it->advance;
        return 0.0f;
    };
    float lineH = lineHeight(size) * s.lineSpacing;
    std::size_t visible = lines.size();
    if (!s.verticalOverflow && lineH > 0) {
        // The small allowance keeps rounding from dropping a line that fits exactly: at line
        // height 20, a box of 60 shows 3 lines and one of 59 shows 2. At least one line is kept.
        auto fitting = static_cast<std::size_t>(std::floor((box.y + 1e-3f) / lineH));
        visible = std::max<std::size_t>(1, std::min(visible, fitting));
    }
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, lineWidth(line));
    float total = lineH * static_cast<float>(visible);
    out.lines = static_cast<int>(visible);
    out.extent = {widest, total};
    // The height is checked as well, because one line is kept even in a box too low for it, and
    // vertical overflow drops none.
    out.fits = !brokeInsideWord && visible == lines.size() && total <= box.y + 1e-3f &&
               (s.wrap || widest <= box.x + 1e-3f);
    if (!placeGlyphs) return out;

    // The alignment value counts row by row, three columns each: 5 gives column 2 and row 1, right
    // and middle.
    int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    // For a box 100 high and 40 of text, the text's top lies at 100, 70 or 40.
    float top = row == 0 ? box.y : row == 1 ? (box.y + total) * 0.5f : total;
    int pixelSize = std::clamp(static_cast<int>(std::lround(size * pixelsPerUnit)), minPixelSize, maxPixelSize);
    // Makes up for rounding to whole pixels: size 10.3 at 2 pixels per unit bakes at 21 pixels,
    // each then 10.3 / 21 units wide, so quads keep the exact layout size.
    float unitsPerPixel = size / static_cast<float>(pixelSize);
    for (std::size_t l = 0; l < visible; ++l) {
        const auto& line = lines[l];
        float w = lineWidth(line);
        float x0 = column == 0 ? 0 : column == 1 ? (box.x - w) * 0.5f : box.x - w;
        float baseline = top - ascent(size) - static_cast<float>(l) * lineH;
        for (const Placed& p : line) {
            const Item& it = items[p.item];
            if (it.cp == ' ') continue;
            const Glyph* g = glyph(it.bold, pixelSize, it.cp);
            // A glyph that could not be made is left out, but its advance still counts.
            if (!g || g->width == 0) continue;
            GlyphQuad q;
            q.x0 = x0 + p.x + g->xoff * unitsPerPixel;
            q.x1 = q.x0 + g->width * unitsPerPixel;
            // The offset counts downwards from the baseline, so a box top 15 pixels above it has
            // yoff = -15 and ends up higher.
            q.y1 = baseline - g->yoff * unitsPerPixel;
            q.y0 = q.y1 - g->height * unitsPerPixel;
            q.uv0 = g->uv0;
            q.uv1 = g->uv1;
            q.color = it.color;
            out.glyphs.push_back(q);
        }
    }
    return out;
}

TextLayout Font::layout(std::string_view text, const TextSettings& s, Vec2 box, float pixelsPerUnit) {
    std::vector<Item> items;
    auto add = [&](std::string_view t, bool bold, Color c) {
        // Carriage returns become spaces, so one before a line feed is a trailing space that
        // alignment ignores.
        for (int cp : decodeUtf8(t)) items.push_back({cp == '\r' ? ' ' : cp == '\t' ? ' ' : cp, bold, c});
    };
    if (s.richText) {
        for (const auto& run : parseRichText(text)) {
            Color c = run.color.value_or(s.color);
            // A run's own colour is faded by the settings' alpha; the default colour already
            // contains it, so its factor is 1.
            c.a *= run.color ? s.color.a : 1.0f;
            add(run.text, run.bold || s.bold, c);
        }
    } else {
        add(text, s.bold, s.color);
    }
    pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;

    float size = s.fontSize;
    if (s.bestFit) {
        // Swapped limits are put in order, and sizes below 1 are not tried.
        int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(s.minSize, s.maxSize);
        int best = lo;
        while (lo <= hi) {
            // Binary search for the largest whole size that fits, taking it that smaller sizes fit
            // too. From 10 to 40 it tries 25, then 33 if that fits or 17 if not; when nothing
            // fits, the lower limit remains.
            int mid = (lo + hi) / 2;
            if (layoutAt(items, s, static_cast<float>(mid), box, pixelsPerUnit, false).fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    // Noted just before placing, as the search above rasterizes nothing and cannot change it.
    std::uint64_t before = generation_;
    TextLayout out = layoutAt(items, s, size, box, pixelsPerUnit, true);
    // The atlas filled up and restarted while placing: glyphs placed before that point are stale.
    if (generation_ != before) out = layoutAt(items, s, size, box, pixelsPerUnit, true);
    return out;
}

}  // namespace gearbrawl::engine::ui
