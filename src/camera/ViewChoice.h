// A player's view buttons: they stay aimed at the MoveCamera on the rig of the player's current
// robot, and a respawned robot comes back in the view its player chose last.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class ViewChoice final : public engine::Behaviour {
public:
    std::string robotName;  // the player's robot, found by name after each respawn
    std::vector<engine::ObjectRef> buttons;  // their MoveCamera bindings are re-aimed
    engine::ObjectRef rig;  // the rig the buttons call now
    bool high = false;      // the last choice: the high overview

    // Bound beside moveCamUp / moveCamDown on each button: "high" or anything else for the chase view.
    void remember(std::string_view view) { high = view == "high"; }

    GB_FIELDS(ViewChoice, robotName, buttons, rig, high, remember);

    void lateUpdate() override;
};

}  // namespace gearbrawl
