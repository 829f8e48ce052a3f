// Turns device pointer events (down, move, up, cancel) into per-frame touches with phases and
// movement, so a tap that goes down and up within one frame still shows as began, then ended.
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
