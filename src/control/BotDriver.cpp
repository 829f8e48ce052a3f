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
#include "engine/nav/nav.h"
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
constexpr float getOutRoom = 1.5f;      // free units an end needs for getting out that way
constexpr float trapStep = 0.75f;       // units between two looks along a way for traps
constexpr float trapMargin = 0.8f;      // how close to a trap's edge the hull's middle may come
constexpr float widestTrap = 40;        // anything wider is the world below the arena, not a trap
constexpr float roamRadius = 12;        // roams within this far of the arena's middle
constexpr float roamReached = 3;
constexpr float replanEvery = 0.5f;     // seconds between two paths on the navigation mesh
constexpr float cornerReached = 2.0f;   // a path corner this close counts as passed
// Behaviours that hurt or end a robot on the ground it drives over.
constexpr std::string_view trapBehaviours[] = {"SpikeTrap", "Spikes", "Firepipe", "Fall", "DestroyOnContact"};

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void BotDriver::update() {
    if (!trapsKnown_) learnTraps();
    if (driveP1) drive(1, minds_[0]);
    if (driveP2) drive(2, minds_[1]);
}

void BotDriver::onSceneLoaded(int sceneIndex) {
    trapsKnown_ = false;
    for (Mind& m : minds_) m = Mind{};
    if (leavesAfterMatch && !names::isArenaScene(sceneIndex)) scene().destroy(object());
}

// Every trap's trigger box, laid flat: the ground a robot must not drive onto.
void BotDriver::learnTraps() {
    trapsKnown_ = true;
    traps_.clear();
    for (const auto& root : scene().roots()) {
        std::vector<engine::BoxCollider*> boxes = root->getComponentsInChildren<engine::BoxCollider>();
        for (engine::BoxCollider* box : boxes) {
            const engine::GameObject& o = box->object();
            bool trap = false;
            for (std::string_view name : trapBehaviours) trap |= o.componentByTypeName(name) != nullptr;
            if (!trap) continue;
            TrapArea a{1e9f, -1e9f, 1e9f, -1e9f};
            float top = -1e9f;
            for (int corner = 0; corner < 8; ++corner) {
                engine::Vec3 c{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
                engine::Vec3 w = o.transformPoint(box->center + engine::Vec3{c.x * box->size.x, c.y * box->size.y,
                                                                           c.z * box->size.z});
                a = {std::min(a.minX, w.x), std::max(a.maxX, w.x), std::min(a.minZ, w.z), std::max(a.maxZ, w.z)};
                top = std::max(top, w.y);
            }
            bool underTheArena = top < -1 || a.maxX - a.minX > widestTrap || a.maxZ - a.minZ > widestTrap;
            if (!underTheArena) traps_.push_back(a);
        }
    }
}

bool BotDriver::inKnownTrap(engine::Vec3 p, float margin) { return trapDepth(p, margin) > 0; }

// How far inside a trap's area grown by `margin` a point lies; 0 or less outside it.
float BotDriver::depthIn(const TrapArea& a, engine::Vec3 p, float margin) {
    return std::min({p.x - a.minX, a.maxX - p.x, p.z - a.minZ, a.maxZ - p.z}) + margin;
}

// How far inside the nearest trap (grown by `margin`) a point lies; 0 outside every one.
float BotDriver::trapDepth(engine::Vec3 p, float margin) {
    if (!trapsKnown_) learnTraps();
    float deepest = 0;
    for (const TrapArea& a : traps_) deepest = std::max(deepest, depthIn(a, p, margin));
    return deepest;
}

// Free ground `degrees` off the nose before a trap, up to `range`: the way is shut where the
// ground gets deeper into a trap than where the robot stands, so one at a trap's edge can always
// drive away from it. A few comparisons a step, no physics query: it costs the feelers nothing.
float BotDriver::clearOfTraps(const engine::GameObject& self, float degrees, float range) {
    if (!avoidTraps || traps_.empty()) return range;
    // Only the traps within reach are looked along (most often none).
    const engine::Vec3 at = self.position();
    near_.clear();
    for (const TrapArea& a : traps_)
        if (depthIn(a, at, range + trapMargin) > 0) near_.push_back(a);
    if (near_.empty()) return range;
    auto depth = [&](engine::Vec3 p) {
        float deepest = 0;
        for (const TrapArea& a : near_) deepest = std::max(deepest, depthIn(a, p, trapMargin));
        return deepest;
    };
    engine::Vec3 dir = engine::Quat::euler(0, degrees, 0) * flat(self.forward()).normalized();
    const float here = depth(at);
    for (float along = trapStep; along < range + trapStep; along += trapStep)
        if (depth(at + dir * std::min(along, range)) > here) return along - trapStep;
    return range;
}

float BotDriver::clearAhead(const engine::GameObject& self, float degrees, float range) {
    // The traps first: they cost a few comparisons, and the probe need look no farther than them.
    range = clearOfTraps(self, degrees, range);
    auto* physics = engine().subsystem<engine::Physics>();
    if (!physics || range <= 0) return range;
    engine::Vec3 dir = engine::Quat::euler(0, degrees, 0) * flat(self.forward()).normalized();
    // Just outside the hull, at its middle: from the root (0.3 above the roof) the probe would
    // touch the roof itself and find every way blocked.
    engine::Vec3 from = self.position() + engine::Vec3{0, probeLift, 0} + dir * 1.3f;
    // A prop already touching the hull there is closer than where the ray starts.
    for (engine::Collider* c : physics->overlapSphere(from, 0.4f))
        if (!c->attachedRigidbody()) return 0;
    // Swept as wide as most of the hull: a thin ray slips past a prop the hull's side still hits.
    auto hit = physics->sphereCast(from, probeRadius, dir, range);
    return !hit || hit->rigidbody ? range : hit->distance;
}

bool BotDriver::wantsToFire(const engine::GameObject& self, engine::Vec3 target, int slot, float angle, float dist) {
    const engine::GameObject* mount = self.findChild(names::slots[static_cast<std::size_t>(slot)]);
    const engine::GameObject* weapon = mount && mount->childCount() > 0 ? mount->child(0) : nullptr;
    if (!weapon) return false;  // an empty slot: its button may be shown again after a respawn
    const BotHint* hint = weapon->getComponent<BotHint>();
    const float slack = 1 + fireSlack;  // an impatient player fires beyond what can hit
    if (!hint) {  // a plain rule per slot: front ahead, back behind, top any side, utility close
        bool near = dist <= fireRange * slack;
        float cone = fireCone * slack;
        bool rule[4] = {std::abs(angle) < cone, std::abs(angle) > 180 - cone, true, dist < 6 * slack};
        return near && rule[slot];
    }
    // The opponent's bearing off the weapon's own axis, for weapons that point.
    engine::Vec3 local = weapon->inverseTransformDirection(target - weapon->position());
    float offAxis = std::abs(std::atan2(local.x, local.z)) * engine::radToDeg;
    const std::string& use = hint->use;
    const float range = hint->range * slack, cone = hint->cone * slack;
    if (use == "aimed") return dist <= range && offAxis < cone && lineOfFire(weapon->position(), target);
    if (use == "lobbed") return dist >= hint->minRange / slack && dist <= range && offAxis < cone;
    if (use == "melee") return dist <= range && offAxis < cone;
    if (use == "behind") return dist <= range && std::abs(angle) > 180 - cone;
    if (use == "shield") return shotIncoming(self, range);
    if (use == "boost")
        return dist > hint->range && std::abs(angle) < cone && clearAhead(self, 0, hint->range) >= hint->range;
    return false;
}

// Nothing that never moves (walls, props) between the weapon and the opponent's hull.
bool BotDriver::lineOfFire(engine::Vec3 start, engine::Vec3 target) {
    auto* physics = engine().subsystem<engine::Physics>();
    if (!physics) return true;
    target += engine::Vec3{0, 0.5f, 0};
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
    // That end is against a prop, or nearly: the other, roomier end.
    if (ahead < getOutRoom && behind > ahead) mind.outward = -mind.outward;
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
        // Getting out, away from what pinned it, the nose swinging toward the other way round;
        // not onto a trap, though.
        mind.reverseFor -= dt;
        mind.checkpoint = self.position();
        if (clearOfTraps(self, mind.outward > 0 ? 0 : 180, trapStep * 2) >= trapStep * 2)
            return {mind.detourSide * mind.outward, mind.outward};
        mind.reverseFor = 0;
    }

    // Toward the opponent (circling it when close), round whatever prop stands in the way.
    float aim = angle + (dist > 10 ? 0 : mind.steerBias * (1 - aggression) * 40);
    float range = feelerRange + speed * feelerPerSpeed;
    float heading = openHeading(self, aim, range, mind);
    bool avoiding = heading != std::clamp(aim, -90.0f, 90.0f);
    if (avoiding && mind.detourSide * (heading - aim) <= 0) mind.detourSide = heading > aim ? 1.0f : -1.0f;
    engine::Vec2 stick;
    stick.x = std::clamp((avoiding ? heading : aim) / 35.0f, -1.0f, 1.0f);
    stick.y = (dist < 3 ? 0.4f : 1.0f) * throttle;
    // An opponent behind, close or with no room ahead to turn round in: reverse, the wheels turned
    // so the nose swings round to it, unless a prop stands behind.
    bool noRoomAhead = clearAhead(self, heading, 2) < 1;
    bool turnBack = (dist > 3 && dist < 8 && !avoiding) || noRoomAhead;
    if (std::abs(angle) > 120 && turnBack && clearAhead(self, 180, 3) >= 3)
        stick = {angle > 0 ? -1.0f : 1.0f, -0.6f * throttle};
    if (speed > 3 && clearAhead(self, 0, range) < speed * 0.5f) stick.y = -0.5f;  // brake before a prop
    // Even the best way is onto a trap right ahead: back away from it, the nose swinging round.
    if (stick.y > 0 && clearOfTraps(self, heading, trapStep * 2) < trapStep) stick = {-stick.x, -0.6f * throttle};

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

// It looks again once its reaction time has passed; each look misjudges the bearing a little.
void BotDriver::look(const engine::GameObject& other, Mind& mind) {
    if (time() - mind.seenAt < reaction) return;
    mind.seenAt = time();
    mind.seen = other.position();
    mind.aimOffset = aimError > 0 ? (random().value() * 2 - 1) * aimError : 0;
}

engine::Vec3 BotDriver::waypoint(const engine::GameObject& self, engine::Vec3 target, Mind& mind) {
    // From just outside the hull toward the opponent, as the feelers look.
    engine::Vec3 toward = flat(target - self.position());
    if (toward.length() < 0.01f) return target;
    engine::Vec3 eye = self.position() + engine::Vec3{0, probeLift, 0} + toward.normalized() * 1.3f;
    // Looked at again every so often, not every frame: a ray and a path cost more than a feeler.
    if (time() - mind.pathAt >= replanEvery) {
        mind.pathAt = time();
        auto* nav = engine().subsystem<engine::Navigation>();
        mind.path = lineOfFire(eye, target) || !nav ? std::vector<engine::Vec3>{} : nav->findPath(self.position(), target);
    }
    for (const engine::Vec3& corner : mind.path)
        if (engine::distance(flat(corner), flat(self.position())) > cornerReached) return corner;
    return target;
}

// Somewhere about the middle of the arena, a new place each time it gets there, round props and
// traps as ever; a robot that sat still would be an easy mark when the opponent is back.
void BotDriver::roam(const engine::GameObject& self, Mind& mind) {
    const int player = self.name() == names::robot1 ? 1 : 2;
    if (engine::distance(flat(self.position()), flat(mind.roamTo)) < roamReached || mind.roamTo == engine::Vec3{}) {
        float a = random().value() * 360 * engine::degToRad, r = random().value() * roamRadius;
        mind.roamTo = {std::sin(a) * r, 0, std::cos(a) * r};
    }
    engine::Vec3 local = self.inverseTransformDirection(mind.roamTo - self.position());
    float angle = std::atan2(local.x, local.z) * engine::radToDeg;
    engine::Vec2 stick = steer(self, angle, 20, mind);  // far: no circling, no slowing down
    engine::publishPlayerAxes(engine::inputOf(engine()), player, stick * 0.6f, botSource);
}

void BotDriver::onDisable() { engine::inputOf(engine()).clearAxisSource(botSource); }

void BotDriver::drive(int player, Mind& mind) {
    engine::GameObject* self = scene().find(player == 1 ? names::robot1 : names::robot2);
    engine::GameObject* other = scene().find(player == 1 ? names::robot2 : names::robot1);
    if (!self) {
        engine::publishPlayerAxes(engine::inputOf(engine()), player, {0, 0}, botSource);
        return;
    }
    if (!other) {  // the opponent is waiting to respawn: it roams the arena meanwhile
        roam(*self, mind);
        return;
    }
    look(*other, mind);
    auto bearing = [&](engine::Vec3 at, float& angle, float& dist) {
        engine::Vec3 local = self->inverseTransformDirection(at - self->position());
        angle = std::atan2(local.x, local.z) * engine::radToDeg + mind.aimOffset;  // 0 ahead, + to the right
        if (angle > 180) angle -= 360;
        if (angle < -180) angle += 360;
        dist = std::sqrt(local.x * local.x + local.z * local.z);
    };
    float angle = 0, dist = 0;
    bearing(mind.seen, angle, dist);
    // Round a wall by the mesh's path; the opponent's bearing still rules the fire.
    float wayAngle = angle, wayDist = dist;
    engine::Vec3 way = waypoint(*self, mind.seen, mind);
    if (way != mind.seen) bearing(way, wayAngle, wayDist);
    engine::Vec2 stick = steer(*self, wayAngle, way != mind.seen ? std::max(wayDist, 10.0f) : dist, mind);
    engine::publishPlayerAxes(engine::inputOf(engine()), player, stick, botSource);

    if (!gametime::isPast(time(), mind.nextFire)) return;
    const auto& buttons = player == 1 ? names::fireButtons1 : names::fireButtons2;
    bool wants[4];
    bool any = false;
    // Aimed where it believes the opponent to be, misjudged bearing and all.
    engine::Vec3 aimAt = self->position() + engine::Quat::euler(0, mind.aimOffset, 0) * (mind.seen - self->position());
    for (int i = 0; i < 4; ++i) any |= wants[i] = wantsToFire(*self, aimAt, i, angle, dist);
    if (!any) return;
    mind.nextFire = gametime::deadlineAfter(time(), firePause);
    auto& ui = engine::ui::uiSystemOf(engine());
    for (int i = 0; i < 4; ++i) {
        if (!wants[i]) continue;
        engine::GameObject* b = scene().find(buttons[static_cast<std::size_t>(i)]);
        auto* button = b ? b->getComponent<engine::ui::Button>() : nullptr;
        if (!button || !button->isInteractable()) continue;
        // The computer's buttons are off screen in a one-player match: pressed all the same.
        if (!ui.press(*b).delivered && b->activeInHierarchy()) button->press();
    }
}

}  // namespace gearbrawl
