// Pieces of the start menu built apart from its panels and flow: the options panel's controls and
// the menu's dressing (the turntable robot, the hint finger, the menu robots, the backdrop).
#pragma once
#include "engine/core/scene.h"

namespace gearbrawl::content {

// Fills the options panel (a child of "UI") with its controls and their behaviours.
void buildOptionsPanel(engine::Scene& scene, engine::GameObject& panel);
// Adds the menu's dressing; `ui` is the menu's "UI" object.
void buildMenuDressing(engine::Scene& scene, engine::GameObject& ui);

}  // namespace gearbrawl::content
