// Names and tags that several game subsystems use to find each other.
#pragma once
#include <string_view>

namespace gearbrawl::tags {

inline constexpr std::string_view player1 = "Player";
inline constexpr std::string_view player2 = "Player2";
inline constexpr std::string_view hitable = "Hitable";

}  // namespace gearbrawl::tags
