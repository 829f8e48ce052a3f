// Audio clips, and the process-wide store that synthesizes each recipe's samples once, when first needed.
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <future>
#include <mutex>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/platform/background.h"

namespace gearbrawl::engine {

namespace {

std::atomic<int> synthesized{0};

// Longer than any sound the game makes; keeps a mistyped length from asking for gigabytes.
constexpr double longestClipSeconds = 600;

}  // namespace

namespace detail {

// One recipe's samples: made once, on the first thread that needs them or on a worker, then
// never changed, so readers that saw `made_` read them without a lock.
class ClipSynthesis {
public:
    explicit ClipSynthesis(const ClipRecipe& recipe)
        : path_(recipe.path), make_(recipe.make), channels_(recipe.channels), frames_(recipe.frames()) {}
    ~ClipSynthesis() {
        if (worker_.valid()) worker_.wait();  // a synthesis under way finishes before its store goes
    }
    ClipSynthesis(const ClipSynthesis&) = delete;
    ClipSynthesis& operator=(const ClipSynthesis&) = delete;

    bool sameRecipe(const ClipRecipe& r) const {
        return r.path == path_ && r.make == make_ && r.frames() == frames_ && r.channels == channels_;
    }

    bool made() const { return made_.load(std::memory_order_acquire); }
    std::span<const float> ifMade() const { return made() ? std::span<const float>(samples_) : std::span<const float>{}; }

    std::span<const float> get() {
        if (made()) return samples_;
        std::unique_lock lock(mutex_);
        if (!started_) {
            begin();
            lock.unlock();
            synthesize();
            return samples_;
        }
        done_.wait(lock, [this] { return made(); });
        return samples_;
    }

    void start() {
        if (made()) return;
        std::lock_guard lock(mutex_);
        if (started_) return;
        begin();
        worker_ = startInBackground([this] { synthesize(); });
    }

private:
    // Counted as it starts, so a run that should synthesize nothing can be checked at once.
    void begin() {
        started_ = true;
        synthesized.fetch_add(1, std::memory_order_relaxed);
    }

    void synthesize() {
        std::vector<float> s;
        try {
            s = make_(frames_);
        } catch (const std::exception& e) {
            log::error("sound recipe " + path_ + " failed (" + e.what() + "): it stays silent");
        }
        const std::size_t want = static_cast<std::size_t>(frames_) * channels_;
        if (s.size() != want) {
            // The length was promised before synthesis (sources timed their ends by it): keep it.
            log::error("sound recipe " + path_ + " made " + std::to_string(s.size()) +
                       " samples instead of " + std::to_string(want) + ": cut or padded with silence");
            s.resize(want, 0.0f);
        }
        {
            std::lock_guard lock(mutex_);
            samples_ = std::move(s);
            made_.store(true, std::memory_order_release);
        }
        done_.notify_all();
    }

    const std::string path_;  // a copy: the recipe's view may not outlive the store
    std::vector<float> (*const make_)(int);
    const int channels_;
    const int frames_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool started_ = false;
    std::atomic<bool> made_{false};
    std::vector<float> samples_;
    std::future<void> worker_;
};

}  // namespace detail

namespace {

// The process-wide store: every engine's clip of the same recipe shares one synthesis.
std::shared_ptr<detail::ClipSynthesis> synthesisFor(const ClipRecipe& recipe) {
    static std::mutex mutex;
    static std::vector<std::shared_ptr<detail::ClipSynthesis>> store;
    std::lock_guard lock(mutex);
    for (const auto& s : store)
        if (s->sameRecipe(recipe)) return s;
    return store.emplace_back(std::make_shared<detail::ClipSynthesis>(recipe));
}

bool validRecipe(const ClipRecipe& r) {
    std::string why;
    if (!r.make)
        why = "no synthesis";
    else if (r.channels != 1 && r.channels != 2)
        why = std::to_string(r.channels) + " channels";
    else if (!(r.seconds > 0) || !(r.seconds <= longestClipSeconds) || r.frames() <= 0)
        why = "a length of " + std::to_string(r.seconds) + " s";
    if (why.empty()) return true;
    log::error("sound recipe " + std::string(r.path) + " has " + why + ": it stays silent");
    return false;
}

}  // namespace

int ClipRecipe::frames() const {
    if (!(seconds > 0) || !(seconds <= longestClipSeconds)) return 0;
    return static_cast<int>(std::lround(seconds * Audio::outputRate));
}

AudioClip::AudioClip(std::string clipName, std::vector<float> samples, int channels, int sampleRate)
    : name(std::move(clipName)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      channels_(channels == 2 ? 2 : 1),
      frames_(static_cast<int>(samples_.size()) / channels_) {
    samples_.resize(static_cast<std::size_t>(frames_) * channels_);  // no half frame at the end
}

std::shared_ptr<AudioClip> AudioClip::fromRecipe(const ClipRecipe& recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(recipe.path);
    if (!validRecipe(recipe)) return clip;
    clip->synthesis_ = synthesisFor(recipe);
    clip->sampleRate_ = Audio::outputRate;
    clip->channels_ = recipe.channels;
    clip->frames_ = recipe.frames();
    return clip;
}

std::span<const float> AudioClip::samples() const { return synthesis_ ? synthesis_->get() : samples_; }
std::span<const float> AudioClip::samplesIfMade() const { return synthesis_ ? synthesis_->ifMade() : samples_; }
bool AudioClip::isMade() const { return !synthesis_ || synthesis_->made(); }
void AudioClip::prepare() const {
    if (synthesis_) synthesis_->start();
}

void registerClips(Resources& resources, std::span<const ClipRecipe> recipes) {
    for (const auto& r : recipes) resources.add<AudioClip>(std::string(r.path), AudioClip::fromRecipe(r));
}

int clipsSynthesized() { return synthesized.load(std::memory_order_relaxed); }

}  // namespace gearbrawl::engine
