// What a touch on the robot places: a coloured stamp or a decal picture.
#pragma once
#include <string_view>

namespace gearbrawl {

enum class Painter_BrushMode { PAINT = 0, DECAL = 1 };

// The mode's name as the player reads it.
constexpr std::string_view brushModeName(Painter_BrushMode mode) {
    return mode == Painter_BrushMode::PAINT ? "PAINT" : "DECAL";
}

}  // namespace gearbrawl
