// The play mode lives in the resource registry, so it outlives every scene; the level lives in the
// settings store, so it outlives the run.
#include "common/play_mode.h"

#include <memory>

#include "engine/core/resources.h"
#include "engine/platform/settings.h"

namespace gearbrawl::playMode {

PlayMode& of(engine::Engine& engine) {
    auto mode = engine.resources().find<PlayMode>("PlayMode");
    if (!mode) {
        mode = std::make_shared<PlayMode>();
        engine.resources().add<PlayMode>("PlayMode", mode);
    }
    return *mode;
}

Level storedLevel(engine::Engine& engine) {
    int v = engine::settingsOf(engine).getInt(levelKey, static_cast<int>(defaultLevel));
    return v >= 0 && v < static_cast<int>(levelNames.size()) ? static_cast<Level>(v) : defaultLevel;
}

void storeLevel(engine::Engine& engine, Level level) {
    engine::settingsOf(engine).setInt(levelKey, static_cast<int>(level));
}

}  // namespace gearbrawl::playMode
