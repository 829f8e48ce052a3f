// Two headless bot matches of 180 s of game time, one with empty slots and one with every slot
// armed (seeded random loadouts), each in its own process so peak memory is its own: wall time,
// peak memory and live objects, at the middle and at the end, side by side with their ratios.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/scenes.h"
#include "content/session.h"
#include "control/BotDriver.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "match/Deathmatch.h"

using namespace gearbrawl;

namespace {

struct Figures {
    double wallSeconds = 0, peakMegabytes = 0;
    long long objectsAtHalf = 0, objectsAtEnd = 0, errors = 0;
};

Deathmatch* match(engine::Engine& e) {
    auto* control = e.scene().find("Gamemode Control");
    return control ? control->getComponent<Deathmatch>() : nullptr;
}

Figures playMatch(bool armed, unsigned seed) {
    engine::log::setPrinting(false);
    engine::Engine e;
    e.random().seed(seed);
    engine::ui::uiSystemOf(e);
    engine::rendererOf(e);  // null backend: everything but drawing
    engine::installAudio(e, true);
    engine::settingsOf(e).setInt("time", 181);
    content::session(e).quickStart.arena = "Rooftop Rumble";
    content::session(e).quickStart.randomLoadout = armed;
    content::registerScenes(e);
    auto& bots = e.scene().createObject("Bots").addComponent<BotDriver>();
    bots.driveP1 = bots.driveP2 = true;
    engine::log::Capture errors;  // error lines are counted: an armed match must have none
    e.loadSceneNow(std::string(content::quickStartScene));
    e.stepFrames(2);  // the quick start loads the arena
    if (!match(e)) {
        std::fprintf(stderr, "the quick start did not reach a match\n");
        std::exit(4);
    }

    Figures f;
    auto start = std::chrono::steady_clock::now();
    double gameStart = e.clock().time();
    while (match(e) && !match(e)->gameOverBool) {
        e.frame(0.02);
        if (f.objectsAtHalf == 0 && e.clock().time() - gameStart >= 90) f.objectsAtHalf = static_cast<long long>(e.scene().objectCount());
    }
    f.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.objectsAtEnd = static_cast<long long>(e.scene().objectCount());
    f.errors = errors.count(engine::LogLevel::error);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    f.peakMegabytes = usage.ru_maxrss / 1024.0;
    return f;
}

// Runs one match in a child process and reads its figures back through a pipe.
Figures inChild(bool armed, unsigned seed) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(2);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Figures f = playMatch(armed, seed);
        if (write(fds[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    Figures f;
    bool got = read(fds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the %s match did not finish\n", armed ? "armed" : "unarmed");
        std::exit(1);
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    std::printf("180 s bot matches, unarmed against every slot armed (random loadouts, seeds 1...%d)\n", rounds);
    std::printf("%-6s %10s %10s %8s %10s %10s %8s %9s %9s %7s\n", "seed", "wall 0", "wall 8", "ratio", "MB 0",
                "MB 8", "ratio", "obj half", "obj end", "errors");
    for (int seed = 1; seed <= rounds; ++seed) {
        Figures bare = inChild(false, static_cast<unsigned>(seed));
        Figures armed = inChild(true, static_cast<unsigned>(seed));
        std::printf("%-6d %9.2fs %9.2fs %8.2f %10.1f %10.1f %8.2f %4lld/%-4lld %4lld/%-4lld %7lld\n", seed,
                    bare.wallSeconds, armed.wallSeconds, armed.wallSeconds / bare.wallSeconds, bare.peakMegabytes,
                    armed.peakMegabytes, armed.peakMegabytes / bare.peakMegabytes, bare.objectsAtHalf,
                    armed.objectsAtHalf, bare.objectsAtEnd, armed.objectsAtEnd, armed.errors);
    }
    return 0;
}
