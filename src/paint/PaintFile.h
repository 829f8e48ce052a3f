// The players' paint files: checked reading (a damaged, odd or huge file is refused before its
// pixels are allocated) and atomic writing in the persistent data folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/image.h"
#include "engine/render/texture.h"

namespace gearbrawl::paintFile {

// Larger files and pictures are refused: no canvas is near them, and a phone must not run out
// of memory on a file someone else put there.
inline constexpr std::size_t maxBytes = 32u << 20;
inline constexpr std::uint32_t maxSide = 4096;

std::filesystem::path pathOf(std::string_view fileName);

// PNG bytes into `texture` (which takes the image's size and 8-bit pixels); false, with one
// warning, and the texture untouched when the bytes are not an acceptable PNG.
bool loadBytes(engine::Texture& texture, std::span<const std::uint8_t> bytes);

// The file as a new texture; nullptr when it does not exist (quietly) or is refused (one warning).
std::shared_ptr<engine::Texture> load(const std::filesystem::path& path);

// Encodes the picture as an 8-bit PNG and replaces the file atomically, creating the folder
// first; on failure the old file stays whole and one line names the file.
bool write(const std::filesystem::path& path, const engine::Image& picture);

}  // namespace gearbrawl::paintFile
