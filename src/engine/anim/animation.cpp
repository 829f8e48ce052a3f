// Curve evaluation, clip sampling and blending, the Animator's state machine and the clip player.
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace gearbrawl::engine {
namespace {
// Frame times are floats: fifty steps of 0.02 s fall just short of one second.
constexpr float timeEpsilon = 1e-5f;
}

// --- curves ---

float AnimationCurve::evaluate(float t) const {
    if (keys.empty()) return 0;
    // Outside the keys the end values hold. Past these two checks t lies strictly between the
    // first and last key, so the search below finds a key that has one before it.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    // a.time <= t < b.time when the keys are sorted. Where two keys share a time, a is the later
    // of them, so its value holds from that instant on.
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    // Hermite weights. Tangents are slopes per second, so dt scales them to the segment. Keys (0,
    // 0) and (2, 4) with slopes of 2 give, at t = 1, 0.5 * 0 + 0.125 * 2 * 2 + 0.5 * 4 - 0.125 * 2
    // * 2 = 2, a straight line.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::linear(std::initializer_list<std::pair<float, float>> points) {
    AnimationCurve c;
    for (auto [t, v] : points) c.keys.push_back({t, v, 0, 0});
    // Points may come in any order, but evaluate() and endTime() rely on sorted keys.
    std::sort(c.keys.begin(), c.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Each segment sets the slope leaving its left key and the one entering its right key, so an
    // inner key can form a corner: (0, 0), (1, 2), (2, 2) gives the middle key 2 coming in and 0
    // going out.
    for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) {
        float dt = c.keys[i + 1].time - c.keys[i].time;
        float slope = dt > 0 ? (c.keys[i + 1].value - c.keys[i].value) / dt : 0;
        c.keys[i].outTangent = slope;
        c.keys[i + 1].inTangent = slope;
    }
    return c;
}

AnimationCurve AnimationCurve::smooth(std::initializer_list<std::pair<float, float>> points) {
    AnimationCurve c;
    for (auto [t, v] : points) c.keys.push_back({t, v, 0, 0});
    std::sort(c.keys.begin(), c.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // The tangents stay at zero, which makes the ease: from 0 to 1, a quarter of the way in time
    // yields about 0.156.
    return c;
}

// With a single key, the end checks in evaluate() answer for times before and after it. Its end
// time is 0, so it adds nothing to a clip's length.
AnimationCurve AnimationCurve::constant(float value) { return linear({{0, value}}); }

// --- clips and poses ---

float AnimationClip::length() const {
    // An explicit length of 0 counts as set; without one, a clip that has no curves is 0 seconds
    // long.
    if (explicitLength >= 0) return explicitLength;
    float l = 0;
    for (const auto& c : curves) l = std::max(l, c.curve.endTime());
    return l;
}

namespace {

// Null when the path leads to no object; both users of this check for it.
GameObject* target(GameObject& root, const std::string& path) { return path.empty() ? &root : root.findChild(path); }

float clipTime(const AnimationClip& clip, float time) {
    float len = clip.length();
    // A clip without length is sampled at 0, which also keeps zero out of fmod.
    if (len <= 0) return 0;
    if (clip.loop) {
        // fmod keeps the sign of `time`, so reversed playback needs the shift: -0.25 in a 1 s loop
        // becomes 0.75. Exactly 1 wraps to 0.
        float t = std::fmod(time, len);
        return t < 0 ? t + len : t;
    }
    return std::clamp(time, 0.0f, len);
}

int axisIndex(char c) { return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : c == 'w' ? 3 : -1; }

// Rotation curves are told apart because their components must be joined into one quaternion
// before blending.
bool isRotation(std::string_view p) { return p.starts_with("euler.") || p.starts_with("rotation."); }

float read(const GameObject& o, std::string_view property) {
    int i = property.size() > 2 ? axisIndex(property.back()) : -1;
    auto pick = [&](Vec3 v) { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
    if (property.starts_with("position.")) return pick(o.localPosition());
    if (property.starts_with("scale.")) return pick(o.localScale());
    if (property == "active") return o.activeSelf() ? 1.0f : 0.0f;
    auto dot = property.find('.');
    if (dot == std::string_view::npos) return 0;
    // The part before the first dot names the behaviour, the rest its field. The value travels as
    // text through the field list; a missing behaviour or field reads as 0.
    Behaviour* b = o.componentByTypeName(property.substr(0, dot));
    const FieldInfo* f = b ? b->type().field(property.substr(dot + 1)) : nullptr;
    double v = 0;
    if (f) detail::parseDouble(f->get(*b), v);
    return static_cast<float>(v);
}

void write(GameObject& o, std::string_view property, float value) {
    int i = property.size() > 2 ? axisIndex(property.back()) : -1;
    // Works on a copy of the vector and replaces one axis, so the other two keep the object's
    // present values.
    auto put = [&](Vec3 v) {
        (i == 0 ? v.x : i == 1 ? v.y : v.z) = value;
        return v;
    };
    if (property.starts_with("position.")) {
        if (i >= 0 && i < 3) o.setLocalPosition(put(o.localPosition()));
        return;
    }
    if (property.starts_with("scale.")) {
        if (i >= 0 && i < 3) o.setLocalScale(put(o.localScale()));
        return;
    }
    if (property == "active") {
        bool on = value > 0.5f;
        // Switches only on a real change, so a curve sampled every frame doesn't call setActive
        // every frame.
        if (o.activeSelf() != on) o.setActive(on);
        return;
    }
    auto dot = property.find('.');
    if (dot == std::string_view::npos) return;
    Behaviour* b = o.componentByTypeName(property.substr(0, dot));
    const FieldInfo* f = b ? b->type().field(property.substr(dot + 1)) : nullptr;
    // A binding that matches no behaviour or field is dropped without a message.
    if (!f) return;
    FieldContext ctx{o.scene()};
    f->set(*b, detail::formatFloat(value), ctx);
}

}  // namespace

void Pose::addClip(GameObject& root, const AnimationClip& clip, float time, float weight) {
    // A clip without weight must leave no entry; this also keeps the slerp divisor further down
    // above zero.
    if (weight <= 0) return;
    float t = clipTime(clip, time);
    // Collects the separate component curves of one object within this clip, since only a whole
    // rotation can be blended with another clip's.
    struct RotationSample {
        std::string path;
        Vec3 euler;
        Quat quat;
        bool hasEuler = false, hasQuat = false;
    };
    std::vector<RotationSample> rotations;
    for (const auto& c : clip.curves) {
        float v = c.curve.evaluate(t);
        if (!isRotation(c.property)) {
            auto it = std::find_if(channels_.begin(), channels_.end(),
                                   [&](const Channel& ch) { return ch.path == c.path && ch.property == c.property; });
            if (it == channels_.end()) {
                channels_.push_back({c.path, c.property, 0, 0});
                it = channels_.end() - 1;
            }
            // Sums value times weight; apply() divides by the total. 2 at weight 0.75 and 6 at
            // 0.25 add up to 3 with a total of 1.
            it->value += v * weight;
            it->weight += weight;
            continue;
        }
        auto rs = std::find_if(rotations.begin(), rotations.end(), [&](const RotationSample& r) { return r.path == c.path; });
        if (rs == rotations.end()) {
            RotationSample r;
            r.path = c.path;
            // Starts from the object's present rotation, so a clip that drives only euler.y leaves
            // x and z as they stand.
            if (GameObject* o = target(root, c.path)) {
                r.euler = o->localEulerAngles();
                r.quat = o->localRotation();
            }
            rotations.push_back(r);
            rs = rotations.end() - 1;
        }
        int i = axisIndex(c.property.back());
        if (c.property.starts_with("euler.") && i >= 0 && i < 3) {
            (i == 0 ? rs->euler.x : i == 1 ? rs->euler.y : rs->euler.z) = v;
            rs->hasEuler = true;
        } else if (i >= 0) {
            (i == 0 ? rs->quat.x : i == 1 ? rs->quat.y : i == 2 ? rs->quat.z : rs->quat.w) = v;
            rs->hasQuat = true;
        }
    }
    for (const auto& r : rotations) {
        // Quaternion curves win over euler ones on the same path. Their components are
        // interpolated one by one, which doesn't keep unit length, hence the normalizing.
        Quat q = r.hasQuat ? r.quat.normalized() : Quat::euler(r.euler);
        auto it = std::find_if(rotations_.begin(), rotations_.end(), [&](const Rotation& x) { return x.path == r.path; });
        if (it == rotations_.end()) {
            rotations_.push_back({r.path, q, weight});
        } else {
            // A running weighted mean: with 0.75 already in and 0.25 coming, the stored rotation
            // moves 0.25 / 1 of the way to the new one.
            it->value = slerp(it->value, q, weight / (it->weight + weight));
            it->weight += weight;
        }
    }
}

void Pose::apply(GameObject& root) const {
    for (const auto& c : channels_) {
        // Looked up for each channel at the time of writing; a path that leads nowhere is skipped
        // and the rest of the pose still applies.
        GameObject* o = target(root, c.path);
        if (!o || c.weight <= 0) continue;
        // Back from the weighted sum to a plain value. If the total weight is only 0.25, a clip
        // value of 2 on an object standing at 10 is then written as 8.
        float v = c.value / c.weight;
        // A channel only one of two blended clips drives eases from where it is.
        if (c.weight < 0.999f) v = lerp(read(*o, c.property), v, c.weight);
        write(*o, c.property, v);
    }
    for (const auto& r : rotations_) {
        GameObject* o = target(root, r.path);
        if (!o || r.weight <= 0) continue;
        // Rotations follow the same rule: a partial weight turns the object only part of the way
        // from its present rotation.
        Quat q = r.weight < 0.999f ? slerp(o->localRotation(), r.value, r.weight) : r.value;
        o->setLocalRotation(q);
    }
}

void AnimationClip::sample(GameObject& root, float time) const {
    Pose p;
    // A single clip at weight 1 overwrites what it drives, with no easing from the present values.
    p.addClip(root, *this, time, 1);
    p.apply(root);
}

// --- controller description ---

AnimatorState& AnimatorController::addState(std::string stateName, std::shared_ptr<AnimationClip> clip, float speed) {
    states.push_back({std::move(stateName), std::move(clip), speed});
    // The reference holds until the next state is added, as the vector may move its elements.
    return states.back();
}

void AnimatorController::addParameter(std::string parameterName, ParameterType type, float defaultValue) {
    parameters.push_back({std::move(parameterName), type, defaultValue});
}

AnimatorTransition& AnimatorController::addTransition(std::string from, std::string to, std::vector<Condition> conditions) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    transitions.push_back(std::move(t));
    // Exit time and duration keep their defaults here and are set through this reference, before
    // another transition is added. List order matters: advance() takes the first transition that
    // fits.
    return transitions.back();
}

const AnimatorState* AnimatorController::findState(std::string_view n) const {
    for (const auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

// --- subsystem ---

void Animations::add(Behaviour& b) {
    // Listed once at most, otherwise a player would advance twice per update.
    if (std::find(players_.begin(), players_.end(), &b) == players_.end()) players_.push_back(&b);
}
void Animations::remove(Behaviour& b) { players_.erase(std::remove(players_.begin(), players_.end(), &b), players_.end()); }

void Animations::afterUpdate(float) {
    // Property curves can switch objects (and so players) on and off; step those still here.
    auto current = players_;
    for (auto* b : current) {
        // Compares pointers only, so a player removed by an earlier one in this pass is never
        // dereferenced. Players added during the pass wait for the next one.
        if (std::find(players_.begin(), players_.end(), b) == players_.end()) continue;
        const Clock& c = b->clock();
        if (auto* a = dynamic_cast<Animator*>(b)) {
            a->advance(a->useUnscaledTime ? c.unscaledDeltaTime() : c.deltaTime());
        } else if (auto* p = dynamic_cast<Animation*>(b)) {
            p->advance(p->useUnscaledTime ? c.unscaledDeltaTime() : c.deltaTime());
        }
    }
}

// --- Animator ---

namespace {
// Lets currentState() and nextState() return a reference when there is no state.
const std::string noState;
}

void Animator::ensureInitialized() {
    // Starts over when another controller is set, or when the same one had no states before and
    // has some now. Otherwise parameters and playback time are kept.
    if (controller == initializedFor_ && (current_ >= 0 || !controller || controller->states.empty())) return;
    initializedFor_ = controller;
    values_.clear();
    current_ = next_ = -1;
    time_ = nextTime_ = transitionTime_ = transitionDuration_ = 0;
    if (!controller) return;
    // One value per controller parameter at the same index, which the setters and conditionsHold()
    // rely on. Triggers start unset whatever their default says.
    for (const auto& p : controller->parameters) values_.push_back(p.type == ParameterType::trigger ? 0.0f : p.defaultValue);
    if (!controller->states.empty()) current_ = 0;
    // Makes the next advance() pose the default state even if no time passes.
    poseDirty_ = true;
}

int Animator::findParameter(std::string_view n, ParameterType type, bool quiet) const {
    if (controller)
        for (std::size_t i = 0; i < controller->parameters.size(); ++i)
            if (controller->parameters[i].name == n) {
                // The first parameter with this name decides; one of another type counts as not
                // found.
                if (controller->parameters[i].type != type && !quiet)
                    log::warning("animator parameter '" + std::string(n) + "' is of another type");
                return controller->parameters[i].type == type ? static_cast<int>(i) : -1;
            }
    if (!quiet) log::warning("animator on " + (object().scene() ? object().path() : std::string("?")) + ": parameter '" + std::string(n) + "' does not exist");
    return -1;
}

void Animator::setBool(std::string_view n, bool value) {
    // The setters initialize first because values_ is empty until then, and a later start would
    // overwrite the value with the default.
    ensureInitialized();
    if (int i = findParameter(n, ParameterType::boolean); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view n) const {
    int i = findParameter(n, ParameterType::boolean);
    // The getters are const and can't initialize, so the size check covers a call before values_
    // is filled: the answer is then false.
    return i >= 0 && i < static_cast<int>(values_.size()) && values_[i] != 0;
}
void Animator::setTrigger(std::string_view n) {
    ensureInitialized();
    // Stays set across updates until a transition uses it up or resetTrigger() clears it.
    if (int i = findParameter(n, ParameterType::trigger); i >= 0) values_[i] = 1;
}
void Animator::resetTrigger(std::string_view n) {
    ensureInitialized();
    if (int i = findParameter(n, ParameterType::trigger); i >= 0) values_[i] = 0;
}
void Animator::setFloat(std::string_view n, float value) {
    ensureInitialized();
    if (int i = findParameter(n, ParameterType::number); i >= 0) values_[i] = value;
}
float Animator::getFloat(std::string_view n) const {
    int i = findParameter(n, ParameterType::number);
    return i >= 0 && i < static_cast<int>(values_.size()) ? values_[i] : 0.0f;
}
void Animator::setInteger(std::string_view n, int value) {
    ensureInitialized();
    if (int i = findParameter(n, ParameterType::integer); i >= 0) values_[i] = static_cast<float>(value);
}
int Animator::getInteger(std::string_view n) const {
    int i = findParameter(n, ParameterType::integer);
    return i >= 0 && i < static_cast<int>(values_.size()) ? static_cast<int>(values_[i]) : 0;
}

void Animator::play(std::string_view state) {
    ensureInitialized();
    if (!controller) return;
    for (std::size_t i = 0; i < controller->states.size(); ++i)
        if (controller->states[i].name == state) {
            current_ = static_cast<int>(i);
            // Drops a running cross-fade. Parameters and pending triggers stay as they are, and
            // the new pose is written by the next advance().
            next_ = -1;
            time_ = 0;
            poseDirty_ = true;
            return;
        }
    log::warning("animator has no state '" + std::string(state) + "'");
}

const std::string& Animator::currentState() const {
    return controller && current_ >= 0 ? controller->states[current_].name : noState;
}
const std::string& Animator::nextState() const { return controller && next_ >= 0 ? controller->states[next_].name : noState; }

float Animator::clipLength(int state) const {
    const auto& s = controller->states[state];
    return s.clip ? s.clip->length() : 0.0f;
}

float Animator::normalizedTime() const {
    if (!controller || current_ < 0) return 0;
    float len = clipLength(current_);
    // Not wrapped: 2.5 s into a 1 s loop is 2.5. A state without a clip or length counts as
    // finished, at 1.
    return len > 0 ? time_ / len : 1.0f;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        int i = -1;
        for (std::size_t k = 0; k < controller->parameters.size(); ++k)
            if (controller->parameters[k].name == c.parameter) i = static_cast<int>(k);
        // A condition on an unknown parameter blocks the transition. With no conditions at all the
        // loop is skipped and the answer is true.
        if (i < 0) return false;
        float v = values_[i];
        bool ok = false;
        switch (c.mode) {
            case Condition::Mode::isTrue: ok = v != 0; break;
            case Condition::Mode::isFalse: ok = v == 0; break;
            case Condition::Mode::greater: ok = v > c.threshold; break;
            case Condition::Mode::less: ok = v < c.threshold; break;
            case Condition::Mode::equals: ok = v == c.threshold; break;
            case Condition::Mode::notEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::startTransition(const AnimatorTransition& t) {
    int to = -1;
    for (std::size_t i = 0; i < controller->states.size(); ++i)
        if (controller->states[i].name == t.to) to = static_cast<int>(i);
    // Checked before the triggers are cleared, so a transition that leads nowhere uses up none.
    if (to < 0) {
        log::warning("animator transition leads to a missing state '" + t.to + "'");
        return;
    }
    // Triggers that the transition asked for are used up.
    for (const auto& c : t.conditions)
        for (std::size_t k = 0; k < controller->parameters.size(); ++k)
            if (controller->parameters[k].name == c.parameter && controller->parameters[k].type == ParameterType::trigger)
                values_[k] = 0;
    poseDirty_ = true;
    // Without a duration the switch is immediate, and the new state starts at 0 whatever part of
    // the frame is left.
    if (t.duration <= 0) {
        current_ = to;
        time_ = 0;
        next_ = -1;
        return;
    }
    // With a duration the old state stays current until advance() sees the fade through.
    next_ = to;
    nextTime_ = 0;
    transitionTime_ = 0;
    transitionDuration_ = t.duration;
}

void Animator::advance(float seconds) {
    ensureInitialized();
    if (!controller || current_ < 0) return;
    float dt = seconds * speed;
    // When no time passes the pose isn't rewritten, so at speed 0 other code can move the object
    // without being overruled.
    if (dt != 0) poseDirty_ = true;
    const AnimatorState& cur = controller->states[current_];
    float before = time_;
    time_ += dt * cur.speed;

    // During a fade both states keep running and no transition is looked at, so a fade can't be
    // interrupted, and triggers set meanwhile wait.
    if (next_ >= 0) {
        nextTime_ += dt * controller->states[next_].speed;
        // Absolute, so a fade also finishes when the speed is negative.
        transitionTime_ += std::abs(dt);
        if (transitionTime_ >= transitionDuration_ - timeEpsilon) {
            current_ = next_;
            // The new state keeps the time it gathered during the fade, so its clip goes on
            // without a jump.
            time_ = nextTime_;
            next_ = -1;
        }
    } else {
        float len = clipLength(current_);
        bool looping = cur.clip && cur.clip->loop;
        // Normalized times before and after this step; the pair shows whether an exit time was
        // crossed in between.
        float prevN = len > 0 ? before / len : 1.0f, curN = len > 0 ? time_ / len : 1.0f;
        for (const auto& t : controller->transitions) {
            if (!t.from.empty() && t.from != cur.name) continue;
            // An any-state transition into the present state is skipped, or it would restart that
            // state while its conditions hold.
            if (t.from.empty() && t.to == cur.name) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue;  // would never settle
            if (t.hasExitTime) {
                bool reached = curN >= t.exitTime - timeEpsilon;
                // A loop may leave only in the step that crosses the exit point, once per round.
                // With exitTime 0.75, going from 1.7 to 1.8 crosses it (floor 0 to 1), going from
                // 1.8 to 1.9 doesn't.
                if (looping && len > 0 && reached)
                    reached = prevN < t.exitTime || std::floor(curN - t.exitTime) > std::floor(prevN - t.exitTime);
                if (!reached) continue;
            }
            // Conditions are tested only once the exit time is met, so a trigger set early stays
            // pending until then.
            if (!conditionsHold(t)) continue;
            startTransition(t);
            break;
        }
    }
    // Runs after the choice of transition, so an immediate switch shows its first pose in this
    // same update.
    if (poseDirty_) applyPose();
}

void Animator::applyPose() {
    // Cleared before posing: a play() called while the pose is being written marks it again, and
    // that mark must survive.
    poseDirty_ = false;
    if (!controller || current_ < 0) return;
    Pose pose;
    // Share of the incoming state: 0.1 s into a 0.4 s fade gives 0.25, leaving 0.75 for the
    // current one. If one of the two has no clip the total stays below 1, and apply() eases from
    // the object's present values.
    float w = next_ >= 0 && transitionDuration_ > 0 ? clamp01(transitionTime_ / transitionDuration_) : 0.0f;
    if (const auto& c = controller->states[current_].clip) pose.addClip(object(), *c, time_, 1 - w);
    if (next_ >= 0)
        if (const auto& c = controller->states[next_].clip) pose.addClip(object(), *c, nextTime_, w);
    pose.apply(object());
}

void Animator::onEnable() {
    // Does nothing for a controller already in use, so an animator switched off and on again
    // resumes where it stood.
    ensureInitialized();
    engine().ensureSubsystem<Animations>().add(*this);
}
void Animator::onDisable() {
    // Looks the subsystem up without creating it; if there is none, there is nothing to leave.
    if (auto* a = engine().subsystem<Animations>()) a->remove(*this);
}
// May follow an earlier onDisable(); removing an animator that is no longer listed has no effect.
void Animator::onDestroy() { onDisable(); }

// --- Animation (clip player) ---

bool Animation::play() {
    if (!clip) {
        log::warning("animation on " + object().path() + " has no default clip");
        return false;
    }
    playing_ = clip;
    time_ = 0;
    // Poses the object at once, so the first frame shows before the next update.
    playing_->sample(object(), 0);
    return true;
}

bool Animation::play(std::string_view name) {
    std::shared_ptr<AnimationClip> found;
    for (const auto& c : clips)
        if (c && c->name == name) found = c;
    // The default clip is only a fallback. Among clips of the same name, the last one in the list
    // is played.
    if (!found && clip && clip->name == name) found = clip;
    if (!found) {
        log::warning("animation on " + object().path() + " has no clip '" + std::string(name) + "'");
        return false;
    }
    // Reached only with a clip in hand, so an unknown name leaves the one now playing undisturbed.
    playing_ = std::move(found);
    time_ = 0;
    playing_->sample(object(), 0);
    return true;
}

// The object keeps the pose it has, and time() its last value.
void Animation::stop() { playing_.reset(); }

void Animation::advance(float seconds) {
    if (!playing_) return;
    float dt = seconds * speed;
    if (dt == 0) return;
    time_ += dt;
    auto c = playing_;  // sampling may switch this very object off
    float len = c->length();
    // The end is clamped so that the last pose is exact: 0.99 + 0.02 in a 1 s clip samples at 1.
    // Playback is marked as over before that sample, and the local pointer keeps the clip alive
    // for it.
    if (!c->loop && time_ >= len - timeEpsilon) {
        time_ = len;
        playing_.reset();
    }
    // For a loop time_ keeps growing; the wrap happens while sampling.
    c->sample(object(), time_);
}

void Animation::onEnable() {
    engine().ensureSubsystem<Animations>().add(*this);
    // Runs on every enable, so switching the object off and on restarts the default clip.
    if (playAutomatically && clip) play();
}
void Animation::onDisable() {
    if (auto* a = engine().subsystem<Animations>()) a->remove(*this);
}
void Animation::onDestroy() { onDisable(); }

bool FieldCodec<std::shared_ptr<AnimationClip>>::parse(std::string_view s, std::shared_ptr<AnimationClip>& v,
                                                       const FieldContext& ctx) {
    s = detail::trim(s);
    // Clearing the clip is a valid value, so it reports success.
    if (s == "null" || s.empty()) return v.reset(), true;
    // Names are resolved through the scene's engine. Here and on an unknown name v keeps its old
    // clip.
    if (!ctx.scene) return false;
    auto found = ctx.scene->engine().resources().find<AnimationClip>(s);
    if (!found) return false;
    v = std::move(found);
    return true;
}

}  // namespace gearbrawl::engine
