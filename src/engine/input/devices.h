// What each player's devices drive: the virtual axis and fire-button names, controllers as pad
// keys, and Player 2's frame. Device code (SDL, on-screen sticks, the bot) publishes through here
// so the rules live in one place; the game's key map binds keys to these names.
//
// Player 2's frame: the device lies between the players and Player 2's half is drawn turned by
// 180°, so Player 2's stick naturally reads "away from Player 2" as vertical -1 and "Player 2's
// right" as horizontal -1. Every other device (keys, controller, the bot, a stick on an upright
// half in the side layout) publishes Player 2's axes in that same turned frame, and Player 2's
// drive behaviour negates them: forward is forward on every device and in every layout.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace gearbrawl::engine {

class Input;

// How the two halves of the screen face the players.
enum class ScreenLayout {
    side,   // halves side by side, both upright (desktop default)
    table,  // the device lies between the players; Player 2's half is turned by 180°
};

struct PlayerControls {
    std::string_view horizontal, vertical;  // virtual axes the player's stick publishes
    std::array<std::string_view, 4> fire;   // virtual fire buttons: front, back, top, utility
};

// Player 1 drives the robot whose controller reads "Horizontal2"/"Vertical2" as they are;
// Player 2's robot reads "Horizontal"/"Vertical" negated.
inline constexpr PlayerControls player1Controls{"Horizontal2", "Vertical2", {"P1 Fire1", "P1 Fire2", "P1 Fire3", "P1 Fire4"}};
inline constexpr PlayerControls player2Controls{"Horizontal", "Vertical", {"P2 Fire1", "P2 Fire2", "P2 Fire3", "P2 Fire4"}};
// Player 1 or 2 (anything else counts as Player 1).
constexpr const PlayerControls& controlsOf(int player) { return player == 2 ? player2Controls : player1Controls; }
// +1 for Player 1, -1 for Player 2: the turn from a player's own view into the published frame.
constexpr float publishedFrameSign(int player) { return player == 2 ? -1.0f : 1.0f; }

// Publishes a player's stick as the player sees it (x to the player's right, y away from the
// player, each in -1 ... 1) under the player's axis names, in the published frame.
void publishPlayerAxes(Input& input, int player, Vec2 ownView, int source);

// The virtual button of the back key (Escape on a desktop, the back key on a phone, Start or
// Back on a controller).
inline constexpr std::string_view cancelButton = "Cancel";

// One game controller's state, as SDL (or a test) reads it.
struct ControllerState {
    bool connected = false;
    Vec2 leftStick;  // x right, y up, each -1 ... 1
    bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
    bool a = false, b = false, x = false, y = false;
    bool leftShoulder = false, rightShoulder = false;
    float leftTrigger = 0, rightTrigger = 0;  // 0 ... 1
    bool start = false, back = false;
};

// Which controller drives which player: a controller plugged in takes the lowest free player, and
// one unplugged frees its player for the next. Ids are the device layer's own (SDL's joystick
// instance ids), never reused for another controller while it is plugged in.
class ControllerSlots {
public:
    static constexpr int players = 2;
    // The player the controller drives from now on (the same one again for a controller already
    // plugged in); 0 when every player has one, and it is left out.
    int plug(int id);
    // The player the controller drove, now free; 0 when it drove none.
    int unplug(int id);
    // The player a controller drives; 0 for none.
    int playerOf(int id) const;
    bool full() const;
    int connected() const;

private:
    std::array<int, players> ids_{};
    std::array<bool, players> used_{};
};

// The key a pad button writes: "pad1 a", "pad2 right trigger" ...
std::string padKeyName(int player, std::string_view button);

// Writes a controller's state as player `player`'s pad: its stick into the player's axes
// (dead zone applied, d-pad winning when pressed) and its buttons as keys "pad<player> a" ...
void applyController(Input& input, int player, const ControllerState& state, int source);

}  // namespace gearbrawl::engine
