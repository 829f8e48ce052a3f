// Fuzzes the settings store: each input is a settings file as found on disk, followed (after the
// first NUL byte, when there is one) by a key to write. Loading must never crash; a write that
// answers true must read back; a file too large or damaged must be kept aside, never lost.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/settings.h"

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
    using gearbrawl::engine::Settings;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto nul = input.find('\0');
    std::string_view content = input.substr(0, nul);
    std::string key = nul == std::string_view::npos ? "time" : std::string(input.substr(nul + 1));

    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    auto file = folder() / "settings.json";
    std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));

    Settings s(file);
    int value = static_cast<int>(size);
    bool stored = s.setInt(key, value);
    if (stored) {
        Settings again(file);
        if (again.find(key) != value) std::abort();  // answered true, but it does not read back
    }
    // Whatever happened, the old bytes are still somewhere: in the file or kept beside it.
    bool kept = false;
    for (const auto& f : std::filesystem::directory_iterator(folder()))
        kept = kept || f.path().filename().string().starts_with("settings.json");
    if (!kept && !content.empty()) std::abort();
    return 0;
}
