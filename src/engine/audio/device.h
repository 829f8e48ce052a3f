// The sound device behind the Audio subsystem (SDL2); private to the audio folder.
#pragma once
#include <memory>

namespace gearbrawl::engine {

class Audio;

class AudioDevice {
public:
    // Opens the default output device; nullptr (with one warning) when there is none.
    static std::unique_ptr<AudioDevice> open(Audio& audio);
    virtual ~AudioDevice() = default;
};

}  // namespace gearbrawl::engine
