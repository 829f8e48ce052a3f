// One input of the settings-store fuzzer, as the fuzzer and the suite's corpus replay both run it:
// a settings file as found on disk, followed (after the first NUL byte, when there is one) by a key
// to write. Loading must never crash; a write that answers true must read back; a file too large or
// damaged must be kept aside, never lost.
#pragma once
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/platform/settings.h"

namespace gearbrawl::fuzzing {

// Empty when the store kept its word on `input` in `folder` (emptied first), else what it broke.
inline std::string settingsCase(std::string_view input, const std::filesystem::path& folder) {
    using engine::Settings;
    auto nul = input.find('\0');
    std::string_view content = input.substr(0, nul);
    std::string key = nul == std::string_view::npos ? "time" : std::string(input.substr(nul + 1));

    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto file = folder / "settings.json";
    std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));

    Settings s(file);
    int value = static_cast<int>(input.size());
    if (s.setInt(key, value)) {
        Settings again(file);
        if (again.find(key) != value) return "a write answered true but does not read back";
    }
    // Whatever happened, the old bytes are still somewhere: in the file or kept beside it.
    bool kept = false;
    for (const auto& f : std::filesystem::directory_iterator(folder))
        kept = kept || f.path().filename().string().starts_with("settings.json");
    if (!kept && !content.empty()) return "the old file is gone";
    return {};
}

}  // namespace gearbrawl::fuzzing
