// Audio for game code: clips, audio sources, the listener, the mixer with its groups, exposed
// volume parameters and snapshots, and the Audio subsystem that mixes them (SDL2 or silent).
#pragma once
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace gearbrawl::engine {

// How content makes a clip: its exact length, and a function that synthesizes its samples.
struct ClipRecipe {
    std::string_view path;  // resource path, "Sounds/Explosion"
    double seconds = 0;     // the clip's length, known before anything is synthesized
    int channels = 1;       // 1 or 2
    bool loops = false;     // made to loop without a seam
    // Returns `frames` frames (interleaved when stereo) at the output rate.
    std::vector<float> (*make)(int frames) = nullptr;

    int frames() const;  // `seconds` at the output rate, rounded to the nearest frame
};

namespace detail {
class ClipSynthesis;
}

// A sound in memory: float samples in -1 ... 1, interleaved when stereo. A clip made from a recipe
// is synthesized the first time its samples are needed, once per process: every engine's clip of
// the same recipe shares them. Its length is the recipe's from the start.
class AudioClip {
public:
    std::string name;  // the resource path it is registered under

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int channels = 1, int sampleRate = 44100);
    // A clip of the recipe, named by its path; an invalid recipe gives a silent empty clip and an error.
    static std::shared_ptr<AudioClip> fromRecipe(const ClipRecipe& recipe);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int frames() const { return frames_; }
    // Length in seconds, the same with or without a sound device, synthesized or not.
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.0f; }

    // The samples; a recipe's clip is synthesized now if it is not yet (or waited for if it is under way).
    std::span<const float> samples() const;
    // The samples when they exist, else empty; never waits (the device thread mixes with it).
    std::span<const float> samplesIfMade() const;
    bool isMade() const;
    // Starts synthesizing a recipe's samples on a worker thread unless they exist or are under way.
    void prepare() const;

private:
    std::vector<float> samples_;  // a clip given its samples
    std::shared_ptr<detail::ClipSynthesis> synthesis_;  // a recipe's clip (shared process-wide)
    int sampleRate_ = 44100;
    int channels_ = 1;
    int frames_ = 0;
};

// Registers a clip for each recipe under its path; nothing is synthesized yet.
void registerClips(Resources& resources, std::span<const ClipRecipe> recipes);
// How many recipe clips this process has begun to synthesize so far (each recipe at most once).
int clipsSynthesized();

// The mixer groups a source can play through.
enum class AudioGroup { effects, music };

// The game's mixer: a master level and two groups (music, effects), each with a level in decibels
// that snapshots move, plus exposed parameters ("musicVol", "sfxVol") that the volume sliders set.
// A group's level is its snapshot level plus its parameter, so a fade and a slider never undo
// each other. Levels at or below -80 dB are silence.
class AudioMixer {
public:
    static constexpr float silenceDb = -80.0f;

    struct Snapshot {
        std::string name;
        float masterDb = 0, musicDb = 0, effectsDb = 0;
    };

    AudioMixer();

    std::string name = "Audio/Mixer";

    // --- snapshots ---
    void addSnapshot(Snapshot snapshot);
    const Snapshot* findSnapshot(std::string_view name) const;
    // Moves every group level from where it is now to the snapshot's over `seconds` (linear in dB);
    // 0 or less jumps at once. False (with a warning) for an unknown snapshot.
    bool transitionTo(std::string_view snapshot, float seconds);
    // The snapshot of the last transition ("" before the first).
    const std::string& currentSnapshot() const { return target_.name; }
    bool inTransition() const { return elapsed_ < duration_; }

    // --- exposed parameters (decibels, values pass unchanged) ---
    bool setFloat(std::string_view parameter, float value);
    // NaN for an unknown parameter.
    float getFloat(std::string_view parameter) const;

    // Snapshot levels alone (what the transitions move), and the combined levels.
    float snapshotLevelDb(AudioGroup group) const;
    float masterLevelDb() const { return current_.masterDb; }
    float levelDb(AudioGroup group) const;
    // Linear gain of a group including the master level; 0 at silence.
    float gain(AudioGroup group) const;

    // Advances a running transition (the Audio subsystem calls it every frame).
    void advance(float seconds);

    static float dbToGain(float db);

private:
    std::vector<Snapshot> snapshots_;
    Snapshot from_, target_, current_;
    float elapsed_ = 0, duration_ = 0;
    float musicVol_ = 0, sfxVol_ = 0;
};

// A weak-in-name reference to one snapshot of a mixer, as behaviours hold it ("volumeUp").
struct MixerSnapshot {
    std::shared_ptr<AudioMixer> mixer;
    std::string name;

    explicit operator bool() const { return mixer && mixer->findSnapshot(name); }
    bool transitionTo(float seconds) const;
};

class AudioSource;
class AudioListener;

// What the device side plays: one entry per sounding voice, rebuilt every frame.
struct VoiceParams {
    std::uint64_t id = 0;
    std::uint64_t serial = 0;  // changes when the voice restarts from `startFrame`
    std::shared_ptr<const AudioClip> clip;
    double startFrame = 0;
    float gainLeft = 1, gainRight = 1;
    float pitch = 1;
    bool loop = false;
};

class AudioDevice;

// The audio subsystem: keeps the sources' playheads (on the wall clock, so a paused game keeps
// its music), works out their gains through the mixer and the listener, and feeds the device.
class Audio : public Subsystem {
public:
    static constexpr int outputRate = 44100;

    Audio();  // silent
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The engine's audio subsystem, added silent if there is none yet; registers the mixer too.
    static Audio& of(Engine& engine);

    // Opens the SDL audio device; on failure logs one warning and stays silent. True when open.
    bool openDevice();
    bool hasDevice() const { return device_ != nullptr; }
    // Synthesizes these clips one after another on a worker thread, so that a device plays each
    // whole from its first use (a play before then joins once its clip is made).
    void prepareInBackground(std::vector<std::shared_ptr<AudioClip>> clips);

    AudioMixer& mixer() { return *mixer_; }
    const std::shared_ptr<AudioMixer>& mixerPtr() const { return mixer_; }

    void afterUpdate(float dt) override;
    void registerConsoleCommands(Console& console) override;

    // Mixes `frames` stereo frames of what plays now into `out` (2 floats a frame). The device
    // calls it from its own thread; tests and tools call it directly.
    void mix(std::span<float> out);

    // --- used by AudioSource and AudioListener ---
    void add(AudioSource& s);
    void remove(AudioSource& s);
    void add(AudioListener& l);
    void remove(AudioListener& l);
    std::uint64_t newVoiceId() { return nextVoice_++; }
    const std::vector<AudioSource*>& sources() const { return sources_; }

private:
    struct Playing {
        VoiceParams params;
        double position = 0;  // frames into the clip
        float gainLeft = 0, gainRight = 0;
        bool fadingOut = false;
    };
    void renderVoice(Playing& v, float targetLeft, float targetRight, std::span<float> out, bool fadeOut);

    Engine* engine_ = nullptr;
    std::shared_ptr<AudioMixer> mixer_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::uint64_t nextVoice_ = 1;

    std::mutex lock_;                   // guards `published_` between the game and device threads
    std::vector<VoiceParams> published_;
    // Game thread only, kept for their storage: the next list to publish, the sources to advance.
    std::vector<VoiceParams> collecting_;
    std::vector<AudioSource*> advancing_;
    std::vector<Playing> playing_;      // device thread only
    std::unique_ptr<AudioDevice> device_;
    std::vector<std::future<void>> preparing_;  // waited for on destruction
};

// The ears of the scene: 3D sources are heard from the first active listener.
class AudioListener final : public Component {
public:
    void onEnable() override;
    void onDisable() override;
};

// Plays clips on a scene object: its own clip (play, stop, loop) and one-shots on top.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;        // 0 ... 1
    float pitch = 1;         // playback rate; also shifts the pitch
    bool loop = false;
    bool playOnAwake = false;  // starts its clip when it becomes enabled
    AudioGroup group = AudioGroup::effects;
    // 0: heard the same everywhere; 1: fully 3D, attenuated and panned from the listener.
    float spatialBlend = 0;
    float minDistance = 2;    // full level inside this distance
    float maxDistance = 60;   // silent beyond this distance

    AudioSource() = default;
    AudioSource(const AudioSource& o);

    // Starts the clip from the beginning (restarts it when it already plays).
    void play();
    // Stops the clip and every one-shot.
    void stop();
    void pause();
    void unpause();
    // Plays a clip once on top of whatever plays, at volume x volumeScale.
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // True while its clip or a one-shot sounds.
    bool isPlaying() const;
    // Seconds into its own clip.
    float time() const { return static_cast<float>(main_.position); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // --- used by the Audio subsystem ---
    void advance(float seconds);
    void collectVoices(std::vector<VoiceParams>& out, const AudioListener* listener, const AudioMixer& mixer);

    GB_FIELDS(AudioSource, clip, volume, pitch, loop, playOnAwake, group, spatialBlend, minDistance,
              maxDistance, play, stop);

private:
    struct Voice {
        std::uint64_t id = 0, serial = 0;
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // seconds
        float volumeScale = 1;
        bool loop = false;
        bool active = false;
    };
    bool canPlay(std::string_view what) const;
    void startVoice(Voice& v);

    Audio* audio_ = nullptr;
    Voice main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

// Adds the audio subsystem: the SDL device unless headless (silent with a warning when there is
// none) and the mixer at "Audio/Mixer". Content registers the clips.
Audio& installAudio(Engine& engine, bool headless);

// --- field text forms: clips and mixers by resource path, snapshots as "mixer-path:snapshot" ---
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static std::string format(const std::shared_ptr<AudioClip>& v) { return v ? v->name : "null"; }
    static bool parse(std::string_view s, std::shared_ptr<AudioClip>& v, const FieldContext& ctx);
};
template <>
struct FieldCodec<std::shared_ptr<AudioMixer>> {
    static std::string format(const std::shared_ptr<AudioMixer>& v) { return v ? v->name : "null"; }
    static bool parse(std::string_view s, std::shared_ptr<AudioMixer>& v, const FieldContext& ctx);
};
template <>
struct FieldCodec<MixerSnapshot> {
    static std::string format(const MixerSnapshot& v) { return v.mixer ? v.mixer->name + ":" + v.name : "null"; }
    static bool parse(std::string_view s, MixerSnapshot& v, const FieldContext& ctx);
};

}  // namespace gearbrawl::engine
