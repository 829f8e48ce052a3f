// Calls into the garage's interface behaviours (camera turn, interface toggle, stat box) by their
// class and operation names, as the scene's bound controls call them: a missing one is logged.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/binding.h"

namespace gearbrawl::garage {

inline bool call(engine::GameObject* target, std::string_view behaviour, std::string_view operation,
                 std::string argument = {}) {
    return engine::Binding{engine::ObjectRef(target), std::string(behaviour), std::string(operation),
                           std::move(argument)}
        .invoke();
}

// A stat bar's horizontal scale: the part of its background a figure leaves unfilled.
inline float barScale(int figure) {
    float s = (100.0f - static_cast<float>(figure)) / 100.0f;
    return s < 0 ? 0 : s > 1 ? 1 : s;
}

}  // namespace gearbrawl::garage
