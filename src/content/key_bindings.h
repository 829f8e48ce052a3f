// The keys each player's actions are bound to: what the controls panel shows and changes, what
// the settings store keeps and what the key map installs. Controllers and the fixed extra keys
// (digits, keypad digits, Escape) are not part of it; the key map adds them.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/settings.h"

namespace gearbrawl::content {

enum class Action { forward, back, left, right, fireFront, fireBack, fireTop, fireUtility, highView, chaseView };
inline constexpr int actionCount = 10;
inline constexpr std::array<Action, actionCount> allActions = {
    Action::forward,  Action::back,    Action::left,        Action::right,    Action::fireFront,
    Action::fireBack, Action::fireTop, Action::fireUtility, Action::highView, Action::chaseView};

// What the panel calls an action: "FORWARD", "FIRE FRONT", "HIGH VIEW".
std::string_view actionCaption(Action action);
// The action's part of a settings key: "forward", "fireFront".
std::string_view actionName(Action action);
// How a key reads on screen: "W", "RIGHT CTRL", "/".
std::string keyCaption(std::string_view key);
// The virtual button a player's view key presses ("P1 High View"); the view buttons use it.
std::string viewButtonName(int player, bool high);

struct KeyBindings {
    std::array<std::array<std::string, actionCount>, 2> keys;  // by player 1, 2, then action

    static KeyBindings defaults();
    const std::string& key(int player, Action action) const;
    std::string& key(int player, Action action);
    bool operator==(const KeyBindings&) const = default;
};

// The menu's short help for a player's keys: "W A S D  ·  Q E R F", "ARROWS  ·  CTRL SHIFT RETURN /".
std::string keyHelp(const KeyBindings& bindings, int player);

// Why a key cannot be bound to an action, as a line for the player; empty when it can be.
std::string whyNotBindable(std::string_view key);

struct Rebinding {
    bool changed = false;
    std::string line;  // what the player reads about it
};
// Binds `key` to the action. A key another action holds swaps: that action takes this one's old
// key. A key that cannot be bound changes nothing.
Rebinding rebind(KeyBindings& bindings, int player, Action action, std::string_view key);

// The settings store keeps a number per key, under "keys.p<player>.<action>". Bindings that are
// incomplete, unknown or bind one key twice give the defaults, with a warning that says why.
KeyBindings loadBindings(const engine::Settings& settings);
void saveBindings(engine::Settings& settings, const KeyBindings& bindings);
std::string settingKey(int player, Action action);
// The stored number of a bindable key, and back; nothing for keys that cannot be bound.
std::optional<int> keyCode(std::string_view key);
std::optional<std::string> keyOfCode(int code);

}  // namespace gearbrawl::content
