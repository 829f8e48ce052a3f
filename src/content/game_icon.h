// The game's emblem for the window and task bar: a robot's face inside an orange gear.
#pragma once
#include "engine/core/image.h"

namespace gearbrawl::content {

// Drawn at `size` x `size` RGBA pixels (rows bottom first, as every engine image), transparent
// around the gear, edges smoothed.
engine::Image gameIcon(int size);

}  // namespace gearbrawl::content
