// Next to the model holder: hides its own button when there is only one model to step through.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class DisableButton final : public engine::Behaviour {
public:
    engine::ObjectRef Holder;  // the model holder, found on creation

    void awake() override;

    GB_FIELDS(DisableButton, Holder);
};

}  // namespace gearbrawl
