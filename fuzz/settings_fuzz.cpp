// Fuzzes the settings store (see settings_case.h for what each input is and must hold).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "settings_case.h"

namespace {

std::filesystem::path folder() {
    // tools/fuzz gives a memory-backed folder where there is one (every write is flushed to disk,
    // and that is the slow part) and removes it afterwards.
    static const std::filesystem::path dir = [] {
        if (const char* given = std::getenv("GEARBRAWL_FUZZ_DIR"); given && *given) return std::filesystem::path(given);
        return std::filesystem::temp_directory_path() / ("gearbrawl-settings-fuzz-" + std::to_string(::getpid()));
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gearbrawl::engine::log::setPrinting(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string broken = gearbrawl::fuzzing::settingsCase({reinterpret_cast<const char*>(data), size}, folder());
    if (!broken.empty()) {
        std::fprintf(stderr, "settings: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
