// A glue drop: randomly turned about the vertical, at a fixed height, owned by the robot root.
#include "weapons/area/GlueGun.h"

#include "common/game_time.h"
#include "engine/core/scene.h"
#include "weapons/area/Glue.h"

namespace gearbrawl {

void GlueGun::shoot(std::string_view) {
    if (currentAmmo <= 0) return;
    const double now = time();
    if (gametime::isPast(timeTillCanShoot, now)) return;  // earlier than allowed; equal is fine
    engine::GameObject* patch = glue.get();
    if (!patch) return;

    const int turn = random().range(1, 360);
    // The template's stored z is read from its quaternion and used as degrees, as designed.
    const engine::Quat rotation = engine::Quat::euler({90, static_cast<float>(turn), patch->localRotation().z});
    const engine::Vec3 at = object().position();
    engine::GameObject& copy = scene().instantiate(*patch, {at.x, 1.02f, at.z}, rotation);
    engine::GameObject& robot = object().root();
    if (auto* g = copy.getComponent<Glue>()) g->setOwner(robot.tag(), engine::ObjectRef(robot));

    --currentAmmo;
    if (auto* source = object().getComponent<engine::AudioSource>()) source->playOneShot(splatSound);
    timeTillCanShoot = gametime::deadlineAfter(now, rateOfFire);
}

}  // namespace gearbrawl
