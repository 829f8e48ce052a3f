// Keyframed animation: curves and clips (transform and property curves), the Animator controller
// with parameters, states and transitions, and the simple clip player (Animation).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace gearbrawl::engine {

struct Keyframe {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;  // slopes (value per second)
};

// A float over time: cubic Hermite between keys, constant outside them.
struct AnimationCurve {
    std::vector<Keyframe> keys;  // sorted by time

    float evaluate(float t) const;
    float endTime() const { return keys.empty() ? 0 : keys.back().time; }

    // Keys joined by straight lines.
    static AnimationCurve linear(std::initializer_list<std::pair<float, float>> points);
    // Keys with flat tangents: eases in and out of every key.
    static AnimationCurve smooth(std::initializer_list<std::pair<float, float>> points);
    static AnimationCurve constant(float value);
};

// What a curve drives on the object at `path` below the animated object ("" is the object itself):
// "position.x|y|z", "euler.x|y|z" (degrees), "rotation.x|y|z|w" (quaternion), "scale.x|y|z",
// "active" (above 0.5 is active), or "TypeName.field" (a float field from a behaviour's field list).
struct CurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

struct AnimationClip {
    std::string name;
    std::vector<CurveBinding> curves;
    bool loop = false;
    float explicitLength = -1;  // when negative, the last key's time

    float length() const;
    void add(std::string path, std::string property, AnimationCurve curve) {
        curves.push_back({std::move(path), std::move(property), std::move(curve)});
    }
    // Poses `root` (and the objects below it) as the clip stands at `time` seconds.
    void sample(GameObject& root, float time) const;
};

// Samples of one or more clips blended by weight, applied to a hierarchy in one go.
class Pose {
public:
    // Adds a clip's values at `time` with a weight; rotations not in the clip come from `root`'s tree.
    void addClip(GameObject& root, const AnimationClip& clip, float time, float weight);
    void apply(GameObject& root) const;

private:
    struct Channel {
        std::string path, property;
        float value = 0, weight = 0;
    };
    struct Rotation {
        std::string path;
        Quat value;
        float weight = 0;
    };
    std::vector<Channel> channels_;
    std::vector<Rotation> rotations_;
};

// --- the controller ---

enum class ParameterType { boolean, trigger, number, integer };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::boolean;
    float defaultValue = 0;
};

struct Condition {
    enum class Mode { isTrue, isFalse, greater, less, equals, notEqual };
    std::string parameter;
    Mode mode = Mode::isTrue;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // nullptr: an empty state that poses nothing
    float speed = 1;
};

struct AnimatorTransition {
    std::string from;  // a state name, or "" for any state
    std::string to;
    std::vector<Condition> conditions;  // all must hold (triggers are used up when it fires)
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of `from` at which it may leave
    float duration = 0;  // seconds of cross-fade
};

// The designer's state machine, shared by every Animator that uses it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;  // the first is the default state
    std::vector<AnimatorTransition> transitions;

    AnimatorState& addState(std::string stateName, std::shared_ptr<AnimationClip> clip = nullptr, float speed = 1);
    void addParameter(std::string parameterName, ParameterType type, float defaultValue = 0);
    AnimatorTransition& addTransition(std::string from, std::string to, std::vector<Condition> conditions = {});
    const AnimatorState* findState(std::string_view n) const;
};

class Animator;
class Animation;

// Advances every animator and clip player after the update hooks, in game time.
class Animations : public Subsystem {
public:
    void afterUpdate(float dt) override;
    void add(Behaviour& b);
    void remove(Behaviour& b);

private:
    std::vector<Behaviour*> players_;
};

// Runs a controller on its object: parameters in, poses out.
class Animator final : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;  // playback speed; 0 holds the pose where it is
    bool useUnscaledTime = false;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // Jumps to a state (no cross-fade), from its start.
    void play(std::string_view state);
    const std::string& currentState() const;
    // Seconds into the current state divided by its clip's length.
    float normalizedTime() const;
    bool isInTransition() const { return next_ >= 0; }
    const std::string& nextState() const;

    Animator() = default;
    Animator(const Animator& o) : Component(o), controller(o.controller), speed(o.speed), useUnscaledTime(o.useUnscaledTime) {}

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Advances by `seconds` of game time (the Animations subsystem calls it).
    void advance(float seconds);

    // Console forms: "setBool GoDown true" and the like.
    void setBoolOp(std::string name, bool value) { setBool(name, value); }
    void setTriggerOp(std::string name) { setTrigger(name); }
    void playOp(std::string name) { play(name); }

private:
    void ensureInitialized();
    int findParameter(std::string_view n, ParameterType type, bool quiet = false) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void startTransition(const AnimatorTransition& t);
    void applyPose();
    float clipLength(int state) const;

    std::shared_ptr<AnimatorController> initializedFor_;
    std::vector<float> values_;  // one per controller parameter
    int current_ = -1, next_ = -1;
    float time_ = 0, nextTime_ = 0;           // seconds into the current and the next state
    float transitionTime_ = 0, transitionDuration_ = 0;
    bool poseDirty_ = true;

public:
    static constexpr auto fields = fieldList(
        field("speed", &Animator::speed), field("useUnscaledTime", &Animator::useUnscaledTime),
        operation("setBool", &Animator::setBoolOp), operation("setTrigger", &Animator::setTriggerOp),
        operation("play", &Animator::playOp));
};

// Plays clips by name on its object: the default clip on creation when asked, one at a time.
class Animation final : public Component {
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::shared_ptr<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;
    float speed = 1;
    bool useUnscaledTime = false;

    // Plays the default clip from its start.
    bool play();
    // Plays the named clip (from `clips` or the default) from its start; false if there is none.
    bool play(std::string_view name);
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool isPlaying(std::string_view name) const { return playing_ && playing_->name == name; }
    float time() const { return time_; }

    Animation() = default;
    Animation(const Animation& o)
        : Component(o), clips(o.clips), clip(o.clip), playAutomatically(o.playAutomatically), speed(o.speed),
          useUnscaledTime(o.useUnscaledTime) {}

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void advance(float seconds);

    void playOp(std::string name) { play(name); }

private:
    std::shared_ptr<AnimationClip> playing_;
    float time_ = 0;

public:
    static constexpr auto fields = fieldList(
        field("playAutomatically", &Animation::playAutomatically), field("speed", &Animation::speed),
        field("useUnscaledTime", &Animation::useUnscaledTime), operation("play", &Animation::playOp),
        operation("stop", &Animation::stop));
};

template <>
struct FieldCodec<std::shared_ptr<AnimationClip>> {
    static std::string format(const std::shared_ptr<AnimationClip>& v) { return v ? v->name : "null"; }
    static bool parse(std::string_view s, std::shared_ptr<AnimationClip>& v, const FieldContext& ctx);
};

}  // namespace gearbrawl::engine
