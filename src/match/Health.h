// A robot's hit points: the single entry point for damage, the health bar, the camera shake on a
// hit, and the explosion and match report when the robot is destroyed.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class Health final : public engine::Behaviour {
public:
    float health = 100;
    engine::ObjectRef healthBar;  // the child "Health" of this player's health bar
    engine::ObjectRef explosion;  // template copied where the robot is destroyed

    void start() override { findHealthBar(); }

    // Applies any damage (negative heals); at zero or less the robot is destroyed.
    void takeHealth(float damage);
    void drawHealth();
    void setHealth(int amount);
    float getHealth() const { return health; }

    GB_FIELDS(Health, health, healthBar, explosion, takeHealth, drawHealth, setHealth, getHealth);

private:
    void findHealthBar();
    // Set once this Health has destroyed its robot: a second lethal hit in the same frame must not
    // score and respawn twice.
    bool destroyedRobot_ = false;
};

}  // namespace gearbrawl
