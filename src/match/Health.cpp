// Damage, health bar redraws and robot destruction.
#include "match/Health.h"

#include <cmath>

#include "common/names.h"
#include "common/tags.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "match/CameraShake.h"
#include "match/Deathmatch.h"

namespace gearbrawl {

// Every object without player 1's tag uses player 2's bar. A bar that is not found empties the
// reference, and drawHealth then skips the redraw.
void Health::findHealthBar() {
    // Bars are found by name at every redraw, since a scene may replace them.
    auto barName = object().hasTag(tags::player1) ? names::healthbar1 : names::healthbar2;
    engine::GameObject* bar = scene().find(barName);
    healthBar = bar ? bar->findChild(names::healthbarFill) : nullptr;
}

void Health::drawHealth() {
    findHealthBar();
    engine::GameObject* bar = healthBar.get();
    if (!bar) return;
    engine::Vec3 s = bar->localScale();
    // Only the drawing is clamped: a health of 130 fills the bar and -20 empties it, while the
    // field keeps its value.
    bar->setLocalScale({engine::clamp01(health / 100.0f), s.y, s.z});
}

// Does not test for death; a value of 0 destroys the robot only at the next takeHealth that leaves
// it at zero or less.
void Health::setHealth(int amount) {
    health = static_cast<float>(amount);
    drawHealth();
}

void Health::takeHealth(float damage) {
    // A not-a-number health would fail the health > 0 test below and destroy the robot.
    if (!std::isfinite(damage)) {
        engine::log::warning("ignoring damage that is not a number on " + object().path());
        return;
    }
    health -= damage;
    drawHealth();

    engine::GameObject* root = object().parent();
    engine::GameObject* cameraParent = root ? root->findChild(names::cameraParent) : nullptr;
    engine::GameObject* camera = cameraParent ? cameraParent->child(0) : nullptr;
    // A hit during a shake does not restart it. CameraShake counts the value down and clears
    // isShaking afterwards.
    if (auto* shake = camera ? camera->getComponent<CameraShake>() : nullptr; shake && !shake->isShaking)
        shake->shake = 1;

    if (health > 0) return;
    if (destroyedRobot_) {
        health = 100;
        return;
    }
    destroyedRobot_ = true;
    if (engine::GameObject* effect = explosion.get())
        scene().instantiate(*effect, object().position(), engine::Quat::identity());
    engine::GameObject& robot = root ? *root : object();
    // Removal waits for the end of the frame, so playerDead can still read the tag of the root and
    // the warning its name.
    scene().destroy(robot);
    if (engine::GameObject* control = scene().find(names::gamemodeControl)) {
        if (auto* match = control->getComponent<Deathmatch>()) match->playerDead(engine::ObjectRef(robot));
    } else {
        engine::log::warning("no \"Gamemode Control\" in this arena: the death of " + robot.name() + " is not scored");
    }
    health = 100;
}

}  // namespace gearbrawl
