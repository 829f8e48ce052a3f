// One input of the automation console's fuzzer, as the fuzzer and the suite's corpus replay both run
// it: a script (one command a line) on a fresh engine with the game's scenes. Besides a crash,
// sanitizer report or hang, an answer that is neither "ok" nor "error" is a finding, and so are more
// frames than the frame limit allows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "content/scenes.h"
#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/platform/settings.h"
#include "engine/ui/ui_system.h"

namespace gearbrawl::fuzzing {

// A low limit keeps each input quick; the limit's own checks are the same at any size.
inline constexpr long long consoleFrameLimit = 60;
inline constexpr int consoleMaxLines = 64;

// Empty when every command of `script` kept the console's rules, else what broke them.
inline std::string consoleCase(std::string_view script) {
    engine::Engine e;
    engine::settingsOf(e);  // in memory: the fuzzer writes no files
    engine::ui::uiSystemOf(e);
    content::registerScenes(e);
    engine::Console console(e);  // made before any scene, so no command writes pictures to disk
    console.setFrameLimit(consoleFrameLimit);
    int lines = 0;
    while (!script.empty() && lines++ < consoleMaxLines && !console.quitRequested()) {
        auto end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
        auto before = e.clock().frameCount();
        std::string answer = console.execute(line);
        if (!answer.empty() && !answer.starts_with("ok") && !answer.starts_with("error"))
            return "line " + std::to_string(lines) + " answered \"" + answer + "\"";
        if (e.clock().frameCount() - before > static_cast<std::uint64_t>(consoleFrameLimit))
            return "line " + std::to_string(lines) + " ran past the frame limit";
    }
    return {};
}

}  // namespace gearbrawl::fuzzing
