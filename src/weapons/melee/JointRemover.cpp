// Two look-ups by name a frame, while the grip lasts.
#include "weapons/melee/JointRemover.h"

#include "common/names.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "weapons/melee/contact_rules.h"

namespace gearbrawl {

void JointRemover::update() {
    if (scene().find(names::robot1) && scene().find(names::robot2)) return;
    if (auto* joint = object().getComponent<engine::FixedJoint>()) {
        joint->clearConnectedBody();  // lets go in the next step, before the removal takes effect
        scene().destroy(*joint);
    }
    // A robot without its drive behaviour has nothing to give back.
    if (engine::Behaviour* drive = melee::driveOf(&object(), object().tag())) drive->setEnabled(true);
    scene().destroy(*this);
}

}  // namespace gearbrawl
