// How an arena loads behind the held fade: in steps, one a frame, its pictures drawn on worker
// threads, so the picture on screen never stalls.
#pragma once
#include <functional>

#include "engine/core/engine.h"

namespace gearbrawl::content {

// The build plan of an arena whose builder makes everything at once: the robots' models, then the
// arena (held until it activates), then a wait until every picture is drawn.
std::function<void(engine::SceneBuild&)> stagedArena(std::function<void(engine::Scene&)> build);

}  // namespace gearbrawl::content
