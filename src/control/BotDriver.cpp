// Steers toward the opponent, backs out when stuck, and fires when the opponent is in front.
#include "control/BotDriver.h"

#include <cmath>

#include "common/names.h"
#include "engine/core/scene.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/physics/vehicle.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

namespace {
constexpr int botSource = 90;  // input source id of the bot's sticks
}

void BotDriver::update() {
    if (driveP1) drive(1, minds_[0]);
    if (driveP2) drive(2, minds_[1]);
}

void BotDriver::drive(int player, Mind& mind) {
    engine::GameObject* self = scene().find(player == 1 ? names::robot1 : names::robot2);
    engine::GameObject* other = scene().find(player == 1 ? names::robot2 : names::robot1);
    if (!self || !other) {
        engine::publishPlayerAxes(engine::inputOf(engine()), player, {0, 0}, botSource);
        return;
    }
    float dt = deltaTime();
    engine::Vec3 local = self->inverseTransformDirection(other->position() - self->position());
    float angle = std::atan2(local.x, local.z) * engine::radToDeg;  // 0 ahead, + to the right
    float dist = std::sqrt(local.x * local.x + local.z * local.z);
    auto* car = self->getComponent<engine::WheeledVehicle>();
    float speed = car ? car->currentSpeed : 0;

    if (mind.steerBias == 0) mind.steerBias = random().value() < 0.5f ? -1.0f : 1.0f;
    engine::Vec2 stick;
    if (mind.reverseFor > 0) {
        // Backing out of a wall: reverse with the wheels turned away from where it wants to go.
        mind.reverseFor -= dt;
        stick = {angle > 0 ? -1.0f : 1.0f, -1.0f};
    } else {
        float aim = angle + (dist > 10 ? 0 : mind.steerBias * (1 - aggression) * 40);
        stick.x = std::clamp(aim / 35.0f, -1.0f, 1.0f);
        stick.y = std::abs(angle) > 110 && dist < 8 ? -0.6f : (dist < 3 ? 0.4f : 1.0f);
        bool pushing = stick.y > 0.5f;
        mind.stuckFor = pushing && std::abs(speed) < 0.6f ? mind.stuckFor + dt : 0;
        if (mind.stuckFor > 1.2f) {
            mind.stuckFor = 0;
            mind.reverseFor = 0.9f + random().value() * 0.6f;
            mind.steerBias = -mind.steerBias;
        }
    }
    engine::publishPlayerAxes(engine::inputOf(engine()), player, stick, botSource);

    // Fire what can fire when the opponent is ahead (or behind, for the back slot).
    if (time() < mind.nextFire || dist > fireRange) return;
    mind.nextFire = static_cast<float>(time()) + 0.25f;
    bool ahead = std::abs(angle) < fireCone, behind = std::abs(angle) > 180 - fireCone;
    const auto& buttons = player == 1 ? names::fireButtons1 : names::fireButtons2;
    bool wants[4] = {ahead, behind, true, dist < 6};
    auto& ui = engine::ui::uiSystemOf(engine());
    for (int i = 0; i < 4; ++i) {
        if (!wants[i]) continue;
        engine::GameObject* b = scene().find(buttons[static_cast<std::size_t>(i)]);
        auto* button = b ? b->getComponent<engine::ui::Button>() : nullptr;
        if (button && button->isInteractable()) ui.press(*b);
    }
}

}  // namespace gearbrawl
