// Checked numbers: std::from_chars over the whole text, then the range, then finiteness.
#include "engine/core/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace gearbrawl::engine::numbers {

namespace {

// Accepts text as a number only when all of it, apart from outer white space and one leading plus,
// parses and lies within the caller's inclusive bounds. Each public parser goes through whole()
// and then checks its own range; any failure is the same empty optional. The two range functions
// put such bounds into words.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// from_chars takes no leading '+'; people and scripts write one.
std::string_view withoutPlus(std::string_view s) {
    s = trimmed(s);
    // A second sign blocks the removal, otherwise "+-5" would pass as -5. A lone "+" is kept and
    // then fails to parse.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

template <class T>
std::optional<T> whole(std::string_view s) {
    s = withoutPlus(s);
    if (s.empty()) return std::nullopt;
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars counts "12abc" as a success that stops at the "a", so the end pointer must be
    // checked too. Overflow is reported through ec.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string shortReal(double v) {
    char buf[32];
    // Without a precision this writes the shortest text that reads back as the same double, at
    // most 24 characters.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::optional<long long> integer(std::string_view text, long long lo, long long hi) {
    auto v = whole<long long>(text);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

std::optional<unsigned long long> unsignedInteger(std::string_view text, unsigned long long hi) {
    auto v = whole<unsigned long long>(text);  // "-1" does not parse as unsigned
    if (!v || *v > hi) return std::nullopt;
    return v;
}

std::optional<double> real(std::string_view text, double lo, double hi) {
    auto v = whole<double>(text);
    // from_chars also accepts "nan" and "inf". NaN makes both range comparisons false and would
    // slip through without isfinite.
    if (!v || !std::isfinite(*v) || *v < lo || *v > hi) return std::nullopt;
    return v;
}

std::string wholeRange(long long lo, long long hi) {
    return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

std::string realRange(double lo, double hi) { return "a number from " + shortReal(lo) + " to " + shortReal(hi); }

}  // namespace gearbrawl::engine::numbers
