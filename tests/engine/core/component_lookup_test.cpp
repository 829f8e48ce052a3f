// Looking components up by class: a base class finds every component derived from it, and only
// those, whichever class was asked about first (each class remembers what it is after one cast).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace gearbrawl::engine {
namespace {

class Shape : public Behaviour {};
class Glow : public Behaviour {};
class Round : public Shape {};
class Ball final : public Round {};
class Lamp final : public Glow {};
class Plain final : public Behaviour {};

std::string found(const GameObject& o) {
    std::string s;
    s += o.getComponent<Shape>() ? "S" : "-";
    s += o.getComponent<Round>() ? "R" : "-";
    s += o.getComponent<Glow>() ? "G" : "-";
    s += o.getComponent<Behaviour>() ? "B" : "-";
    return s;
}

TEST(ComponentLookup, BaseClassesFindExactlyTheirDerivedComponentsWhateverWasAskedFirst) {
    Engine e;
    Scene& s = e.scene();
    struct Row {
        const char* holds;
        std::string expected;
    };
    // The same classes asked about again on other objects: a remembered answer must be this
    // class's, not the last one asked.
    for (int round = 0; round < 2; ++round) {
        GameObject& ball = s.createObject("ball");
        ball.addComponent<Ball>();
        GameObject& lamp = s.createObject("lamp");
        lamp.addComponent<Lamp>();
        GameObject& plain = s.createObject("plain");
        plain.addComponent<Plain>();
        GameObject& round1 = s.createObject("round");
        round1.addComponent<Round>();
        const std::pair<GameObject*, Row> rows[] = {
            {&lamp, {"a lamp is a glow only", "--GB"}},
            {&ball, {"a ball is a round shape", "SR-B"}},
            {&plain, {"a plain behaviour is none of them", "---B"}},
            {&round1, {"a round is a shape", "SR-B"}},
        };
        for (const auto& [o, r] : rows) EXPECT_EQ(found(*o), r.expected) << r.holds << ", round " << round;
    }
    EXPECT_EQ(s.findAllOfType<Shape>().size(), 4u);
    EXPECT_EQ(s.findAllOfType<Glow>().size(), 2u);
}

TEST(ComponentLookup, EachComponentOfAClassIsVisitedInOrderAndOnesAddedMeanwhileAreNot) {
    Engine e;
    GameObject& o = e.scene().createObject("rack");
    Ball& first = o.addComponent<Ball>();
    o.addComponent<Lamp>();
    Round& second = o.addComponent<Round>();
    std::vector<Shape*> seen;
    o.forEachComponent<Shape>([&](Shape& shape) {
        seen.push_back(&shape);
        o.addComponent<Round>();  // grows the list being walked
    });
    EXPECT_EQ(seen, (std::vector<Shape*>{&first, &second}));
    EXPECT_EQ(o.getComponents<Shape>().size(), 4u);
}

}  // namespace
}  // namespace gearbrawl::engine
