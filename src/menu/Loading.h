// What the loading routines share: the platform's progress up to activation, and the indicator.
#pragma once
#include "engine/core/ref.h"

namespace gearbrawl::loading {

// Asynchronous loads report 0 ... 0.9 until the scene activates, so 0.9 reads as a full indicator.
inline constexpr float activationProgress = 0.9f;
inline float fillFor(float progress) { return progress / activationProgress; }

// The fill fraction of the image on an indicator object; nothing when it has none.
void setFill(const engine::ObjectRef& indicator, float fill);
void show(const engine::ObjectRef& object, bool shown);

}  // namespace gearbrawl::loading
