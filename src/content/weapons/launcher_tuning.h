// Designer-set values of the launchers and their projectiles, in one readable place.
#pragma once
#include "engine/core/math.h"

namespace gearbrawl::content::tuning::launchers {

// Mounting offsets under the slot child. Every slot child stands 0.55 or more above the robot's
// root, higher than the hull top, while shots must fly at hull height (0.28 ... 0.83 above the
// floor) to hit anything: the blade and spike launchers hang low in front of the nose, the
// cannon sits low enough that even from the top slot its missile's fuse reaches a hull.
inline constexpr engine::Vec3 sawGunMount{0, -0.45f, 0.32f};
inline constexpr engine::Vec3 spikeGunMount{0, -0.5f, 0.28f};
inline constexpr engine::Vec3 cannonMount{0, -0.25f, 0.12f};
inline constexpr engine::Vec3 mortarMount{0, -0.2f, 0};

// Fire-button locks: the time until each weapon can act again, so a locked button means "not yet".
inline constexpr float sawGunLock = 2;
inline constexpr float spikeGunLock = 2;
inline constexpr float cannonLock = 5;
inline constexpr float mortarLock = 6;

// How the computer player aims each one (BotHint): level shots need the opponent nearly dead
// ahead with a clear line, the slow spike closer still; the mortar lobs over props at mid range.
struct BotAim {
    const char* use;
    float range, minRange, cone;
};
inline constexpr BotAim sawGunAim{"aimed", 24, 0, 10};
inline constexpr BotAim spikeGunAim{"aimed", 12, 0, 8};
inline constexpr BotAim cannonAim{"aimed", 30, 0, 8};
inline constexpr BotAim mortarAim{"lobbed", 22, 9, 14};

// A shot farther than this from the middle of the arena has left it for good.
inline constexpr float strayDistance = 150;

// Saw blade: the hull grace, speed and damage are the class's own; its ray sees every layer that
// ordinary rays see.
inline constexpr float bladeTrigger = 0.42f;  // radius of the blade's trigger sphere

// Spike: a needle whose trigger is a little fatter than it looks, so glancing shots still stick.
inline constexpr float spikeTriggerRadius = 0.16f;
inline constexpr float spikeTriggerLength = 0.8f;

// Missile: quick enough to need leading at range, a fuse wide enough to go off over a hull even
// when fired from the top slot, a blast that punishes a near miss.
inline constexpr int missileSpeed = 22;
inline constexpr float missileRadius = 3.5f;
inline constexpr float missileFuseRadius = 0.42f;
inline constexpr float missileFuseLength = 1.2f;

// Mortar shell: one push of 460 N on 1 kg over one 0.02 s step gives 9.2 units a second up and
// forward, a lob that lands some 18 units away on level ground. A heavy, wide blast, slow to reload.
inline constexpr int shellForce = 460;
inline constexpr float shellMass = 1;
inline constexpr float shellDamage = 35;
inline constexpr float shellRadius = 4.5f;
inline constexpr float shellTriggerRadius = 0.26f;

}  // namespace gearbrawl::content::tuning::launchers
