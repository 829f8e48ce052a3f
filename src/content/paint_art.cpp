// Pictures drawn pixel by pixel at start-up; each is made once and kept in the resources.
#include "content/paint_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/tuning.h"
#include "paint/CanvasPainter.h"
#include "paint/ColorWheel.h"

namespace gearbrawl::content::paintArt {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

using Painter = std::function<Color(float x, float y)>;  // x, y in -1 ... 1 across the picture

// Returns the picture stored under `path`, or draws and stores it. `paint` and `size` count only
// on the first call, so two different pictures must not share a path.
std::shared_ptr<engine::Texture> drawn(engine::Engine& e, const std::string& path, int size, const Painter& paint) {
    if (auto t = e.resources().find<engine::Texture>(path)) return t;
    engine::Image img(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel's centre, which keeps the picture symmetric: at size 32 the
            // first column is -0.969 and the last 0.969.
            float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            img.set(x, y, paint(fx, fy));
        }
    auto t = std::make_shared<engine::Texture>(std::move(img));
    t->name = path;
    t->mipmaps = false;
    e.resources().add<engine::Texture>(path, t);
    return t;
}

// Cached by path like drawn: once the sprite exists, `t` and `pixelsPerUnit` are ignored.
std::shared_ptr<engine::Sprite> spriteOf(engine::Engine& e, const std::string& path, std::shared_ptr<engine::Texture> t,
                                         float pixelsPerUnit) {
    if (auto s = e.resources().find<engine::Sprite>(path)) return s;
    auto s = engine::Sprite::create(std::move(t), pixelsPerUnit);
    s->name = path;
    e.resources().add<engine::Sprite>(path, s);
    return s;
}

// A linear ramp: 0 up to d = 0, 1 from d = width on.
float smoothEdge(float d, float width) { return std::clamp(d / width, 0.0f, 1.0f); }

}  // namespace

// Gives each cube face its own island in a 3 by 2 grid, so that paint put on one face does not
// show on the others. hullLook draws to the same grid; change both together.
std::shared_ptr<engine::Mesh> paintHullMesh(engine::Engine& e) {
    const char* path = "Robots/PaintHull";
    if (auto m = e.resources().find<engine::Mesh>(path)) return m;
    auto m = engine::Mesh::cube();
    std::vector<Vec2> uvs = m->uv();
    // Four corners per face; a gutter keeps filtering from bleeding between islands.
    constexpr float gutter = 0.04f;
    for (std::size_t i = 0; i < uvs.size(); ++i) {
        // Relies on the cube listing its vertices face by face, four at a time. Face 4 lands in
        // column 1, row 1, and its u of 0 ... 1 becomes 1.04 / 3 ... 1.96 / 3, or 0.347 ... 0.653.
        int face = static_cast<int>(i / 4);
        float col = static_cast<float>(face % 3), row = static_cast<float>(face / 3);
        uvs[i] = {(col + gutter + uvs[i].x * (1 - 2 * gutter)) / 3, (row + gutter + uvs[i].y * (1 - 2 * gutter)) / 2};
    }
    m->setUVs(std::move(uvs));
    m->name = "PaintHull";
    e.resources().add<engine::Mesh>(path, m);
    return m;
}

std::shared_ptr<engine::Texture> hullLook(engine::Engine& e, int player) {
    std::string path = player == 1 ? "Paint/HullLook1" : "Paint/HullLook2";
    if (auto t = e.resources().find<engine::Texture>(path)) return t;
    // Drawn here rather than from the robot's panel picture, which may still be drawing on a worker.
    Color paint = player == 1 ? tuning::player1Colour : tuning::player2Colour;
    engine::Image img(canvasSize, canvasSize, 3);
    for (int y = 0; y < canvasSize; ++y)
        for (int x = 0; x < canvasSize; ++x) {
            // Each island shows the panels once, as the hull showed them on every face.
            float u = std::fmod(static_cast<float>(x) / canvasSize * 3, 1.0f);
            float v = std::fmod(static_cast<float>(y) / canvasSize * 2, 1.0f);
            // Four by three panels to an island, with seams along the low edges of each panel.
            // Halfway across the canvas u is 0.5, so pu is 0 and the pixel lies on a seam.
            float pu = std::fmod(u * 4, 1.0f), pv = std::fmod(v * 3, 1.0f);
            bool seam = pu < 0.03f || pv < 0.04f;
            bool rivet = std::hypot(pu - 0.1f, pv - 0.12f) < 0.035f;
            float shade = seam ? 0.55f : rivet ? 0.75f : 0.92f + 0.08f * std::sin(u * 21 + v * 13);
            Color c{shade, shade, shade, 1};
            img.set(x, y, Color{c.r * paint.r, c.g * paint.g, c.b * paint.b, 1});
        }
    auto t = std::make_shared<engine::Texture>(std::move(img));
    t->name = path;
    e.resources().add<engine::Texture>(path, t);
    return t;
}

// Makes the brush and decal templates together, so finding the brush is enough to know that both
// exist and a repeated call does nothing.
void registerStampTemplates(engine::Engine& e) {
    if (e.resources().findTemplate(CanvasPainter::brushEntityPath)) return;
    // A soft white disc: its sprite colour tints it.
    auto disc = drawn(e, "Paint/Brush", 32, [](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        // Solid up to a radius of 0.55, then fading to nothing at 1; at 0.775 the alpha is 0.5.
        return Color{1, 1, 1, 1 - smoothEdge(r - 0.55f, 0.45f)};
    });
    auto& brush = e.resources().createTemplate(CanvasPainter::brushEntityPath, "BrushEntity");
    brush.addComponent<engine::SpriteRenderer>().sprite = spriteOf(e, "Paint/BrushSprite", disc, stampPixelsPerUnit);

    // The emblem: a gold cog with a dark bolt through it, in its own colours.
    auto emblem = drawn(e, "Paint/Decal", 64, [](float x, float y) {
        float r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
        // The cosine is positive in eight sectors of the circle, giving eight teeth that reach
        // 0.92 with gaps at 0.78.
        float teeth = 0.78f + 0.14f * (std::cos(a * 8) > 0 ? 1.0f : 0.0f);
        Color gold{0.98f, 0.78f, 0.16f, 1}, dark{0.10f, 0.10f, 0.12f, 1};
        if (r > teeth) return Color::clear();
        // A slanted band that narrows away from the middle: its half-width is 0.245 at y = 0 and
        // 0.09 near the ends at 0.62.
        bool bolt = std::abs(x * 0.8f + y * 0.6f) < 0.12f + 0.25f * (0.5f - std::abs(y)) && std::abs(y) < 0.62f;
        if (bolt || r < 0.2f) return dark;
        return r > teeth - 0.08f ? Color{0.72f, 0.52f, 0.08f, 1} : gold;
    });
    auto& decal = e.resources().createTemplate(CanvasPainter::decalEntityPath, "DecalEntity");
    decal.addComponent<engine::SpriteRenderer>().sprite = spriteOf(e, "Paint/DecalSprite", emblem, stampPixelsPerUnit);
}

// The same picture size and pixels per unit as the brush sprite, so the ring matches the brush's
// scale; change them together.
std::shared_ptr<engine::Sprite> cursorPaint(engine::Engine& e) {
    auto t = drawn(e, "Paint/CursorPaint", 32, [](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        bool ring = std::abs(r - 0.8f) < 0.12f;
        return ring ? Color{1, 1, 1, 0.9f} : Color::clear();
    });
    return spriteOf(e, "Paint/CursorPaintSprite", t, stampPixelsPerUnit);
}

std::shared_ptr<engine::Sprite> cursorDecal(engine::Engine& e) {
    auto t = drawn(e, "Paint/CursorDecal", 64, [](float x, float y) {
        float edge = std::max(std::abs(x), std::abs(y));
        // A thin square outline, 0.82 ... 0.94 from the centre, broken into dashes: along a side,
        // each 0.25 of travel draws 60 percent and leaves the rest clear.
        bool frame = std::abs(edge - 0.88f) < 0.06f && std::fmod(std::abs(x + y) * 4, 1.0f) < 0.6f;
        return frame ? Color{1, 1, 1, 0.9f} : Color::clear();
    });
    return spriteOf(e, "Paint/CursorDecalSprite", t, stampPixelsPerUnit);
}

std::shared_ptr<engine::Sprite> hueRing(engine::Engine& e) {
    // The picture spans local -0.25 ... 0.25: x, y here are four times the wheel's local units.
    auto t = drawn(e, "Paint/HueRing", 256, [](float x, float y) {
        float lx = x * 0.25f, ly = y * 0.25f, r = std::sqrt(lx * lx + ly * ly);
        // The small margins keep the ring just outside the wheel's threshold and just inside the
        // picture's edge.
        if (r <= ColorWheel::ringThreshold + 0.002f || r > 0.248f) return Color::clear();
        // With x before y, the angle starts at +y and grows towards +x: a point on the +x side
        // gives 90 degrees, hue 0.25. atan2 returns negative angles for the other half, hence the
        // added turn.
        float theta = std::atan2(lx, ly) * 57.29578f;
        if (theta < 0) theta += 360;
        return ColorWheel::HSVToRGB(theta / 360, 1, 1);
    });
    // 256 pixels at 512 per unit make 0.5 units, the span the painter assumes.
    return spriteOf(e, "Paint/HueRingSprite", t, 512);
}

namespace {

// `a`, `b` and `c` colour the hue, white and black corners in that order. The mesh is cached by
// path, so each set of colours needs a path of its own.
std::shared_ptr<engine::Mesh> triangle(engine::Engine& e, const std::string& path, Color a, Color b, Color c) {
    if (auto m = e.resources().find<engine::Mesh>(path)) return m;
    auto m = std::make_shared<engine::Mesh>(path);
    auto A = ColorWheel::hueCorner, B = ColorWheel::whiteCorner, C = ColorWheel::blackCorner;
    m->setVertices({{A.x, A.y, 0}, {B.x, B.y, 0}, {C.x, C.y, 0}});
    m->setUVs({{0.5f, 1}, {0, 0}, {1, 0}});
    m->setColors({a, b, c});
    // Both windings, so the layer shows from either side.
    m->setTriangles({0, 1, 2, 0, 2, 1});
    m->recalculateNormals();
    m->recalculateBounds();
    e.resources().add<engine::Mesh>(path, m);
    return m;
}

}  // namespace

// Blending between the corners turns the layer's brightness into the hue corner's share: 1 there,
// 0.5 halfway to the white corner, 0 along the opposite side. triangleWhiteLayer does the same for
// the white corner.
std::shared_ptr<engine::Mesh> triangleHueLayer(engine::Engine& e) {
    return triangle(e, "Paint/TriangleHue", Color::white(), Color::black(), Color::black());
}

std::shared_ptr<engine::Mesh> triangleWhiteLayer(engine::Engine& e) {
    return triangle(e, "Paint/TriangleWhite", Color::black(), Color::white(), Color::black());
}

std::shared_ptr<engine::Sprite> marker(engine::Engine& e) {
    auto t = drawn(e, "Paint/Marker", 32, [](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        if (r > 0.95f) return Color::clear();
        // A white ring around a black one with an open centre, so the marker stands out on light
        // and dark colours and the picked colour shows through.
        return r > 0.6f ? Color::white() : (r > 0.42f ? Color::black() : Color::clear());
    });
    return spriteOf(e, "Paint/MarkerSprite", t, 1000);
}

std::vector<std::shared_ptr<engine::Texture>> presets(engine::Engine& e) {
    return {
        drawn(e, "Paint/PresetStripes", 128, [](float x, float) {
            // The shift by 1 keeps fmod's input positive; a period of 0.5 over a width of 2 gives
            // four pairs of stripes.
            return std::fmod(x + 1, 0.5f) < 0.25f ? Color{0.95f, 0.3f, 0.1f, 1} : Color{0.1f, 0.1f, 0.12f, 1};
        }),
        drawn(e, "Paint/PresetChecker", 128, [](float x, float y) {
            // An 8 by 8 board. Without the shift by 1, the cast would round towards zero from both
            // sides and double the cells at the middle.
            bool odd = (static_cast<int>((x + 1) * 4) + static_cast<int>((y + 1) * 4)) % 2;
            return odd ? Color{0.2f, 0.5f, 0.95f, 1} : Color{0.92f, 0.92f, 0.95f, 1};
        }),
        drawn(e, "Paint/PresetCamo", 128, [](float x, float y) {
            // Three waves of unrelated frequency sum to between -3 and 3, and the two thresholds
            // cut that into patches of three colours.
            float n = std::sin(x * 7.1f) + std::sin(y * 5.3f + x * 2.1f) + std::sin((x - y) * 9.7f);
            return n > 0.6f ? Color{0.25f, 0.32f, 0.18f, 1} : n > -0.5f ? Color{0.45f, 0.48f, 0.3f, 1}
                                                                     : Color{0.18f, 0.16f, 0.12f, 1};
        }),
    };
}

}  // namespace gearbrawl::content::paintArt
