// What the reloading launchers share: firing a projectile copy, their own audio source and the
// loaded child they show while ready.
#pragma once
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl::launch {

// Copies a projectile template at a pose as a free object of the arena and gives it the shooter's
// owner tag before its first frame, which is where the projectile reads its owner from.
engine::GameObject* fire(engine::Scene& scene, const engine::ObjectRef& projectile, engine::Vec3 at,
                         engine::Quat rotation, std::string_view ownerTag);

// The audio source of the launcher's own object. Taken before the first frame; a shot that comes
// sooner (a press in the frame the weapon was mounted) takes it then. nullptr while it is switched
// off: a silenced weapon asks nothing of it.
engine::AudioSource* ownSource(engine::Behaviour& launcher, engine::Ref<engine::AudioSource>& kept);

// Shows or hides the launcher's loaded child ("Saw Blade", "spikes"), a direct child by name.
void showLoaded(engine::GameObject& launcher, std::string_view child, bool shown);

}  // namespace gearbrawl::launch
