// Takes the visible controls once, before the first frame of the arena.
#include "match/ButtonArray.h"

#include <algorithm>

#include "common/widgets.h"
#include "engine/core/log.h"

namespace gearbrawl {

void ButtonArray::start() {
    // The arena's layout is wrong then: say so, and still take what fits.
    for (const auto* list : {&player1Buttons, &player2Buttons})
        if (list->size() > maxControls)
            engine::log::error("ButtonArray: a list has " + std::to_string(list->size()) + " controls; only the first " +
                               std::to_string(maxControls) + " are taken");
    if (player1Buttons.size() != player2Buttons.size())
        engine::log::error("ButtonArray: player 1 has " + std::to_string(player1Buttons.size()) +
                           " controls and player 2 has " + std::to_string(player2Buttons.size()));
    bArray1.assign(maxControls, {});
    bArray2.assign(maxControls, {});
    // Each list is walked by its own length (at most six); empty entries are skipped.
    auto take = [](const std::vector<engine::ObjectRef>& from, std::vector<engine::ObjectRef>& into) {
        std::size_t n = std::min(from.size(), maxControls);
        for (std::size_t i = 0; i < n; ++i)
            if (engine::GameObject* o = from[i].get(); o && widgets::imageOn(*o)) into[i] = from[i];
    };
    take(player1Buttons, bArray1);
    take(player2Buttons, bArray2);
}

}  // namespace gearbrawl
