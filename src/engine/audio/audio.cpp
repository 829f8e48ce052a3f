// The mixer's levels and snapshots, audio sources' playheads, and the voice mixing the device plays.
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <cstdlib>

#include "engine/audio/device.h"
#include "engine/console/console.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/platform/background.h"

namespace gearbrawl::engine {

// ---------------------------------------------------------------------------------------------
// Mixer
// ---------------------------------------------------------------------------------------------

AudioMixer::AudioMixer() {
    // Two snapshots for the music fades; the content layer may add or replace them.
    addSnapshot({"Music Up", 0, 0, 0});
    // A full fade from "Music Up" to "Music Down" moves only the music group, from 0 to -24 dB, a
    // gain of about 0.063. The master and effects levels are 0 in both.
    addSnapshot({"Music Down", 0, -24, 0});
    // All three states start level at 0 dB, so the mixer runs at unity gain until the first
    // transition.
    from_ = target_ = current_ = Snapshot{"", 0, 0, 0};
}

// Names stay unique: a snapshot whose name is already present replaces the old one in place.
// Levels already copied by a transition don't change until the next transition to that name.
void AudioMixer::addSnapshot(Snapshot snapshot) {
    for (auto& s : snapshots_)
        if (s.name == snapshot.name) {
            s = std::move(snapshot);
            return;
        }
    snapshots_.push_back(std::move(snapshot));
}

// The pointer leads into `snapshots_`, so use it at once; a later addSnapshot may move the
// storage.
const AudioMixer::Snapshot* AudioMixer::findSnapshot(std::string_view n) const {
    for (const auto& s : snapshots_)
        if (s.name == n) return &s;
    return nullptr;
}

bool AudioMixer::transitionTo(std::string_view snapshot, float seconds) {
    const Snapshot* s = findSnapshot(snapshot);
    if (!s) {
        log::warning("audio mixer '" + name + "' has no snapshot '" + std::string(snapshot) + "'");
        return false;
    }
    // Starting from the current levels, not from the old target, lets a new transition interrupt a
    // running one without a jump.
    from_ = current_;
    target_ = *s;
    elapsed_ = 0;
    // NaN and infinite times count as 0, like negative ones, so `advance` never divides by an
    // unusable duration.
    duration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    // With a duration of 0, inTransition() is false at once and `advance` would do nothing, so the
    // levels have to be set here.
    if (duration_ == 0) current_ = target_;
    return true;
}

void AudioMixer::advance(float seconds) {
    if (!inTransition()) return;
    // Negative steps count as 0, and the clamp to the duration keeps `t` below within 0 ... 1.
    elapsed_ = std::min(duration_, elapsed_ + std::max(0.0f, seconds));
    if (elapsed_ >= duration_) {
        // Copying the target at the end lands on its exact levels, free of interpolation rounding.
        current_ = target_;
        return;
    }
    // For example, 0.5 s into a 2 s fade from 0 to -24 dB, t is 0.25 and the level is -6 dB.
    float t = elapsed_ / duration_;
    current_.masterDb = lerp(from_.masterDb, target_.masterDb, t);
    current_.musicDb = lerp(from_.musicDb, target_.musicDb, t);
    current_.effectsDb = lerp(from_.effectsDb, target_.effectsDb, t);
    current_.name = target_.name;
}

bool AudioMixer::setFloat(std::string_view parameter, float value) {
    if (parameter == "musicVol") {
        musicVol_ = value;
    } else if (parameter == "sfxVol") {
        sfxVol_ = value;
    } else {
        log::warning("audio mixer '" + name + "' exposes no parameter '" + std::string(parameter) + "'");
        return false;
    }
    return true;
}

float AudioMixer::getFloat(std::string_view parameter) const {
    if (parameter == "musicVol") return musicVol_;
    if (parameter == "sfxVol") return sfxVol_;
    return std::numeric_limits<float>::quiet_NaN();
}

float AudioMixer::snapshotLevelDb(AudioGroup group) const {
    return group == AudioGroup::music ? current_.musicDb : current_.effectsDb;
}

// Leaves the master level out; `gain` adds it. With the snapshot at -24 dB and musicVol at -6, the
// music level is -30 dB.
float AudioMixer::levelDb(AudioGroup group) const {
    return snapshotLevelDb(group) + (group == AudioGroup::music ? musicVol_ : sfxVol_);
}

float AudioMixer::dbToGain(float db) {
    // Written as a negated comparison so that a NaN level, which setFloat would let through, also
    // gives silence.
    if (!(db > silenceDb)) return 0.0f;
    // Levels are capped at +20 dB, a gain of 10. At -6 dB the gain is about 0.5, at -20 dB it is
    // 0.1.
    return std::pow(10.0f, std::min(db, 20.0f) / 20.0f);
}

float AudioMixer::gain(AudioGroup group) const { return dbToGain(levelDb(group) + current_.masterDb); }

bool MixerSnapshot::transitionTo(float seconds) const {
    if (!mixer) {
        log::warning("mixer snapshot '" + name + "' belongs to no mixer");
        return false;
    }
    // The name is looked up at each call, so a snapshot replaced in the mixer after this reference
    // was made is the one that applies.
    return mixer->transitionTo(name, seconds);
}

// ---------------------------------------------------------------------------------------------
// Audio subsystem
// ---------------------------------------------------------------------------------------------

Audio::Audio() : mixer_(std::make_shared<AudioMixer>()) {}

Audio::~Audio() {
    device_.reset();  // the device thread stops before anything it reads goes
    // Background synthesis is waited for, so no job started here outlives the subsystem.
    for (auto& p : preparing_) p.wait();
}

// `engine_` doubles as the first-call mark: the mixer is registered once, and only if no mixer
// resource already holds its name.
Audio& Audio::of(Engine& engine) {
    Audio& a = engine.ensureSubsystem<Audio>();
    if (!a.engine_) {
        a.engine_ = &engine;
        if (!engine.resources().find<AudioMixer>(a.mixer_->name)) engine.resources().add(a.mixer_->name, a.mixer_);
    }
    return a;
}

bool Audio::openDevice() {
    if (device_) return true;
    device_ = AudioDevice::open(*this);
    return device_ != nullptr;
}

void Audio::prepareInBackground(std::vector<std::shared_ptr<AudioClip>> clips) {
    // Null clips and clips already made are dropped first, so a list with nothing left to do
    // starts no job.
    std::erase_if(clips, [](const auto& c) { return !c || c->isMade(); });
    if (clips.empty()) return;
    preparing_.push_back(startInBackground([clips = std::move(clips)] {
        // Called for its effect alone: samples() returns once the clip is synthesized, which makes
        // the clips one after another. The job owns its list, so the clips live until it ends.
        for (const auto& c : clips) c->samples();
    }));
}

void Audio::add(AudioSource& s) {
    // A source listed twice would publish its voices twice and advance its playheads twice a
    // frame.
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}
// Removing a source that isn't listed does nothing; AudioSource relies on this, since both
// onDisable and onDestroy remove it.
void Audio::remove(AudioSource& s) { sources_.erase(std::remove(sources_.begin(), sources_.end(), &s), sources_.end()); }
void Audio::add(AudioListener& l) {
    if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end()) listeners_.push_back(&l);
}
void Audio::remove(AudioListener& l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &l), listeners_.end());
}

void Audio::afterUpdate(float dt) {
    // Sound runs on the wall clock: pausing the game (time scale 0) keeps music and fades going.
    float seconds = engine_ ? engine_->clock().unscaledDeltaTime() : dt;
    // The mixer moves before voices are collected, so the gains published this frame already
    // include the fade's new step.
    mixer_->advance(seconds);

    // The first enabled listener in order of registration wins. With none, collectVoices skips
    // distance and pan, and 3D sources play centred at full level.
    const AudioListener* listener = nullptr;
    for (auto* l : listeners_)
        if (l->isActiveAndEnabled()) {
            listener = l;
            break;
        }

    // Publish first, then advance: a clip started this frame reaches the device even when it is
    // shorter than one frame.
    collecting_.clear();
    for (auto* s : sources_) s->collectVoices(collecting_, listener, *mixer_);
    {
        // The lock covers just a swap, so the device thread never waits while the voices are being
        // worked out.
        std::lock_guard<std::mutex> guard(lock_);
        published_.swap(collecting_);
    }
    collecting_.clear();  // the list published before, let go outside the lock
    // Advancing never adds sources, but be safe against removal hooks.
    advancing_.assign(sources_.begin(), sources_.end());
    for (auto* s : advancing_) s->advance(seconds);
}

// Adds one voice to `out`, resampling it by linear interpolation from its own `position`, and
// stores where position and gains ended for the next buffer. It reads only samples that already
// exist, so it never waits for synthesis.
void Audio::renderVoice(Playing& v, float targetLeft, float targetRight, std::span<float> out, bool fadeOut) {
    const AudioClip& clip = *v.params.clip;
    const std::span<const float> samples = clip.samplesIfMade();
    const bool stereo = clip.channels() == 2;
    const int frames = static_cast<int>(samples.size()) / (stereo ? 2 : 1);
    const int n = static_cast<int>(out.size() / 2);
    // Also guards the divisions by `n` and the wrap by `frames` below.
    if (frames <= 0 || n <= 0) return;
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 steps by 0.5, at pitch 2 by 1. A
    // negative pitch holds the position still.
    const double step = std::max(0.0f, v.params.pitch) * double(clip.sampleRate()) / outputRate;
    const float* s = samples.data();
    float gl = v.gainLeft, gr = v.gainRight;
    // Gain changes ramp over the buffer so fades and stops never click.
    const float dl = (targetLeft - gl) / n, dr = (targetRight - gr) / n;
    double pos = v.position;
    for (int i = 0; i < n; ++i) {
        if (pos >= frames) {
            if (!v.params.loop) break;
            // The remainder is kept so a loop stays in time: in a clip of 1000 frames, position
            // 1000.5 becomes 0.5.
            pos = std::fmod(pos, double(frames));
        }
        int i0 = static_cast<int>(pos);
        int i1 = i0 + 1;
        // The last frame blends into the first when looping, which keeps the seam smooth;
        // otherwise it holds its own value rather than reading past the end.
        if (i1 >= frames) i1 = v.params.loop ? 0 : i0;
        float f = static_cast<float>(pos - i0);
        // Stepping before use makes the last frame land on the target: a fade from 1 to 0 over 4
        // frames uses 0.75, 0.5, 0.25 and 0.
        gl += dl;
        gr += dr;
        if (stereo) {
            float l = s[i0 * 2] + (s[i1 * 2] - s[i0 * 2]) * f;
            float r = s[i0 * 2 + 1] + (s[i1 * 2 + 1] - s[i0 * 2 + 1]) * f;
            out[i * 2] += l * gl;
            out[i * 2 + 1] += r * gr;
        } else {
            float m = s[i0] + (s[i1] - s[i0]) * f;
            out[i * 2] += m * gl;
            out[i * 2 + 1] += m * gr;
        }
        pos += step;
    }
    v.position = pos;
    // The exact target is stored rather than the summed steps, so rounding doesn't build up from
    // buffer to buffer.
    v.gainLeft = fadeOut ? 0 : targetLeft;
    v.gainRight = fadeOut ? 0 : targetRight;
}

void Audio::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    std::vector<VoiceParams> now;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // A copy lets rendering run without the lock, and its shared pointers keep the clips alive
        // even if the game publishes a new list meanwhile.
        now = published_;
    }
    // Voices no longer published fade out over this buffer; restarted ones start afresh.
    for (auto& p : playing_) {
        // The id names the voice and the serial names its start. A restarted voice keeps its id
        // but has a new serial, so the old run fades out while the new one begins.
        auto it = std::find_if(now.begin(), now.end(), [&](const VoiceParams& q) {
            return q.id == p.params.id && q.serial == p.params.serial;
        });
        if (it == now.end()) {
            p.fadingOut = true;
        } else {
            // Only the controls follow the game. `startFrame` is not applied again, since the
            // device moves its own position and resetting it every buffer would make the sound
            // jump.
            p.params.gainLeft = it->gainLeft;
            p.params.gainRight = it->gainRight;
            p.params.pitch = it->pitch;
            p.params.loop = it->loop;
        }
    }
    for (auto& q : now) {
        bool known = std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) {
            return p.params.id == q.id && p.params.serial == q.serial;
        });
        if (known || !q.clip) continue;
        if (!q.clip->isMade()) {
            // Joins at the game's playhead once its clip is synthesized (the game keeps publishing it).
            q.clip->prepare();
            continue;
        }
        Playing p;
        p.params = q;
        // The playhead as last published, so a voice that had to wait for its clip enters partway
        // through instead of late from the start.
        p.position = q.startFrame;
        // New voices start at their level: the clip's own attack shapes the onset.
        p.gainLeft = q.gainLeft;
        p.gainRight = q.gainRight;
        playing_.push_back(std::move(p));
    }
    for (auto& p : playing_) {
        if (p.fadingOut)
            renderVoice(p, 0, 0, out, true);
        else
            renderVoice(p, p.params.gainLeft, p.params.gainRight, out, false);
    }
    // One buffer is the whole fade: these voices have just been ramped to zero.
    std::erase_if(playing_, [](const Playing& p) { return p.fadingOut; });
    // A soft knee above 0.8 keeps a pile of explosions from clipping.
    for (float& x : out) {
        // Samples up to 0.8 pass unchanged and louder ones bend towards 1: 1.0 becomes about 0.952
        // and 1.4 about 0.999. The sign is put back by copysign.
        float a = std::abs(x);
        if (a > 0.8f) x = std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), x);
    }
}

void Audio::registerConsoleCommands(Console& console) {
    // Both commands capture `this`, so they must not run once the subsystem is gone.
    console.addCommand("audio", "audio: lists the sounding sources and the mixer levels", [this](std::span<const std::string>) {
        std::string out = "music " + detail::formatFloat(mixer_->levelDb(AudioGroup::music)) + " dB, effects " +
                          detail::formatFloat(mixer_->levelDb(AudioGroup::effects)) + " dB, snapshot '" +
                          mixer_->currentSnapshot() + "'";
        for (auto* s : sources_)
            if (s->isPlaying())
                out += "; " + s->object().path() + (s->clip ? " (" + s->clip->name + ")" : std::string{});
        return Console::ok(out);
    });
    console.addCommand("mixer", "mixer snapshot NAME SECONDS | mixer set PARAMETER DB", [this](std::span<const std::string> a) {
        // Exactly three arguments are needed, so a snapshot name with a space, such as "Music Up",
        // has to arrive as one argument.
        if (a.size() != 3) return Console::fail("usage: mixer snapshot NAME SECONDS | mixer set PARAMETER DB");
        auto v = numbers::realAs<float>(a[2]);
        if (!v) return Console::fail("not a finite number: " + a[2]);
        if (a[0] == "snapshot")
            return mixer_->transitionTo(a[1], *v) ? Console::ok() : Console::fail("no snapshot " + a[1]);
        if (a[0] == "set")
            return mixer_->setFloat(a[1], *v) ? Console::ok() : Console::fail("no parameter " + a[1]);
        return Console::fail("usage: mixer snapshot NAME SECONDS | mixer set PARAMETER DB");
    });
}

// ---------------------------------------------------------------------------------------------
// Listener and sources
// ---------------------------------------------------------------------------------------------

void AudioListener::onEnable() { Audio::of(engine()).add(*this); }
void AudioListener::onDisable() {
    // Looks the subsystem up instead of calling Audio::of, which would create one just to remove a
    // listener from it.
    if (auto* a = engine().subsystem<Audio>()) a->remove(*this);
}

// Copies the settings only. Voices, the pause state and the link to the subsystem start fresh,
// because a copied voice id and serial would make the device take two sources' voices for one.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      group(o.group),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance) {}

void AudioSource::onEnable() {
    audio_ = &Audio::of(engine());
    // Registered before playing, so a clip started by `playOnAwake` belongs to a source the
    // subsystem already collects from.
    audio_->add(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // A disabled source falls silent, as does one whose object is switched off.
    stop();
    if (audio_) audio_->remove(*this);
}

void AudioSource::onDestroy() {
    if (audio_) audio_->remove(*this);
    audio_ = nullptr;
}

bool AudioSource::canPlay(std::string_view what) const {
    if (!object().scene() || !isActiveAndEnabled()) {
        log::warning("cannot " + std::string(what) + " on a disabled audio source (" + object().path() + ")");
        return false;
    }
    return true;
}

void AudioSource::startVoice(Voice& v) {
    if (!audio_) audio_ = &Audio::of(engine());
    // Ids begin at 1, so 0 means none given yet. The main voice keeps its id for life, while each
    // one-shot gets a new one.
    if (!v.id) v.id = audio_->newVoiceId();
    // Only a device hears it: a silent run never synthesizes the clip.
    if (audio_->hasDevice() && v.clip) v.clip->prepare();
    // The new serial is what tells the device to start again at the beginning; the position alone
    // would not.
    ++v.serial;
    v.position = 0;
    v.active = true;
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    if (!clip) {
        log::warning("audio source " + object().path() + " has no clip to play");
        return;
    }
    // The voice holds its own reference, so assigning another `clip` later doesn't change what
    // sounds until the next play().
    main_.clip = clip;
    main_.loop = loop;
    main_.volumeScale = 1;
    // The pause covers the whole source, so playing also resumes any paused one-shots.
    paused_ = false;
    startVoice(main_);
}

// With its clip gone the main voice is no longer published, and the device fades it out. Its id
// and serial stay, so the next play() still counts as a new start.
void AudioSource::stop() {
    main_.active = false;
    main_.clip.reset();
    oneShots_.clear();
    paused_ = false;
}

// A paused source publishes nothing and its playheads stand still. The device fades its voices out
// over a buffer and, after unpause(), starts them again from the held position.
void AudioSource::pause() { paused_ = true; }
void AudioSource::unpause() { paused_ = false; }

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!canPlay("play a one-shot")) return;
    if (!oneShot) {
        log::warning("audio source " + object().path() + " was asked to play a missing clip");
        return;
    }
    // Unlike play(), this doesn't lift a pause: a one-shot started on a paused source waits for
    // unpause().
    Voice v;
    v.clip = oneShot;
    v.volumeScale = volumeScale;
    startVoice(v);
    oneShots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
    // `active` isn't touched by a pause, so a paused source still counts as playing.
    if (main_.active) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.active; });
}

void AudioSource::advance(float seconds) {
    if (paused_) return;
    // Non-looping voices keep reaching the device a moment past their end (the device's own clock
    // may lag the frame's), but count as finished at once.
    constexpr double linger = 0.25;
    auto step = [&](Voice& v) {
        if (!v.clip) return;
        // Positions are in seconds of clip time: at pitch 2 a 1 s clip ends after 0.5 s. A
        // negative pitch counts as 0 and holds the playhead.
        v.position += double(seconds) * std::max(0.0f, pitch);
        double len = v.clip->length() - 1e-6;  // frame times are floats: end on the frame that reaches the length
        // A clip of zero length can't wrap, so even a looping voice on one ends here at once.
        if (v.loop && len > 0) {
            if (v.active && v.position >= len) v.position = std::fmod(v.position, len);
        } else if (v.position >= len) {
            v.active = false;
        }
    };
    // Read every frame, so switching `loop` off during play lets the current pass run to its end
    // and then stop.
    main_.loop = loop;
    step(main_);
    for (auto& v : oneShots_) step(v);
    // The linger is measured in clip time too, so at pitch 2 its 0.25 s pass in 0.125 s.
    std::erase_if(oneShots_, [&](const Voice& v) { return !v.active && (!v.clip || v.position > v.clip->length() + linger); });
    // The main voice is reused rather than erased; dropping its clip is what ends its publishing.
    if (!main_.active && main_.clip && !main_.loop && main_.position > main_.clip->length() + linger) main_.clip.reset();
}

// Turns the source's settings into one entry per voice that has a clip. Level and pan are worked
// out once and shared by all its voices; only the volume scale differs.
void AudioSource::collectVoices(std::vector<VoiceParams>& out, const AudioListener* listener, const AudioMixer& mixer) {
    if (paused_) return;
    float level = std::clamp(volume, 0.0f, 1.0f) * mixer.gain(group);
    float pan = 0;
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend > 0 && listener) {
        const GameObject& ears = listener->object();
        Vec3 d = object().position() - ears.position();
        float dist = d.length();
        float att = 1;
        // The lower bound keeps the divisions below away from zero, and `hi` is never below `lo`
        // even if the two distances are set the wrong way round.
        float lo = std::max(0.01f, minDistance), hi = std::max(lo, maxDistance);
        // With distances 2 and 60, a source 4 away gets 0.5. At 54 it gets 2/54 times a fade of
        // 6/12, about 0.019.
        if (dist > lo) att = lo / dist;
        // Fade the last fifth before the maximum distance to nothing.
        if (dist >= hi)
            att = 0;
        else if (dist > hi * 0.8f)
            att *= (hi - dist) / (hi * 0.2f);
        // A partial blend softens the distance: an attenuation of 0.5 at blend 0.5 gives 0.75.
        level *= lerp(1.0f, att, blend);
        // The direction's share along the listener's right: 1 to the right, -1 to the left, 0
        // straight ahead or behind. A source almost at the listener has no usable direction and
        // stays centred.
        if (dist > 1e-4f) pan = std::clamp(dot(d / dist, ears.right()), -1.0f, 1.0f) * blend;
    }
    // Equal-power pan, unity in the middle.
    float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
    // Pan 0 gives an angle of 45 degrees and a gain of 1 on both sides; pan 1 gives 0 on the left
    // and about 1.414 on the right.
    float left = std::cos(angle) * std::numbers::sqrt2_v<float>, right = std::sin(angle) * std::numbers::sqrt2_v<float>;
    auto emit = [&](const Voice& v) {
        if (!v.clip) return;
        // A finished voice lingers silent (its params stay published so the device lets it end).
        VoiceParams p;
        p.id = v.id;
        p.serial = v.serial;
        p.clip = v.clip;
        // Seconds become clip frames: 0.5 s at 44100 Hz is frame 22050. A voice first seen after
        // its end starts past the last frame and adds nothing.
        p.startFrame = v.position * v.clip->sampleRate();  // used when the device first sees it
        p.gainLeft = level * v.volumeScale * left;
        p.gainRight = level * v.volumeScale * right;
        p.pitch = std::max(0.0f, pitch);
        p.loop = v.loop;
        out.push_back(std::move(p));
    };
    emit(main_);
    for (const auto& v : oneShots_) emit(v);
}

Audio& installAudio(Engine& engine, bool headless) {
    Audio& audio = Audio::of(engine);
    const char* env = std::getenv("GEARBRAWL_HEADLESS");
    // Any non-empty value of the variable except "0" keeps the engine silent, even when `headless`
    // is false. The result of opening isn't needed, since the subsystem works without a device.
    if (!headless && !(env && *env && std::string_view(env) != "0")) audio.openDevice();
    return audio;
}

// ---------------------------------------------------------------------------------------------
// Field text forms
// ---------------------------------------------------------------------------------------------

bool FieldCodec<std::shared_ptr<AudioClip>>::parse(std::string_view s, std::shared_ptr<AudioClip>& v,
                                                   const FieldContext& ctx) {
    s = detail::trim(s);
    // Clearing needs no scene. When a parse fails instead, `v` keeps its old value.
    if (s == "null" || s.empty()) return v.reset(), true;
    if (!ctx.scene) return false;
    auto found = ctx.scene->engine().resources().find<AudioClip>(s);
    if (!found) return false;
    v = std::move(found);
    return true;
}

bool FieldCodec<std::shared_ptr<AudioMixer>>::parse(std::string_view s, std::shared_ptr<AudioMixer>& v,
                                                    const FieldContext& ctx) {
    s = detail::trim(s);
    if (s == "null" || s.empty()) return v.reset(), true;
    if (!ctx.scene) return false;
    auto found = ctx.scene->engine().resources().find<AudioMixer>(s);
    if (!found) return false;
    v = std::move(found);
    return true;
}

bool FieldCodec<MixerSnapshot>::parse(std::string_view s, MixerSnapshot& v, const FieldContext& ctx) {
    s = detail::trim(s);
    if (s == "null" || s.empty()) return v = {}, true;
    // The last colon splits the text, so a mixer path may contain colons but a snapshot name may
    // not: "Audio/Mixer:Music Down" gives "Audio/Mixer" and "Music Down".
    auto colon = s.rfind(':');
    if (colon == std::string_view::npos || !ctx.scene) return false;
    auto mixer = ctx.scene->engine().resources().find<AudioMixer>(s.substr(0, colon));
    // The snapshot must exist already, so content has to add it to the mixer before any field
    // naming it is parsed.
    if (!mixer || !mixer->findSnapshot(s.substr(colon + 1))) return false;
    v = {std::move(mixer), std::string(s.substr(colon + 1))};
    return true;
}

}  // namespace gearbrawl::engine
