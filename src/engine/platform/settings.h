// The settings store: integer values by key, kept in a JSON file in the user's folder and
// written through (atomically) at every change.
#pragma once
#include <cstddef>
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
    // Files larger than this are not read back, so no change may make the file larger.
    static constexpr std::size_t maxFileBytes = 1u << 20;
    static constexpr std::size_t maxKeyBytes = 256;

    // Reads the file; a missing, unreadable or malformed file gives no values and a warning, and
    // is moved aside (kept under a dated name) before the first change is written over it.
    // Temporary files of writes that were killed are removed. An empty path keeps the values in
    // memory only (tests, benchmarks).
    explicit Settings(std::filesystem::path file = {});

    bool has(std::string_view key) const;
    // The stored value, or the default when absent (a value that was not an integer counts as absent).
    int getInt(std::string_view key, int defaultValue = 0) const;
    std::optional<int> find(std::string_view key) const;
    // False with the reason in `why` when the key is refused (empty, too long, not UTF-8, or the
    // file would grow too large; nothing changes then) or the file cannot be written (the value
    // then holds for this run only).
    bool setInt(std::string_view key, int value, std::string* why = nullptr);
    bool remove(std::string_view key, std::string* why = nullptr);
    const std::filesystem::path& file() const { return file_; }

    static std::filesystem::path defaultFile();

private:
    void load();
    bool write(const std::string& text, std::string* why);
    void moveDamagedAside();
    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    bool damaged_ = false;  // the file on disk could not be read: keep it before writing
};

// The engine's settings store, added on first use in memory only; the app puts the one from the
// user's file in its place: settingsOf(engine) = Settings(Settings::defaultFile()).
Settings& settingsOf(Engine& engine);

}  // namespace gearbrawl::engine
