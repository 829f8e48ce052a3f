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
    // Smaller copies for surfaces seen from afar. A picture drawn at its own size (the interface,
    // the font atlas) needs none, and making them is slow on software drivers.
    bool mipmaps = true;

private:
    Image image_;
    std::uint64_t version_ = 1;
};

// A texture a camera draws into. It starts cleared and keeps its picture while its camera is off.
// Materials show it like any texture; read-back gives the last picture drawn (rows bottom first,
// so an image's top row is v = 1, as everywhere). Headless, read-back gives the cleared picture.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, bool withDepth = true)
        : Texture(width, height, 4, Color::clear()), depthBuffer(withDepth) {}
    // New size; the picture starts cleared again.
    void resize(int width, int height) { setImage(Image(width, height, 4, Color::clear())); }
    // RGB (3) or RGBA (4) copy of the picture.
    Image readPixels(int channels = 3) const;

    bool depthBuffer = true;

    // How a GPU renderer that holds the picture hands it back (set when it first draws into it).
    class GpuPicture {
    public:
        virtual ~GpuPicture() = default;
        virtual bool read(const RenderTexture& texture, Image& rgba) = 0;
    };
    std::weak_ptr<GpuPicture> gpuPicture;
};

}  // namespace gearbrawl::engine
