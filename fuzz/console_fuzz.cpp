// Fuzzes the automation console: each input is a script (one command a line) run on a fresh
// engine with the game's scenes. Any crash, sanitizer report or hang is a finding; so is an
// answer that is neither "ok" nor "error", or more frames than the frame limit allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/scenes.h"
#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace gearbrawl;

// A low limit keeps each input quick; the limit's own checks are the same at any size.
constexpr long long frameLimit = 60;
constexpr int maxLines = 64;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setPrinting(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine e;
    e.setSettings(std::make_unique<engine::Settings>());  // in memory: the fuzzer writes no files
    engine::ui::uiSystemOf(e);
    content::registerScenes(e);
    engine::Console console(e);  // made before any scene, so no command writes pictures to disk
    console.setFrameLimit(frameLimit);
    std::string_view script(reinterpret_cast<const char*>(data), size);
    int lines = 0;
    while (!script.empty() && lines++ < maxLines && !console.quitRequested()) {
        auto end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
        auto before = e.clock().frameCount();
        std::string answer = console.execute(line);
        if (!answer.empty() && !answer.starts_with("ok") && !answer.starts_with("error")) std::abort();
        if (e.clock().frameCount() - before > static_cast<std::uint64_t>(frameLimit)) std::abort();
    }
    return 0;
}
