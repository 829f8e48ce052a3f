// A part of an on-screen control (a fire button's caption, a stick's knob): shown only while the
// control's own image is, so a hidden control leaves nothing behind.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class ControlPart final : public engine::Behaviour {
public:
    void lateUpdate() override;
};

}  // namespace gearbrawl
