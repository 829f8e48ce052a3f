// The garage's pictures, drawn from distance functions and noise so edges stay smooth and every run
// looks the same.
#include "content/garage_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/texture_noise.h"

namespace gearbrawl::content::garageArt {

namespace {

using engine::Color;
using engine::Image;
using textures::fractal;
using textures::hash;
using textures::noise;
using textures::shade;

// Distances here are in pixels, so the soft edge is one pixel wide and centred on the outline.
float coverage(float d) { return engine::clamp01(0.5f - d); }

// The path is the cache key: on a hit the size and `colourAt` are ignored, so each picture needs a
// path of its own. `colourAt` gets pixel centres, with y growing upwards.
std::shared_ptr<engine::Sprite> cachedSprite(engine::Engine& e, const std::string& path, int w, int h, auto colourAt) {
    if (auto s = e.resources().find<engine::Sprite>(path)) return s;
    Image img(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.set(x, y, colourAt(x + 0.5f, y + 0.5f));
    auto t = std::make_shared<engine::Texture>(std::move(img));
    t->name = path;
    t->mipmaps = false;
    auto s = engine::Sprite::create(std::move(t));
    s->name = path;
    e.resources().add<engine::Sprite>(path, s);
    return s;
}

// `colourAt` gets whole pixels for patterns that must line up with the grid, and u, v from 0 up to
// but not including 1 for the noise. The picture is square, and the lambda holds its own copies of
// what it needs.
std::shared_ptr<engine::Texture> surface(engine::Engine& e, const std::string& path, int n, auto colourAt) {
    return textures::cached(e, path, [n, colourAt] {
        Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) img.set(x, y, colourAt(x, y, x / float(n), y / float(n)));
        return img;
    });
}

// Distance to a rounded rectangle of half size (hw, hh) and corner radius r, centred at (cx, cy).
float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // Clamping at zero makes the whole inner core return -r rather than its true depth, so a rim
    // test such as `d > -3` works only while the rim is thinner than the corner radius.
    float qx = std::max(std::abs(x - cx) - (hw - r), 0.0f), qy = std::max(std::abs(y - cy) - (hh - r), 0.0f);
    return std::sqrt(qx * qx + qy * qy) - r;
}

// Distance to a segment of half width w from a to b.
float stroke(float x, float y, float ax, float ay, float bx, float by, float w) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // The nearest point is held between the ends, which rounds the stroke's caps. The ends must
    // differ, or this divides by zero.
    float t = engine::clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
    float ex = px - dx * t, ey = py - dy * t;
    return std::sqrt(ex * ex + ey * ey) - w;
}

}  // namespace

std::shared_ptr<engine::Sprite> coin(engine::Engine& e) {
    constexpr int n = 96;
    return cachedSprite(e, "Garage/Coin", n, n, [](float x, float y) {
        float dx = x - n * 0.5f, dy = y - n * 0.5f;
        float r = std::sqrt(dx * dx + dy * dy);
        float edge = r - n * 0.46f;
        // Rim, a recessed field and a raised cog in the middle, lit from the top left.
        float light = 0.8f + 0.25f * (-dx - dy) / n;
        Color gold{1.0f, 0.78f, 0.22f, 1};
        float k = light;
        // At 96 pixels the coin's radius is 44.2; the rim starts at 36.5 and the groove at 32.6.
        if (r > n * 0.38f) k *= 1.1f;  // rim
        else if (r > n * 0.34f) k *= 0.7f;  // groove inside the rim
        float angle = std::atan2(dy, dx);
        // The steep ramp gives the cog near-square teeth: its radius is 16.3 in the gaps and 21.1
        // at the tips.
        float teeth = engine::clamp01((std::cos(angle * 8) + 0.2f) / 0.4f);
        float cog = r - (n * 0.17f + n * 0.05f * teeth);
        if (cog < 0 && r > n * 0.07f) k *= 1.18f;
        Color c = shade(gold, k);
        // Set after shading, so the outline alone decides the opacity and the brightness factor
        // cannot affect it.
        c.a = coverage(edge);
        return c;
    });
}

std::shared_ptr<engine::Sprite> readyPressed(engine::Engine& e) {
    constexpr int w = 256, h = 96;
    return cachedSprite(e, "Garage/ReadyPressed", w, h, [](float x, float y) {
        // The plate stops 2 pixels short of the picture's border, leaving room for its soft edge.
        float plate = roundedBox(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 2, h * 0.5f - 2, 22);
        float k = 0.85f + 0.2f * (y / h);
        Color c{0.25f * k, 0.78f * k, 0.36f * k, coverage(plate)};
        // The rim and the marks below reuse `c.a`, so they recolour the plate without changing its
        // smoothed outline.
        if (plate > -4) c = Color{0.7f, 1.0f, 0.75f, c.a};  // bright rim
        // A tick in a white disc at the left.
        float cx = 52, cy = h * 0.5f;
        float disc = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - 30;
        if (disc < 0) c = engine::lerp(c, Color{1, 1, 1, c.a}, coverage(disc));
        // Two strokes joined by the smaller distance: from (38, 48) down to (48, 36), then up to
        // (68, 62). Their shared end closes the corner.
        float tick = std::min(stroke(x, y, cx - 14, cy, cx - 4, cy - 12, 4.5f), stroke(x, y, cx - 4, cy - 12, cx + 16, cy + 14, 4.5f));
        if (tick < 1) c = engine::lerp(c, Color{0.15f, 0.55f, 0.25f, c.a}, coverage(tick));
        return c;
    });
}

std::shared_ptr<engine::Sprite> readyNotPressed(engine::Engine& e) {
    constexpr int w = 256, h = 96;
    return cachedSprite(e, "Garage/ReadyNotPressed", w, h, [](float x, float y) {
        float plate = roundedBox(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 2, h * 0.5f - 2, 22);
        float k = 0.85f + 0.2f * (y / h);
        Color c{0.16f * k, 0.18f * k, 0.22f * k, coverage(plate)};
        if (plate > -4) c = Color{0.55f, 0.58f, 0.64f, c.a};
        float cx = 52, cy = h * 0.5f;
        // The absolute value turns a circle of radius 26 into a band from 22.5 to 29.5. It shares
        // its centre with the pressed face's disc, so the mark stays put when the pictures swap.
        float ring = std::abs(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - 26) - 3.5f;
        if (ring < 1) c = engine::lerp(c, Color{0.75f, 0.78f, 0.84f, c.a}, coverage(ring));
        return c;
    });
}

std::shared_ptr<engine::Sprite> card(engine::Engine& e) {
    constexpr int w = 192, h = 256;
    return cachedSprite(e, "Garage/Card", w, h, [](float x, float y) {
        float d = roundedBox(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1, h * 0.5f - 1, 14);
        float k = 0.86f + 0.14f * (y / h);
        if (d > -3) k = 1.25f;  // rim catches the light
        // The rim's 1.25 is capped to pure white here, while the face runs from 0.86 at the bottom
        // to almost 1 at the top.
        return Color{std::min(k, 1.0f), std::min(k, 1.0f), std::min(k, 1.0f), coverage(d)};
    });
}

std::shared_ptr<engine::Texture> pegboard(engine::Engine& e) {
    return surface(e, "Garage/Pegboard", 128, [](int x, int y, float u, float v) {
        float k = 0.8f + 0.2f * fractal(u, v, 21);
        // Each 16-pixel cell has its hole at pixel 8; 128 is a whole number of cells, so the grid
        // continues across repeats.
        int hx = x % 16 - 8, hy = y % 16 - 8;
        if (hx * hx + hy * hy < 5) k *= 0.25f;  // a peg hole
        return shade(Color{0.62f, 0.47f, 0.32f, 1}, k);
    });
}

std::shared_ptr<engine::Texture> shopFloor(engine::Engine& e) {
    return surface(e, "Garage/Floor", 256, [](int x, int y, float u, float v) {
        float k = 0.75f + 0.2f * fractal(u, v, 31);
        // Joints fall on pixels 0, 1, 128 and 129 along both axes, cutting one repeat into four
        // equal slabs.
        if (x % 128 < 2 || y % 128 < 2) k *= 0.6f;  // expansion joints
        float oil = noise(u, v, 5, 33);
        Color c = shade(Color{0.36f, 0.39f, 0.42f, 1}, k);
        // Oil starts to show above 0.68 and darkens gradually: a value of 0.88 blends 60% of the
        // way to black.
        return engine::lerp(c, Color{0.12f, 0.12f, 0.13f, 1}, engine::clamp01((oil - 0.68f) * 3));
    });
}

std::shared_ptr<engine::Texture> brickWall(engine::Engine& e) {
    return surface(e, "Garage/Blocks", 128, [](int x, int y, float u, float v) {
        int row = y / 16;
        // Odd rows shift by half a block. At x = 20, y = 20 the row is 1 and bx is 36 % 32 = 4,
        // past the two mortar pixels, so this is block face.
        int bx = (x + (row % 2) * 16) % 32;
        bool mortar = y % 16 < 2 || bx < 2;
        // The hash takes the block's column and row rather than the pixel, giving one base shade
        // per block; the noise then varies it within the face.
        float k = (0.82f + 0.12f * hash((x + (row % 2) * 16) / 32, row, 41)) * (0.9f + 0.1f * fractal(u, v, 42));
        return mortar ? Color{0.45f, 0.46f, 0.47f, 1} : shade(Color{0.62f, 0.66f, 0.70f, 1}, k);
    });
}

std::shared_ptr<engine::Texture> armPaint(engine::Engine& e) {
    return surface(e, "Garage/ArmPaint", 64, [](int, int, float u, float v) {
        float chip = noise(u, v, 12, 51);
        Color paint = shade(Color{0.98f, 0.72f, 0.12f, 1}, 0.85f + 0.15f * fractal(u, v, 52));
        // A hard threshold with no blend gives the chips sharp edges.
        return chip > 0.78f ? Color{0.35f, 0.35f, 0.37f, 1} : paint;
    });
}

std::shared_ptr<engine::Texture> bayMarking(engine::Engine& e) {
    return surface(e, "Garage/BayMarking", 128, [](int x, int y, float, float) {
        float dx = x - 64.0f, dy = y - 64.0f;
        float r = std::sqrt(dx * dx + dy * dy);
        bool band = r > 54 && r < 62;
        float angle = std::atan2(dy, dx);
        // Adding 3.2 lifts atan2's lowest angle, about -3.14, above zero; fmod keeps the sign, so
        // negative angles would all pass the test. At angle 0 the remainder is 0.2, a yellow
        // stripe; at 0.1 it is 0.3, black.
        bool stripe = band && std::fmod(angle + 3.2f, 0.5f) < 0.25f;
        if (stripe) return Color{0.95f, 0.75f, 0.1f, 1};
        if (band) return Color{0.1f, 0.1f, 0.1f, 1};
        return Color{0.30f, 0.32f, 0.35f, 1};
    });
}

}  // namespace gearbrawl::content::garageArt
