// Touch phases and movement from pointer events.
#include "engine/input/touch_tracker.h"

#include <algorithm>

namespace gearbrawl::engine {

TouchTracker::Tracked* TouchTracker::find(int id) {
    for (auto& t : tracked_)
        if (t.id == id && !t.finished && !t.released && !t.cancelled) return &t;
    return nullptr;
}

bool TouchTracker::isDown(int id) const {
    return std::any_of(tracked_.begin(), tracked_.end(),
                       [&](const Tracked& t) { return t.id == id && !t.finished && !t.released && !t.cancelled; });
}

bool TouchTracker::inUse(int id) const {
    return std::any_of(tracked_.begin(), tracked_.end(), [&](const Tracked& t) { return t.id == id && !t.finished; });
}

void TouchTracker::down(int id, Vec2 position) {
    if (Tracked* t = find(id)) {  // a missed release: finish the old touch first
        t->released = true;
    }
    tracked_.push_back({id, position, position});
}

void TouchTracker::move(int id, Vec2 position) {
    if (Tracked* t = find(id)) t->position = position;
}

void TouchTracker::up(int id, Vec2 position) {
    if (Tracked* t = find(id)) {
        t->position = position;
        t->released = true;
    }
}

void TouchTracker::cancel(int id) {
    if (Tracked* t = find(id)) t->cancelled = true;
}

void TouchTracker::cancelAll() {
    for (auto& t : tracked_)
        if (!t.finished && !t.released) t.cancelled = true;
}

std::vector<Touch> TouchTracker::frame() {
    tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(), [](const Tracked& t) { return t.finished; }),
                   tracked_.end());
    std::vector<Touch> out;
    std::vector<int> shown;
    for (auto& t : tracked_) {
        // A later touch of the same id waits until this one's end has been shown.
        if (std::find(shown.begin(), shown.end(), t.id) != shown.end()) continue;
        shown.push_back(t.id);
        Touch touch;
        touch.id = t.id;
        touch.position = t.position;
        if (!t.reportedOnce) {
            // A new touch always shows its beginning, even if it already ended; its end comes next frame.
            touch.phase = TouchPhase::began;
            t.reportedOnce = true;
        } else {
            touch.deltaPosition = t.position - t.reported;
            if (t.cancelled)
                touch.phase = TouchPhase::cancelled;
            else if (t.released)
                touch.phase = TouchPhase::ended;
            else
                touch.phase = touch.deltaPosition == Vec2{} ? TouchPhase::stationary : TouchPhase::moved;
            t.finished = t.cancelled || t.released;
        }
        t.reported = t.position;
        out.push_back(touch);
    }
    return out;
}

}  // namespace gearbrawl::engine
