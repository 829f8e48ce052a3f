// The session lives in the resource registry, so it outlives every scene.
#include "content/session.h"

namespace gearbrawl::content {

Session& session(engine::Engine& engine) {
    auto s = engine.resources().find<Session>("Session");
    if (!s) {
        s = std::make_shared<Session>();
        engine.resources().add<Session>("Session", s);
    }
    return *s;
}

}  // namespace gearbrawl::content
