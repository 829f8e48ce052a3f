// Takes the visible controls once, before the first frame of the arena.
#include "match/ButtonArray.h"

#include <algorithm>

#include "common/widgets.h"

namespace gearbrawl {

void ButtonArray::start() {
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
