// The character-art effect's resources: its shader "Shaders/Ascii" and the glyph strips under
// "Textures/", drawn at start from the interface font.
#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace gearbrawl::content {

// One glyph strip: cells of cellWidth x cellHeight pixels side by side, one per glyph of `glyphs`,
// ordered from least to most ink so that a brighter cell picks a denser glyph.
struct GlyphStripLayout {
    std::string_view path;
    int cellWidth, cellHeight;
    std::string_view glyphs;
    bool bold;
};

// The strips the effect's charsets load: "Textures/Lucida_5x8_94" (470 x 8),
// "Textures/Courier_8x12_94" (752 x 12) and "Textures/TimesNewRoman_11x15_4" (44 x 15).
std::span<const GlyphStripLayout> glyphStrips();

// Draws a strip with `font` (RGBA, coverage in every channel, nearest filtering); nullptr when the
// font has no glyphs.
std::shared_ptr<engine::Texture> drawGlyphStrip(engine::ui::Font& font, const GlyphStripLayout& layout);

// Registers the shader and the strips once per engine; safe to call again.
void registerCharacterArt(engine::Engine& engine);

}  // namespace gearbrawl::content
