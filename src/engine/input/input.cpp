// Input state bookkeeping: axis sources, bindings, and held keys and touches counting down in frames.
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace gearbrawl::engine {

float Input::axis(std::string_view name) const {
    if (auto it = axisOverrides_.find(name); it != axisOverrides_.end()) return it->second.first;
    auto it = axes_.find(name);
    if (it == axes_.end()) return 0.0f;
    float best = 0;
    for (const auto& [source, value] : it->second)
        if (std::abs(value) > std::abs(best)) best = value;
    return best;
}

bool Input::key(std::string_view name) const { return keys_.find(name) != keys_.end(); }
bool Input::keyDown(std::string_view name) const { return down_.find(name) != down_.end(); }
bool Input::keyUp(std::string_view name) const { return up_.find(name) != up_.end(); }

Vec3 Input::acceleration() const { return keyedAcceleration_ ? *keyedAcceleration_ : acceleration_; }

void Input::setAxis(std::string_view name, float value, int source) {
    if (!std::isfinite(value)) value = 0;
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), std::map<int, float>{}).first;
    it->second[source] = std::clamp(value, -1.0f, 1.0f);
}

void Input::clearAxisSource(int source) {
    for (auto& [name, sources] : axes_) sources.erase(source);
}

void Input::overrideAxis(std::string_view name, float value, int frames) {
    axisOverrides_[std::string(name)] = {std::clamp(value, -1.0f, 1.0f), frames};
}

void Input::clearAxisOverride(std::string_view name) {
    if (auto it = axisOverrides_.find(name); it != axisOverrides_.end()) axisOverrides_.erase(it);
}

namespace {

// Taps of one key waiting for frames; beyond this a burst loses taps, never the key's last state.
constexpr int maxWaitingChanges = 16;

}  // namespace

void Input::setKey(std::string_view name, bool down) {
    // What the key will be once the changes already waiting are taken: only a real change is kept,
    // so devices may write their whole state every frame.
    bool latest = deviceKeys_.find(name) != deviceKeys_.end();
    int waiting = 0;
    auto last = keyChanges_.end();
    for (auto it = keyChanges_.begin(); it != keyChanges_.end(); ++it)
        if (it->key == name) {
            latest = it->down;
            last = it;
            ++waiting;
        }
    if (latest == down) return;
    if (waiting >= maxWaitingChanges) {
        keyChanges_.erase(last);  // undoes the last waiting change: one tap fewer, same end state
        return;
    }
    keyChanges_.push_back({std::string(name), down});
}

void Input::applyKeyChanges() {
    if (keyChanges_.empty()) return;
    std::vector<KeyChange> later;
    std::set<std::string, std::less<>> changed;
    for (auto& c : keyChanges_) {
        if (!changed.insert(c.key).second) {
            later.push_back(std::move(c));  // this key changed this frame already
            continue;
        }
        if (c.down)
            deviceKeys_.insert(c.key);
        else
            deviceKeys_.erase(c.key);
    }
    keyChanges_ = std::move(later);
}

void Input::holdKey(std::string_view name, int frames) { heldKeys_[std::string(name)] = {frames}; }

void Input::holdTouch(Vec2 position, int frames, int id) {
    heldTouches_.push_back({Touch{id, TouchPhase::began, position, {}}, std::max(frames, 1)});
}

void Input::bindButton(std::string_view button, std::vector<std::string> keys) {
    bindingsDirty_ = true;
    auto& list = buttonBindings_[std::string(button)];
    list.insert(list.end(), std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end()));
}

void Input::bindAxisKeys(std::string_view axisName, std::vector<std::string> negativeKeys,
                         std::vector<std::string> positiveKeys, float scale) {
    bindingsDirty_ = true;
    axisKeys_.push_back({std::string(axisName), std::move(negativeKeys), std::move(positiveKeys), scale});
}

void Input::bindAccelerationKey(std::string keyName, Vec3 value) {
    bindingsDirty_ = true;
    accelerationKeys_.push_back({std::move(keyName), value});
}

void Input::clearBindings() {
    bindingsDirty_ = true;
    buttonBindings_.clear();
    for (const auto& k : axisKeys_) setAxis(k.axis, 0, keySource_);
    axisKeys_.clear();
    accelerationKeys_.clear();
    keyedAcceleration_.reset();
}

bool Input::anyHeld(const std::vector<std::string>& names) const {
    return std::any_of(names.begin(), names.end(), [&](const std::string& k) { return keys_.count(k) > 0; });
}

void Input::afterInput() {
    // Axis overrides last a number of frames; a negative count holds until cleared.
    for (auto it = axisOverrides_.begin(); it != axisOverrides_.end();) {
        if (it->second.second == 0) {
            it = axisOverrides_.erase(it);
        } else {
            if (it->second.second > 0) --it->second.second;
            ++it;
        }
    }

    applyKeyChanges();
    std::set<std::string, std::less<>> raw = deviceKeys_;
    for (auto it = heldKeys_.begin(); it != heldKeys_.end();) {
        if (it->second.frames <= 0) {
            it = heldKeys_.erase(it);
            continue;
        }
        raw.insert(it->first);
        --it->second.frames;
        ++it;
    }
    // Most frames no key changes: buttons and keyboard axes then stay as they were.
    if (raw == rawKeys_ && !bindingsDirty_) {
        down_.clear();
        up_.clear();
        previousKeys_ = keys_;
        advanceTouches();
        return;
    }
    bindingsDirty_ = false;
    rawKeys_ = raw;
    previousKeys_ = std::move(keys_);
    keys_ = std::move(raw);
    // Virtual buttons follow their keys in the same frame (a bound key is never a virtual button).
    std::vector<std::string> virtualHeld;
    for (const auto& [buttonName, boundKeys] : buttonBindings_)
        if (anyHeld(boundKeys)) virtualHeld.push_back(buttonName);
    keys_.insert(virtualHeld.begin(), virtualHeld.end());

    down_.clear();
    up_.clear();
    for (const auto& k : keys_)
        if (!previousKeys_.count(k)) down_.insert(k);
    for (const auto& k : previousKeys_)
        if (!keys_.count(k)) up_.insert(k);

    // Keyboard axes: several bindings may share an axis (alternate keys), so sum then clamp.
    std::map<std::string, float, std::less<>> keyed;
    for (const auto& b : axisKeys_) {
        float v = (anyHeld(b.positive) ? b.scale : 0.0f) - (anyHeld(b.negative) ? b.scale : 0.0f);
        keyed[b.axis] += v;
    }
    for (const auto& [name, v] : keyed) setAxis(name, v, keySource_);

    keyedAcceleration_.reset();
    for (const auto& a : accelerationKeys_)
        if (keys_.count(a.key)) keyedAcceleration_ = a.value;

    advanceTouches();
}

void Input::advanceTouches() {
    touches_ = deviceTouches_;
    for (auto it = heldTouches_.begin(); it != heldTouches_.end();) {
        Touch t = it->touch;
        if (!it->started) {
            t.phase = TouchPhase::began;
            it->started = true;
        } else if (it->framesLeft <= 0) {
            t.phase = TouchPhase::ended;
        } else {
            t.phase = TouchPhase::stationary;
        }
        touches_.push_back(t);
        if (t.phase == TouchPhase::ended) {
            it = heldTouches_.erase(it);
            continue;
        }
        --it->framesLeft;
        ++it;
    }
}

Input& inputOf(Engine& engine) { return engine.ensureSubsystem<Input>(); }

}  // namespace gearbrawl::engine
