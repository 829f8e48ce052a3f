// Pixel tests need offscreen GL. Without it they skip, unless GEARBRAWL_REQUIRE_GL=1 says the
// machine has it (CI sets it): then a missing GL is a failure, never a silent skip.
#pragma once
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace gearbrawl::tests {

inline bool glRequired() {
    const char* v = std::getenv("GEARBRAWL_REQUIRE_GL");
    return v && *v && std::string_view(v) != "0";
}

}  // namespace gearbrawl::tests

// Ends the test (or its SetUp): skipped, or failed when GL is required.
#define GEARBRAWL_WITHOUT_GL(reason)                                                                  \
    do {                                                                                              \
        if (::gearbrawl::tests::glRequired()) {                                                       \
            GTEST_FAIL() << reason << " (GEARBRAWL_REQUIRE_GL is set: this machine should have it)"; \
        } else {                                                                                      \
            GTEST_SKIP() << reason;                                                                   \
        }                                                                                             \
    } while (false)
