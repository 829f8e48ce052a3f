// The command line: every option and its value, checked before anything starts.
#include "app/options.h"

#include <climits>
#include <initializer_list>
#include <string_view>

#include "ads/HouseAds.h"
#include "engine/core/numbers.h"
#include "engine/platform/window.h"

namespace gearbrawl::app {

namespace numbers = engine::numbers;

// The ranges and defaults in this text are typed by hand, while the parser checks against
// constants such as maxMatchSeconds; a change to one has to be made in the other as well.
const char* usageText() {
    return "Gearbrawl: two robots, one screen.\n"
           "usage: gearbrawl [options]\n"
           "  --help, -h              this list, then quit\n"
           "  --headless              no window and no sound (automatic without a display)\n"
           "  --script FILE|-         run the automation console headless (one command a line)\n"
           "  --data DIR              keep settings and saved paint in DIR\n"
           "  --screenshot PATH       write a PNG of the screen at the screenshot frame, then quit\n"
           "  --screenshot-frame N    which frame --screenshot takes (default 60)\n"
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
           "  --solo                  one player against the computer (Player 1's screen, the computer as Player 2)\n"
           "  --match-seconds N       match length for this run (1 ... 86400)\n"
           "  --seed N                seed for the game's random source\n"
           "  --matches N             headless: round the menus and a match N times, a line each (seeds --seed, +1, ...)\n"
           "  --showcase              the engine's presentation showcase\n"
           "  --ads MODE              full-screen adverts: random (default), ready, fail, or ready after SECONDS\n"
           "In the game: F11 toggles fullscreen, Escape (or Start, Back, or the pause button) pauses, and\n"
           "OPTIONS > CONTROLS shows and changes the keys.\n";
}

namespace {

// The arguments one after the other, with the reason of the first failure.
struct Reader {
    std::span<char* const> argv;
    // Refers to the caller's string, so a message set in here reaches whoever called parseOptions;
    // the reader must not outlive it.
    std::string& error;
    // Starts at 1 because argument 0 is the program's own name.
    std::size_t i = 1;

    bool more() const { return i < argv.size(); }
    // Call only after more() has said true: the index is not checked here.
    std::string option() { return argv[i++]; }
    // Takes the next argument as it stands, even one that begins with a dash, which is how
    // "--script -" gets its value. The index moves past it, so the main loop never sees a value as
    // an option. At the end of the line it fails and leaves out unchanged.
    bool text(const std::string& name, std::string& out) {
        if (!more()) return fail(name + " needs a value");
        out = argv[i++];
        return true;
    }
    // Reads a whole number from lo to hi, both included. The target is written only after the
    // check, so a refused value leaves the earlier one in place.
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
        // For "1280x720" x is 4, so the width is read from "1280" and the height from "720".
        // Without an x the search gives npos: the first part is then the whole text, and the
        // height is set to nothing, so "1280" alone is refused.
        auto x = v.find('x');
        auto w = numbers::integerAs<int>(v.substr(0, x), engine::minScreenSide, engine::maxScreenSide);
        auto h = x == std::string::npos ? std::nullopt
                                         : numbers::integerAs<int>(v.substr(x + 1), engine::minScreenSide,
                                                                   engine::maxScreenSide);
        // Both sides are checked before either is stored, so a bad height cannot leave a new width
        // with an old height.
        if (!w || !h)
            return fail(name + " needs WxH, each side " + numbers::wholeRange(engine::minScreenSide, engine::maxScreenSide) +
                        ", not \"" + v + "\"");
        width = *w;
        height = *h;
        return true;
    }
    // Returns false so that a caller can store the reason and give up in one statement, "return
    // fail(...)".
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }
};

}  // namespace

namespace {

using Handler = bool (*)(Reader&, const std::string& name, Options&);

// One row of the option table. The alias is empty when there is none. The handler is a plain
// function pointer, so the lambdas in the table cannot capture anything: they get the reader, the
// option's name and the options to fill as arguments. A handler returns false only after the
// reader has stored a reason.
struct Accepted {
    std::string_view name, alias;
    Handler handle;
};

// Takes a value that must equal one of the allowed words exactly, capitals included. The value
// goes into out before it is checked, so after a refusal out holds the refused word; this does no
// harm as long as the caller drops the options when parsing fails. The last argument is the
// wording of the choices for the message.
bool choice(Reader& r, const std::string& name, std::string& out, std::initializer_list<std::string_view> allowed,
            const char* says) {
    if (!r.text(name, out)) return false;
    for (auto a : allowed)
        if (out == a) return true;
    return r.fail(name + " needs " + says + ", not \"" + out + "\"");
}

// Every option the parser takes, in the order the help lists them.
constexpr Accepted accepted[] = {
    {"--help", "-h", [](Reader&, const std::string&, Options& o) { return o.help = true; }},
    {"--headless", {}, [](Reader&, const std::string&, Options& o) { return o.headless = true; }},
    {"--script", {},
     [](Reader& r, const std::string& n, Options& o) {
         // A script implies a headless run, so --headless need not be given too.
         o.headless = true;
         return r.text(n, o.script);
     }},
    {"--data", {}, [](Reader& r, const std::string& n, Options& o) { return r.text(n, o.dataDir); }},
    {"--screenshot", {}, [](Reader& r, const std::string& n, Options& o) { return r.text(n, o.screenshotPath); }},
    {"--screenshot-frame", {},
     [](Reader& r, const std::string& n, Options& o) { return r.whole(n, o.screenshotFrame, 1, INT_MAX); }},
    {"--offscreen", {},
     [](Reader&, const std::string&, Options& o) {
         // Offscreen drawing counts as headless as well, so the frame loop steps fixed game time
         // instead of following the clock.
         o.headless = true;
         // The assignment's own value, true, doubles as the handler's report of success; the other
         // plain switches do the same.
         return o.offscreen = true;
     }},
    {"--frames", {}, [](Reader& r, const std::string& n, Options& o) { return r.whole(n, o.frames, 0, INT_MAX); }},
    {"--size", {}, [](Reader& r, const std::string& n, Options& o) { return r.size(n, o.width, o.height); }},
    {"--fullscreen", {}, [](Reader&, const std::string&, Options& o) { return o.fullscreen = true; }},
    {"--layout", {},
     [](Reader& r, const std::string& n, Options& o) { return choice(r, n, o.layout, {"table", "side"}, "table or side"); }},
    {"--scene", {}, [](Reader& r, const std::string& n, Options& o) { return r.text(n, o.scene); }},
    {"--arena", {}, [](Reader& r, const std::string& n, Options& o) { return r.text(n, o.arena); }},
    {"--garage", {}, [](Reader&, const std::string&, Options& o) { return o.garage = true; }},
    {"--weapon", {},
     [](Reader& r, const std::string& n, Options& o) {
         std::string v;
         if (!r.text(n, v)) return false;
         // Each --weapon adds to the list in the order given, where most other options overwrite
         // their earlier value. The text is not checked here.
         o.weapons.push_back(std::move(v));
         return true;
     }},
    {"--random-loadout", {}, [](Reader&, const std::string&, Options& o) { return o.randomLoadout = true; }},
    {"--solo", {}, [](Reader&, const std::string&, Options& o) { return o.solo = true; }},
    {"--bot", {},
     [](Reader& r, const std::string& n, Options& o) { return choice(r, n, o.bots, {"1", "2", "both"}, "1, 2 or both"); }},
    {"--match-seconds", {},
     [](Reader& r, const std::string& n, Options& o) { return r.whole(n, o.matchSeconds, 1, maxMatchSeconds); }},
    {"--seed", {},
     [](Reader& r, const std::string& n, Options& o) {
         std::string v;
         if (!r.text(n, v)) return false;
         // Assigns and tests in one step. The test asks whether the optional holds a value, not
         // whether the number is nonzero, so "--seed 0" is accepted as a seed like any other.
         if ((o.seed = numbers::unsignedInteger(v))) return true;
         return r.fail(n + " needs a whole number from 0 to " + std::to_string(ULLONG_MAX) + ", not \"" + v + "\"");
     }},
    {"--matches", {}, [](Reader& r, const std::string& n, Options& o) { return r.whole(n, o.matches, 1, maxMatches); }},
    {"--showcase", {}, [](Reader&, const std::string&, Options& o) { return o.showcase = true; }},
    {"--ads", {},
     [](Reader& r, const std::string& n, Options& o) {
         if (!r.text(n, o.ads)) return false;
         // The parsed result is dropped and only the text is kept. The start-up code parses the
         // same text again and uses the result without a test, so an unreadable mode has to be
         // stopped here.
         if (AdsBehaviour::parse(o.ads)) return true;
         return r.fail(n + " needs random, ready, fail or a number of seconds (0 ... 3600), not \"" + o.ads + "\"");
     }},
};

}  // namespace

// Lists the spellings in table order, an alias straight after its name: "--help", "-h",
// "--headless". The views point at string literals in the table, so they stay valid after the
// vector is gone.
std::vector<std::string_view> acceptedOptions() {
    std::vector<std::string_view> names;
    for (const Accepted& a : accepted) {
        names.push_back(a.name);
        if (!a.alias.empty()) names.push_back(a.alias);
    }
    return names;
}

// Goes through the arguments from left to right and stops at the first failure, with the reason in
// error and the options before it already stored in o. For "--size 800x600 --solo" the first round
// reads the option, its handler takes "800x600", and the second round starts at "--solo". Nothing
// ends the loop early on success: after --help the remaining arguments are still checked.
bool parseOptions(std::span<char* const> argv, Options& o, std::string& error) {
    Reader r{argv, error};
    while (r.more()) {
        std::string a = r.option();
        const Accepted* found = nullptr;
        // An empty alias is never compared, so an empty argument matches no row and is reported as
        // unknown. The search runs on after a match, so names and aliases must stay distinct: with
        // a duplicate, the later row would win.
        for (const Accepted& option : accepted)
            if (a == option.name || (!option.alias.empty() && a == option.alias)) found = &option;
        if (!found) return r.fail("unknown option " + a + " (try --help)");
        // The handler has already stored its reason, so it is passed on without a second message.
        if (!found->handle(r, a, o)) return false;
    }
    // Also reached with no arguments at all, which leaves o as the caller made it.
    return true;
}

}  // namespace gearbrawl::app
