// The game's sounds, made at start-up by a small synthesizer (there are no recorded sounds).
#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/audio.h"

namespace gearbrawl::engine::synth {

struct ClipRecipe {
    std::string_view path;  // resource path, "Sounds/Explosion"
    bool loops;             // made to loop without a seam
    std::shared_ptr<AudioClip> (*make)();
};

// Every clip the synthesizer makes, by resource path.
std::span<const ClipRecipe> recipes();
// Makes one clip by path; nullptr for an unknown path.
std::shared_ptr<AudioClip> make(std::string_view path);
// Makes every clip and registers it in the resource registry under its path.
void registerClips(Resources& resources);

// Writes a clip as a 16-bit PCM WAV file (for checking sounds by ear or by numbers).
bool writeWav(const AudioClip& clip, const std::string& path);

}  // namespace gearbrawl::engine::synth
