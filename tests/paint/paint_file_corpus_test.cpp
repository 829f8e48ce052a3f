// The paint-file fuzzer's corpus replayed through the loader: every seed (and every finding kept
// beside them) loads within the caps or is refused with the starting texture untouched; the seeds
// named by their size load at that size, the damaged and the oversized ones are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "paint/PaintFile.h"

namespace gearbrawl::tests {
namespace {

TEST(PaintFile, TheFuzzCorpusLoadsWithinTheCapsOrIsRefused) {
    engine::log::setPrinting(false);
    const std::filesystem::path corpus = std::filesystem::path(GEARBRAWL_FUZZ_CORPUS) / "paint_file";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    const std::regex sized(".*_([0-9]+)x([0-9]+)(_cap)?\\.png");
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        auto bytes = engine::files::readFile(entry.path(), paintFile::maxBytes);
        ASSERT_TRUE(bytes);
        engine::log::Capture log;
        engine::Texture texture(1, 1);
        const auto before = texture.image().pixels;
        const bool loaded = paintFile::loadBytes(texture, *bytes);
        const auto& img = texture.image();
        if (loaded) {
            EXPECT_LE(static_cast<std::uint32_t>(img.width), paintFile::maxSide);
            EXPECT_LE(static_cast<std::uint32_t>(img.height), paintFile::maxSide);
            EXPECT_EQ(img.pixels.size(), static_cast<std::size_t>(img.width) * img.height * img.channels);
        } else {
            EXPECT_EQ(img.width, 1);
            EXPECT_EQ(img.height, 1);
            EXPECT_EQ(img.pixels, before);
            EXPECT_EQ(log.count(engine::LogLevel::warning) + log.count(engine::LogLevel::error), 1) << "one line says why";
        }
        // What the seeds' names promise; findings kept later carry libFuzzer's names and no promise.
        std::smatch m;
        const bool refusedByName = name.starts_with("damaged_") || name.starts_with("not_png") ||
                                   name == "empty" || name.find("over_cap") != std::string::npos;
        if (refusedByName) {
            ++seeds;
            EXPECT_FALSE(loaded);
        } else if (std::regex_match(name, m, sized)) {
            ++seeds;
            ASSERT_TRUE(loaded);
            EXPECT_EQ(img.width, std::stoi(m[1]));
            EXPECT_EQ(img.height, std::stoi(m[2]));
        }
    }
    EXPECT_GT(seeds, 0) << "the seed corpus is there";
}

}  // namespace
}  // namespace gearbrawl::tests
