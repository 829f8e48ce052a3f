// What the melee weapons ask of the things they touch and of the weapon they are part of: owner
// tags, the drive behaviour that goes with a tag, and the objects a fixed number of levels up.
#pragma once
#include <string_view>

#include "common/tags.h"
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace gearbrawl::melee {

// A striking part sits this far below its weapon's root; the robot root is two levels further
// (the slot child, then the robot).
inline constexpr int weaponRootDepth = 7;
inline constexpr int robotRootDepth = weaponRootDepth + 2;

inline bool isRobotTag(std::string_view tag) { return tag == tags::player1 || tag == tags::player2; }
// What a melee weapon strikes: the robots' tags and walls and props.
inline bool isStrikeTag(std::string_view tag) { return isRobotTag(tag) || tag == tags::hitable; }

// The drive behaviour on the robot of this owner tag: Player 1's robot ("Player") is driven by
// "Robo2Controller", Player 2's ("Player2") by "Robo1Controller". Empty for any other tag.
inline std::string_view driveBehaviourFor(std::string_view tag) {
    if (tag == tags::player1) return "Robo2Controller";
    if (tag == tags::player2) return "Robo1Controller";
    return {};
}
inline engine::Behaviour* driveOf(const engine::GameObject* robotRoot, std::string_view tag) {
    std::string_view name = driveBehaviourFor(tag);
    return robotRoot && !name.empty() ? robotRoot->componentByTypeName(name) : nullptr;
}

// Whether a referenced component is still there: set, and neither it nor its object removed.
template <class T>
bool exists(const engine::Ref<T>& ref) {
    const T* c = ref.get();
    return c && !c->isRemoved();
}

// The weapon root's audio source, which plays the movement sounds.
inline engine::AudioSource* movementAudio(const engine::GameObject& strikingPart) {
    engine::GameObject* root = strikingPart.ancestor(weaponRootDepth);
    return root ? root->getComponent<engine::AudioSource>() : nullptr;
}

}  // namespace gearbrawl::melee
