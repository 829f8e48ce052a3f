// A CPU-side picture: 8-bit channels, rows stored bottom row first (row 0 is texture v = 0,
// so an image's top row is v = 1, the same convention as render-texture read-back).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace gearbrawl::engine {

struct Image {
    int width = 0, height = 0;
    int channels = 4;  // 3 (RGB) or 4 (RGBA)
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h, int c = 4, Color fill = Color::clear())
        : width(w), height(h), channels(c), pixels(static_cast<std::size_t>(w) * h * c) {
        // The bytes of the fill are worked out once: font atlases and render textures are large.
        const std::uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
        if ((px[0] | px[1] | px[2] | (c == 4 ? px[3] : 0)) == 0) return;  // the pixels start at zero
        for (std::size_t i = 0; i + c <= pixels.size(); i += static_cast<std::size_t>(c))
            for (int k = 0; k < c && k < 4; ++k) pixels[i + static_cast<std::size_t>(k)] = px[k];
    }
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * channels]; }
    const std::uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
    }
    void set(int x, int y, Color c) {
        std::uint8_t* p = at(x, y);
        p[0] = toByte(c.r);
        p[1] = toByte(c.g);
        p[2] = toByte(c.b);
        if (channels == 4) p[3] = toByte(c.a);
    }
    Color get(int x, int y) const {
        const std::uint8_t* p = at(x, y);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels == 4 ? p[3] / 255.0f : 1.0f};
    }
    // Nearest pixel at texture coordinates (u, v) in 0..1.
    Color sample(float u, float v) const {
        int x = std::clamp(static_cast<int>(u * width), 0, width - 1);
        int y = std::clamp(static_cast<int>(v * height), 0, height - 1);
        return get(x, y);
    }
};

}  // namespace gearbrawl::engine
