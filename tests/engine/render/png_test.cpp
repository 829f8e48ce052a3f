// PNG: encoded images decode to the same pixels and rows; every PNG kind becomes 8-bit RGBA;
// damaged, truncated and oversized files fail and leave the texture as it was.
#include <gtest/gtest.h>
#include <spng.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/png.h"
#include "engine/render/texture.h"

using namespace gearbrawl::engine;

namespace {

// A PNG of another kind (grey, palette, 16-bit...), written with libspng directly.
std::vector<std::uint8_t> encodeKind(int colorType, int bitDepth, int w, int h, const std::vector<std::uint8_t>& rows,
                                     bool interlace = false, bool palette = false) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // With this option libspng gathers the file in memory, and spng_get_png_buffer later hands
    // that memory over to the caller.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(w);
    ihdr.height = static_cast<std::uint32_t>(h);
    ihdr.bit_depth = static_cast<std::uint8_t>(bitDepth);
    ihdr.color_type = static_cast<std::uint8_t>(colorType);
    ihdr.interlace_method = interlace ? 1 : 0;
    spng_set_ihdr(ctx, &ihdr);
    // Index 0 is red and index 1 is blue, so a row of {0, 1} must decode to one pixel of each.
    if (palette) {
        spng_plte plte{};
        plte.n_entries = 2;
        plte.entries[0] = {255, 0, 0, 0};
        plte.entries[1] = {0, 0, 255, 0};
        spng_set_plte(ctx, &plte);
    }
    // SPNG_FMT_PNG takes the rows in the file's own layout, so pixels smaller than a byte must
    // come packed and 16-bit samples with their high byte first. SPNG_ENCODE_FINALIZE also writes
    // the closing chunk.
    int err = spng_encode_image(ctx, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t len = 0;
    // After a failed encode no buffer is asked for and the result stays empty, so callers must
    // check for that before decoding.
    void* buf = err ? nullptr : spng_get_png_buffer(ctx, &len, &err);
    std::vector<std::uint8_t> out;
    if (buf) out.assign(static_cast<std::uint8_t*>(buf), static_cast<std::uint8_t*>(buf) + len);
    // The bytes are already copied, and the buffer belongs to the caller rather than the context,
    // so it is freed separately. After a failure this is free(nullptr), which does nothing.
    std::free(buf);
    spng_ctx_free(ctx);
    return out;
}

TEST(Png, AnEncodedImageDecodesToTheSamePixelsWithItsTopRowAtVOne) {
    for (auto [channels, effort] : {std::pair{3, png::Effort::smallest}, {4, png::Effort::smallest},
                                    {3, png::Effort::quick}, {4, png::Effort::quick}}) {
        SCOPED_TRACE(std::to_string(channels) + (effort == png::Effort::quick ? " channels, quick" : " channels"));
        Image img(5, 3, channels, Color::black());
        // Rows count upward from the bottom, so in an image 3 high y = 2 is the top one.
        img.set(0, 2, {1, 0, 0, 1});     // top left: red
        img.set(4, 0, {0, 1, 0, 0.5f});  // bottom right: green, half alpha
        img.set(2, 1, {0.2f, 0.4f, 0.6f, 0.8f});  // a mid colour that the row filter must give back whole
        auto bytes = png::encode(img, effort);
        ASSERT_FALSE(bytes.empty());
        auto back = png::decode(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, 5);
        EXPECT_EQ(back->height, 3);
        EXPECT_EQ(back->channels, 4);
        EXPECT_EQ(back->get(0, 2), (Color{1, 0, 0, 1}));
        EXPECT_NEAR(back->get(4, 0).g, 1, 1e-6);
        // 0.5 * 255 = 127.5 is stored as 128. A three-channel image keeps no alpha, so it comes
        // back opaque.
        EXPECT_NEAR(back->get(4, 0).a, channels == 4 ? 128 / 255.0 : 1.0, 1e-6);
        // Across, 0.1 * 5 = 0.5 is the middle of column 0; upward, 0.99 * 3 = 2.97 falls in row 2,
        // the red corner.
        EXPECT_EQ(back->sample(0.1f, 0.99f), (Color{1, 0, 0, 1}));
        // Compares three bytes only, because a three-channel source has no fourth byte for this
        // pixel.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(back->at(2, 1)[c], img.at(2, 1)[c]) << c;
    }
}

TEST(Png, EveryPngKindBecomesEightBitRgba) {
    struct Case {
        const char* name;
        int colorType, bitDepth;
        std::vector<std::uint8_t> rows;  // 2 x 1 pixels
        bool palette;
        Color left, right;
    };
    // The row bytes are in each kind's own layout. 0x40 is binary 01000000, so its first one-bit
    // pixel is 0 (black) and its second 1 (white). The 16-bit row has 2 pixels * 3 samples * 2
    // bytes = 12 bytes.
    const Case cases[] = {
        {"grey 8", SPNG_COLOR_TYPE_GRAYSCALE, 8, {0, 255}, false, Color::black(), Color::white()},
        {"grey 1", SPNG_COLOR_TYPE_GRAYSCALE, 1, {0x40}, false, Color::black(), Color::white()},
        {"grey alpha", SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, {255, 0, 255, 255}, false, Color{1, 1, 1, 0}, Color::white()},
        {"palette", SPNG_COLOR_TYPE_INDEXED, 8, {0, 1}, true, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}},
        {"rgb 16", SPNG_COLOR_TYPE_TRUECOLOR, 16, {255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255}, false, Color{1, 0, 0, 1},
         Color{0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        auto bytes = encodeKind(c.colorType, c.bitDepth, 2, 1, c.rows, false, c.palette);
        ASSERT_FALSE(bytes.empty()) << c.name;
        // Starts at 1 x 1, so a width of 2 afterwards proves that the load replaced the picture.
        Texture t(1, 1);
        ASSERT_TRUE(png::loadImage(t, bytes)) << c.name;
        EXPECT_EQ(t.width(), 2) << c.name;
        EXPECT_EQ(t.image().channels, 4) << c.name;
        EXPECT_EQ(t.image().get(0, 0), c.left) << c.name;
        EXPECT_EQ(t.image().get(1, 0), c.right) << c.name;
    }
}

TEST(Png, DamagedTruncatedOrOversizedFilesFailAndChangeNothing) {
    Image img(64, 64, 3, Color{0.2f, 0.4f, 0.6f, 1});
    for (int i = 0; i < 64; ++i) img.set(i, i, Color::white());
    auto good = png::encode(img);
    ASSERT_GT(good.size(), 60u);

    auto flipped = good;
    flipped[flipped.size() / 2] ^= 0x5a;  // inside the image data: its checksum fails
    auto truncated = std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3));
    std::vector<std::uint8_t> garbage(200, 0x42);
    png::Limits small;
    // 1024 pixels allowed against the image's 64 * 64 = 4096.
    small.maxPixels = 32 * 32;
    png::Limits tinyFile;
    tinyFile.maxBytes = 16;

    struct Case {
        const char* name;
        // Points at the vectors above, which must outlive the table.
        const std::vector<std::uint8_t>* bytes;
        png::Limits limits;
    };
    const Case cases[] = {{"damaged", &flipped, {}},        {"truncated", &truncated, {}}, {"not a png", &garbage, {}},
                          {"too many pixels", &good, small}, {"file too big", &good, tinyFile}};
    for (const Case& c : cases) {
        Texture t(1, 1, 4, Color{1, 0, 1, 1});
        std::uint64_t version = t.version();
        // Made afresh for each row, so a warning from one failure cannot count for the next.
        log::Capture capture;
        EXPECT_FALSE(png::loadImage(t, *c.bytes, c.limits)) << c.name;
        EXPECT_EQ(t.width(), 1) << c.name;
        EXPECT_EQ(t.image().get(0, 0), (Color{1, 0, 1, 1})) << c.name;
        EXPECT_EQ(t.version(), version) << c.name;
        EXPECT_GE(capture.count(LogLevel::warning), 1) << c.name;
    }
}

}  // namespace
