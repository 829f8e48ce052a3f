// The two-player key map. Keys name directions in the player's own view; the published-frame sign
// turns Player 2's into the frame its drive behaviour reads.
#include "content/key_map.h"

#include <array>
#include <string>
#include <vector>

#include "engine/input/devices.h"

namespace gearbrawl::content {

namespace {

struct PlayerKeys {
    int player;
    const char *left, *right, *back, *forward;
    std::array<std::vector<std::string>, 4> fire;  // front, back, top, utility
};

// Pad buttons that fire each slot besides the keys ("" for none).
constexpr const char* padFire[4][2] = {{"a", "right trigger"}, {"b", "left trigger"}, {"x", ""}, {"y", ""}};

void bindPlayer(engine::Input& input, const PlayerKeys& k) {
    const engine::PlayerControls& c = engine::controlsOf(k.player);
    float sign = engine::publishedFrameSign(k.player);
    input.bindAxisKeys(c.horizontal, {k.left}, {k.right}, sign);
    input.bindAxisKeys(c.vertical, {k.back}, {k.forward}, sign);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        std::vector<std::string> keys = k.fire[slot];
        for (const char* b : padFire[slot])
            if (*b) keys.push_back(engine::padKeyName(k.player, b));
        input.bindButton(c.fire[slot], std::move(keys));
    }
}

}  // namespace

void installKeyMap(engine::Input& input) {
    input.clearBindings();
    bindPlayer(input, {1, "a", "d", "s", "w", {{{"q", "1"}, {"e", "2"}, {"r", "3"}, {"f", "4"}}}});
    bindPlayer(input, {2, "left", "right", "down", "up",
                       {{{"right ctrl", "keypad 1"}, {"right shift", "keypad 2"}, {"return", "keypad 3"},
                         {"/", "keypad 4"}}}});
    input.bindButton(engine::cancelButton, {"escape", "ac back", engine::padKeyName(1, "start"),
                                            engine::padKeyName(1, "back"), engine::padKeyName(2, "start"),
                                            engine::padKeyName(2, "back")});
    input.bindAccelerationKey("page down", {0, 1, 0});
}

}  // namespace gearbrawl::content
