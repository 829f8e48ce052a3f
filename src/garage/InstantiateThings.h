// The model holder "Holder": shows one of its models at a time and steps to the next on request,
// wrapping from the last to the first.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace gearbrawl {

class InstantiateThings final : public engine::Behaviour {
public:
    std::vector<engine::ObjectRef> Things;  // templates of the models on offer
    engine::ObjectRef newgo;                // the copy shown now
    int counter = 0;                        // index in Things of the model shown

    void awake() override;
    void Change();

    GB_FIELDS(InstantiateThings, Things, newgo, counter, Change);

private:
    void showModel();
};

}  // namespace gearbrawl
