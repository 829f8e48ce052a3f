// The window's emblem: a shape on a clear ground (not a square tile), readable at small sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "content/game_icon.h"
#include "content/tuning.h"

namespace gearbrawl::content {
namespace {

// The pixel at a point given in the icon's half sizes from its centre (y up).
engine::Color at(const engine::Image& img, float x, float y) {
    // Maps -1 to 1 onto the pixels: at size 16 the half is 8, so 0.7 gives 13.6 and pixel 13. The
    // clamp matters at 1, which would land one past the last pixel.
    float half = img.width * 0.5f;
    int px = std::clamp(static_cast<int>(half + x * half), 0, img.width - 1);
    int py = std::clamp(static_cast<int>(half + y * half), 0, img.height - 1);
    return img.get(px, py);
}

bool near(engine::Color a, engine::Color b) {
    // The alpha test looks at the first colour alone, so a transparent pixel fails even when its
    // colour matches.
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f && a.a > 0.95f;
}

TEST(GameIcon, AGearRingAroundARobotFaceOnAClearGroundAtEverySize) {
    for (int size : {16, 32, 64, 256}) {
        SCOPED_TRACE(size);
        engine::Image img = gameIcon(size);
        ASSERT_EQ(img.width, size);
        ASSERT_EQ(img.channels, 4);
        // At size 16 these points hit the very corner pixels, 0 and 15; at 256 they fall one pixel
        // further in, at 1 and 254.
        for (auto [x, y] : {std::pair{-0.99f, -0.99f}, {0.99f, -0.99f}, {-0.99f, 0.99f}, {0.99f, 0.99f}})
            EXPECT_LT(at(img, x, y).a, 0.05f) << "corner " << x << ", " << y << " is clear";
        EXPECT_TRUE(near(at(img, 0, 0.7f), tuning::player1Colour)) << "the gear's ring";
        EXPECT_TRUE(near(at(img, 0.7f, 0), tuning::player1Colour));
        EXPECT_TRUE(near(at(img, 0, 0.3f), tuning::trimColour)) << "the face";
        // At size 16 an eye's offset of 0.17 is only about 1.4 pixels, so the eyes are checked
        // from 32 up.
        if (size >= 32) {
            EXPECT_TRUE(near(at(img, -0.17f, 0.05f), tuning::player2Colour)) << "the left eye";
            EXPECT_TRUE(near(at(img, 0.17f, 0.05f), tuning::player2Colour)) << "the right eye";
        }
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) opaque += img.get(x, y).a > 0.5f;
        float share = static_cast<float>(opaque) / (size * size);
        EXPECT_GT(share, 0.45f) << "fills most of its square";
        // A full disc touching all four sides covers about 0.785 of the square, which fits under
        // this limit, while a filled tile at 1 does not.
        EXPECT_LT(share, 0.85f) << "yet is a round shape, not a tile";
    }
}

}  // namespace
}  // namespace gearbrawl::content
