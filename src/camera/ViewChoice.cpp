// Looks the robot up only while the rig it aimed at is gone (the robot died and is due back).
#include "camera/ViewChoice.h"

#include "camera/MoveCamera.h"
#include "common/names.h"
#include "engine/core/scene.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

void ViewChoice::lateUpdate() {
    if (rig) return;
    engine::GameObject* robot = scene().find(robotName);
    engine::GameObject* newRig = robot ? robot->findChild(names::cameraParent) : nullptr;
    auto* mover = newRig ? newRig->getComponent<MoveCamera>() : nullptr;
    if (!mover) return;
    rig = engine::ObjectRef(newRig);
    for (auto& b : buttons) {
        auto* button = b ? b->getComponent<engine::ui::Button>() : nullptr;
        if (!button) continue;
        for (auto& call : button->onClick)
            if (call.behaviour == "MoveCamera") call.target = rig;
    }
    if (high) mover->moveCamUp();  // glides up from the chase view it starts in
}

}  // namespace gearbrawl
