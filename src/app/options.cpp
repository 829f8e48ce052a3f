// The command line: every option and its value, checked before anything starts.
#include "app/options.h"

#include <climits>

#include "ads/HouseAds.h"
#include "engine/core/numbers.h"
#include "engine/platform/window.h"

namespace gearbrawl::app {

namespace numbers = engine::numbers;

const char* usageText() {
    return "Gearbrawl: two robots, one screen.\n"
           "usage: gearbrawl [options]\n"
           "  --headless              no window and no sound (automatic without a display)\n"
           "  --script FILE|-         run the automation console headless (one command a line)\n"
           "  --data DIR              keep settings and saved paint in DIR\n"
           "  --screenshot PATH       write a PNG of the screen at --screenshot-frame N (default 60), then quit\n"
           "  --offscreen             no window, but every frame drawn offscreen (for timing)\n"
           "  --frames N              quit after N frames\n"
           "  --size WxH              window size (default 1280x720, each side 64 ... 8192)\n"
           "  --fullscreen            start in fullscreen (F11 toggles)\n"
           "  --layout table|side     split-screen layout (table: Player 2's half faces the other way)\n"
           "  --scene NAME            start in this scene instead of the menu\n"
           "  --arena NAME            quick start: straight into an arena\n"
           "  --garage                quick start: into the garage first, its ready buttons then load the arena\n"
           "  --weapon P:SLOT=NAME    quick start: mount a weapon template (P 1 or 2; SLOT front|back|top|utility);\n"
           "                          with --garage, buy it there through the garage's buttons\n"
           "  --random-loadout        quick start: arm all eight slots with fitting weapons (see --seed)\n"
           "  --bot 1|2|both          the computer drives that robot\n"
           "  --match-seconds N       match length for this run (1 ... 86400)\n"
           "  --seed N                seed for the game's random source\n"
           "  --matches N             headless: round the menus and a match N times, a line each (seeds --seed, +1, ...)\n"
           "  --showcase              the engine's presentation showcase\n"
           "  --ads MODE              full-screen adverts: random (default), ready, fail, or ready after SECONDS\n";
}

namespace {

// The arguments one after the other, with the reason of the first failure.
struct Reader {
    std::span<char* const> argv;
    std::string& error;
    std::size_t i = 1;

    bool more() const { return i < argv.size(); }
    std::string option() { return argv[i++]; }
    bool text(const std::string& name, std::string& out) {
        if (!more()) return fail(name + " needs a value");
        out = argv[i++];
        return true;
    }
    bool whole(const std::string& name, int& out, int lo, int hi) {
        std::string v;
        if (!text(name, v)) return false;
        auto n = numbers::integerAs<int>(v, lo, hi);
        if (!n) return fail(name + " needs " + numbers::wholeRange(lo, hi) + ", not \"" + v + "\"");
        out = *n;
        return true;
    }
    bool size(const std::string& name, int& width, int& height) {
        std::string v;
        if (!text(name, v)) return false;
        auto x = v.find('x');
        auto w = numbers::integerAs<int>(v.substr(0, x), engine::minScreenSide, engine::maxScreenSide);
        auto h = x == std::string::npos ? std::nullopt
                                         : numbers::integerAs<int>(v.substr(x + 1), engine::minScreenSide,
                                                                   engine::maxScreenSide);
        if (!w || !h)
            return fail(name + " needs WxH, each side " + numbers::wholeRange(engine::minScreenSide, engine::maxScreenSide) +
                        ", not \"" + v + "\"");
        width = *w;
        height = *h;
        return true;
    }
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }
};

}  // namespace

bool parseOptions(std::span<char* const> argv, Options& o, std::string& error) {
    Reader r{argv, error};
    std::string v;
    while (r.more()) {
        std::string a = r.option();
        bool ok = true;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            ok = r.text(a, o.script);
            o.headless = true;
        } else if (a == "--data") {
            ok = r.text(a, o.dataDir);
        } else if (a == "--offscreen") {
            o.offscreen = true;
            o.headless = true;
        } else if (a == "--screenshot") {
            ok = r.text(a, o.screenshotPath);
        } else if (a == "--screenshot-frame") {
            ok = r.whole(a, o.screenshotFrame, 1, INT_MAX);
        } else if (a == "--frames") {
            ok = r.whole(a, o.frames, 0, INT_MAX);
        } else if (a == "--size") {
            ok = r.size(a, o.width, o.height);
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--layout") {
            ok = r.text(a, o.layout);
            if (ok && o.layout != "table" && o.layout != "side") ok = r.fail("--layout needs table or side, not \"" + o.layout + "\"");
        } else if (a == "--scene") {
            ok = r.text(a, o.scene);
        } else if (a == "--arena") {
            ok = r.text(a, o.arena);
        } else if (a == "--garage") {
            o.garage = true;
        } else if (a == "--weapon") {
            ok = r.text(a, v);
            if (ok) o.weapons.push_back(v);
        } else if (a == "--random-loadout") {
            o.randomLoadout = true;
        } else if (a == "--bot") {
            ok = r.text(a, o.bots);
            if (ok && o.bots != "1" && o.bots != "2" && o.bots != "both") ok = r.fail("--bot needs 1, 2 or both, not \"" + o.bots + "\"");
        } else if (a == "--match-seconds") {
            ok = r.whole(a, o.matchSeconds, 1, maxMatchSeconds);
        } else if (a == "--matches") {
            ok = r.whole(a, o.matches, 1, maxMatches);
        } else if (a == "--seed") {
            ok = r.text(a, v);
            if (ok && !(o.seed = numbers::unsignedInteger(v)))
                ok = r.fail("--seed needs a whole number from 0 to " + std::to_string(ULLONG_MAX) + ", not \"" + v + "\"");
        } else if (a == "--ads") {
            ok = r.text(a, o.ads);
            if (ok && !AdsBehaviour::parse(o.ads))
                ok = r.fail("--ads needs random, ready, fail or a number of seconds (0 ... 3600), not \"" + o.ads + "\"");
        } else if (a == "--showcase") {
            o.showcase = true;
        } else {
            ok = r.fail("unknown option " + a + " (try --help)");
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace gearbrawl::app
