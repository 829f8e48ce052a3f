// PNG through libspng: encode from and decode into bottom-row-first images, with size caps.
#include "engine/platform/png.h"

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace gearbrawl::engine::png {

namespace {
// Converts between in-memory images and PNG bytes, turning the rows over on the way because the
// two sides order them oppositely. Encoding checks the image's shape, flips it into a scratch
// buffer and copies the library's output into a vector. Decoding goes from cheap checks to costly
// ones: byte count, header, pixel count, and only then the pixel buffer. Each call makes its own
// libspng context, released on every return path by the owning pointer, so calls share no state
// here.
struct CtxDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;
}  // namespace

std::vector<std::uint8_t> encode(const Image& image, Effort effort) {
    // The row copies below index by width, height and channels, so the pixel buffer must match
    // their product exactly.
    if (image.empty() || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * image.channels) {
        log::error("PNG encode: not an 8-bit RGB or RGBA image");
        return {};
    }
    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return {};
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    if (effort == Effort::quick) {
        // No row filter and zlib's fastest level: trying filters per row is most of the time, and on
        // painted pictures (flat colour, stripes) unfiltered rows compress as small or smaller.
        spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE);
        spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
    }
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = image.channels == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(ctx.get(), &ihdr);
    // Files store the top row first; images keep the bottom row first.
    std::size_t row = static_cast<std::size_t>(image.width) * image.channels;
    // The encoder is given one contiguous top-first buffer. With height 3, its rows 0, 1, 2 come
    // from image rows 2, 1, 0.
    std::vector<std::uint8_t> flipped(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.pixels[static_cast<std::size_t>(image.height - 1 - y) * row], row, &flipped[y * row]);
    // SPNG_FMT_PNG says the pixels already have the layout declared in the header; finalizing
    // writes the closing chunk, without which the file is incomplete.
    int err = spng_encode_image(ctx.get(), flipped.data(), flipped.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    if (err) {
        log::error(std::string("PNG encode failed: ") + spng_strerror(err));
        return {};
    }
    std::size_t len = 0;
    // Ownership of the buffer passes to this function, which must release it with std::free on
    // both paths.
    void* buf = spng_get_png_buffer(ctx.get(), &len, &err);
    if (!buf || err) {
        log::error(std::string("PNG encode failed: ") + spng_strerror(err));
        std::free(buf);
        return {};
    }
    std::vector<std::uint8_t> out(static_cast<std::uint8_t*>(buf), static_cast<std::uint8_t*>(buf) + len);
    std::free(buf);
    return out;
}

std::optional<Image> decode(std::span<const std::uint8_t> bytes, const Limits& limits) {
    if (bytes.size() > limits.maxBytes) {
        log::warning("PNG refused: " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                     std::to_string(limits.maxBytes));
        return std::nullopt;
    }
    // The PNG signature alone takes 8 bytes.
    if (bytes.size() < 8) {
        log::warning("PNG refused: too short to be a PNG file");
        return std::nullopt;
    }
    Ctx ctx(spng_ctx_new(0));
    if (!ctx) return std::nullopt;
    // Limits have to be set before the header is read, so that a side above maxSide already fails
    // in spng_get_ihdr.
    spng_set_image_limits(ctx.get(), limits.maxSide, limits.maxSide);
    spng_set_chunk_limits(ctx.get(), limits.maxBytes, limits.maxBytes);
    // A checksum mismatch is an error in critical and ancillary chunks alike, so either refuses
    // the image.
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    // libspng reads from this memory without copying it, so the bytes must stay valid until
    // decoding is done.
    spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    spng_ihdr ihdr{};
    if (int err = spng_get_ihdr(ctx.get(), &ihdr)) {
        log::warning(std::string("PNG refused: ") + spng_strerror(err));
        return std::nullopt;
    }
    // Widened to 64 bits because two 32-bit sides can overflow. The side limit alone is not
    // enough: by default 8192x8192 passes it, yet its 67108864 pixels exceed the 16777216 allowed,
    // which 4096x4096 just meets.
    std::uint64_t pixels = static_cast<std::uint64_t>(ihdr.width) * ihdr.height;
    if (pixels == 0 || pixels > limits.maxPixels) {
        log::warning("PNG refused: " + std::to_string(ihdr.width) + "x" + std::to_string(ihdr.height) +
                     " pixels is over the limit");
        return std::nullopt;
    }
    std::size_t size = 0;
    if (int err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) {
        log::warning(std::string("PNG refused: ") + spng_strerror(err));
        return std::nullopt;
    }
    std::vector<std::uint8_t> top(size);
    // SPNG_DECODE_TRNS applies the file's transparency chunk, so palette or colour-key
    // transparency ends up in the alpha channel.
    if (int err = spng_decode_image(ctx.get(), top.data(), top.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        log::warning(std::string("PNG refused (damaged or truncated): ") + spng_strerror(err));
        return std::nullopt;
    }
    Image img;
    img.width = static_cast<int>(ihdr.width);
    img.height = static_cast<int>(ihdr.height);
    img.channels = 4;
    img.pixels.resize(size);
    std::size_t row = static_cast<std::size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&top[static_cast<std::size_t>(img.height - 1 - y) * row], row, &img.pixels[y * row]);
    return img;
}

bool loadImage(Texture& texture, std::span<const std::uint8_t> bytes, const Limits& limits) {
    // Decoding into a separate image first means the texture is touched only after every check has
    // passed.
    auto img = decode(bytes, limits);
    if (!img) return false;
    texture.setImage(std::move(*img));
    return true;
}

}  // namespace gearbrawl::engine::png
