// Steers toward the opponent and round the props in its way, backs out when pinned, and fires
// what is mounted when it can hit or help.
#include "control/BotDriver.h"

#include <algorithm>
#include <cmath>

#include "common/game_time.h"
#include "common/names.h"
#include "common/tags.h"
#include "control/BotHint.h"
#include "engine/core/scene.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

namespace {
constexpr int botSource = 90;  // input source id of the bot's sticks

// Designer-set driving habits.
constexpr float pinnedAfter = 1.0f;   // seconds without headway before it backs out
constexpr float headway = 0.75f;      // units it must get from where it was to count as moving
constexpr float grappleRange = 3.5f;  // this close to the opponent it is grappling
constexpr float grappleFor = 2.0f;    // seconds of grappling before it backs off for a new run
constexpr float feelerRange = 3.0f;   // units ahead it looks for props at a standstill
constexpr float feelerPerSpeed = 0.4f;  // and more per unit of speed
constexpr float probeLift = 0.5f;       // feelers start this far above the robot's root
constexpr float probeRadius = 0.7f;     // and sweep this wide (clear of the roof at that height)

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void BotDriver::update() {
    if (driveP1) drive(1, minds_[0]);
    if (driveP2) drive(2, minds_[1]);
}

float BotDriver::clearAhead(const engine::GameObject& self, float degrees, float range) {
    auto* physics = engine().subsystem<engine::Physics>();
    if (!physics) return range;
    engine::Vec3 dir = engine::Quat::euler(0, degrees, 0) * flat(self.forward()).normalized();
    // Just outside the hull, at its middle: from the root (0.3 above the roof) the probe would
    // touch the roof itself and find every way blocked.
    engine::Vec3 from = self.position() + engine::Vec3{0, probeLift, 0} + dir * 1.3f;
    // A prop already touching the hull there is closer than where the ray starts.
    for (engine::Collider* c : physics->overlapSphere(from, 0.4f))
        if (!c->attachedRigidbody()) return 0;
    // Swept as wide as most of the hull: a thin ray slips past a prop the hull's side still hits.
    auto hit = physics->sphereCast(from, probeRadius, dir, range);
    if (!hit || hit->rigidbody) return range;
    return hit->distance;
}

bool BotDriver::wantsToFire(const engine::GameObject& self, const engine::GameObject& other, int slot,
                            float angle, float dist) {
    const engine::GameObject* mount = self.findChild(names::slots[static_cast<std::size_t>(slot)]);
    const engine::GameObject* weapon = mount && mount->childCount() > 0 ? mount->child(0) : nullptr;
    if (!weapon) return false;  // an empty slot: its button may be shown again after a respawn
    const BotHint* hint = weapon->getComponent<BotHint>();
    if (!hint) {  // a plain rule per slot: front ahead, back behind, top any side, utility close
        bool near = dist <= fireRange;
        bool rule[4] = {std::abs(angle) < fireCone, std::abs(angle) > 180 - fireCone, true, dist < 6};
        return near && rule[slot];
    }
    // The opponent's bearing off the weapon's own axis, for weapons that point.
    engine::Vec3 local = weapon->inverseTransformDirection(other.position() - weapon->position());
    float offAxis = std::abs(std::atan2(local.x, local.z)) * engine::radToDeg;
    const std::string& use = hint->use;
    if (use == "aimed") return dist <= hint->range && offAxis < hint->cone && lineOfFire(*weapon, other);
    if (use == "lobbed") return dist >= hint->minRange && dist <= hint->range && offAxis < hint->cone;
    if (use == "melee") return dist <= hint->range && offAxis < hint->cone;
    if (use == "behind") return dist <= hint->range && std::abs(angle) > 180 - hint->cone;
    if (use == "shield") return shotIncoming(self, hint->range);
    if (use == "boost")
        return dist > hint->range && std::abs(angle) < hint->cone && clearAhead(self, 0, hint->range) >= hint->range;
    return false;
}

// Nothing that never moves (walls, props) between the weapon and the opponent's hull.
bool BotDriver::lineOfFire(const engine::GameObject& from, const engine::GameObject& to) {
    auto* physics = engine().subsystem<engine::Physics>();
    if (!physics) return true;
    engine::Vec3 target = to.position() + engine::Vec3{0, 0.5f, 0};
    engine::Vec3 start = from.position();
    float length = engine::distance(start, target);
    if (length < 0.01f) return true;
    auto hit = physics->raycast(start, (target - start) / length, length);
    return !hit || hit->rigidbody;
}

// A shot of the opponent's in flight (a free object with the opponent's owner tag) near the robot.
bool BotDriver::shotIncoming(const engine::GameObject& self, float range) {
    std::string_view theirs = self.hasTag(tags::player1) ? tags::player2 : tags::player1;
    for (engine::GameObject* o : scene().findAllWithTag(theirs))
        if (!o->parent() && o->name() != names::robot1 && o->name() != names::robot2 &&
            engine::distance(o->position(), self.position()) <= range)
            return true;
    return false;
}

// The heading (degrees off the nose) to drive: `aim` when its way is clear, otherwise the clearest
// feeler near it, leaning to the side it already chose to go round.
float BotDriver::openHeading(const engine::GameObject& self, float aim, float range, Mind& mind) {
    aim = std::clamp(aim, -90.0f, 90.0f);
    if (clearAhead(self, aim, range) >= range) return aim;
    float best = aim, bestScore = -1e9f;
    for (float d = -90; d <= 90; d += 30) {
        float score = 2 * clearAhead(self, d, range) / range - std::abs(d - aim) / 180;
        if (d * mind.detourSide > 0) score += 0.15f;
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

// Starts getting out: away from the opponent when it is close, else toward the more open end,
// else back the way it came (`pushing` is the throttle it pushed with); a robot pinned again soon
// after the last time gets out the other way, and farther.
void BotDriver::getOut(const engine::GameObject& self, float angle, bool fromOpponent, float pushing,
                       Mind& mind) {
    float front = clearAhead(self, 0, 4), back = clearAhead(self, 180, 4);
    bool again = time() - mind.lastOut < 4;
    if (again)  // the last way out led nowhere: the other way, turning on (a three-point turn)
        mind.outward = -mind.outward;
    else if (fromOpponent)
        mind.outward = std::abs(angle) < 90 ? -1.0f : 1.0f;
    else if (front != back)
        mind.outward = front > back ? 1.0f : -1.0f;
    else
        mind.outward = pushing > 0 ? -1.0f : 1.0f;
    float ahead = mind.outward > 0 ? front : back, behind = mind.outward > 0 ? back : front;
    if (ahead == 0 && behind > 0) mind.outward = -mind.outward;  // that end is against a prop
    mind.lastOut = time();
    mind.reverseFor = (again ? 1.8f : 1.2f) + random().value() * 0.5f;
    mind.sinceHeadway = mind.closeFor = 0;
    if (!again) mind.detourSide = mind.detourSide == 0 ? mind.steerBias : -mind.detourSide;
    // Against a wall on one side (a corner), the nose swings to the open side, forward or back.
    float left = clearAhead(self, -90, 4), right = clearAhead(self, 90, 4);
    if (std::abs(left - right) > 1) mind.detourSide = right > left ? 1.0f : -1.0f;
    mind.steerBias = -mind.steerBias;
}

engine::Vec2 BotDriver::steer(const engine::GameObject& self, float angle, float dist, Mind& mind) {
    float dt = deltaTime();
    auto* body = self.getComponent<engine::Rigidbody>();
    float speed = body ? flat(body->velocity).length() : 0;
    if (mind.steerBias == 0) mind.steerBias = random().value() < 0.5f ? -1.0f : 1.0f;

    if (mind.reverseFor > 0) {
        // Getting out, away from what pinned it, the nose swinging toward the other way round.
        mind.reverseFor -= dt;
        mind.checkpoint = self.position();
        return {mind.detourSide * mind.outward, mind.outward};
    }

    // Toward the opponent (circling it when close), round whatever prop stands in the way.
    float aim = angle + (dist > 10 ? 0 : mind.steerBias * (1 - aggression) * 40);
    float range = feelerRange + speed * feelerPerSpeed;
    float heading = openHeading(self, aim, range, mind);
    bool avoiding = heading != std::clamp(aim, -90.0f, 90.0f);
    if (avoiding && mind.detourSide * (heading - aim) <= 0) mind.detourSide = heading > aim ? 1.0f : -1.0f;
    engine::Vec2 stick;
    stick.x = std::clamp((avoiding ? heading : aim) / 35.0f, -1.0f, 1.0f);
    stick.y = dist < 3 ? 0.4f : 1.0f;
    // An opponent behind, close or with no room ahead to turn round in: reverse, the wheels turned
    // so the nose swings round to it, unless a prop stands behind.
    bool noRoomAhead = clearAhead(self, heading, 2) < 1;
    bool turnBack = (dist > 3 && dist < 8 && !avoiding) || noRoomAhead;
    if (std::abs(angle) > 120 && turnBack && clearAhead(self, 180, 3) >= 3) stick = {angle > 0 ? -1.0f : 1.0f, -0.6f};
    if (speed > 3 && clearAhead(self, 0, range) < speed * 0.5f) stick.y = -0.5f;  // brake before a prop

    watchForPins(self, angle, dist, stick.y, mind);
    return stick;
}

// No headway for a while (against a prop, a wall or locked with the other robot), or grappling
// too long: it gets out and comes at it again from the other side.
void BotDriver::watchForPins(const engine::GameObject& self, float angle, float dist, float throttle,
                             Mind& mind) {
    float dt = deltaTime();
    if (engine::distance(flat(self.position()), flat(mind.checkpoint)) > headway) {
        mind.checkpoint = self.position();
        mind.sinceHeadway = 0;
    } else if (std::abs(throttle) > 0.3f) {
        mind.sinceHeadway += dt;
    }
    mind.closeFor = dist < grappleRange ? mind.closeFor + dt : 0;
    bool pinned = mind.sinceHeadway > pinnedAfter, grappling = mind.closeFor > grappleFor;
    if (pinned || grappling) getOut(self, angle, grappling || dist < grappleRange, throttle, mind);
}

void BotDriver::drive(int player, Mind& mind) {
    engine::GameObject* self = scene().find(player == 1 ? names::robot1 : names::robot2);
    engine::GameObject* other = scene().find(player == 1 ? names::robot2 : names::robot1);
    if (!self || !other) {
        engine::publishPlayerAxes(engine::inputOf(engine()), player, {0, 0}, botSource);
        return;
    }
    engine::Vec3 local = self->inverseTransformDirection(other->position() - self->position());
    float angle = std::atan2(local.x, local.z) * engine::radToDeg;  // 0 ahead, + to the right
    float dist = std::sqrt(local.x * local.x + local.z * local.z);
    engine::Vec2 stick = steer(*self, angle, dist, mind);
    engine::publishPlayerAxes(engine::inputOf(engine()), player, stick, botSource);

    // Fire what can hit or help, at most once a quarter second.
    if (!gametime::isPast(time(), mind.nextFire)) return;
    const auto& buttons = player == 1 ? names::fireButtons1 : names::fireButtons2;
    bool wants[4];
    bool any = false;
    for (int i = 0; i < 4; ++i) any |= wants[i] = wantsToFire(*self, *other, i, angle, dist);
    if (!any) return;
    mind.nextFire = gametime::deadlineAfter(time(), 0.25);
    auto& ui = engine::ui::uiSystemOf(engine());
    for (int i = 0; i < 4; ++i) {
        if (!wants[i]) continue;
        engine::GameObject* b = scene().find(buttons[static_cast<std::size_t>(i)]);
        auto* button = b ? b->getComponent<engine::ui::Button>() : nullptr;
        if (button && button->isInteractable()) ui.press(*b);
    }
}

}  // namespace gearbrawl
