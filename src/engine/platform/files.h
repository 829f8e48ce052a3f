// User folders and file access: every write replaces its file atomically.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gearbrawl::engine::files {

// The folder for settings and persistent data: --data DIR when given, else the platform's user
// data folder ($XDG_DATA_HOME/gearbrawl or ~/.local/share/gearbrawl). Created on first use.
std::filesystem::path userFolder();
void setUserFolder(std::filesystem::path folder);
// Persistent data folder (paint images); the same user folder.
inline std::filesystem::path persistentDataPath() { return userFolder(); }

// Whole-file read; nullopt (with a warning) when missing or unreadable, or larger than maxBytes.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path,
                                                   std::size_t maxBytes = 64u << 20);
std::optional<std::string> readText(const std::filesystem::path& path, std::size_t maxBytes = 16u << 20);

// Writes to a temporary file beside the target, flushes it to disk, then renames it over the
// target. On any failure the old file stays as it was and false is returned with an error line.
bool writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool writeTextAtomic(const std::filesystem::path& path, std::string_view text);
// Removes temporary files a killed write left beside `path` (those of processes no longer running).
void removeStaleTemporaries(const std::filesystem::path& path);
// The same for every file in `folder`: the game sweeps its data folder at each start, so that
// writes killed part way do not pile up.
void removeStaleTemporariesIn(const std::filesystem::path& folder);

}  // namespace gearbrawl::engine::files
