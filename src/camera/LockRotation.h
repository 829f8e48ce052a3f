// Keeps its object's world rotation as it was before the first frame while the object still
// travels with its parent (a marker over a robot stays level when the robot tips or turns).
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class LockRotation final : public engine::Behaviour {
public:
    engine::Quat fixedRotation;

    GB_FIELDS(LockRotation, fixedRotation);

    void start() override { fixedRotation = object().rotation(); }
    // After every update, so turns made earlier in the same frame are undone before drawing.
    void lateUpdate() override { object().setRotation(fixedRotation); }
};

}  // namespace gearbrawl
