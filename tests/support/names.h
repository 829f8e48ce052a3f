// Readable names for parameterised test cases: "Player 1 pushes forward" -> "Player1PushesForward".
#pragma once
#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace gearbrawl::tests {

// Words joined with capitals; anything but letters and digits separates words (test names may
// hold only those).
inline std::string readableName(std::string_view words) {
    std::string out;
    bool startOfWord = true;
    for (char c : words) {
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            startOfWord = true;
            continue;
        }
        out += startOfWord ? static_cast<char>(std::toupper(u)) : c;
        startOfWord = false;
    }
    return out.empty() ? "Unnamed" : out;
}

// For INSTANTIATE_TEST_SUITE_P: names each case by its row's `name` field.
struct ByRowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return readableName(info.param.name);
    }
};

}  // namespace gearbrawl::tests
