// Device-independent input state: named virtual axes, keys, buttons and touches.
// Devices (SDL, on-screen sticks, the bot, the console) write into it; game code reads it.
//
// Key names are lower-case SDL key names ("w", "space", "left shift", "up", "escape", "return");
// game controllers add "pad1 a", "pad2 start" ... Virtual buttons ("Cancel", "P1 Fire1") are held
// while any key bound to them is held. Several devices may drive one axis at once (a stick, the
// keys, a controller): each writes its own value under its own source id, and the axis reads the
// value of largest magnitude, so no device has to know about the others.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"

namespace gearbrawl::engine {

class Engine;

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
    int id = 0;          // the mouse is touch 0
    TouchPhase phase = TouchPhase::began;
    Vec2 position;       // screen pixels, origin at the bottom left
    Vec2 deltaPosition;  // movement since the last frame
};

class Input final : public Subsystem {
public:
    // Source id of plain setAxis calls (tests, the bot); devices take their own with newAxisSource.
    static constexpr int plainSource = 0;

    // Starts without bindings: the game supplies its key map.
    Input() = default;

    // --- reading (game code) ---
    // Value of a named virtual axis in -1 ... 1 ("Horizontal", "Vertical2"); 0 when unknown.
    float axis(std::string_view name) const;
    bool key(std::string_view name) const;         // held
    bool keyDown(std::string_view name) const;     // went down this frame
    bool keyUp(std::string_view name) const;       // went up this frame
    bool anyKeyDown() const { return !down_.empty(); }  // some key or button went down this frame
    // Every key and button that went down this frame, virtual buttons too (a rebind listens here).
    const std::set<std::string, std::less<>>& keysDown() const { return down_; }
    bool button(std::string_view name) const { return key(name); }
    bool buttonDown(std::string_view name) const { return keyDown(name); }
    bool buttonUp(std::string_view name) const { return keyUp(name); }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Device acceleration in g, in the device's frame (about (0, -1, 0) held upright).
    Vec3 acceleration() const;
    Vec2 screenSize() const { return screenSize_; }

    // --- writing (devices, tests, the console) ---
    void setAxis(std::string_view name, float value) { setAxis(name, value, plainSource); }
    void setAxis(std::string_view name, float value, int source);
    // A fresh source id for a device that drives axes (a stick, a controller).
    int newAxisSource() { return nextSource_++; }
    // Drops every value a source wrote (a stick that goes away).
    void clearAxisSource(int source);
    // An axis value that holds for `frames` frames regardless of devices (the console's `axis`).
    void overrideAxis(std::string_view name, float value, int frames);
    void clearAxisOverride(std::string_view name);
    // A device's key went down or up. Changes wait in order and each frame takes at most one per
    // key, so a key that goes down and up between two frames still shows one pressed frame.
    void setKey(std::string_view name, bool down);
    // Holds a key (or button) down for a number of frames, then releases it.
    void holdKey(std::string_view name, int frames);
    // A touch held still at a screen point for a number of frames (began, stationary ..., ended).
    void holdTouch(Vec2 position, int frames, int id = 100);
    void setTouches(std::vector<Touch> touches) { deviceTouches_ = std::move(touches); }
    void setAcceleration(Vec3 a) { acceleration_ = a; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    // --- bindings ---
    // The virtual button is held while any of the keys is held (adds to earlier bindings).
    void bindButton(std::string_view button, std::vector<std::string> keys);
    // The axis reads +scale while a positive key is held, -scale while a negative one is
    // (both: 0). Keys drive it through a source of their own.
    void bindAxisKeys(std::string_view axis, std::vector<std::string> negativeKeys,
                      std::vector<std::string> positiveKeys, float scale = 1);
    // While the key is held, acceleration reads `value` instead of the device's.
    void bindAccelerationKey(std::string key, Vec3 value);
    // Removes every binding.
    void clearBindings();

    // Called once at the start of every frame, after devices have written their state.
    void afterInput() override;

private:
    struct Held {
        int frames;
    };
    struct HeldTouch {
        Touch touch;
        int framesLeft;
        bool started = false;
    };
    struct AxisKeys {
        std::string axis;
        std::vector<std::string> negative, positive;
        float scale;
    };
    struct AccelerationKey {
        std::string key;
        Vec3 value;
    };
    struct KeyChange {
        std::string key;
        bool down;
    };
    bool anyHeld(const std::vector<std::string>& keys) const;
    void applyKeyChanges();

    // Per axis: the latest value of every source that wrote it.
    std::map<std::string, std::map<int, float>, std::less<>> axes_;
    std::map<std::string, std::pair<float, int>, std::less<>> axisOverrides_;
    std::set<std::string, std::less<>> keys_, deviceKeys_, previousKeys_, down_, up_;
    std::vector<KeyChange> keyChanges_;  // device changes not yet taken by a frame, oldest first
    std::set<std::string, std::less<>> rawKeys_;  // last frame's device and held keys, before bindings
    bool bindingsDirty_ = true;                   // bindings changed: derive buttons and axes again
    void advanceTouches();
    std::map<std::string, Held, std::less<>> heldKeys_;
    std::map<std::string, std::vector<std::string>, std::less<>> buttonBindings_;
    std::vector<AxisKeys> axisKeys_;
    std::vector<AccelerationKey> accelerationKeys_;
    int keySource_ = 1;
    int nextSource_ = 2;
    std::vector<HeldTouch> heldTouches_;
    std::vector<Touch> touches_, deviceTouches_;
    Vec3 acceleration_{0, -1, 0};
    std::optional<Vec3> keyedAcceleration_;
    Vec2 screenSize_{1280, 720};
};

// The engine's input state, added on first use.
Input& inputOf(Engine& engine);

}  // namespace gearbrawl::engine
