// The settings fuzzer's corpus replayed through the store: for every seed (and every finding kept
// beside them) loading does not crash, a write that answers true reads back, and the old bytes stay
// in the file or beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "settings_case.h"

namespace gearbrawl::engine {
namespace {

TEST(SettingsFuzzCorpus, EveryInputKeepsTheStoresPromises) {
    log::setPrinting(false);
    const std::filesystem::path corpus = std::filesystem::path(GEARBRAWL_FUZZ_CORPUS) / "settings";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    const auto folder = std::filesystem::temp_directory_path() / ("gearbrawl-settings-corpus-" + std::to_string(::getpid()));
    bool any = false;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        auto bytes = files::readFile(entry.path(), 1 << 20);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(fuzzing::settingsCase({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, folder), "");
        any = true;
    }
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(any) << "the seed corpus is there";
}

}  // namespace
}  // namespace gearbrawl::engine
