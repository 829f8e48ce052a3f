// Glyph strips for the character-art effect: each glyph is drawn large with the interface font,
// averaged down into its cell (squeezed across when it would not fit), and the cells are put in
// order of ink. The strips' names are the sizes the effect was designed for, not the faces drawn.
#include "content/character_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "effects/Ascii.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/ui/font.h"

namespace gearbrawl::content {

namespace {

// Every printable character but the space: the strips of 94.
constexpr std::string_view printable =
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

constexpr GlyphStripLayout strips[] = {
    {"Textures/Lucida_5x8_94", 5, 8, printable, true},  // bold: a 5 x 8 cell needs the weight to read
    {"Textures/Courier_8x12_94", 8, 12, printable, false},
    {"Textures/TimesNewRoman_11x15_4", 11, 15, ".:+#", true},
};

// The font is drawn this many times the cell size and averaged back down.
constexpr int oversample = 4;

// A glyph's coverage (rows bottom first) and where its bottom-left corner sits in its line box.
struct Bitmap {
    int width = 0, height = 0;
    float x = 0, y = 0;
    std::vector<float> coverage;
    float at(int cx, int cy) const {
        if (cx < 0 || cy < 0 || cx >= width || cy >= height) return 0;
        return coverage[static_cast<std::size_t>(cy) * width + cx];
    }
};

Bitmap drawLarge(engine::ui::Font& font, char glyph, float size, bool bold) {
    engine::ui::TextSettings s;
    s.fontSize = size;
    s.wrap = false;
    s.richText = false;
    s.verticalOverflow = true;
    s.bold = bold;
    const float line = font.lineHeight(size);
    auto layout = font.layout(std::string(1, glyph), s, {size * 4, line}, 1.0f);
    Bitmap b;
    if (layout.glyphs.empty()) return b;
    const engine::ui::GlyphQuad& q = layout.glyphs.front();
    const engine::Image& atlas = font.atlas()->image();
    const int x0 = static_cast<int>(std::lround(q.uv0.x * atlas.width));
    const int y0 = static_cast<int>(std::lround(q.uv0.y * atlas.height));
    b.width = static_cast<int>(std::lround(q.uv1.x * atlas.width)) - x0;
    b.height = static_cast<int>(std::lround(q.uv1.y * atlas.height)) - y0;
    b.x = q.x0;
    b.y = q.y0;
    b.coverage.resize(static_cast<std::size_t>(std::max(0, b.width * b.height)));
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.coverage[static_cast<std::size_t>(y) * b.width + x] = atlas.at(x0 + x, y0 + y)[0] / 255.0f;
    return b;
}

// Averages a large glyph into one cell: the line box fills the cell's height, the glyph sits in
// the middle across, squeezed when it is wider than the cell.
std::vector<float> intoCell(const Bitmap& b, float line, int cellWidth, int cellHeight) {
    std::vector<float> cell(static_cast<std::size_t>(cellWidth) * cellHeight, 0.0f);
    if (b.width <= 0 || b.height <= 0) return cell;
    const float sy = static_cast<float>(cellHeight) / line;
    const float sx = std::min(sy, static_cast<float>(cellWidth) / static_cast<float>(b.width));
    const float left = (static_cast<float>(cellWidth) - static_cast<float>(b.width) * sx) * 0.5f;
    const float bottom = b.y * sy;
    constexpr int n = oversample;
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x) {
            float sum = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    float px = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / n;
                    float py = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / n;
                    sum += b.at(static_cast<int>(std::floor((px - left) / sx)),
                                static_cast<int>(std::floor((py - bottom) / sy)));
                }
            cell[static_cast<std::size_t>(y) * cellWidth + x] = sum / (n * n);
        }
    return cell;
}

}  // namespace

std::span<const GlyphStripLayout> glyphStrips() { return strips; }

std::shared_ptr<engine::Texture> drawGlyphStrip(engine::ui::Font& font, const GlyphStripLayout& layout) {
    if (!font.hasGlyphs()) return nullptr;
    // A size whose line box is `oversample` cells tall.
    const float size = static_cast<float>(oversample * layout.cellHeight) / (font.lineHeight(100) / 100);
    const float line = font.lineHeight(size);
    // Cells as the bytes the strip will hold, so that the order is that of the stored ink.
    std::vector<std::vector<std::uint8_t>> cells;
    std::vector<int> ink;
    for (char g : layout.glyphs) {
        auto cover = intoCell(drawLarge(font, g, size, layout.bold), line, layout.cellWidth, layout.cellHeight);
        auto& bytes = cells.emplace_back(cover.size());
        std::transform(cover.begin(), cover.end(), bytes.begin(), [](float c) { return engine::toByte(c); });
        ink.push_back(std::accumulate(bytes.begin(), bytes.end(), 0));
    }
    std::vector<std::size_t> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ink[a] < ink[b]; });

    const int count = static_cast<int>(cells.size());
    engine::Image img(layout.cellWidth * count, layout.cellHeight, 4, engine::Color::clear());
    for (int k = 0; k < count; ++k) {
        const auto& cell = cells[order[static_cast<std::size_t>(k)]];
        for (int y = 0; y < layout.cellHeight; ++y)
            for (int x = 0; x < layout.cellWidth; ++x) {
                std::uint8_t* p = img.at(k * layout.cellWidth + x, y);
                p[0] = p[1] = p[2] = p[3] = cell[static_cast<std::size_t>(y) * layout.cellWidth + x];
            }
    }
    auto texture = std::make_shared<engine::Texture>(std::move(img));
    texture->name = std::string(layout.path);
    texture->linearFilter = false;  // one strip pixel per screen pixel
    return texture;
}

void registerCharacterArt(engine::Engine& engine) {
    engine::Resources& resources = engine.resources();
    if (!resources.find<engine::Shader>(asciiShaderPath)) engine::Shader::find(resources, asciiShaderPath);
    std::shared_ptr<engine::ui::Font> font;  // read only when a strip is missing
    for (const GlyphStripLayout& layout : strips) {
        if (resources.find<engine::Texture>(layout.path)) continue;
        if (!font) font = engine::ui::Font::loadDefault();
        if (auto strip = drawGlyphStrip(*font, layout)) resources.add<engine::Texture>(std::string(layout.path), std::move(strip));
    }
}

}  // namespace gearbrawl::content
