// The 0...100 bars of the weapon entries and the stat boxes: a "StatBar" covers the part of its
// background the figure does not fill, so its width is the clamped remainder.
#pragma once
#include <algorithm>

#include "engine/core/object.h"

namespace gearbrawl::statBar {

// (100 - figure) / 100 in floating point, clamped to 0...1: 20 gives 0.8, 100 or more 0, 0 or less 1.
inline float remainder(int figure) { return std::clamp((100.0f - static_cast<float>(figure)) / 100.0f, 0.0f, 1.0f); }

// Sets the horizontal scale of `background`'s child "StatBar"; the other scales stay.
inline void show(engine::GameObject& background, int figure) {
    engine::GameObject* bar = background.findChild("StatBar");
    if (!bar) return;
    engine::Vec3 s = bar->localScale();
    bar->setLocalScale({remainder(figure), s.y, s.z});
}

}  // namespace gearbrawl::statBar
