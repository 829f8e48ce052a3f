// The clock's digits follow the match's countdown; the warning is drawn from the same number, so
// the face can never disagree with the rules.
#include "match/MatchClock.h"

#include <cmath>
#include <cstdio>

#include "common/widgets.h"
#include "engine/core/engine.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

namespace {

constexpr float pulseGrowth = 0.22f;  // the plate's extra size at the start of a warning second
constexpr float pulseSeconds = 0.35f;

void tint(engine::GameObject* o, engine::Color c) {
    if (!o) return;
    if (auto* g = o->getComponent<engine::ui::Graphic>()) g->color = c;
}

}  // namespace

std::string clockText(float secondsLeft) {
    if (!(secondsLeft > 0)) return "0:00";
    long total = std::lround(std::ceil(std::min(secondsLeft, 1e9f)));
    long h = total / 3600, m = total / 60 % 60, s = total % 60;
    char out[32];
    if (h > 0)
        std::snprintf(out, sizeof out, "%ld:%02ld:%02ld", h, m, s);
    else
        std::snprintf(out, sizeof out, "%ld:%02ld", m, s);
    return out;
}

bool MatchClock::warns(float secondsLeft, float warningSeconds) { return secondsLeft <= warningSeconds; }

void MatchClock::start() {
    colour(false);
    lateUpdate();
}

void MatchClock::lateUpdate() {
    Deathmatch* m = match.get();
    if (!m) return;
    float left = m->countdownTime;
    bool warn = warns(left, warningSeconds);  // and, once run out, it stays red on 0:00
    if (warn != warning) {
        warning = warn;
        colour(warn);
    }
    if (std::string text = clockText(left); text != shown) {
        shown = std::move(text);
        changedAt_ = engine().clock().time();
        for (const auto& readout : readouts)
            if (engine::GameObject* r = readout.get()) widgets::setText(*r, shown);
        if (warn && left > 0 && !m->gameOverBool && tick)
            if (auto* source = object().getComponent<engine::AudioSource>()) {
                source->playOneShot(tick);
                ++ticksPlayed;
            }
    }
    pulse();
}

void MatchClock::colour(bool warn) {
    for (const auto& readout : readouts) tint(readout.get(), warn ? warningColour : normalColour);
    tint(fill.get(), warn ? warningColour : normalFill);
}

void MatchClock::pulse() {
    float k = 1;
    if (warning) {
        float since = static_cast<float>(engine().clock().time() - changedAt_);
        float f = std::max(0.0f, 1 - since / pulseSeconds);
        k = 1 + pulseGrowth * f * f;
    }
    for (const auto& plate : plates)
        if (engine::GameObject* p = plate.get()) p->setLocalScale({k, k, 1});
}

}  // namespace gearbrawl
