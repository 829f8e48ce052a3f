// The match clock, scoring, and the end of the match.
#include "match/Deathmatch.h"

#include "ads/AdManager.h"
#include "common/names.h"
#include "common/tags.h"
#include "common/widgets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "match/ButtonArray.h"
#include "match/Respawn.h"
#include "match/ShowEndScore.h"

namespace gearbrawl {

namespace {
constexpr int defaultTimeLimit = 180;
}

// The flag is cleared before CountDown because that call can already end the match: a limit of 1
// drops to 0 at once and runs GameOver from here. With a limit of 180 the clock stands at 179 when
// start returns.
void Deathmatch::start() {
    auto stored = engine::settingsOf(engine()).find("time");
    timeLimit = stored.value_or(defaultTimeLimit);
    if (stored && *stored < 1) {
        engine::log::warning("the stored match time " + std::to_string(*stored) + " is below 1 s; using " +
                             std::to_string(defaultTimeLimit));
        timeLimit = defaultTimeLimit;
    }
    countdownTime = static_cast<float>(timeLimit);
    gameOverBool = false;
    CountDown();
}

// Takes off one second and schedules the next call through wait, so the single call in start keeps
// the clock running. Each further call from elsewhere adds a second chain, and the clock then
// loses two seconds per second.
void Deathmatch::CountDown() {
    countdownTime -= 1;
    // A limit of 0 or less (set from the console or a bound call) leaves no time to show.
    timePercent = timeLimit > 0 ? countdownTime / static_cast<float>(timeLimit) : 0.0f;
    if (engine::GameObject* bar = timeBar.get()) {
        engine::Vec3 s = bar->localScale();
        // The clamp matters after game over, when the countdown goes on below zero: the bar stays
        // at 0 instead of taking a negative scale.
        bar->setLocalScale({engine::clamp01(timePercent), s.y, s.z});
    }
    // The countdown stays at or below zero on later ticks, so the flag is what limits GameOver to
    // one run. It is set before the call so that playerDead already refuses to score while the
    // match is being taken down.
    if (countdownTime <= 0 && !gameOverBool) {
        gameOverBool = true;
        GameOver();
    }
    startRoutine(wait(1));
}

engine::Routine Deathmatch::wait(int time) {
    co_await engine::waitSeconds(time);
    CountDown();
}

// Only logs; the match is ended by CountDown.
void Deathmatch::checkWinCondition() {
    if (countdownTime <= 0) engine::log::message("Game Over");
}

// The robot may already be marked for removal, as Health destroys it first, but it stays readable
// until the end of the frame. Its own tag decides who scores. The controls and respawn points are
// looked up at each death, and either may be absent.
void Deathmatch::playerDead(engine::ObjectRef player) {
    engine::GameObject* controls = scene().find(names::controls);
    auto* lists = controls ? controls->getComponent<ButtonArray>() : nullptr;
    engine::GameObject* points = scene().find(names::respawnPoints);
    auto* respawn = points ? points->getComponent<Respawn>() : nullptr;
    engine::GameObject* robot = player.get();

    // The score and its text belong to the opponent; the camera, template and controls belong to
    // the player who died. Without respawn points the score still counts and the controls are
    // still hidden.
    auto scoreFor = [&](int& score, engine::ObjectRef& killUI, engine::ObjectRef& cam, engine::ObjectRef& tmpl,
                        const std::vector<engine::ObjectRef>* buttons) {
        ++score;
        if (engine::GameObject* text = killUI.get()) widgets::setText(*text, std::to_string(score));
        if (engine::GameObject* c = cam.get()) c->setActive(true);
        if (respawn)
            respawn->respawn(tmpl, cam);
        else
            engine::log::warning("no \"RespawnPoints\" in this arena: the robot does not come back");
        if (buttons) hideButtons(*buttons);
    };
    // The sides cross over: when the robot tagged for player 1 dies at 0:0, player2Score becomes
    // 1, player2KillUI reads "1", and robot1 is the template handed to the respawn.
    if (robot && robot->hasTag(tags::player1) && !gameOverBool)
        scoreFor(player2Score, player2KillUI, Player1RespawnCam, robot1, lists ? &lists->bArray1 : nullptr);
    else if (robot && robot->hasTag(tags::player2) && !gameOverBool)
        scoreFor(player1Score, player1KillUI, Player2RespawnCam, robot2, lists ? &lists->bArray2 : nullptr);
    // Outside the branches, so the sound also plays for a death after game over or for a robot
    // with neither tag.
    if (auto* source = object().getComponent<engine::AudioSource>()) source->playOneShot(explode);
}

void Deathmatch::hideButtons(const std::vector<engine::ObjectRef>& buttons) {
    for (const auto& b : buttons)
        if (engine::GameObject* o = b.get()) widgets::setImageOn(*o, false);
}

void Deathmatch::GameOver() {
    // A pause in the frame of game over would freeze the way back to the menu.
    engine().clock().setTimeScale(1);
    // GameSetup keeps its object across scene loads, so without this the loadout of the finished
    // match would travel on into the menu.
    if (engine::GameObject* setup = scene().find(names::gameSetup)) scene().destroy(*setup);
    if (engine::GameObject* c = Player1RespawnCam.get()) c->setActive(true);
    if (engine::GameObject* c = Player2RespawnCam.get()) c->setActive(true);
    if (engine::GameObject* screen = endScreen.get()) {
        screen->setActive(true);
        if (auto* show = screen->getComponent<ShowEndScore>()) show->ShowScore();
    }
    // The robots are destroyed directly and not through Health::takeHealth, so no death is
    // reported and the scores just shown stay final.
    preventSpawn();
    if (engine::GameObject* ui = scene().find(names::menuInterface)) scene().destroy(*ui);
    startRoutine(nextlevel());
}

void Deathmatch::preventSpawn() {
    if (engine::GameObject* r = scene().find(names::robot1)) scene().destroy(*r);
    if (engine::GameObject* r = scene().find(names::robot2)) scene().destroy(*r);
}

std::string_view Deathmatch::afterMatchScene() { return names::menuScene; }

// The three seconds leave the end score on screen before the menu scene replaces the arena.
engine::Routine Deathmatch::nextlevel() {
    // Without an advert manager the way back to the menu is the same.
    if (AdManager* ads = AdManager::Instance(engine())) ads->LoadVideoAd();
    co_await engine::waitSeconds(3);
    engine().loadScene(afterMatchScene());
}

}  // namespace gearbrawl
