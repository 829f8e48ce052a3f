// The EMP missile: flies along its forward axis like the missile and goes off at the first
// "Hitable" wall, robot or shot of the other player it enters; instead of damage it puts a timed
// character-art disturbance on the camera of every robot whose body is within its radius.
#pragma once
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class EmpMissile final : public engine::Behaviour {
public:
    int speed = 0;
    float radius = 0;  // a body exactly this far is spared
    std::shared_ptr<engine::AudioClip> explode;
    engine::Ref<engine::AudioSource> source;  // its own, taken before the first frame
    bool exploded = false;  // set first thing in the blast, so a second contact in one step is ignored
    float strayDistance = 500;  // removed once this far from the arena's middle

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    GB_FIELDS(EmpMissile, speed, radius, explode, source, exploded, strayDistance);

private:
    void blast();
    void disturb(engine::GameObject& body);
};

}  // namespace gearbrawl
