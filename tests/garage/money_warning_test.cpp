// The notice of a refused purchase: up for its display time, tested once a frame against a strict
// deadline, never extended, hidden with its panel, and the quirk of a reopened panel.
#include <gtest/gtest.h>

#include "garage/shop_rig.h"

namespace gearbrawl::tests {
namespace {

struct Notice {
    ShopRig rig;
    ShopRig::Player& p;
    std::size_t hammer;

    Notice(float displayTime, double frameSeconds) : rig(10, frameSeconds), p(rig.player(0)) {
        p.notice->getComponent<MoneyWarning>()->displayTime = displayTime;
        hammer = rig.indexOf("Hammer");
        rig.open(0, 2);
    }
    void refuse() { ASSERT_TRUE(rig.buy(0, hammer)); }
    bool up() const { return p.notice->activeInHierarchy(); }
    // Frames stepped until the notice is down (limit: 1000).
    int framesUp() {
        int n = 0;
        while (up() && n < 1000) rig.run.step(1), ++n;
        return n - 1;
    }
};

TEST(MoneyWarning, DownInTheFirstFrameAfterTheDisplayTime) {
    struct Case {
        const char* shows;
        float displayTime;
        double frameSeconds;
        int framesUp;  // whole frames after the refusal in which the notice is still up
    } cases[] = {
        {"a deadline on a frame stays up in that frame", 0.1f, 0.02, 5},
        {"a deadline between frames", 0.1f, 0.03, 3},
        {"the game's own notice time", content::tuning::garage::displayTime, 0.02, 75},
        {"long frames", 1.5f, 0.1, 15},
        {"no display time: down at the next frame end", 0.0f, 0.02, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        Notice n(c.displayTime, c.frameSeconds);
        n.refuse();
        EXPECT_TRUE(n.up());
        EXPECT_EQ(n.framesUp(), c.framesUp);
    }
}

TEST(MoneyWarning, AFurtherRefusalDoesNotExtendIt) {
    Notice n(0.1f, 0.02);
    n.refuse();
    n.rig.run.step(3);
    n.refuse();
    EXPECT_EQ(n.framesUp(), 2);
    // Once down, a refusal shows it for the whole time again.
    n.refuse();
    EXPECT_EQ(n.framesUp(), 5);
}

TEST(MoneyWarning, HiddenWithItsPanelAndNotBackWhenItReopens) {
    Notice n(0.1f, 0.02);
    n.refuse();
    n.rig.run.step(1);
    n.rig.close(0);
    n.rig.run.step(1);
    n.rig.open(0, 2);
    EXPECT_FALSE(n.up());
    EXPECT_FALSE(n.p.notice->activeSelf());
}

// A refusal after a reopen but before the old deadline shows the notice without its timer: it
// stays until the panel is hidden, or until a refusal after the deadline starts the timer.
TEST(MoneyWarning, AfterAnEarlyReopenItStaysUntilThePanelGoesOrALaterRefusal) {
    Notice n(0.1f, 0.02);
    n.refuse();
    n.rig.close(0);
    n.rig.run.step(1);
    n.rig.open(0, 2);
    n.refuse();
    n.rig.run.step(20);
    EXPECT_TRUE(n.up());
    n.refuse();
    EXPECT_EQ(n.framesUp(), 5);

    n.refuse();
    n.rig.close(0);
    n.rig.open(0, 2);
    n.refuse();
    n.rig.run.step(20);
    ASSERT_TRUE(n.up());
    n.rig.close(0);
    n.rig.run.step(1);
    n.rig.open(0, 2);
    EXPECT_FALSE(n.up());
}

}  // namespace
}  // namespace gearbrawl::tests
