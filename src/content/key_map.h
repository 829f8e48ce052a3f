// The game's key map: which keys and controller buttons drive each player and the back key.
#pragma once
#include "content/key_bindings.h"
#include "engine/input/input.h"

namespace gearbrawl::content {

// Replaces the input's bindings with the game's map:
//   Each player's bound keys (the defaults: Player 1 W A S D drive, Q E R F fire front, back,
//   top, utility, T G high and chase view; Player 2 the arrows, right Ctrl, right Shift,
//   Return, "/", Home, End). Fixed besides them: 1 2 3 4 fire Player 1's slots, keypad 1 2 3 4
//   Player 2's.
//   Controllers: player N's pad fires with A B X Y (the right and left triggers fire front and
//   back too); Start and Back are "Cancel". Their sticks drive without a binding (applyController).
//   "Cancel": Escape or the phone's back key. Holding Page Down turns the device over
//   (acceleration (0, 1, 0)) where there is no sensor.
// `secondPlayer` false leaves Player 2's keys unbound: against the computer, which drives that
// robot alone.
void installKeyMap(engine::Input& input, const KeyBindings& bindings, bool secondPlayer = true);
// The map with the default keys.
void installKeyMap(engine::Input& input);

}  // namespace gearbrawl::content
