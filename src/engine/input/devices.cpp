// Controllers into pad keys and axes, and the one place that applies Player 2's frame.
#include "engine/input/devices.h"

#include <cmath>
#include <string>

#include "engine/input/input.h"

namespace gearbrawl::engine {

namespace {

// Stick travel below this reads as rest; beyond it the range is stretched back to 0 ... 1.
constexpr float controllerDeadZone = 0.2f;

}  // namespace

// Looks up the id first, so a controller reported twice keeps its player instead of taking both.
// With player 1 freed and player 2 still driven, the next new id gets player 1.
int ControllerSlots::plug(int id) {
    if (int player = playerOf(id)) return player;
    for (int i = 0; i < players; ++i)
        if (!used_[i]) {
            used_[i] = true;
            ids_[i] = id;
            return i + 1;
        }
    return 0;
}

int ControllerSlots::unplug(int id) {
    int player = playerOf(id);
    // The old id stays in ids_, so an id counts only while its used_ flag is set, as playerOf
    // checks.
    if (player) used_[player - 1] = false;
    return player;
}

int ControllerSlots::playerOf(int id) const {
    for (int i = 0; i < players; ++i)
        if (used_[i] && ids_[i] == id) return i + 1;
    return 0;
}

bool ControllerSlots::full() const { return connected() == players; }

int ControllerSlots::connected() const {
    int n = 0;
    for (bool u : used_) n += u ? 1 : 0;
    return n;
}

std::string padKeyName(int player, std::string_view button) {
    return "pad" + std::to_string(player) + " " + std::string(button);
}

// With Player 2's stick pushed fully away from them, ownView (0, 1) is written as "Vertical" -1;
// for Player 1 the same push is "Vertical2" +1.
void publishPlayerAxes(Input& input, int player, Vec2 ownView, int source) {
    const PlayerControls& c = controlsOf(player);
    float sign = publishedFrameSign(player);
    input.setAxis(c.horizontal, ownView.x * sign, source);
    input.setAxis(c.vertical, ownView.y * sign, source);
}

void applyController(Input& input, int player, const ControllerState& s, int source) {
    Vec2 stick{};
    if (s.connected) {
        float len = s.leftStick.length();
        // Scales by length rather than per axis, so the stick's direction survives: a length of
        // 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The cap holds diagonals that reach past 1.
        if (len > controllerDeadZone) {
            float scaled = std::min(1.0f, (len - controllerDeadZone) / (1 - controllerDeadZone));
            stick = s.leftStick * (scaled / len);
        }
        float dx = (s.dpadRight ? 1.0f : 0.0f) - (s.dpadLeft ? 1.0f : 0.0f);
        float dy = (s.dpadUp ? 1.0f : 0.0f) - (s.dpadDown ? 1.0f : 0.0f);
        // Opposite d-pad directions cancel to 0, which leaves the stick's value on that axis.
        if (dx != 0) stick.x = dx;
        if (dy != 0) stick.y = dy;
    }
    // Runs for a disconnected pad as well: Input keeps a source's last value, so the zero has to
    // be written to let go of the axis.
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
    for (const auto& [name, down] : buttons) input.setKey(padKeyName(player, name), s.connected && down);
}

}  // namespace gearbrawl::engine
