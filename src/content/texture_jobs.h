// Pictures drawn on worker threads while a scene builds in steps behind the one on screen: the
// texture exists at once and gets its picture when the worker is done.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace gearbrawl::content::textureJobs {

// While one lives, textures made through textures::cached are drawn on workers (when the engine
// draws pictures at all).
class Deferred {
public:
    explicit Deferred(engine::Engine& engine);
    // `always`: defers before the renderer is open too (pictures drawn while the game starts up).
    Deferred(engine::Engine& engine, bool always);
    ~Deferred();
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;

private:
    engine::Engine& engine_;
    bool before_;
};

bool deferring(engine::Engine& engine);
// Starts drawing `draw` on a worker; the texture's picture is empty until it is handed over.
std::shared_ptr<engine::Texture> start(engine::Engine& engine, const std::string& path, std::function<engine::Image()> draw);
// Hands every finished picture to its texture; true once none is drawing.
bool finish(engine::Engine& engine);
// Waits for every picture still drawing and hands each to its texture (a build that ran at once,
// past its waiting points, ends with this).
void finishAll(engine::Engine& engine);
// Waits for the picture of `path` if it is still drawing, so whoever asks for it gets it whole.
void settle(engine::Engine& engine, const std::string& path);
int drawing(engine::Engine& engine);

}  // namespace gearbrawl::content::textureJobs
