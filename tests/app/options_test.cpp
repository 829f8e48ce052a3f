// The command line: values are checked before anything starts, never cut short or wrapped.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <sstream>
#include <string>

#include "app/options.h"

namespace gearbrawl::app {
namespace {

// What one parse gave: the verdict, the options as filled in, and the reason when the arguments
// were refused.
struct Parsed {
    bool ok;
    Options options;
    std::string error;
};

// Builds a writable argument list with the program's name first, as main would receive it. The
// pointers are taken only once all words are in place, because a growing vector moves its strings
// and would leave them dangling. The list has no closing null pointer.
Parsed parse(std::initializer_list<const char*> args) {
    std::vector<std::string> words{"gearbrawl"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    Parsed p;
    p.ok = parseOptions(argv, p.options, p.error);
    return p;
}

// Several values are chosen to look valid after wrapping: 4294968576 is 2^32 + 1280, so cut to 32
// bits it would pass as a width of 1280, and 18446744073709551616 is 2^64, which would become seed
// 0. 2147483648 is one more than an int holds.
TEST(CommandLine, NumbersThatDoNotFitAreRefusedWithTheReason) {
    struct Case {
        const char* rule;
        std::initializer_list<const char*> args;
        const char* says;
    } cases[] = {
        {"2^32 + 5 match seconds is not a 5 s match", {"--match-seconds", "4294967301"}, "--match-seconds needs"},
        {"a zero-second match", {"--match-seconds", "0"}, "--match-seconds needs"},
        {"a seed that is not a number is not 0", {"--seed", "abc"}, "--seed needs"},
        {"a seed beyond 64 bits", {"--seed", "18446744073709551616"}, "--seed needs"},
        {"a negative seed", {"--seed", "-1"}, "--seed needs"},
        {"frames cut short", {"--frames", "12abc"}, "--frames needs"},
        {"frames beyond int", {"--frames", "2147483648"}, "--frames needs"},
        {"a screenshot frame of 0", {"--screenshot-frame", "0"}, "--screenshot-frame needs"},
        {"a 40 GB screen", {"--size", "100000x100000"}, "--size needs"},
        {"a side just over the cap", {"--size", "8193x720"}, "--size needs"},
        {"a side below the floor", {"--size", "63x720"}, "--size needs"},
        {"a size that wraps", {"--size", "4294968576x720"}, "--size needs"},
        {"a size with junk", {"--size", "1280x720x3"}, "--size needs"},
        {"a size without a height", {"--size", "1280"}, "--size needs"},
        {"a missing value", {"--seed"}, "--seed needs a value"},
        {"an unknown layout", {"--layout", "upside"}, "--layout needs"},
        {"an unknown bot", {"--bot", "3"}, "--bot needs"},
        {"an advert mode that is not one", {"--ads", "sometimes"}, "--ads needs"},
        {"an advert delay past an hour", {"--ads", "3601"}, "--ads needs"},
        {"an unknown option", {"--fast"}, "unknown option --fast"},
    };
    for (const auto& c : cases) {
        Parsed p = parse(c.args);
        EXPECT_FALSE(p.ok) << c.rule;
        // Only the start of the message is compared, so the explanation after it can be reworded
        // freely, but the option at fault has to be named first.
        EXPECT_TRUE(p.error.starts_with(c.says)) << c.rule << ": " << p.error;
    }
}

TEST(CommandLine, ValuesInRangeAreTakenWhole) {
    // The size sits on both limits: 8193 and 63 are refused above, so 8192 and 64 are the last
    // values allowed. The seed is 2^64 - 1, the largest that fits, and "+0" shows that a plus sign
    // and zero frames are both accepted.
    Parsed p = parse({"--match-seconds", "86400", "--seed", "18446744073709551615", "--size", "8192x64", "--frames",
                      "+0", "--layout", "table", "--bot", "both"});
    // Stops here on a refusal, since the values below would then mean nothing.
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.matchSeconds, 86400);
    EXPECT_EQ(p.options.seed, 18446744073709551615ull);
    EXPECT_EQ(p.options.width, 8192);
    EXPECT_EQ(p.options.height, 64);
    EXPECT_EQ(p.options.frames, 0);
    EXPECT_TRUE(parse({"--help"}).options.help);
}

// The help is the player's only list of options: each one the parser takes has its own line (the
// name first on it, after the indent), and each option the help names is one the parser takes.
TEST(CommandLine, TheHelpListsEveryOptionTheParserTakesAndNoOther) {
    const std::string help = usageText();
    std::set<std::string> listed;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // Option lines are known by two spaces and a dash; headings and continuation lines
        // indented further are passed over.
        if (!line.starts_with("  -")) continue;
        std::istringstream words(line);
        // Reads names until the first word without a dash, so a line such as "  -h, --help  text"
        // gives both -h and --help, and dashes later in the description are not taken for options.
        for (std::string w; words >> w && w.starts_with("-");) {
            if (w.ends_with(",")) w.pop_back();
            listed.insert(w);
        }
    }
    std::set<std::string> taken;
    for (auto name : acceptedOptions()) taken.insert(std::string(name));
    for (const auto& name : taken) EXPECT_TRUE(listed.count(name)) << name << " is taken but has no line in the help";
    for (const auto& name : listed) EXPECT_TRUE(taken.count(name)) << name << " is in the help but not taken";
    // Ties the accepted list to the real parser: each name is passed alone, and a complaint about
    // its missing value is fine as long as it is not called unknown.
    for (const auto& name : taken) {
        Parsed p = parse({name.c_str()});
        EXPECT_FALSE(p.error.starts_with("unknown option")) << name;
    }
}

}  // namespace
}  // namespace gearbrawl::app
