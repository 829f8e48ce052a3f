// Reading and writing the paint files through the engine's PNG codec and atomic file writes.
#include "paint/PaintFile.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/png.h"

namespace gearbrawl::paintFile {

namespace fs = std::filesystem;

fs::path pathOf(std::string_view fileName) { return engine::files::persistentDataPath() / fs::path(fileName); }

bool loadBytes(engine::Texture& texture, std::span<const std::uint8_t> bytes) {
    engine::png::Limits limits;
    limits.maxBytes = maxBytes;
    limits.maxSide = maxSide;
    limits.maxPixels = static_cast<std::uint64_t>(maxSide) * maxSide;
    return engine::png::loadImage(texture, bytes, limits);
}

std::shared_ptr<engine::Texture> load(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return nullptr;
    // A folder, a device or a pipe under the file's name is not a paint file.
    if (!fs::is_regular_file(path, ec)) {
        engine::log::warning("ignoring paint file " + path.string() + ": not a regular file");
        return nullptr;
    }
    auto size = fs::file_size(path, ec);
    if (ec || size > maxBytes) {
        engine::log::warning("ignoring paint file " + path.string() + ": " +
                             (ec ? ec.message() : std::to_string(size) + " bytes is more than allowed"));
        return nullptr;
    }
    auto bytes = engine::files::readFile(path, maxBytes);
    if (!bytes) return nullptr;
    // Starts as one pixel; the PNG gives it its size.
    auto texture = std::make_shared<engine::Texture>(1, 1);
    if (!loadBytes(*texture, *bytes)) return nullptr;
    texture->name = path.filename().string();
    return texture;
}

bool write(const fs::path& path, const engine::Image& picture) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The player waits on the bake (it runs before the ready press returns): the quick encoding.
    auto bytes = engine::png::encode(picture, engine::png::Effort::quick);
    if (bytes.empty()) return false;
    return engine::files::writeFileAtomic(path, bytes);
}

}  // namespace gearbrawl::paintFile
