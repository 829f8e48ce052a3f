// Device-independent input state: named virtual axes, keys, buttons and touches.
// Devices (SDL, on-screen sticks, the bot, the console) write into it; game code reads it.
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace gearbrawl::engine {

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::began;
    Vec2 position;       // screen pixels, origin at the bottom left
    Vec2 deltaPosition;  // movement since the last frame
};

class Input {
public:
    // --- reading (game code) ---
    // Value of a named virtual axis in -1 ... 1 ("Horizontal", "Vertical2"); 0 when unknown.
    float axis(std::string_view name) const;
    bool key(std::string_view name) const;         // held
    bool keyDown(std::string_view name) const;     // went down this frame
    bool button(std::string_view name) const { return key(name); }
    bool buttonDown(std::string_view name) const { return keyDown(name); }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Vec3 acceleration() const { return acceleration_; }
    Vec2 screenSize() const { return screenSize_; }

    // --- writing (devices, tests, the console) ---
    void setAxis(std::string_view name, float value);
    // An axis value that holds for `frames` frames regardless of devices (the console's `axis`).
    void overrideAxis(std::string_view name, float value, int frames);
    void clearAxisOverride(std::string_view name);
    void setKey(std::string_view name, bool down);
    // Holds a key (or button) down for a number of frames, then releases it.
    void holdKey(std::string_view name, int frames);
    // A touch held still at a screen point for a number of frames (began, stationary ..., ended).
    void holdTouch(Vec2 position, int frames, int id = 100);
    void setTouches(std::vector<Touch> touches) { deviceTouches_ = std::move(touches); }
    void setAcceleration(Vec3 a) { acceleration_ = a; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    // Called once at the start of every frame, after devices have written their state.
    void beginFrame();

private:
    struct Held {
        int frames;
    };
    struct HeldTouch {
        Touch touch;
        int framesLeft;
        bool started = false;
    };
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, std::pair<float, int>, std::less<>> axisOverrides_;
    std::set<std::string, std::less<>> keys_, deviceKeys_, previousKeys_, down_;
    std::map<std::string, Held, std::less<>> heldKeys_;
    std::vector<HeldTouch> heldTouches_;
    std::vector<Touch> touches_, deviceTouches_;
    Vec3 acceleration_{0, -1, 0};
    Vec2 screenSize_{1280, 720};
};

}  // namespace gearbrawl::engine
