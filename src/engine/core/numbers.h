// Checked numbers from text. Every value that comes in (console, field writes, operation
// arguments, command line, settings) is read here, so none wraps around or turns into NaN.
#pragma once
#include <cfloat>
#include <climits>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace gearbrawl::engine::numbers {

// A whole decimal number in [lo, hi]: the whole text (spaces around it allowed), an optional
// sign, digits only. Empty when it is not such a number or lies outside the range.
std::optional<long long> integer(std::string_view text, long long lo = LLONG_MIN, long long hi = LLONG_MAX);
std::optional<unsigned long long> unsignedInteger(std::string_view text, unsigned long long hi = ULLONG_MAX);

// A finite decimal number in [lo, hi]. NaN, infinity and anything a double cannot hold are refused.
std::optional<double> real(std::string_view text, double lo = -DBL_MAX, double hi = DBL_MAX);

// The same, into a given type: the range is the type's own unless narrowed.
template <std::integral T>
std::optional<T> integerAs(std::string_view text, T lo = std::numeric_limits<T>::min(),
                           T hi = std::numeric_limits<T>::max()) {
    if constexpr (std::is_unsigned_v<T>) {
        auto v = unsignedInteger(text, hi);
        if (!v || *v < lo) return std::nullopt;
        return static_cast<T>(*v);
    } else {
        auto v = integer(text, lo, hi);
        if (!v) return std::nullopt;
        return static_cast<T>(*v);
    }
}
template <std::floating_point T>
std::optional<T> realAs(std::string_view text, T lo = std::numeric_limits<T>::lowest(),
                        T hi = std::numeric_limits<T>::max()) {
    auto v = real(text, static_cast<double>(lo), static_cast<double>(hi));
    if (!v) return std::nullopt;
    return static_cast<T>(*v);
}

// Range phrases for error answers: "a whole number from 0 to 100000", "a number from 0 to 100".
std::string wholeRange(long long lo, long long hi);
std::string realRange(double lo, double hi);

}  // namespace gearbrawl::engine::numbers
