// The emblem is drawn from distances, so it stays crisp at any icon size a desktop asks for.
#include "content/game_icon.h"

#include <algorithm>
#include <cmath>

#include "content/tuning.h"

namespace gearbrawl::content {

namespace {

using engine::Color;

constexpr int teeth = 8;
// In units of the icon's half size, from its centre.
constexpr float toothTip = 0.98f, gearBody = 0.80f, gearHole = 0.60f;
// The head's corners reach 0.28 * 1.414 + 0.12 = 0.52 from the centre, short of gearHole, so a
// clear gap stays between face and gear.
constexpr float headHalf = 0.40f, headCorner = 0.12f;
constexpr float eyeRadius = 0.10f, eyeSpread = 0.17f, eyeHeight = 0.05f;
constexpr float mouthHalfWidth = 0.18f, mouthHalfHeight = 0.035f, mouthHeight = -0.20f;

// Turns a signed distance into opacity over one pixel's width: 1 half a pixel inside, 0.5 on the
// outline, 0 half a pixel outside.
float coverage(float distance, float pixel) { return engine::clamp01(0.5f - distance / pixel); }

// Signed distance to the toothed wheel's outline (negative inside the metal).
float gear(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    float angle = std::atan2(y, x);
    // Square-ish teeth: a cosine pushed towards its ends.
    float wave = std::clamp(std::cos(angle * teeth) * 2.2f + 0.3f, -1.0f, 1.0f);
    float outer = gearBody + (toothTip - gearBody) * (0.5f + 0.5f * wave);
    // The larger of the two distances keeps only what is inside the outer edge and outside the
    // hole.
    return std::max(r - outer, gearHole - r);
}

float roundedSquare(float x, float y, float half, float corner) {
    float qx = std::abs(x) - (half - corner), qy = std::abs(y) - (half - corner);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - corner;
}

float circle(float x, float y, float cx, float cy, float radius) {
    return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - radius;
}

// Blends with straight alpha: dividing by `out` keeps a half-covered edge over nothing at its full
// colour instead of darkening it.
Color over(Color under, Color top, float alpha) {
    float a = top.a * alpha;
    float out = a + under.a * (1 - a);
    // Both layers fully transparent would divide zero by zero below.
    if (out <= 0) return Color::clear();
    auto mix = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / out; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), out};
}

}  // namespace

engine::Image gameIcon(int size) {
    // Zero and negative sizes also become 8, so the image can be larger than asked for.
    size = std::max(size, 8);
    engine::Image img(size, size, 4);
    const float half = size * 0.5f, pixel = 1 / half;
    const Color metal = tuning::player1Colour, head = tuning::trimColour, eyes = tuning::player2Colour;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Samples pixel centres: at size 8, columns 0 and 7 give -0.875 and 0.875, so the
            // emblem stays symmetric.
            float x = (px + 0.5f - half) / half, y = (py + 0.5f - half) / half;  // y up
            Color c = Color::clear();
            c = over(c, metal, coverage(gear(x, y), pixel));
            c = over(c, head, coverage(roundedSquare(x, y, headHalf, headCorner), pixel));
            float eye = std::min(circle(x, y, -eyeSpread, eyeHeight, eyeRadius), circle(x, y, eyeSpread, eyeHeight, eyeRadius));
            c = over(c, eyes, coverage(eye, pixel));
            // The larger distance intersects two strips into a rectangle, where the smaller one
            // above joins two eyes.
            float mouth = std::max(std::abs(x) - mouthHalfWidth, std::abs(y - mouthHeight) - mouthHalfHeight);
            c = over(c, metal, coverage(mouth, pixel));
            img.set(px, py, c);
        }
    return img;
}

}  // namespace gearbrawl::content
