// The console fuzzer's corpus replayed: every seed script (and every finding kept beside them) runs
// without a crash, each line answers "ok" or "error", and none runs past the frame limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console_case.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace gearbrawl::engine {
namespace {

TEST(ConsoleFuzzCorpus, EveryLineAnswersOkOrErrorWithinTheFrameLimit) {
    log::setPrinting(false);
    const std::filesystem::path corpus = std::filesystem::path(GEARBRAWL_FUZZ_CORPUS) / "console";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    bool any = false;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        auto bytes = files::readFile(entry.path(), 1 << 20);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(fuzzing::consoleCase({reinterpret_cast<const char*>(bytes->data()), bytes->size()}), "");
        any = true;
    }
    EXPECT_TRUE(any) << "the seed corpus is there";
}

}  // namespace
}  // namespace gearbrawl::engine
