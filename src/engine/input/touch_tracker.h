// Turns device pointer events (down, move, up, cancel) into per-frame touches with phases and
// movement, so a tap that goes down and up within one frame still shows as began, then ended.
// One id shows one touch a frame: a second tap of the mouse before the first was reported waits.
#pragma once
#include <vector>

#include "engine/input/input.h"

namespace gearbrawl::engine {

class TouchTracker {
public:
    void down(int id, Vec2 position);
    void move(int id, Vec2 position);
    void up(int id, Vec2 position);
    void cancel(int id);
    void cancelAll();
    bool isDown(int id) const;
    // The id still has a touch to report (down, or its end not yet shown).
    bool inUse(int id) const;
    // The touches of this frame; call once per frame after the events.
    std::vector<Touch> frame();

private:
    struct Tracked {
        int id;
        Vec2 position, reported;
        bool reportedOnce = false;
        bool released = false, cancelled = false;
        bool finished = false;  // its last phase was reported; dropped next frame
    };
    Tracked* find(int id);
    std::vector<Tracked> tracked_;
};

}  // namespace gearbrawl::engine
