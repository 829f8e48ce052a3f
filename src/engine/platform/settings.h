// The settings store: integer values by key, kept in a JSON file in the user's folder and
// written through (atomically) at every change.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/subsystem.h"

namespace gearbrawl::engine {

class Engine;

class Settings final : public Subsystem {
public:
    // Reads the file; a missing, unreadable or malformed file gives no values and a warning.
    // An empty path keeps the values in memory only (tests, benchmarks).
    explicit Settings(std::filesystem::path file = {});

    bool has(std::string_view key) const;
    // The stored value, or the default when absent (a value that was not an integer counts as absent).
    int getInt(std::string_view key, int defaultValue = 0) const;
    std::optional<int> find(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void remove(std::string_view key);
    const std::filesystem::path& file() const { return file_; }

    static std::filesystem::path defaultFile();

private:
    void save() const;
    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
};

// The engine's settings store, added on first use in memory only; the app puts the one from the
// user's file in its place: settingsOf(engine) = Settings(Settings::defaultFile()).
Settings& settingsOf(Engine& engine);

}  // namespace gearbrawl::engine
