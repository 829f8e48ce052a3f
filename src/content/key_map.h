// The game's key map: which keys and controller buttons drive each player and the back key.
#pragma once
#include "engine/input/input.h"

namespace gearbrawl::content {

// Replaces the input's bindings with the game's map:
//   Player 1: W A S D drive; Q E R F (or 1 2 3 4) fire front, back, top, utility.
//   Player 2: arrow keys drive; right Ctrl, right Shift, Return, "/" (or keypad 1 2 3 4) fire.
//   Controllers: player N's pad fires with A B X Y (the right and left triggers fire front and
//   back too); Start and Back are "Cancel". Their sticks drive without a binding (applyController).
//   "Cancel": Escape or the phone's back key. Holding Page Down turns the device over
//   (acceleration (0, 1, 0)) where there is no sensor.
void installKeyMap(engine::Input& input);

}  // namespace gearbrawl::content
