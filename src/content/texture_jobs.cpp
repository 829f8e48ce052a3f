// The jobs of one engine live in its resources: each a future picture and the texture it is for.
#include "content/texture_jobs.h"

#include <chrono>
#include <future>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/platform/background.h"

namespace gearbrawl::content::textureJobs {

namespace {

struct Job {
    std::string path;
    std::shared_ptr<engine::Texture> texture;
    std::future<engine::Image> picture;
};

struct Jobs {
    bool deferring = false;
    std::vector<Job> jobs;
    ~Jobs() {
        for (auto& j : jobs)
            if (j.picture.valid()) j.picture.wait();
    }
};

Jobs& jobsOf(engine::Engine& e) {
    auto j = e.resources().find<Jobs>("Textures/Jobs");
    if (!j) {
        j = std::make_shared<Jobs>();
        e.resources().add<Jobs>("Textures/Jobs", j);
    }
    return *j;
}

void handOver(Job& j) { j.texture->setImage(j.picture.get()); }

}  // namespace

// Only a picture on screen is worth keeping moving: headless, every picture is drawn at once, so a
// load takes the same frames on every run.
Deferred::Deferred(engine::Engine& engine) : engine_(engine), before_(jobsOf(engine).deferring) {
    auto* renderer = engine.subsystem<engine::Renderer>();
    jobsOf(engine).deferring = before_ || (renderer && renderer->drawsPixels());
}
Deferred::Deferred(engine::Engine& engine, bool always) : Deferred(engine) {
    if (always) jobsOf(engine).deferring = true;
}
Deferred::~Deferred() { jobsOf(engine_).deferring = before_; }

bool deferring(engine::Engine& engine) { return jobsOf(engine).deferring; }

std::shared_ptr<engine::Texture> start(engine::Engine& engine, const std::string& path, std::function<engine::Image()> draw) {
    auto t = std::make_shared<engine::Texture>();
    t->name = path;
    jobsOf(engine).jobs.push_back({path, t, engine::startInBackground(std::move(draw))});
    return t;
}

bool finish(engine::Engine& engine) {
    auto& jobs = jobsOf(engine).jobs;
    std::erase_if(jobs, [](Job& j) {
        if (j.picture.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        handOver(j);
        return true;
    });
    return jobs.empty();
}

void finishAll(engine::Engine& engine) {
    auto& jobs = jobsOf(engine).jobs;
    for (Job& j : jobs) handOver(j);
    jobs.clear();
}

void settle(engine::Engine& engine, const std::string& path) {
    auto& jobs = jobsOf(engine).jobs;
    std::erase_if(jobs, [&](Job& j) {
        if (j.path != path) return false;
        handOver(j);
        return true;
    });
}

int drawing(engine::Engine& engine) { return static_cast<int>(jobsOf(engine).jobs.size()); }

}  // namespace gearbrawl::content::textureJobs
