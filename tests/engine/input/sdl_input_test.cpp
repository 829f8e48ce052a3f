// SDL's events through the real input device: a key, a mouse button, a finger and a controller
// button that go down and up before the next frame each show one pressed frame and one click.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/ui/ui.h"

namespace gearbrawl::engine {
namespace {

struct SdlEvents : ::testing::Test {
    Engine engine;
    Input& input = inputOf(engine);
    SdlInput* device = installSdlInput(engine);
    int clicks = 0;

    void SetUp() override {
        ASSERT_NE(device, nullptr) << "SDL's events are not available";
        SDL_Event left;
        while (SDL_PollEvent(&left)) {
        }  // nothing left from an earlier test
    }

    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 42;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A button over the whole screen that counts its clicks.
    void screenButton() {
        ui::ensureEventSystem(engine.scene());
        auto& canvas = engine.scene().createObject("Canvas").addComponent<ui::Canvas>();
        auto& o = engine.scene().createObject("Fire", &canvas.object());
        o.addComponent<ui::RectTransform>().stretch();
        o.addComponent<ui::Image>();
        o.addComponent<ui::Button>().clickListeners.push_back([this] { ++clicks; });
        engine.stepFrames(1);
    }
    // Frames in which `name` went down, over the next frames.
    int pressedFrames(std::string_view name, int frames = 6) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            engine.stepFrames(1);
            n += input.keyDown(name);
        }
        return n;
    }
};

TEST_F(SdlEvents, AKeyTappedBetweenTwoFramesIsOnePressedFrame) {
    push(key(SDL_KEYDOWN, SDLK_F11));
    push(key(SDL_KEYUP, SDLK_F11));
    EXPECT_EQ(pressedFrames("f11"), 1);
    for (int i = 0; i < 3; ++i) {
        push(key(SDL_KEYDOWN, SDLK_F11));
        push(key(SDL_KEYUP, SDLK_F11));
    }
    EXPECT_EQ(pressedFrames("f11", 10), 3) << "three taps inside one batch";
    EXPECT_FALSE(input.key("f11"));
}

TEST_F(SdlEvents, AMouseClickOrAFingerTapBetweenTwoFramesIsOneClick) {
    screenButton();
    push(mouse(SDL_MOUSEBUTTONDOWN, 300, 200));
    push(mouse(SDL_MOUSEBUTTONUP, 300, 200));
    engine.stepFrames(4);
    EXPECT_EQ(clicks, 1) << "a quick click";
    push(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    push(finger(SDL_FINGERUP, 0.5f, 0.5f));
    push(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    push(finger(SDL_FINGERUP, 0.5f, 0.5f));
    engine.stepFrames(6);
    EXPECT_EQ(clicks, 3) << "two quick finger taps inside one batch";
}

TEST_F(SdlEvents, AControllerButtonTappedBetweenTwoFramesIsOnePressedFrame) {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    engine.stepFrames(2);
    ASSERT_EQ(device->connectedControllers(), 1) << "the virtual pad is Player 1's";

    // The pad reports the press and the release before the game polls again.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_PumpEvents();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_PumpEvents();
    EXPECT_EQ(pressedFrames(padKeyName(1, "a")), 1);
    EXPECT_FALSE(input.key(padKeyName(1, "a")));

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    engine.stepFrames(2);
    EXPECT_EQ(device->connectedControllers(), 0);
}

}  // namespace
}  // namespace gearbrawl::engine
