// PNG encoding of CPU images and checked decoding of untrusted PNG bytes (libspng).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/image.h"

namespace gearbrawl::engine {
class Texture;
}

namespace gearbrawl::engine::png {

// What a decode accepts; anything larger is refused before pixels are allocated.
struct Limits {
    std::size_t maxBytes = 32u << 20;
    std::uint32_t maxSide = 8192;
    std::uint64_t maxPixels = 16u << 20;
};

// How hard the encoder works: the smallest file, or a quick one (a few times faster, somewhat
// larger) for files written while a player waits.
enum class Effort { smallest, quick };

// 8-bit RGB (3 channels) or RGBA (4) PNG bytes, the image's top row (v = 1) first in the file;
// empty, with an error line, on failure.
std::vector<std::uint8_t> encode(const Image& image, Effort effort = Effort::smallest);

// Any valid PNG kind (grey, palette, 16-bit, with or without alpha, interlaced) as 8-bit RGBA.
// nullopt, with a warning that says why, for damaged, truncated or oversized data.
std::optional<Image> decode(std::span<const std::uint8_t> bytes, const Limits& limits = {});

// Decodes into an existing texture, which takes the image's size and pixels. On failure the
// texture is left exactly as it was and false is returned.
bool loadImage(Texture& texture, std::span<const std::uint8_t> bytes, const Limits& limits = {});

}  // namespace gearbrawl::engine::png
