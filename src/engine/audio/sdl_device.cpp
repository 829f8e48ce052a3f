// The SDL2 audio device: a callback on SDL's audio thread pulls mixed frames from the Audio subsystem.
#include <SDL.h>

#include <span>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/device.h"
#include "engine/core/log.h"

namespace gearbrawl::engine {
namespace {

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice(Audio& audio, SDL_AudioDeviceID id) : audio_(audio), id_(id) {}
    ~SdlAudioDevice() override {
        if (id_) SDL_CloseAudioDevice(id_);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static void callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        self->audio_.mix(std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
    }
    void start() { SDL_PauseAudioDevice(id_, 0); }
    void setId(SDL_AudioDeviceID id) { id_ = id; }

private:
    Audio& audio_;
    SDL_AudioDeviceID id_;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(Audio& audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("no audio (") + SDL_GetError() + "): the game runs silently");
        return nullptr;
    }
    auto device = std::make_unique<SdlAudioDevice>(audio, 0);
    SDL_AudioSpec want{}, have{};
    want.freq = Audio::outputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms: short enough for shots to feel immediate
    want.callback = &SdlAudioDevice::callback;
    want.userdata = device.get();
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        log::warning(std::string("no audio device (") + SDL_GetError() + "): the game runs silently");
        return nullptr;  // the device's destructor closes SDL's audio again
    }
    device->setId(id);
    device->start();
    log::message(std::string("audio: ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(have.freq) + " Hz");
    return device;
}

}  // namespace gearbrawl::engine
