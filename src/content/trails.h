// The trail each robot lays on the floor behind it, in its player's colour.
#pragma once
#include "engine/core/object.h"

namespace gearbrawl::content {

// Adds the trail's emitter under a robot template's root.
void addTrail(engine::GameObject& robotRoot, int player);

}  // namespace gearbrawl::content
