// The arenas' trap sounds, by resource path, synthesized like the game's other sounds.
#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace gearbrawl::content::trapSounds {

inline constexpr std::string_view needles = "Sounds/Traps/Needles";  // steel needles biting
inline constexpr std::string_view spikes = "Sounds/Traps/Spikes";    // a hull scraping onto spikes
inline constexpr std::string_view hiss = "Sounds/Traps/Hiss";        // the warning before a burst
inline constexpr std::string_view burst = "Sounds/Traps/Burst";      // the burst itself

// The clip at `path`, registering every trap sound on first use.
std::shared_ptr<engine::AudioClip> clip(engine::Engine& engine, std::string_view path);

}  // namespace gearbrawl::content::trapSounds
