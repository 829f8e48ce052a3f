// SDL events into the engine's Input: keys by lower-case name, the mouse as touch 0, fingers as
// touches 1 and up, controllers as player pads (first free player slot, hot-plugged), the sensor.
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/input/touch_tracker.h"

namespace gearbrawl::engine {

namespace {

constexpr float standardGravity = 9.80665f;
// Trigger events and the per-frame poll write the same key, so both need the same threshold;
// otherwise one would press the key and the other release it within a frame.
constexpr float triggerPressed = 0.5f;  // of a trigger's travel; as applyController reads it

// The pad key a controller button writes (see applyController); nullptr for buttons no binding uses.
const char* padButtonName(Uint8 button) {
    // The names have to match applyController's table exactly, since events and polling feed the
    // same pad keys. The d-pad has no name here because applyController turns it into axis values.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "a";
        case SDL_CONTROLLER_BUTTON_B: return "b";
        case SDL_CONTROLLER_BUTTON_X: return "x";
        case SDL_CONTROLLER_BUTTON_Y: return "y";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "left shoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "right shoulder";
        case SDL_CONTROLLER_BUTTON_START: return "start";
        case SDL_CONTROLLER_BUTTON_BACK: return "back";
        default: return nullptr;
    }
}

// Turns SDL's "Left Shift" into "left shift", the form bindings use. The result is empty for a key
// SDL has no name for, and callers skip it. The unsigned char cast is needed because tolower is
// undefined for negative values, which bytes of non-ASCII names can be.
std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

struct SdlInput::State {
    // Holds just the subsystem flags whose init succeeded, so the destructor quits exactly those
    // and ok() can test for events.
    Uint32 initialized = 0;
    TouchTracker touches;
    // Keyboard keys last reported as down, kept so that losing focus can release them.
    std::set<std::string> keysDown;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> touch id
    struct Pad {
        // Open handle, closed on unplug or in the destructor; null while the player has no
        // controller. pads[player - 1] belongs to the player number that slots gives out.
        SDL_GameController* controller = nullptr;
        int source = 0;
    };
    ControllerSlots slots;  // which joystick instance drives which player
    Pad pads[ControllerSlots::players];
    SDL_Sensor* accelerometer = nullptr;
    Vec2 drawable{0, 0}, windowSize{0, 0};

    // The lowest id neither held by a finger nor still showing a lifted finger's end.
    int freeFingerId() const {
        // With ids 1 and 3 taken this returns 2. The tracker is asked as well because a lifted
        // finger leaves the map at once, while its end may still have to be shown under that id.
        for (int id = 1;; ++id) {
            bool used = std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; });
            if (!used && !touches.inUse(id)) return id;
        }
    }
    // The player whose pad this controller is (0: none).
    int playerOf(SDL_JoystickID instance) const { return slots.playerOf(instance); }
    // Window coordinates (origin top left, points) to screen pixels (origin bottom left).
    Vec2 fromWindow(float x, float y) const {
        // Scales from points to pixels, or by 1 while the window size is unknown. In a 1280x720
        // window with a 2560x1440 drawable, the top left point (0, 0) becomes (1, 1439): the half
        // point aims at the middle of the point, and y is flipped.
        float sx = windowSize.x > 0 ? drawable.x / windowSize.x : 1;
        float sy = windowSize.y > 0 ? drawable.y / windowSize.y : 1;
        return {(x + 0.5f) * sx, drawable.y - (y + 0.5f) * sy};
    }
    // Finger positions arrive as fractions of the window with y downwards: (0.25, 0.25) on a
    // 1280x720 drawable becomes (320, 540).
    Vec2 fromNormalized(float x, float y) const { return {x * drawable.x, (1 - y) * drawable.y}; }
};

SdlInput::SdlInput(Engine& engine) : engine_(engine), state_(std::make_unique<State>()) {
    // Without this hint SDL may also report the mouse as a finger, and one click would show up as
    // two touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button then arrives as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Events are the one requirement: a failure here leaves ok() false and beginFrame does
    // nothing. Controllers and sensors are optional, and failing to start them only means going
    // without.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        log::warning(std::string("input: SDL events unavailable: ") + SDL_GetError());
        return;
    }
    state_->initialized |= SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        state_->initialized |= SDL_INIT_GAMECONTROLLER;
    else
        log::warning(std::string("input: no game controller support: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        state_->initialized |= SDL_INIT_SENSOR;
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            // Goes on past accelerometers that fail to open and keeps the first that does.
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            state_->accelerometer = SDL_SensorOpen(i);
            if (state_->accelerometer) break;
        }
    }
    // Each pad keeps one axis source for its whole life, so a replacement controller overwrites
    // the values of the one before it.
    for (auto& pad : state_->pads) pad.source = inputOf(engine_).newAxisSource();
}

SdlInput::~SdlInput() {
    // Devices are closed before their subsystems are quit, since quitting may release what the
    // handles point to.
    for (auto& pad : state_->pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (state_->accelerometer) SDL_SensorClose(state_->accelerometer);
    if (state_->initialized) SDL_QuitSubSystem(state_->initialized);
}

bool SdlInput::ok() const { return (state_->initialized & SDL_INIT_EVENTS) != 0; }

int SdlInput::connectedControllers() const {
    return static_cast<int>(std::count_if(std::begin(state_->pads), std::end(state_->pads),
                                          [](const State::Pad& p) { return p.controller != nullptr; }));
}

// The order matters: sizes first, because pointer events are converted with them; then the events;
// then the polled controller state; and the touches last, once every event of the frame has
// reached the tracker. Input::afterInput takes what is written here, so it has to run afterwards.
void SdlInput::beginFrame() {
    if (!ok()) return;
    State& s = *state_;
    Input& input = inputOf(engine_);

    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // Falls back to the window size when there is no usable drawable size.
        if (dw <= 0 || dh <= 0) dw = w, dh = h;
        s.windowSize = {static_cast<float>(w), static_cast<float>(h)};
        Vec2 drawable{static_cast<float>(dw), static_cast<float>(dh)};
        if (drawable.x > 0 && drawable.y > 0 && !(drawable == s.drawable)) {
            s.drawable = drawable;
            input.setScreenSize(drawable);
        }
    }
    // With no window to ask, Input's own screen size serves, so normalized finger positions still
    // scale to something.
    if (s.drawable.x <= 0) s.drawable = input.screenSize();

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine_.requestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Keys released while another window has focus never come back to us.
                    for (const auto& k : s.keysDown) input.setKey(k, false);
                    s.keysDown.clear();
                    s.touches.cancelAll();
                    // The touches of these fingers were just cancelled. Forgetting the fingers
                    // makes their later motion and up events find nothing, so they cannot act on
                    // an id that has since gone to another finger.
                    s.fingers.clear();
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Updates the sizes in the middle of the queue, so pointer events after the
                    // resize are converted with the new ones.
                    if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
                        int ww = 0, wh = 0, dw = 0, dh = 0;
                        SDL_GetWindowSize(w, &ww, &wh);
                        SDL_GL_GetDrawableSize(w, &dw, &dh);
                        if (dw <= 0 || dh <= 0) dw = ww, dh = wh;
                        s.windowSize = {static_cast<float>(ww), static_cast<float>(wh)};
                        s.drawable = {static_cast<float>(dw), static_cast<float>(dh)};
                        input.setScreenSize(s.drawable);
                    }
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat sends further key-downs for a key that is already held; they change
                // nothing.
                if (e.key.repeat) break;
                std::string name = keyName(e.key.keysym.sym);
                if (name.empty()) break;
                bool down = e.type == SDL_KEYDOWN;
                input.setKey(name, down);
                if (down)
                    s.keysDown.insert(name);
                else
                    s.keysDown.erase(name);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of fingers and marks them with this id. They are
                // dropped because the finger events already report that touch.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                s.touches.down(0, s.fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                s.touches.move(0, s.fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                s.touches.up(0, s.fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN: {
                int id = s.freeFingerId();
                s.fingers[e.tfinger.fingerId] = id;
                s.touches.down(id, s.fromNormalized(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION:
                // Fingers missing from the map, such as those forgotten on focus loss, are ignored
                // until they go down again.
                if (auto it = s.fingers.find(e.tfinger.fingerId); it != s.fingers.end())
                    s.touches.move(it->second, s.fromNormalized(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (auto it = s.fingers.find(e.tfinger.fingerId); it != s.fingers.end()) {
                    s.touches.up(it->second, s.fromNormalized(e.tfinger.x, e.tfinger.y));
                    s.fingers.erase(it);
                }
                break;
            // Buttons by their events too: a press between two polls still reaches the frame.
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                // Controllers that drive no player give 0 here, and their events are dropped.
                int player = s.playerOf(e.cbutton.which);
                const char* name = padButtonName(e.cbutton.button);
                if (player && name) input.setKey(padKeyName(player, name), e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                int player = s.playerOf(e.caxis.which);
                bool left = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
                // Only the triggers act as keys; stick motion is left to the poll below, which
                // reads the final position.
                if (!player || (!left && e.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) break;
                // Trigger values run from 0 to 32767, so 16384 counts as pressed and 16383 does
                // not.
                input.setKey(padKeyName(player, left ? "left trigger" : "right trigger"),
                             e.caxis.value / 32767.0f > triggerPressed);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device `which` is a device index, while for a removed one it is the
                // joystick instance id; that is why only removal can go straight to the slots.
                plugController(s, e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (int player = s.slots.unplug(e.cdevice.which)) {
                    auto& pad = s.pads[player - 1];
                    SDL_GameControllerClose(pad.controller);
                    pad.controller = nullptr;
                    // A default state is disconnected, so this centres the player's axes and
                    // releases every pad key. Without it a button held while unplugging would stay
                    // down, as the poll below skips empty pads.
                    applyController(input, player, ControllerState{}, pad.source);
                    log::message("input: Player " + std::to_string(player) + "'s controller is gone; the next one plugged in drives Player " + std::to_string(player));
                }
                break;
            default:
                break;
        }
    }

    // Polling after the events cannot lose a quick tap: the press and release are already queued
    // in Input, and the poll's "up" matches the last queued change, so setKey adds nothing.
    for (int i = 0; i < ControllerSlots::players; ++i) {
        SDL_GameController* c = s.pads[i].controller;
        if (!c) continue;
        auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a) / 32767.0f; };
        auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
        ControllerState st;
        st.connected = true;
        // SDL's stick y grows downwards, so it is negated to make up positive, as ControllerState
        // expects.
        st.leftStick = {axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
        st.dpadUp = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
        st.dpadDown = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        st.dpadLeft = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        st.dpadRight = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        st.a = button(SDL_CONTROLLER_BUTTON_A);
        st.b = button(SDL_CONTROLLER_BUTTON_B);
        st.x = button(SDL_CONTROLLER_BUTTON_X);
        st.y = button(SDL_CONTROLLER_BUTTON_Y);
        st.leftShoulder = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        st.rightShoulder = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        st.leftTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        st.rightTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        st.start = button(SDL_CONTROLLER_BUTTON_START);
        st.back = button(SDL_CONTROLLER_BUTTON_BACK);
        applyController(input, i + 1, st, s.pads[i].source);
    }

    if (s.accelerometer) {
        float data[3] = {0, 0, 0};
        // SDL gives m/s² and reads about +9.8 on y when held upright at rest. Dividing by gravity
        // and negating makes that (0, -1, 0), the direction gravity pulls. When the read fails,
        // Input keeps its previous value.
        if (SDL_SensorGetData(s.accelerometer, data, 3) == 0)
            input.setAcceleration({-data[0] / standardGravity, -data[1] / standardGravity, -data[2] / standardGravity});
    }

    input.setTouches(s.touches.frame());
}

// A controller plugged in (or there at the start) drives the lowest player without one.
void SdlInput::plugController(State& s, int deviceIndex) {
    // Checked before opening, so a controller that gets no player leaves no handle to close.
    if (s.slots.full()) {
        log::message("input: a third controller is ignored (one per player)");
        return;
    }
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        log::warning(std::string("input: cannot open a controller: ") + SDL_GetError());
        return;
    }
    // The instance id can be read only from an opened controller, so the slot is chosen after the
    // open.
    int player = s.slots.plug(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)));
    // For a known controller plug() returns the same player, whose pad already has a handle. SDL
    // counts opens, so closing here gives back just the extra one and the first stays usable.
    if (!player || s.pads[player - 1].controller) {  // already open: SDL reports a device twice at start
        SDL_GameControllerClose(c);
        return;
    }
    s.pads[player - 1].controller = c;
    const char* name = SDL_GameControllerName(c);
    log::message("input: controller \"" + std::string(name ? name : "?") + "\" drives Player " + std::to_string(player));
}

// Returns the device already installed if there is one, so two of them never share SDL's single
// event queue and take events from each other.
SdlInput* installSdlInput(Engine& engine) {
    if (SdlInput* existing = engine.subsystem<SdlInput>()) return existing;
    auto& device = engine.addSubsystem<SdlInput>(engine);
    return device.ok() ? &device : nullptr;
}

}  // namespace gearbrawl::engine
