// A debug overlay that draws every trail's collision outline over the picture, switched by a key
// or the console's "trails" command, which also reads out each trail's pair count.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/subsystem.h"
#include "engine/render/overlay.h"

namespace gearbrawl {

class TrailOutlines final : public engine::Subsystem, public engine::OverlaySource {
public:
    static constexpr std::string_view toggleKey = "f3";
    static constexpr float lineWidth = 3;  // pixels
    static constexpr int order = 50;       // over the 3D picture, under the HUD's canvases

    explicit TrailOutlines(engine::Engine& engine);
    ~TrailOutlines() override;
    TrailOutlines(const TrailOutlines&) = delete;
    TrailOutlines& operator=(const TrailOutlines&) = delete;

    bool shown = false;

    // Each outline as a closed loop of world points: down the left side from the newest pair,
    // back up the right side.
    std::vector<std::vector<engine::Vec3>> outlines() const;
    // "2 trails: Robot (Player 1) 41 pairs, Robot (Player 2) 38 pairs".
    std::string report() const;

    void afterInput() override;
    void registerConsoleCommands(engine::Console& console) override;
    int overlayOrder() const override { return order; }
    void collectOverlay(std::vector<engine::OverlayList>& out) override;

private:
    engine::Engine& engine_;
};

// Adds the overlay to the engine once.
TrailOutlines& installTrailOutlines(engine::Engine& engine);

}  // namespace gearbrawl
