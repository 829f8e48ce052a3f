// The steps are what takes time in an arena's first load: meshes and pictures. Once made they are
// kept, so a later load of the same arena is its objects alone.
#include "content/arena_loading.h"

#include "content/robots.h"
#include "content/session.h"
#include "content/texture_jobs.h"

namespace gearbrawl::content {

std::function<void(engine::SceneBuild&)> stagedArena(std::function<void(engine::Scene&)> build) {
    return [build = std::move(build)](engine::SceneBuild& b) {
        b.step("robots", [&b] {
            textureJobs::Deferred onWorkers(b.engine());
            registerRobotTemplates(b.engine(), session(b.engine()).layout);
        });
        b.step("arena", [&b, build] {
            textureJobs::Deferred onWorkers(b.engine());
            build(b.scene());
        });
        b.waitUntil("pictures", [&b] { return textureJobs::finish(b.engine()); });
        // A load that ran at once went past the wait: its pictures are handed over as it goes live.
        b.onActivate([&b] { textureJobs::finishAll(b.engine()); });
    };
}

}  // namespace gearbrawl::content
