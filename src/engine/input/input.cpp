// Input state bookkeeping: held keys and touches count down in frames.
#include "engine/input/input.h"

#include <algorithm>

namespace gearbrawl::engine {

float Input::axis(std::string_view name) const {
    if (auto it = axisOverrides_.find(name); it != axisOverrides_.end()) return it->second.first;
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool Input::key(std::string_view name) const { return keys_.find(name) != keys_.end(); }
bool Input::keyDown(std::string_view name) const { return down_.find(name) != down_.end(); }

void Input::setAxis(std::string_view name, float value) {
    axes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::overrideAxis(std::string_view name, float value, int frames) {
    axisOverrides_[std::string(name)] = {std::clamp(value, -1.0f, 1.0f), frames};
}

void Input::clearAxisOverride(std::string_view name) {
    if (auto it = axisOverrides_.find(name); it != axisOverrides_.end()) axisOverrides_.erase(it);
}

void Input::setKey(std::string_view name, bool down) {
    if (down)
        deviceKeys_.insert(std::string(name));
    else if (auto it = deviceKeys_.find(name); it != deviceKeys_.end())
        deviceKeys_.erase(it);
}

void Input::holdKey(std::string_view name, int frames) { heldKeys_[std::string(name)] = {frames}; }

void Input::holdTouch(Vec2 position, int frames, int id) {
    heldTouches_.push_back({Touch{id, TouchPhase::began, position, {}}, std::max(frames, 1)});
}

void Input::beginFrame() {
    // Axis overrides last a number of frames; a negative count holds until cleared.
    for (auto it = axisOverrides_.begin(); it != axisOverrides_.end();) {
        if (it->second.second == 0) {
            it = axisOverrides_.erase(it);
        } else {
            if (it->second.second > 0) --it->second.second;
            ++it;
        }
    }

    previousKeys_ = keys_;
    keys_ = deviceKeys_;
    for (auto it = heldKeys_.begin(); it != heldKeys_.end();) {
        if (it->second.frames <= 0) {
            it = heldKeys_.erase(it);
            continue;
        }
        keys_.insert(it->first);
        --it->second.frames;
        ++it;
    }
    down_.clear();
    for (const auto& k : keys_)
        if (!previousKeys_.count(k)) down_.insert(k);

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

}  // namespace gearbrawl::engine
