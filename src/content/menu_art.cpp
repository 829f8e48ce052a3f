// Each picture is drawn from a distance function, so its edges stay smooth at any size it is shown.
#include "content/menu_art.h"

#include <cmath>
#include <string>
#include <utility>


namespace gearbrawl::content::menuArt {

namespace {

using engine::Color;
using engine::Image;

constexpr float pi = 3.14159265f;

// Turns a signed distance in pixels into alpha with an edge one pixel wide: -0.5 or less gives 1,
// 0 gives 0.5, and 0.5 or more gives 0.
float coverage(float d) { return engine::clamp01(0.5f - d); }

// The path is the cache key, and a hit returns before colourAt runs, so two different drawings
// must never share a path. On a miss colourAt is called once per pixel, at the pixel's centre.
std::shared_ptr<engine::Sprite> cachedSprite(engine::Engine& e, const std::string& path, int w, int h, auto colourAt) {
    if (auto s = e.resources().find<engine::Sprite>(path)) return s;
    Image img(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.set(x, y, colourAt(x + 0.5f, y + 0.5f));
    auto t = std::make_shared<engine::Texture>(std::move(img));
    t->name = path;
    t->mipmaps = false;  // drawn near its own size
    auto s = engine::Sprite::create(std::move(t));
    s->name = path;
    e.resources().add<engine::Sprite>(path, s);
    return s;
}

// Distance (in pixels, negative inside) to the edge of a twelve-toothed wheel of radius `size`/2.
float gearDistance(float x, float y, float size) {
    float half = size * 0.5f;
    float dx = x - half, dy = y - half;
    float r = std::sqrt(dx * dx + dy * dy);
    float angle = std::atan2(dy, dx);
    // A whole number, so the cosine below has the same value at -pi and pi, where atan2 jumps, and
    // no tooth is cut there.
    constexpr int teeth = 12;
    float outer = half * 0.96f, root = half * 0.78f, hub = half * 0.30f;
    // A tooth is a flat-topped bump: the rim radius steps between root and outer over each tooth.
    float phase = std::cos(angle * teeth);
    // A cosine of 0.2 or more gives 1, the tooth's flat top, and -0.15 or less gives 0, the gap;
    // the slope between them forms the flanks.
    float bump = engine::clamp01((phase + 0.15f) / 0.35f);
    float rim = root + (outer - root) * bump;
    float outside = r - rim;
    float inHole = hub - r;
    // The larger value keeps only what lies within the rim and beyond the hub. At the centre of a
    // 192 pixel wheel inHole is 28.8, so the hole counts as outside.
    return std::max(outside, inHole);
}

}  // namespace

std::shared_ptr<engine::Sprite> gear(engine::Engine& e) {
    constexpr int n = 192;
    return cachedSprite(e, "Menu/Gear", n, n, [](float x, float y) {
        float d = gearDistance(x, y, n);
        // A bevel near the edge gives the wheel some body.
        float k = 1.0f - 0.22f * engine::clamp01(1.0f + d / 10.0f);
        // k is 1 from ten pixels inside the edge inwards and falls to 0.78 at the edge, round the
        // hub hole too.
        return Color{k, k, k, coverage(d)};
    });
}

std::shared_ptr<engine::Sprite> gearOutline(engine::Engine& e) {
    constexpr int n = 192;
    return cachedSprite(e, "Menu/GearOutline", n, n, [](float x, float y) {
        // Taking the absolute value makes both sides of the edge count alike, which leaves a line
        // five pixels wide along the teeth and the hub hole.
        float d = std::abs(gearDistance(x, y, n)) - 2.5f;
        return Color{1, 1, 1, coverage(d)};
    });
}

std::shared_ptr<engine::Sprite> glow(engine::Engine& e) {
    constexpr int n = 128;
    return cachedSprite(e, "Menu/Glow", n, n, [](float x, float y) {
        float dx = x / n * 2 - 1, dy = y / n * 2 - 1;
        float d = engine::clamp01(std::sqrt(dx * dx + dy * dy));
        // The clamp above keeps the base from going negative in the corners, where pow with a
        // fractional exponent would give NaN.
        float a = std::pow(1 - d, 2.2f);
        return Color{1, 1, 1, a};
    });
}

std::shared_ptr<engine::Sprite> roundedBox(engine::Engine& e, int width, int height, int radius) {
    // Size and radius are part of the path, so each combination gets its own sprite.
    std::string path = "Menu/Rounded " + std::to_string(width) + "x" + std::to_string(height) + " r" + std::to_string(radius);
    float r = static_cast<float>(radius), hw = width * 0.5f, hh = height * 0.5f;
    return cachedSprite(e, path, width, height, [=](float x, float y) {
        // Both are zero except within a radius of a side, so only the corners measure a true
        // circle.
        float qx = std::max(std::abs(x - hw) - (hw - r), 0.0f), qy = std::max(std::abs(y - hh) - (hh - r), 0.0f);
        float d = std::sqrt(qx * qx + qy * qy) - r;
        // A faint top light on the face.
        float k = 0.92f + 0.08f * (y / height);
        return Color{k, k, k, coverage(d)};
    });
}

std::shared_ptr<engine::Sprite> stripes(engine::Engine& e) {
    return cachedSprite(e, "Menu/Stripes", 256, 16, [](float x, float y) {
        // The period of 16 divides both the width and the height, so opposite edges match when the
        // picture is tiled.
        float band = std::fmod(x + y + 256.0f, 16.0f);
        float edge = std::min(std::abs(band - 4), std::abs(band - 12));
        bool dark = band > 4 && band < 12;
        float soft = engine::clamp01(edge);
        float k = dark ? 0.1f : 1.0f;
        // On a boundary soft is 0 and both bands meet at 0.55, midway between 0.1 and 1; a unit
        // away each has its full shade.
        k = engine::lerp(0.55f, k, soft);
        return Color{k, k, k, 1};
    });
}

std::shared_ptr<engine::Sprite> advertBackdrop(engine::Engine& e) {
    constexpr int w = 160, h = 90;
    return cachedSprite(e, "Menu/AdvertBackdrop", w, h, [](float x, float y) {
        float u = x / w, v = y / h;
        float sheen = 0.5f + 0.5f * std::sin((u * 1.6f + v) * pi * 1.2f);
        // 1 in the middle, falling to 0.34 in the corners, where the squares add up to 0.5.
        float vignette = 1.0f - 0.55f * ((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.4f;
        float k = (0.75f + 0.25f * sheen) * vignette;
        return Color{k, k, k, 1};
    });
}

}  // namespace gearbrawl::content::menuArt
