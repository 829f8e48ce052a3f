// Each texture is drawn from the shared noise and simple patterns; sizes stay small for phones.
#include "content/arena_textures.h"

#include <algorithm>
#include <cmath>

#include "content/texture_noise.h"

namespace gearbrawl::content::textures {

namespace {

using engine::Color;
using engine::Image;

constexpr float tau = 6.2831853f;

// Draws an n x n texture from a colour function of (u, v) in 0 ... 1.
std::shared_ptr<engine::Texture> drawn(engine::Engine& e, const char* path, int n, auto colourAt) {
    // Colours are sampled at pixel centres, so u and v stay strictly between 0 and 1: with n = 256
    // they run from about 0.002 to 0.998. The painter holds n and colourAt by value and so does
    // not lean on this call's locals.
    return cached(e, path, [n, colourAt] {
        Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) img.set(x, y, colourAt((x + 0.5f) / n, (y + 0.5f) / n, x, y));
        return img;
    });
}

}  // namespace

std::shared_ptr<engine::Texture> treadPlate(engine::Engine& e) {
    return drawn(e, "Textures/TreadPlate", 256, [](float u, float v, int x, int y) {
        // Raised diamonds in a herringbone, catching light on one side.
        int cx = x % 32, cy = y % 32;
        // Alternates like a chequerboard over 32-pixel cells. The 256-pixel side holds eight
        // cells, an even number, so the alternation carries on across a repeat.
        bool flip = ((x / 32) + (y / 32)) % 2 == 0;
        float dx = cx - 16.0f, dy = cy - 16.0f;
        // These diagonal axes are not divided by the square root of 2, so the limits 11 and 2.2
        // below mean about 7.8 and 1.6 pixels. Swapping the two turns the diamond by 90 degrees.
        float along = flip ? (dx + dy) : (dx - dy), across = flip ? (dx - dy) : (dx + dy);
        bool diamond = std::abs(along) < 11 && std::abs(across) < 2.2f;
        float k = 0.75f + 0.18f * fractal(u, v, 71);
        if (diamond) k *= across > 0 ? 1.25f : 0.8f;
        float grime = noise(u, v, 5, 72);
        Color c = shade(Color{0.44f, 0.45f, 0.47f, 1}, k);
        // Grime shows only above 0.45 and is capped at 0.75, so the metal still comes through:
        // 0.65 gives a mix of 0.28.
        return engine::lerp(c, Color{0.12f, 0.11f, 0.10f, 1},
                            std::clamp((grime - 0.45f) * 1.4f, 0.0f, 0.75f));
    });
}

std::shared_ptr<engine::Texture> oilSheen(engine::Engine& e) {
    return drawn(e, "Textures/OilSheen", 256, [](float u, float v, int, int) {
        // A thin film over black: hue bands follow the swirl of the noise.
        float swirl = fractal(u, v, 81) * 3.2f + noise(u, v, 3, 82);
        float film = std::clamp((noise(u, v, 6, 83) - 0.35f) * 2.0f, 0.0f, 1.0f);
        // The three channels are one cosine shifted by about a third of a turn each, so a change
        // in swirl moves the hue round the colour wheel.
        Color hue{0.5f + 0.5f * std::cos(tau * swirl), 0.5f + 0.5f * std::cos(tau * (swirl + 0.33f)),
                  0.5f + 0.5f * std::cos(tau * (swirl + 0.67f)), 1};
        return engine::lerp(Color{0.02f, 0.02f, 0.03f, 1}, shade(hue, 0.5f), 0.35f * film);
    });
}

std::shared_ptr<engine::Texture> corrugated(engine::Engine& e) {
    return drawn(e, "Textures/Corrugated", 128, [](float u, float v, int x, int) {
        // One ridge every 16 pixels makes eight whole ridges in 128, so the left and right edges
        // meet. Brightness swings between 0.6 and 1.
        float ridge = 0.8f + 0.2f * std::sin(x * tau / 16);
        float rust = fractal(u, v, 91);
        Color paint{0.36f, 0.42f, 0.40f, 1}, rusted{0.48f, 0.24f, 0.11f, 1};
        // Paint is untouched up to 0.42 and fully rusted from 0.82.
        Color c = engine::lerp(paint, rusted, std::clamp((rust - 0.42f) * 2.5f, 0.0f, 1.0f));
        // Streaks running down from the top edge.
        float streak = noise(u, v * 0.1f, 24, 92);
        if (streak > 0.7f) c = shade(c, 0.8f);
        return shade(c, ridge);
    });
}

std::shared_ptr<engine::Texture> sand(engine::Engine& e) {
    return drawn(e, "Textures/Sand", 256, [](float u, float v, int, int) {
        float warp = fractal(u, v, 101) * 1.5f;
        // Warp is added before the multiplication by tau, so it counts in whole ripples: 0.5 moves
        // a crest by half a ripple.
        float ripple = 0.5f + 0.5f * std::sin((v * 18 + warp) * tau);
        // Multiplying by 256 gets the pixel indices back, so each pixel has its own grain. The
        // factor must follow the texture size.
        float grain = hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 102);
        float k = 0.86f + 0.08f * ripple + 0.06f * grain;
        return shade(Color{0.93f, 0.80f, 0.56f, 1}, k);
    });
}

std::shared_ptr<engine::Texture> sandstone(engine::Engine& e) {
    return drawn(e, "Textures/Sandstone", 256, [](float u, float v, int x, int y) {
        // Courses of blocks, every other course offset by half a block.
        int row = y / 32;
        // Odd rows shift by 32, half of the 64-pixel block: in row 1, x = 40 lands at bx = 8,
        // while in row 0 it stays at 40.
        int bx = (x + (row % 2) * 32) % 64, by = y % 32;
        bool joint = bx < 3 || by < 3;
        // The hash takes the block's index, with the same shift as the joints, so the tone changes
        // only where a joint is drawn.
        float k = 0.82f + 0.14f * fractal(u, v, 111) + 0.06f * hash((x + (row % 2) * 32) / 64, row, 112);
        if (joint) k *= 0.62f;
        float pit = noise(u, v, 40, 113);
        if (pit > 0.78f) k *= 0.85f;
        return shade(Color{0.86f, 0.70f, 0.47f, 1}, k);
    });
}

std::shared_ptr<engine::Texture> hieroglyphs(engine::Engine& e) {
    return drawn(e, "Textures/Hieroglyphs", 128, [](float u, float v, int x, int y) {
        // Columns of little carved marks: eyes, bars and loops, from the hash of each cell.
        int cx = x / 16, cy = y / 16;
        float px = (x % 16) - 7.5f, py = (y % 16) - 7.5f;
        // One hash per 16-pixel cell picks the shape, so all pixels of a cell agree on the mark.
        float h = hash(cx, cy, 121);
        bool mark = false;
        if (h < 0.3f)
            mark = std::abs(std::sqrt(px * px + py * py) - 4.5f) < 1.1f;  // loop
        else if (h < 0.55f)
            mark = std::abs(py) < 1.2f && std::abs(px) < 5.5f;  // bar
        else if (h < 0.8f)
            mark = std::abs(px * px / 30 + py * py / 9 - 1) < 0.35f || px * px + py * py < 3;  // eye
        else
            mark = std::abs(px) < 1.2f && std::abs(py) < 5.5f;  // stroke
        // The groove takes each cell's first column, where px is -7.5; the widest mark, the eye,
        // ends near 6.4, so they don't touch.
        bool groove = (x % 16) == 0;
        float k = 0.85f + 0.12f * fractal(u, v, 122);
        if (mark || groove) k *= 0.58f;
        return shade(Color{0.88f, 0.73f, 0.50f, 1}, k);
    });
}

std::shared_ptr<engine::Texture> water(engine::Engine& e) {
    return drawn(e, "Textures/Water", 256, [](float u, float v, int, int) {
        float w = fractal(u, v, 131);
        float crest =
            std::pow(std::clamp(std::sin((v * 6 + w * 2.2f) * tau) * 0.5f + 0.5f, 0.0f, 1.0f), 10.0f);
        Color deep{0.05f, 0.33f, 0.52f, 1}, shallow{0.13f, 0.60f, 0.72f, 1};
        Color c = engine::lerp(deep, shallow, w);
        // The tenth power above keeps crests narrow: a wave height of 0.9 gives 0.35, but 0.5
        // gives only about 0.001.
        return engine::lerp(c, Color{0.90f, 0.97f, 1.0f, 1}, 0.55f * crest);
    });
}

std::shared_ptr<engine::Texture> foam(engine::Engine& e) {
    return drawn(e, "Textures/Foam", 128, [](float u, float v, int, int) {
        float w = fractal(u, v, 133);
        // Two broken crests a repeat, the second fainter: a wave and the wash behind it.
        float a = std::pow(std::clamp(std::sin((v + w * 0.35f) * tau) * 0.5f + 0.5f, 0.0f, 1.0f), 3.0f);
        // Doubling v gives this crest two peaks where the first has one, and the higher power
        // thins them: 0.8 becomes 0.07 here against 0.51 there.
        float b = std::pow(std::clamp(std::sin((v * 2 + 0.3f + w * 0.5f) * tau) * 0.5f + 0.5f, 0.0f, 1.0f), 12.0f);
        float lace = 0.55f + 0.45f * fractal(u * 3, v * 3, 134);
        // Colour stays white and only alpha varies; where both crests are zero, 0.15 remains.
        return Color{1, 1, 1, std::clamp((1.3f * a + 0.6f * b) * lace + 0.15f, 0.0f, 1.0f)};
    });
}

std::shared_ptr<engine::Texture> planks(engine::Engine& e) {
    return drawn(e, "Textures/Planks", 128, [](float u, float v, int x, int y) {
        int board = y / 16;
        // Scaling u by 0.2 stretches the grain along the board, and the offset per board keeps
        // neighbours from sharing a pattern.
        float grain = noise(u * 0.2f + board * 0.37f, v, 32, 141);
        float k = 0.78f + 0.2f * grain + 0.08f * hash(board, 0, 142);
        if (y % 16 < 1) k *= 0.55f;
        // Each board gets one end joint, a pixel wide and staggered by 37: at x = 0 for board 0,
        // 91 for board 1, 54 for board 2.
        if ((x + board * 37) % 128 < 1) k *= 0.6f;
        return shade(Color{0.58f, 0.44f, 0.30f, 1}, k);
    });
}

std::shared_ptr<engine::Texture> bark(engine::Engine& e) {
    return drawn(e, "Textures/Bark", 64, [](float u, float v, int, int y) {
        // Two dark rows in every eight; 64 rows hold eight whole rings, so the banding repeats
        // without a break.
        float ring = (y % 8) < 2 ? 0.7f : 1.0f;
        float k = (0.8f + 0.2f * fractal(u, v, 151)) * ring;
        return shade(Color{0.52f, 0.40f, 0.27f, 1}, k);
    });
}

std::shared_ptr<engine::Texture> rock(engine::Engine& e) {
    return drawn(e, "Textures/Rock", 128, [](float u, float v, int, int) {
        float k = 0.6f + 0.4f * fractal(u, v, 161);
        // Cracks follow the contour where the noise passes 0.5: only values between 0.488 and
        // 0.512 darken, which leaves thin lines.
        float crack = std::abs(noise(u, v, 8, 162) - 0.5f);
        if (crack < 0.012f) k *= 0.8f;
        return shade(Color{0.58f, 0.56f, 0.53f, 1}, k);
    });
}

std::shared_ptr<engine::Texture> grass(engine::Engine& e) {
    return drawn(e, "Textures/Grass", 128, [](float u, float v, int x, int y) {
        float k = 0.7f + 0.3f * fractal(u, v, 171) + 0.1f * hash(x, y, 172);
        // The two noise terms can add up to more than 1, so the cap limits how far a tuft
        // brightens.
        return shade(Color{0.34f, 0.56f, 0.22f, 1}, std::min(k, 1.1f));
    });
}

}  // namespace gearbrawl::content::textures
