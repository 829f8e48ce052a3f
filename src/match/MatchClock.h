// The match clock's face: the seconds left as "1:23" beside the time bar, and in the last seconds
// a warning (the bar and the digits turn red, the digits pulse and a tick sounds each second).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "match/Deathmatch.h"

namespace gearbrawl {

// "m:ss" below an hour, "h:mm:ss" from an hour on; whole seconds, rounded up (a clock that reads
// 0:00 has run out). Negative and not-a-number read 0:00.
std::string clockText(float secondsLeft);

class MatchClock final : public engine::Behaviour {
public:
    // Designer-set values (the content layer fills them in).
    engine::Ref<Deathmatch> match;
    std::vector<engine::ObjectRef> readouts;  // text objects with the seconds (one on each half)
    std::vector<engine::ObjectRef> plates;    // what pulses in the warning (the readouts' plates)
    engine::ObjectRef fill;                   // the bar's fill image
    float warningSeconds = 10;   // the warning shows while this many seconds or fewer are left
    engine::Color normalColour = engine::Color::white();
    engine::Color normalFill = engine::Color::white();
    engine::Color warningColour = engine::Color::white();
    std::shared_ptr<engine::AudioClip> tick;  // played on this object's audio source

    // State, readable from the console.
    std::string shown;       // the text on the readout
    bool warning = false;
    int ticksPlayed = 0;

    GB_FIELDS(MatchClock, match, readouts, plates, fill, warningSeconds, normalColour, normalFill, warningColour, tick,
              shown, warning, ticksPlayed);

    // Whether `secondsLeft` is inside the warning (a clock that has run out stays in it).
    static bool warns(float secondsLeft, float warningSeconds);

    void start() override;
    void lateUpdate() override;

private:
    void colour(bool warn);
    void pulse();
    double changedAt_ = 0;  // game time the readout last changed
};

}  // namespace gearbrawl
