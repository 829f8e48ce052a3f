// Fuzzes the paint-file loader the arena robots read: bytes in, a texture or a refusal out. A
// texture must be 8-bit, inside the size caps and exactly as large as its pixels say; a refusal
// must leave the 1 x 1 starting texture as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "paint/PaintFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gearbrawl::engine::log::setPrinting(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace paintFile = gearbrawl::paintFile;
    gearbrawl::engine::Texture texture(1, 1);
    const auto before = texture.image().pixels;
    if (!paintFile::loadBytes(texture, std::span(data, size))) {
        if (texture.width() != 1 || texture.height() != 1 || texture.image().pixels != before) std::abort();
        return 0;
    }
    const auto& img = texture.image();
    if (img.width < 1 || img.height < 1 || static_cast<std::uint32_t>(img.width) > paintFile::maxSide ||
        static_cast<std::uint32_t>(img.height) > paintFile::maxSide)
        std::abort();
    if ((img.channels != 3 && img.channels != 4) ||
        img.pixels.size() != static_cast<std::size_t>(img.width) * img.height * img.channels)
        std::abort();
    return 0;
}
