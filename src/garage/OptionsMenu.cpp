// Reads the stored settings into the dropdowns when the options start, and stores each choice.
#include "garage/OptionsMenu.h"

#include <algorithm>
#include <string>

#include "common/play_mode.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"

namespace gearbrawl {

namespace {
// Translates between dropdown positions and the values kept in the settings store. At start the
// stored values are read, checked and shown; afterwards each choice handler turns its dropdown's
// position into a value and stores it. Nothing is cached here, so the store is the one link
// between visits.
constexpr int lowestQuality = 0, highestQuality = 5;
}

// Entry 2 and every unexpected position give level 1.
int OptionsMenu::qualityFor(int dropIndex) {
    switch (dropIndex) {
        case 0:
            return 5;
        case 1:
            return 3;
        default:
            return 1;
    }
}

// Seconds; position 3 and every unexpected one give 60.
int OptionsMenu::timeFor(int timeDropIndex) {
    switch (timeDropIndex) {
        case 0:
            return 300;
        case 1:
            return 180;
        case 2:
            return 120;
        default:
            return 60;
    }
}

// Must mirror qualityFor: a level changed in one has to change in the other, or a stored choice
// comes back as a different entry.
int OptionsMenu::dropIndexFor(int quality) {
    if (quality == 5) return 0;
    if (quality == 3) return 1;
    return 2;
}

// Mirrors timeFor in the same way; a stored 90 matches no test and shows as entry 3.
int OptionsMenu::timeDropIndexFor(int time) {
    if (time == 300) return 0;
    if (time == 180) return 1;
    if (time == 120) return 2;
    return 3;
}

void OptionsMenu::start() {
    auto& settings = engine::settingsOf(engine());
    int q = settings.getInt(settingKeys::quality, settingKeys::defaultQuality);
    // Applied within the presets' range; the stored value stays as it is until a choice replaces it.
    int applied = std::clamp(q, lowestQuality, highestQuality);
    // For example, a stored 9 is applied as 5 and a stored -1 as 0.
    if (applied != q)
        engine::log::warning("the stored quality " + std::to_string(q) + " is outside 0 ... 5; applying " +
                             std::to_string(applied));
    engine::rendererOf(engine()).setQualityLevel(applied, true);
    // Code-set values call nothing, so showing the settings stores nothing.
    if (auto* d = drop.get()) d->setValue(dropIndexFor(q));

    int t = settings.getInt(settingKeys::time, settingKeys::defaultTime);
    // Both ends, 1 and longestTime, are accepted; 0 and negative values are not.
    if (t < 1 || t > longestTime) {
        engine::log::warning("the stored match time " + std::to_string(t) + " s cannot be played; showing " +
                             std::to_string(settingKeys::defaultTime) + " s");
        // Replaces only the local value, so the store keeps the old number until setTimeLimit
        // runs.
        t = settingKeys::defaultTime;
    }
    if (auto* d = timeDrop.get()) d->setValue(timeDropIndexFor(t));
    if (auto* d = levelDrop.get()) d->setValue(static_cast<int>(playMode::storedLevel(engine())));
}

// Applies the level at once as well as storing it; without a dropdown it does neither.
void OptionsMenu::SetQuality() {
    auto* d = drop.get();
    if (!d) return;
    int level = qualityFor(d->value);
    engine::rendererOf(engine()).setQualityLevel(level, true);
    engine::settingsOf(engine()).setInt(settingKeys::quality, level);
}

void OptionsMenu::setTimeLimit() {
    auto* d = timeDrop.get();
    if (!d) return;
    engine::settingsOf(engine()).setInt(settingKeys::time, timeFor(d->value));
}

void OptionsMenu::setLevel() {
    auto* d = levelDrop.get();
    // Checked before the cast, so a position with no matching level name is never stored.
    if (!d || d->value < 0 || d->value >= static_cast<int>(playMode::levelNames.size())) return;
    playMode::storeLevel(engine(), static_cast<playMode::Level>(d->value));
}

}  // namespace gearbrawl
