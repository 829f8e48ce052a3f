// The checked-number parser every entry point shares: whole text, in range, finite, no wrap-around.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/core/numbers.h"

namespace gearbrawl::engine {
namespace {

TEST(CheckedNumbers, WholeNumbersAreTheWholeTextAndInRangeOrNothing) {
    struct Case {
        const char* rule;
        const char* text;
        // Both bounds are included: with 0 to 100, "100" is accepted and "101" is refused.
        long long lo, hi;
        // Empty means the text is refused; a value out of range is not clamped to the nearest
        // bound.
        std::optional<long long> value;
    } cases[] = {
        {"plain", "42", 0, 100, 42},
        {"spaces around and a plus sign", "  +7 ", 0, 100, 7},
        {"negative", "-3", -10, 10, -3},
        {"the bounds themselves", "100", 0, 100, 100},
        {"above the range", "101", 0, 100, std::nullopt},
        {"below the range", "-1", 0, 100, std::nullopt},
        {"2^32 + 1 does not wrap to 1", "4294967297", 0, INT32_MAX, std::nullopt},
        {"beyond 64 bits", "99999999999999999999999", LLONG_MIN, LLONG_MAX, std::nullopt},
        {"trailing letters", "12abc", 0, 100, std::nullopt},
        {"a fraction", "1.5", 0, 100, std::nullopt},
        {"letters", "abc", 0, 100, std::nullopt},
        {"empty", "", 0, 100, std::nullopt},
        {"hexadecimal", "0x10", 0, 100, std::nullopt},
        {"two signs", "+-1", -10, 10, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(numbers::integer(c.text, c.lo, c.hi), c.value) << c.rule;
}

TEST(CheckedNumbers, IntegersIntoATypeKeepToItsRange) {
    EXPECT_EQ(numbers::integerAs<int>("2147483647"), INT32_MAX);
    EXPECT_EQ(numbers::integerAs<int>("2147483648"), std::nullopt);
    // Cutting the value to 32 bits would leave 99999999999 - 23 * 4294967296 = 1215752191, a
    // believable number. The parser has to compare with the range before it narrows.
    EXPECT_EQ(numbers::integerAs<int>("99999999999"), std::nullopt) << "not 1215752191";
    EXPECT_EQ(numbers::integerAs<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(numbers::integerAs<unsigned>("-1"), std::nullopt) << "not 4294967295";
    // The largest 64-bit unsigned value, 2^64 - 1, lies above what a long long can hold, so the
    // range form used above could not return it.
    EXPECT_EQ(numbers::unsignedInteger("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(numbers::unsignedInteger("18446744073709551616"), std::nullopt);
}

TEST(CheckedNumbers, RealNumbersAreFiniteAndFitTheirType) {
    struct Case {
        const char* rule;
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"plain", "2.5", 2.5},
        {"exponent", "-1e3", -1000.0},
        {"a plus sign", "+0.25", 0.25},
        {"NaN", "nan", std::nullopt},
        {"NaN in capitals", "NAN", std::nullopt},
        {"infinity", "inf", std::nullopt},
        {"negative infinity", "-infinity", std::nullopt},
        {"overflows a double", "1e400", std::nullopt},
        {"trailing text", "3m", std::nullopt},
        {"empty", " ", std::nullopt},
    };
    // Exact comparison works because 2.5, -1000 and 0.25 have exact binary forms.
    for (const auto& c : cases) EXPECT_EQ(numbers::real(c.text), c.value) << c.rule;
    // 1e39 is an ordinary double but lies above the largest float, about 3.4e38, so the check has
    // to be made against the target type. 3e38 still fits.
    EXPECT_EQ(numbers::realAs<float>("1e39"), std::nullopt) << "a float would turn it into infinity";
    EXPECT_EQ(numbers::realAs<float>("3e38"), 3e38f);
    EXPECT_EQ(numbers::real("101", 0, 100), std::nullopt);
}

// Field writes and operation arguments go through the same parser.
struct Dial : Behaviour {
    // The defaults differ from zero, so a refused write that cleared its field would be noticed by
    // the comparison with a fresh Dial.
    int turns = 3;
    float level = 20;
    std::uint16_t small = 7;
    Vec3 at{1, 2, 3};
    static constexpr auto fields = fieldList(field("turns", &Dial::turns), field("level", &Dial::level),
                                             field("small", &Dial::small), field("at", &Dial::at));
};

TEST(CheckedNumbers, FieldWritesThatDoNotFitChangeNothing) {
    Dial d, fresh;
    const TypeInfo& t = typeInfoOf<Dial>();
    // No scene is given, since none of these fields refers to an object.
    FieldContext ctx;
    struct Case {
        const char* field;
        const char* text;
    } refused[] = {
        {"turns", "99999999999"}, {"turns", "4294967297"}, {"level", "nan"},   {"level", "inf"},
        {"level", "1e39"},        {"small", "65536"},      {"small", "-1"},    {"at", "nan 0 0"},
        {"at", "0 inf 0"},        {"at", "1 2 1e39"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(t.field(c.field)->set(d, c.text, ctx)) << c.field << " = " << c.text;
        // A refused write must leave no part behind. For "0 inf 0" the first number is good, and
        // storing it before reading the second would change x from 1 to 0, which this comparison
        // of text forms shows.
        EXPECT_EQ(t.field(c.field)->get(d), t.field(c.field)->get(fresh)) << c.field << " changed";
    }
    // The lowest int itself is accepted, so the refusals above do not come from a range that is
    // too narrow.
    EXPECT_TRUE(t.field("turns")->set(d, "-2147483648", ctx));
    EXPECT_EQ(d.turns, INT32_MIN);
}

}  // namespace
}  // namespace gearbrawl::engine
