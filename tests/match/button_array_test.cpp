// The lists of visible controls: a list longer than six, or lists of different lengths, is an
// arena built wrong, and says so.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/widgets.h"
#include "match/ButtonArray.h"

namespace gearbrawl {
namespace {

std::vector<engine::ObjectRef> controls(engine::Engine& e, const std::string& prefix, int n) {
    std::vector<engine::ObjectRef> out;
    for (int i = 0; i < n; ++i) {
        auto& o = e.scene().createObject(prefix + std::to_string(i));
        o.addComponent<engine::ui::Image>();
        out.emplace_back(o);
    }
    return out;
}

TEST(ButtonLists, AListTooLongOrListsOfDifferentLengthsLogAnError) {
    struct Case {
        const char* rule;
        int player1, player2;
        bool error;
    } cases[] = {
        {"six and six are fine", 6, 6, false},
        {"four and four are fine", 4, 4, false},
        {"seven is one too many", 7, 7, true},
        {"five and six differ", 5, 6, true},
    };
    for (const auto& c : cases) {
        engine::Engine e;
        auto& lists = e.scene().createObject("MobileSingleStickControl").addComponent<ButtonArray>();
        lists.player1Buttons = controls(e, "P1 ", c.player1);
        lists.player2Buttons = controls(e, "P2 ", c.player2);
        engine::log::Capture log;
        e.stepFrames(1);
        EXPECT_EQ(log.count(engine::LogLevel::error) > 0, c.error) << c.rule;
        // What fits is still taken.
        EXPECT_EQ(lists.bArray1.size(), ButtonArray::maxControls) << c.rule;
        EXPECT_EQ(lists.bArray1[0], lists.player1Buttons[0]) << c.rule;
    }
}

}  // namespace
}  // namespace gearbrawl
