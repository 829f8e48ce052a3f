// The per-hook lists behind the frame passes and the per-class lists behind lookups: which
// behaviours a pass visits, in what order, and what happens to behaviours added, removed,
// disabled or enabled while a pass runs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace gearbrawl::engine {
namespace {

using Lines = std::vector<std::string>;

// Notes the per-frame hooks it runs as "label.hook"; which hooks a class overrides is the point.
class Noter : public Behaviour {
public:
    std::string label;
    Lines* lines = nullptr;
    // Dereferences lines without a check, so a Noter needs its journal before the first frame runs
    // one of its hooks. add() sets it, and Spawner sets it by hand on what it creates.
    void note(const char* hook) { lines->push_back(label + "." + hook); }
};

// Takes part in all three passes, so one instance shows at which point of a frame it joined or
// dropped out: label.fixed, then label.update, then label.late.
class EveryHook final : public Noter {
public:
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
};
class LateOnly final : public Noter {
public:
    void lateUpdate() override { note("late"); }
};
class UpdateOnly final : public Noter {
public:
    void update() override { note("update"); }
};
class FixedOnly final : public Noter {
public:
    void fixedUpdate() override { note("fixed"); }
};

// Label and journal are set only after addComponent returns, which is early enough because the
// Noter classes override per-frame hooks alone. The journal is kept as a pointer and must stay
// alive while frames run.
template <class T>
T& add(Engine& e, const std::string& label, Lines& lines) {
    auto& b = e.scene().createObject(label).addComponent<T>();
    b.label = label;
    b.lines = &lines;
    return b;
}

// One frame of 0.02 s: exactly one fixed step.
Lines frame(Engine& e, Lines& lines) {
    // Clearing first makes the result hold this frame alone. It is returned by value, so a kept
    // result survives the next call.
    lines.clear();
    e.stepFrames(1, 0.02);
    return lines;
}

// "a" and "e" share a class, with other classes created between them. A pass that went class by
// class would give a.fixed, e.fixed, d.fixed; the expected a, d, e shows that creation order holds
// across classes.
TEST(HookPasses, EachPassRunsTheClassesThatOverrideItInCreationOrder) {
    Lines lines;
    Engine e;
    add<EveryHook>(e, "a", lines);
    add<LateOnly>(e, "b", lines);
    add<UpdateOnly>(e, "c", lines);
    add<FixedOnly>(e, "d", lines);
    add<EveryHook>(e, "e", lines);
    frame(e, lines);  // start hooks
    EXPECT_EQ(frame(e, lines), (Lines{"a.fixed", "d.fixed", "e.fixed", "a.update", "c.update", "e.update", "a.late",
                                      "b.late", "e.late"}));
}

// Adds a batch of listeners from its first update: enough to make the lists grow mid-pass.
class Spawner final : public Noter {
public:
    int count = 40;
    void update() override {
        note("update");
        if (spawned) return;
        // Set before the loop and never cleared, so later frames only note the update and the
        // batch is created once.
        spawned = true;
        for (int i = 0; i < count; ++i) {
            auto& b = scene().createObject("s").addComponent<EveryHook>();
            b.label = "s" + std::to_string(i);
            b.lines = lines;
        }
    }
    bool spawned = false;
};

TEST(HookPasses, BehavioursAddedDuringAnUpdateJoinFromTheNextFrameInCreationOrder) {
    Lines lines;
    Engine e;
    auto& spawner = add<Spawner>(e, "spawner", lines);
    add<UpdateOnly>(e, "after", lines);
    // The new behaviours override lateUpdate, and the late pass comes after this update, so a
    // single "s0.late" here would mean that one joined too early.
    EXPECT_EQ(frame(e, lines), (Lines{"spawner.update", "after.update"})) << "none of them runs in the frame that adds them";

    Lines next = frame(e, lines);
    Lines expected;
    for (int i = 0; i < spawner.count; ++i) expected.push_back("s" + std::to_string(i) + ".fixed");
    // These two are older than the batch, so they lead the update pass. They have no fixed or late
    // hook, which leaves those passes to the batch: 40 + 2 + 40 + 40 = 122 lines.
    expected.insert(expected.end(), {"spawner.update", "after.update"});
    for (int i = 0; i < spawner.count; ++i) expected.push_back("s" + std::to_string(i) + ".update");
    for (int i = 0; i < spawner.count; ++i) expected.push_back("s" + std::to_string(i) + ".late");
    EXPECT_EQ(next, expected);
}

// From its update: removes one behaviour, disables another, and enables a third back.
class Meddler final : public Noter {
public:
    // Targets are set by the test between frames. Each is exchanged for null as it is used, so an
    // action happens once and no pointer to a removed behaviour is kept for the next frame.
    Behaviour* toRemove = nullptr;
    Behaviour* toDisable = nullptr;
    Behaviour* toEnable = nullptr;
    void update() override {
        note("update");
        if (toRemove) scene().destroy(*std::exchange(toRemove, nullptr));
        if (toDisable) std::exchange(toDisable, nullptr)->setEnabled(false);
        if (toEnable) std::exchange(toEnable, nullptr)->setEnabled(true);
    }
};

TEST(HookPasses, RemovedAndDisabledBehavioursAreSkippedAtOnceAndTheRestKeepTheirOrder) {
    Lines lines;
    Engine e;
    // Created first, so its update runs before those of its targets and the effect is visible
    // within the same pass.
    auto& m = add<Meddler>(e, "m", lines);
    auto& gone = add<EveryHook>(e, "gone", lines);
    auto& paused = add<EveryHook>(e, "paused", lines);
    add<EveryHook>(e, "last", lines);
    frame(e, lines);
    m.toRemove = &gone;
    m.toDisable = &paused;
    // The fixed pass was over before m acted, hence gone.fixed and paused.fixed. After m.update
    // neither of them runs again, in this pass or the late one.
    EXPECT_EQ(frame(e, lines), (Lines{"gone.fixed", "paused.fixed", "last.fixed", "m.update", "last.update", "last.late"}));
    EXPECT_EQ(frame(e, lines), (Lines{"last.fixed", "m.update", "last.update", "last.late"}))
        << "the removed one left the lists at the end of its frame";

    m.toEnable = &paused;
    EXPECT_EQ(frame(e, lines), (Lines{"last.fixed", "m.update", "paused.update", "last.update", "paused.late", "last.late"}))
        << "enabled again during the pass, it runs in its own place in the same pass";
    add<LateOnly>(e, "new", lines);
    frame(e, lines);
    EXPECT_EQ(frame(e, lines),
              (Lines{"paused.fixed", "last.fixed", "m.update", "paused.update", "last.update", "paused.late", "last.late",
                     "new.late"}));
}

// Unlike the single behaviour removed in the test above, which is skipped at once, a behaviour
// whose whole object is removed still gets its hooks for the rest of that frame.
TEST(HookPasses, AnObjectRemovedRunsItsHooksUntilTheEndOfTheFrameAndNeverAfter) {
    Lines lines;
    Engine e;
    add<UpdateOnly>(e, "u", lines);
    auto& late = add<LateOnly>(e, "late", lines);
    frame(e, lines);
    e.scene().destroy(late.object());
    EXPECT_EQ(frame(e, lines), (Lines{"u.update", "late.late"}));
    EXPECT_EQ(frame(e, lines), (Lines{"u.update"}));
    // The only LateOnly has gone by now, so this checks that the late pass picks up a class again
    // after its last instance left.
    add<LateOnly>(e, "again", lines);
    frame(e, lines);
    EXPECT_EQ(frame(e, lines), (Lines{"u.update", "again.late"}));
}

// --- lookups by class ---

class Marker : public Behaviour {};
// Final, so a search for it can match no derived class, while a search for Marker has to return
// instances of both.
class FinalMarker final : public Marker {};

TEST(SceneLookup, AllOfAFinalClassComeFromItsOwnListLikeTheGeneralSearch) {
    Engine e;
    Scene& s = e.scene();
    auto& first = s.createObject("first").addComponent<FinalMarker>();
    GameObject& hidden = s.createObject("hidden");
    // Deactivated before the component is added, so that one does not awake yet. It is created
    // second but will awake last, which separates awake order from creation order.
    hidden.setActive(false);
    auto& late = hidden.addComponent<FinalMarker>();
    auto& second = s.createObject("second").addComponent<FinalMarker>();
    s.createObject("other").addComponent<Marker>();

    // The reference answer: search by the base class, then keep exact FinalMarker instances by
    // comparing TypeInfo addresses. Both lambdas return Behaviour pointers so that their results
    // compare directly.
    auto asBase = [&] {
        std::vector<Behaviour*> out;
        for (Marker* m : s.findAllOfType<Marker>())
            if (&m->type() == &typeInfoOf<FinalMarker>()) out.push_back(m);
        return out;
    };
    auto asFinal = [&] {
        auto found = s.findAllOfType<FinalMarker>();
        return std::vector<Behaviour*>(found.begin(), found.end());
    };
    EXPECT_EQ(asFinal(), (std::vector<Behaviour*>{&first, &second}));
    EXPECT_EQ(s.findFirstOfType<FinalMarker>(), &first);

    hidden.setActive(true);  // awakes now, so it comes after the ones that awoke before it
    EXPECT_EQ(asFinal(), (std::vector<Behaviour*>{&first, &second, &late}));
    EXPECT_EQ(asFinal(), asBase());

    s.destroy(first.object());
    e.stepFrames(1);
    EXPECT_EQ(asFinal(), (std::vector<Behaviour*>{&second, &late}));
    EXPECT_EQ(s.findFirstOfType<FinalMarker>(), &second);
    EXPECT_EQ(asFinal(), asBase());

    // Components are removed here, not their objects as with first, and together they are the last
    // two instances.
    s.destroy(second);
    s.destroy(late);
    e.stepFrames(1);
    EXPECT_TRUE(asFinal().empty());
    EXPECT_EQ(s.findFirstOfType<FinalMarker>(), nullptr);
    auto& fresh = s.createObject("fresh").addComponent<FinalMarker>();
    EXPECT_EQ(asFinal(), (std::vector<Behaviour*>{&fresh})) << "a class whose list emptied gets a new one";
}

}  // namespace
}  // namespace gearbrawl::engine
