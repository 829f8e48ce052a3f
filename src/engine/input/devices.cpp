// Default bindings of keyboards and controllers, and the one place that applies Player 2's frame.
#include "engine/input/devices.h"

#include <cmath>
#include <string>

#include "engine/input/input.h"

namespace gearbrawl::engine {

namespace {

// Stick travel below this reads as rest; beyond it the range is stretched back to 0 ... 1.
constexpr float controllerDeadZone = 0.2f;

std::string padKey(int player, std::string_view button) { return "pad" + std::to_string(player) + " " + std::string(button); }

}  // namespace

void publishPlayerAxes(Input& input, int player, Vec2 ownView, int source) {
    const PlayerControls& c = controlsOf(player);
    float sign = publishedFrameSign(player);
    input.setAxis(c.horizontal, ownView.x * sign, source);
    input.setAxis(c.vertical, ownView.y * sign, source);
}

void installDefaultBindings(Input& input) {
    struct Keys {
        int player;
        const char *left, *right, *back, *forward;
        std::array<std::vector<std::string>, 4> fire;
    };
    const Keys keyboards[] = {
        {1, "a", "d", "s", "w", {{{"q", "1"}, {"e", "2"}, {"r", "3"}, {"f", "4"}}}},
        {2, "left", "right", "down", "up",
         {{{"right ctrl", "keypad 1"}, {"right shift", "keypad 2"}, {"return", "keypad 3"}, {"/", "keypad 4"}}}},
    };
    for (const auto& k : keyboards) {
        const PlayerControls& c = controlsOf(k.player);
        float sign = publishedFrameSign(k.player);
        // Keys name directions in the player's own view; the sign turns them into the published frame.
        input.bindAxisKeys(c.horizontal, {k.left}, {k.right}, sign);
        input.bindAxisKeys(c.vertical, {k.back}, {k.forward}, sign);
        static constexpr const char* padFire[4][2] = {{"a", "right trigger"}, {"b", "left trigger"}, {"x", ""}, {"y", ""}};
        for (int slot = 0; slot < 4; ++slot) {
            std::vector<std::string> keys = k.fire[slot];
            for (const char* b : padFire[slot])
                if (*b) keys.push_back(padKey(k.player, b));
            input.bindButton(c.fire[slot], std::move(keys));
        }
    }
    input.bindButton(cancelButton, {"escape", "ac back", padKey(1, "start"), padKey(1, "back"), padKey(2, "start"),
                                    padKey(2, "back")});
    input.bindAccelerationKey("page down", {0, 1, 0});
}

void applyController(Input& input, int player, const ControllerState& s, int source) {
    Vec2 stick{};
    if (s.connected) {
        float len = s.leftStick.length();
        if (len > controllerDeadZone) {
            float scaled = std::min(1.0f, (len - controllerDeadZone) / (1 - controllerDeadZone));
            stick = s.leftStick * (scaled / len);
        }
        float dx = (s.dpadRight ? 1.0f : 0.0f) - (s.dpadLeft ? 1.0f : 0.0f);
        float dy = (s.dpadUp ? 1.0f : 0.0f) - (s.dpadDown ? 1.0f : 0.0f);
        if (dx != 0) stick.x = dx;
        if (dy != 0) stick.y = dy;
    }
    publishPlayerAxes(input, player, stick, source);

    const std::pair<const char*, bool> buttons[] = {
        {"a", s.a},
        {"b", s.b},
        {"x", s.x},
        {"y", s.y},
        {"left shoulder", s.leftShoulder},
        {"right shoulder", s.rightShoulder},
        {"left trigger", s.leftTrigger > 0.5f},
        {"right trigger", s.rightTrigger > 0.5f},
        {"start", s.start},
        {"back", s.back},
    };
    for (const auto& [name, down] : buttons) input.setKey(padKey(player, name), s.connected && down);
}

}  // namespace gearbrawl::engine
