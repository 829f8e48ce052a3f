// On a robot's painted part in the arena: a player who painted in the garage sees that paint here.
#pragma once
#include <string_view>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class ApplyPaint final : public engine::Behaviour {
public:
    void start() override;
    // Loads the named file from the persistent data folder onto this part's own material.
    void applyPaint(std::string_view location);

    GB_FIELDS(ApplyPaint, applyPaint);
};

}  // namespace gearbrawl
