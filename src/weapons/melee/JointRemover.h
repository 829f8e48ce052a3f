// Added by the pick to the root of the robot it grips: ends the grip (the joint goes, the drive
// comes back) in the first frame in which either robot can no longer be found, then goes itself.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class JointRemover final : public engine::Behaviour {
public:
    void update() override;
    GB_FIELDS(JointRemover);
};

}  // namespace gearbrawl
