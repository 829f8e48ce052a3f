// The options screen: graphics quality and match length, kept in the settings store.
#pragma once
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

// The two settings the game stores, and what they hold when absent.
namespace settingKeys {
inline constexpr std::string_view quality = "quality";  // index of the renderer's quality preset
inline constexpr std::string_view time = "time";        // match length in seconds
inline constexpr int defaultQuality = 5;
inline constexpr int defaultTime = 180;
}  // namespace settingKeys

class OptionsMenu final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Dropdown> drop;      // quality: 5, 3, 1
    engine::Ref<engine::ui::Dropdown> timeDrop;  // match time: 300, 180, 120, 60 s
    engine::Ref<engine::ui::Dropdown> levelDrop; // the computer's level: easy, normal, hard

    // A stored time the match clock could never count down (a float stops counting whole seconds
    // above 2^24), or one that leaves no match at all, counts as absent.
    static constexpr int longestTime = 1 << 24;

    void start() override;
    void SetQuality();
    void setTimeLimit();
    void setLevel();

    GB_FIELDS(OptionsMenu, drop, timeDrop, levelDrop, SetQuality, setTimeLimit, setLevel);

    // The quality level and match time each dropdown entry stands for.
    static int qualityFor(int dropIndex);
    static int timeFor(int timeDropIndex);
    // The entry that shows a stored value (the last one for anything outside the table).
    static int dropIndexFor(int quality);
    static int timeDropIndexFor(int time);
};

}  // namespace gearbrawl
