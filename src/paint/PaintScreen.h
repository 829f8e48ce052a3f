// Opens and closes one player's paint screen from the garage: swaps the garage interface for the
// painter's, puts the paint material on the garage robot, notes that the player has painted, and
// on closing bakes the paint into the player's file and puts the view back at its garage place.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/material.h"

namespace gearbrawl {

class PaintScreen final : public engine::Behaviour {
public:
    std::vector<engine::ObjectRef> thingsToHide;
    std::vector<engine::ObjectRef> thingsToShow;
    engine::ObjectRef painter;
    std::shared_ptr<engine::Material> paintMaterial;
    engine::ObjectRef robot;

    void openPainter();
    void closePainter();
    void hideObjects();
    void showObjects();
    void setPaintMaterial();

    GB_FIELDS(PaintScreen, thingsToHide, thingsToShow, painter, paintMaterial, robot, openPainter, closePainter,
              hideObjects, showObjects, setPaintMaterial);

private:
    bool forPlayer1() const;
};

}  // namespace gearbrawl
