// Each texture is drawn from value noise and simple patterns; sizes stay small for phones.
#include "content/textures.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "content/texture_jobs.h"
#include "content/texture_noise.h"

namespace gearbrawl::content::textures {

using engine::Color;
using engine::Image;

// The pattern helpers below are shared with the other texture files (texture_noise.h).

// Deterministic hash noise so every run looks the same.
float hash(int x, int y, int seed) {
    // Unsigned 32-bit sums simply wrap on overflow, where the same products in int would be
    // undefined. A multiplier each for x, y and seed keeps cell (1, 2) apart from (2, 1).
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 24 bits because a float holds whole numbers that large exactly. Both ends can occur:
    // 0xffffff gives exactly 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / static_cast<float>(0xffffff);
}

// Eases t, expected in 0 ... 1, with zero slope at both ends, so noise shows no creases along its
// cell borders; 0.25 becomes 0.15625 and 0.5 stays 0.5.
float smooth(float t) { return t * t * (3 - 2 * t); }

// Tileable value noise with `cells` cells across the image.
float noise(float u, float v, int cells, int seed) {
    float x = u * cells, y = v * cells;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = smooth(x - x0), fy = smooth(y - y0);
    // Wraps the corner index so the last cell blends back into the first and the pattern tiles.
    // C++ keeps the sign in %, hence the second step: with 4 cells, -1 stays -1, then becomes 3.
    // cells must be above zero.
    auto at = [&](int i, int j) { return hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    float a = engine::lerp(at(x0, y0), at(x0 + 1, y0), fx);
    float b = engine::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return engine::lerp(a, b, fy);
}

// The weights add up to 1, so the sum stays in 0 ... 1, and the coarse 4-cell layer counts most.
// Each layer has its own seed, so a call uses seed to seed + 2.
float fractal(float u, float v, int seed) {
    return 0.5f * noise(u, v, 4, seed) + 0.3f * noise(u, v, 16, seed + 1) + 0.2f * noise(u, v, 64, seed + 2);
}

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Registers the texture before returning, so later calls for the same path get the same object and
// their draw is ignored. draw may be handed to textureJobs::start, so it shouldn't capture the
// caller's locals by reference; the painters here capture nothing.
std::shared_ptr<engine::Texture> cached(engine::Engine& engine, const std::string& path,
                                         const std::function<engine::Image()>& draw) {
    // Outside a build in steps a picture still drawing is waited for; inside, it is shared as it is.
    if (!textureJobs::deferring(engine)) textureJobs::settle(engine, path);
    if (auto t = engine.resources().find<engine::Texture>(path)) return t;
    // A scene built in steps has its pictures drawn on workers meanwhile.
    auto t = textureJobs::deferring(engine) ? textureJobs::start(engine, path, draw) : std::make_shared<engine::Texture>(draw());
    t->name = path;
    t->repeat = true;
    engine.resources().add<engine::Texture>(path, t);
    return t;
}


std::shared_ptr<engine::Texture> concrete(engine::Engine& engine) {
    return cached(engine, "Textures/Concrete", [] {
        const int n = 256;
        Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float u = x / float(n), v = y / float(n);
                float k = 0.72f + 0.22f * fractal(u, v, 3);
                // Slab joints every quarter of the tile.
                bool joint = (x % 64) < 2 || (y % 64) < 2;
                if (joint) k *= 0.55f;
                float stain = noise(u, v, 3, 9);
                Color c = shade(Color{0.60f, 0.60f, 0.58f, 1}, k);
                // Only stain values above 0.6 show: 0.8 mixes in a fifth of the stain colour. Laid
                // on after the joints, a stain covers them too.
                c = engine::lerp(c, Color{0.45f, 0.43f, 0.38f, 1}, std::max(0.0f, stain - 0.6f));
                img.set(x, y, c);
            }
        return img;
    });
}

std::shared_ptr<engine::Texture> metalPlate(engine::Engine& engine) {
    return cached(engine, "Textures/MetalPlate", [] {
        const int n = 128;
        Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float u = x / float(n), v = y / float(n);
                // Squeezing u to a fifth leaves 6.4 cells across against 32 down, so each cell is
                // 20 pixels wide and 4 high and the noise reads as horizontal brush marks.
                float brushed = 0.9f + 0.1f * noise(u * 0.2f, v, 32, 5);
                float k = brushed * (0.85f + 0.15f * fractal(u, v, 7));
                int px = x % 64, py = y % 64;
                if (px < 1 || py < 1) k *= 0.6f;                   // panel seams
                int rx = px - 6, ry = py - 6;                        // rivets near each panel corner
                if (rx * rx + ry * ry < 5) k *= 1.25f;
                img.set(x, y, shade(Color{0.55f, 0.58f, 0.62f, 1}, k));
            }
        return img;
    });
}

std::shared_ptr<engine::Texture> hazardStripes(engine::Engine& engine) {
    return cached(engine, "Textures/Hazard", [] {
        const int n = 64;
        Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Diagonal bands of 16, repeating every 32 along x or y; n has to stay a multiple
                // of 32 for the bands to meet when the texture repeats.
                bool yellow = ((x + y) / 16) % 2 == 0;
                float wear = 0.85f + 0.15f * noise(x / float(n), y / float(n), 8, 2);
                img.set(x, y, shade(yellow ? Color{0.95f, 0.75f, 0.1f, 1} : Color{0.08f, 0.08f, 0.08f, 1}, wear));
            }
        return img;
    });
}

std::shared_ptr<engine::Texture> windows(engine::Engine& engine) {
    return cached(engine, "Textures/Windows", [] {
        const int n = 128;
        Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                int cx = x / 8, cy = y / 8;
                bool frame = (x % 8) < 2 || (y % 8) < 2;
                // Hashed by window and not by pixel, so a whole 6 by 6 pane is lit or dark
                // together.
                float lit = hash(cx, cy, 11);
                Color c = frame ? Color{0.16f, 0.17f, 0.20f, 1}
                                : (lit > 0.62f ? Color{0.95f, 0.85f, 0.55f, 1} : Color{0.22f, 0.28f, 0.36f, 1});
                img.set(x, y, c);
            }
        return img;
    });
}

std::shared_ptr<engine::Texture> tyre(engine::Engine& engine) {
    return cached(engine, "Textures/Tyre", [] {
        const int n = 64;
        Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                bool tread = ((x / 6) + (y / 12)) % 2 == 0;
                img.set(x, y, tread ? Color{0.10f, 0.10f, 0.11f, 1} : Color{0.18f, 0.18f, 0.19f, 1});
            }
        return img;
    });
}

std::shared_ptr<engine::Texture> robotPanels(engine::Engine& engine) {
    return cached(engine, "Textures/RobotPanels", [] {
        const int n = 256;
        Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float u = x / float(n), v = y / float(n);
                float k = 0.92f + 0.08f * fractal(u, v, 21);
                int px = x % 32, py = y % 32;
                if (px == 0 || py == 0) k *= 0.7f;       // panel lines
                if ((px - 4) * (px - 4) + (py - 4) * (py - 4) < 3) k *= 0.75f;
                // 48 cells across but under 5 down stretch the noise into thin upright streaks,
                // and just the peaks above 0.8 darken.
                float scratch = noise(u * 3, v * 0.3f, 16, 33);
                if (scratch > 0.8f) k *= 0.9f;
                img.set(x, y, shade(Color::white(), k));
            }
        return img;
    });
}

namespace {
// Coverage of a signed distance (negative inside), with a one-pixel soft edge.
float coverage(float d) { return engine::clamp01(0.5f - d); }

// Draws at once on the calling thread, without the workers cached can use. A texture already kept
// under path is returned whatever n and alphaAt are, so each shape needs its own path.
std::shared_ptr<engine::Texture> shape(engine::Engine& engine, const std::string& path, int n, auto alphaAt) {
    if (auto t = engine.resources().find<engine::Texture>(path)) return t;
    Image img(n, n, 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Adding half a pixel measures from pixel centres, so coverage gives 1 half a pixel
            // inside the edge, 0.5 on it and 0 half a pixel outside.
            auto [k, a] = alphaAt(x + 0.5f, y + 0.5f);
            img.set(x, y, Color{k, k, k, a});
        }
    auto t = std::make_shared<engine::Texture>(std::move(img));
    t->name = path;
    t->mipmaps = false;  // interface shapes are drawn near their own size
    engine.resources().add<engine::Texture>(path, t);
    return t;
}
}  // namespace

std::shared_ptr<engine::Texture> uiRounded(engine::Engine& engine) {
    return shape(engine, "UI/Rounded", 64, [](float x, float y) {
        const float r = 14, half = 32;
        // How far the point lies beyond an inner square reaching 18 from the middle. Inside it
        // both are 0 and d is -14, opaque; the corner pixel gets 13.5 twice, so d is about 5.1 and
        // it is clear.
        float qx = std::max(std::abs(x - half) - (half - r), 0.0f), qy = std::max(std::abs(y - half) - (half - r), 0.0f);
        float d = std::sqrt(qx * qx + qy * qy) - r;
        return std::pair{1.0f, coverage(d)};
    });
}

std::shared_ptr<engine::Texture> uiCircle(engine::Engine& engine) {
    return shape(engine, "UI/Circle", 128, [](float x, float y) {
        float d = std::sqrt((x - 64) * (x - 64) + (y - 64) * (y - 64)) - 62;
        // A gentle shade toward the rim gives the buttons some depth.
        float k = 1.0f - 0.18f * engine::clamp01((std::sqrt((x - 64) * (x - 64) + (y - 64) * (y - 64))) / 62);
        return std::pair{k, coverage(d)};
    });
}

std::shared_ptr<engine::Texture> uiRing(engine::Engine& engine) {
    return shape(engine, "UI/Ring", 128, [](float x, float y) {
        float r = std::sqrt((x - 64) * (x - 64) + (y - 64) * (y - 64));
        float outer = coverage(r - 62);
        // The rim is the 8 pixels from 54 to 62. Its inner step is hard; only the outer edge is
        // softened by coverage.
        bool rim = r > 54;
        return std::pair{rim ? 1.0f : 0.55f, outer * (rim ? 0.95f : 0.35f)};
    });
}

}  // namespace gearbrawl::content::textures
