// One player's paint screen: the studio with the robot model, its canvas and colour wheel, and the
// painting interface on the player's half. placePaintScreen builds it and hands it to a view.
#pragma once
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/devices.h"
#include "engine/render/renderer.h"
#include "paint/CanvasPainter.h"
#include "paint/PaintScreen.h"

namespace gearbrawl::content {

struct PaintScreenParts {
    engine::GameObject* screen = nullptr;   // "Paint Screen (Player N)": hidden until opened
    CanvasPainter* painter = nullptr;       // on screen -> "_MainScene" -> "TexturePainter"
    engine::GameObject* model = nullptr;    // the studio model the player paints on
    engine::Camera* sceneCamera = nullptr;
    engine::Camera* wheelCamera = nullptr;
    engine::GameObject* wheel = nullptr;
    engine::GameObject* panel = nullptr;    // the interface hidden while a finger is on the model
    std::shared_ptr<engine::Material> paintMaterial;
};

// Builds the screen far from everything else at `studio`; the close button calls
// PaintScreen.closePainter on `view`.
PaintScreenParts buildPaintScreen(engine::Scene& scene, int player, engine::ScreenLayout layout, engine::Vec3 studio,
                                  engine::GameObject& view);

// The one call that puts a paint screen into a scene: builds it, adds the PaintScreen to `view`
// (the root of the player's view, put back where it stands now on closing: "downTarget" or
// "downTarget2"), with `robotPart` the garage model part that takes the paint material.
PaintScreen& placePaintScreen(engine::Scene& scene, int player, engine::ScreenLayout layout,
                              engine::GameObject& view, engine::GameObject* robotPart,
                              std::vector<engine::ObjectRef> thingsToHide, PaintScreenParts* parts = nullptr);

// A scene of its own with both players' paint screens and stand-in views (tests, the console).
void buildPaintStudio(engine::Scene& scene);

}  // namespace gearbrawl::content
