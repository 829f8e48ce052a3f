// Procedural meshes of the area weapons' hazards, made once per engine.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/mesh.h"

namespace gearbrawl::content::weapons::meshes {

// A lobed puddle of glue with a few droplets around it, one unit across, lying in the x-y plane
// and bulging toward -z (the glue patch is turned so that -z is up).
std::shared_ptr<engine::Mesh> glueSplat(engine::Engine& engine);
// A spike strip along x on the floor (y up): a base plate with yellow rails and two rows of
// steel spikes, tinted through vertex colours so it draws in one call.
std::shared_ptr<engine::Mesh> spikeStrip(engine::Engine& engine);

}  // namespace gearbrawl::content::weapons::meshes
