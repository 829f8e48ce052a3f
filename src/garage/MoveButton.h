// Next to the model holder: with only one model on offer, moves its own button to (-100, 50).
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class MoveButton final : public engine::Behaviour {
public:
    engine::ObjectRef Holder;  // the model holder, found before the first frame

    static constexpr engine::Vec2 aloneAt{-100, 50};

    void start() override;

    GB_FIELDS(MoveButton, Holder);
};

}  // namespace gearbrawl
