// Object layers the game's subsystems agree on (the engine keeps the lowest few for itself).
#pragma once

namespace gearbrawl::layers {

// The camera rig's triggers: they watch the line behind a robot for walls. Shots and loose things
// pass through them as if they were not there.
inline constexpr int cameraRig = 8;

}  // namespace gearbrawl::layers
