// The two-player key map. Keys name directions in the player's own view; the published-frame sign
// turns Player 2's into the frame its drive behaviour reads.
#include "content/key_map.h"

#include <array>
#include <string>
#include <vector>

#include "engine/input/devices.h"

namespace gearbrawl::content {

namespace {

// Fixed extra keys that fire each slot besides the bound ones, by player.
constexpr const char* alternateFire[2][4] = {{"1", "2", "3", "4"}, {"keypad 1", "keypad 2", "keypad 3", "keypad 4"}};
// Pad buttons that fire each slot ("" for none).
constexpr const char* padFire[4][2] = {{"a", "right trigger"}, {"b", "left trigger"}, {"x", ""}, {"y", ""}};
constexpr Action fireActions[4] = {Action::fireFront, Action::fireBack, Action::fireTop, Action::fireUtility};

void bindPlayer(engine::Input& input, const KeyBindings& b, int player) {
    const engine::PlayerControls& c = engine::controlsOf(player);
    float sign = engine::publishedFrameSign(player);
    input.bindAxisKeys(c.horizontal, {b.key(player, Action::left)}, {b.key(player, Action::right)}, sign);
    input.bindAxisKeys(c.vertical, {b.key(player, Action::back)}, {b.key(player, Action::forward)}, sign);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        std::vector<std::string> keys = {b.key(player, fireActions[slot]), alternateFire[player - 1][slot]};
        for (const char* pad : padFire[slot])
            if (*pad) keys.push_back(engine::padKeyName(player, pad));
        input.bindButton(c.fire[slot], std::move(keys));
    }
    input.bindButton(viewButtonName(player, true), {b.key(player, Action::highView)});
    input.bindButton(viewButtonName(player, false), {b.key(player, Action::chaseView)});
}

}  // namespace

void installKeyMap(engine::Input& input, const KeyBindings& bindings, bool secondPlayer) {
    input.clearBindings();
    bindPlayer(input, bindings, 1);
    if (secondPlayer) bindPlayer(input, bindings, 2);
    input.bindButton(engine::cancelButton, {"escape", "ac back", engine::padKeyName(1, "start"),
                                            engine::padKeyName(1, "back"), engine::padKeyName(2, "start"),
                                            engine::padKeyName(2, "back")});
    input.bindAccelerationKey("page down", {0, 1, 0});
}

void installKeyMap(engine::Input& input) { installKeyMap(input, KeyBindings::defaults()); }

}  // namespace gearbrawl::content
