// A texture: a CPU picture the renderer uploads when its version changes. Headless runs keep the
// CPU picture only, with the real size, so game code behaves the same without a GPU.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/image.h"

namespace gearbrawl::engine {

class Texture {
public:
    Texture() = default;
    Texture(int width, int height, int channels = 4, Color fill = Color::clear())
        : image_(width, height, channels, fill) {}
    explicit Texture(Image image) : image_(std::move(image)) {}
    virtual ~Texture() = default;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    // Changes through here are uploaded before the next draw.
    Image& editImage() {
        ++version_;
        return image_;
    }
    void setImage(Image image) {
        image_ = std::move(image);
        ++version_;
    }
    std::uint64_t version() const { return version_; }

    std::string name;
    bool linearFilter = true;
    bool repeat = false;

private:
    Image image_;
    std::uint64_t version_ = 1;
};

}  // namespace gearbrawl::engine
