// Spawn-point choice, the five-second wait and restoring the new robot.
#include "match/Respawn.h"

#include <algorithm>
#include <cmath>

#include "common/names.h"
#include "common/tags.h"
#include "common/widgets.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "match/ButtonArray.h"
#include "match/Deathmatch.h"
#include "match/GameSetup.h"
#include "match/Health.h"

namespace gearbrawl {

// respawn starts the Wait routine, which picks a point with farSpawnPoint, moves it if needed with
// freePointNearest, notes the result in comebacks_, sleeps, then copies the template and hands the
// copy to resetPlayer. The two players' routines share comebacks_: each reads the other's entry
// before it writes its own. matchIsOver is asked both before the wait and after it, so a match
// that ends meanwhile brings nobody back.
bool Respawn::matchIsOver() {
    engine::GameObject* control = scene().find(names::gamemodeControl);
    auto* match = control ? control->getComponent<Deathmatch>() : nullptr;
    return match && match->gameOverBool;
}

void Respawn::respawn(engine::ObjectRef player, engine::ObjectRef cam) {
    if (matchIsOver()) return;
    startRoutine(Wait(5, player, cam));
}

int Respawn::farSpawnPoint(engine::ObjectRef player) {
    engine::GameObject* p = player.get();
    bool isPlayer1 = p && p->hasTag(tags::player1);
    engine::GameObject* opponent = scene().find(isPlayer1 ? names::robot2 : names::robot1);
    // With no opponent to measure from, the two players get different points; Wait clamps the
    // index in case the list has only one.
    if (!opponent) return isPlayer1 ? 1 : 0;
    float best = 0;
    int result = 0;
    for (std::size_t i = 0; i < respawnPoints.size(); ++i) {
        engine::GameObject* point = respawnPoints[i].get();
        if (!point) continue;
        float d = engine::distance(opponent->position(), point->position());
        // For distances 12, 30 and 30 the result is 1. If no point is farther than 0, it stays at
        // index 0.
        if (d > best) {  // ties go to the earlier point
            best = d;
            result = static_cast<int>(i);
        }
    }
    return result;
}

namespace {

float groundDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// The rule's choice when it is free; otherwise the free point nearest to it.
int Respawn::freePointNearest(int choice, const Comeback& other) {
    // An entry not yet written has until at -1, which counts as long past.
    if (other.until < time()) return choice;  // the other robot is not on its way back
    // Height is left out because Wait takes only x and z from a point. With a clearance of 4, a
    // point 3 away is taken and one exactly 4 away is free.
    auto taken = [&](const engine::GameObject& p) { return groundDistance(p.position(), other.at) < clearance; };
    engine::GameObject* chosen = respawnPoints[static_cast<std::size_t>(choice)].get();
    if (!chosen || !taken(*chosen)) return choice;
    int best = choice;
    float nearest = 0;
    for (std::size_t i = 0; i < respawnPoints.size(); ++i) {
        engine::GameObject* point = respawnPoints[i].get();
        if (!point || taken(*point)) continue;
        float d = groundDistance(point->position(), chosen->position());
        // While best still equals choice no free point has been found, so the first one is
        // accepted at whatever distance. The chosen point is itself taken and skipped above, so it
        // cannot be mistaken for a find.
        if (best == choice || d < nearest) {  // ties go to the earlier point
            best = static_cast<int>(i);
            nearest = d;
        }
    }
    if (best == choice) engine::log::warning("every spawn point is taken: two robots come back close together");
    return best;
}

engine::Routine Respawn::Wait(int sec, engine::ObjectRef player, engine::ObjectRef cam) {
    engine::GameObject* tmpl = player.get();
    if (!tmpl) co_return;
    // The spawn point is chosen in the frame of the death.
    engine::Vec3 stored = tmpl->localPosition();
    engine::Vec3 target = stored;
    // Index into comebacks_: 0 for the Player 1 tag, 1 otherwise, which makes 1 - self the other
    // player's entry.
    const int self = tmpl->hasTag(tags::player1) ? 0 : 1;
    if (respawnPoints.empty()) {
        engine::log::error("no spawn points: " + tmpl->name() + " comes back where its template stands");
    } else {
        int i = std::clamp(farSpawnPoint(player), 0, static_cast<int>(respawnPoints.size()) - 1);
        i = freePointNearest(i, comebacks_[1 - self]);
        if (engine::GameObject* point = respawnPoints[static_cast<std::size_t>(i)].get())
            target = {point->position().x, stored.y, point->position().z};
    }
    // Written before the wait, so that a robot dying during these seconds sees the spot as
    // claimed. A death at time 20 with sec 5 claims it until 25.
    comebacks_[self] = {target, time() + sec};

    co_await engine::waitSeconds(sec);
    if (matchIsOver()) co_return;
    if (engine::GameObject* c = cam.get()) c->setActive(false);
    // Fetched again because the template may have been destroyed during the wait, leaving the
    // earlier pointer dangling.
    tmpl = player.get();
    if (!tmpl) co_return;
    engine::GameObject& copy = scene().instantiate(*tmpl, target, tmpl->localRotation());
    resetPlayer(engine::ObjectRef(copy));
}

void Respawn::setButtonsVisable(const std::vector<engine::ObjectRef>& butt) {
    for (const auto& b : butt)
        if (engine::GameObject* o = b.get()) widgets::setImageOn(*o, true);
}

void Respawn::resetPlayer(engine::ObjectRef player) {
    engine::GameObject* robot = player.get();
    if (!robot) return;
    if (engine::GameObject* body = robot->findChild(names::body))
        if (auto* health = body->getComponent<Health>()) {
            health->health = 100;
            health->drawHealth();
        }
    engine::GameObject* controls = scene().find(names::controls);
    auto* buttons = controls ? controls->getComponent<ButtonArray>() : nullptr;
    engine::GameObject* setupObject = scene().find(names::gameSetup);
    auto* setup = setupObject ? setupObject->getComponent<GameSetup>() : nullptr;
    if (!setup) engine::log::warning("no \"GameSetup\": " + robot->name() + " comes back without weapons");

    bool isPlayer1 = robot->hasTag(tags::player1);
    // farSpawnPoint looks the opponent up by these names, so the copy has to carry its player's
    // name.
    robot->setName(std::string(isPlayer1 ? names::robot1 : names::robot2));
    if (setup) {
        if (isPlayer1)
            setup->equiptPlayer1(player);
        else
            setup->equiptPlayer2(player);
    }
    if (buttons) setButtonsVisable(isPlayer1 ? buttons->bArray1 : buttons->bArray2);
    for (auto name : isPlayer1 ? names::fireButtons1 : names::fireButtons2)
        if (engine::GameObject* b = scene().find(name)) widgets::setInteractable(*b, true);
}

}  // namespace gearbrawl
