// Scenes built in steps: an asynchronous load runs one step a frame behind the scene on screen,
// holds what it builds until activation, and reports its steps as progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace gearbrawl::engine {
namespace {

// Runs scene loads frame by frame and checks what can be seen at each point. Hooked behaviours
// write their hooks into a shared Journal as "label.hook", so tests can ask whether a hook ran and
// in what order. StagedScenes supplies an engine already showing "Old", with "New" ready to be
// built in three steps. The tests start an asynchronous load, step frames, and look at the scene,
// the journal and the load's progress; others use a blocking load or interrupt one.
struct Journal {
    std::vector<std::string> lines;
    bool has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
};

class Hooked final : public Behaviour {
public:
    std::string label;
    Journal* journal = nullptr;
    GB_FIELDS(Hooked, label);

    // The journal is set after addComponent returns, so a hook that ran inside that call would go
    // unrecorded. Hooks of held objects run later, at activation, and are recorded.
    void note(const std::string& hook) {
        if (journal) journal->lines.push_back(label + "." + hook);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void onSceneLoaded(int index) override { note("loaded" + std::to_string(index)); }
};

// "Old" at 0 (built at once); "New" at 1 with three steps, each making one hooked object.
struct StagedScenes {
    Journal journal;
    Engine e;
    std::vector<std::string> activationSaw;

    StagedScenes() {
        e.addScene("Old", [this](Scene& s) { hooked(s, "InOld"); });
        // The steps run after this function has returned, so they hold b by reference and rely on
        // it living until activation. The name is copied because the loop variable changes.
        e.addScene("New", [this](SceneBuild& b) {
            for (const char* name : {"Floor", "Walls", "Props"})
                b.step(std::string("building ") + name, [this, &b, name] { hooked(b.scene(), name); });
            b.onActivate([this, &b] {
                // Both an old and a new object are looked for, so the recorded names tell whether
                // the old scene was already gone when the activation work ran.
                for (const char* name : {"InOld", "Floor"})
                    if (!b.scene().findAllNamed(name).empty()) activationSaw.emplace_back(name);
            });
        });
        e.loadSceneNow(0);
        e.stepFrames(1);
        // Showing "Old" ran the hooks of InOld; clearing them lets a test treat any later line as
        // the work of its own load.
        journal.lines.clear();
    }
    GameObject& hooked(Scene& s, const std::string& name) {
        GameObject& o = s.createObject(name);
        auto& h = o.addComponent<Hooked>();
        h.label = name;
        h.journal = &journal;
        return o;
    }
};

TEST(StagedLoad, HoldsWhatItBuildsUntilTheSceneActivates) {
    StagedScenes t;
    auto load = t.e.loadSceneAsync("New");
    ASSERT_TRUE(load);
    std::vector<float> progress;
    for (int i = 0; i < 3; ++i) {
        t.e.stepFrames(1);
        progress.push_back(load->progress());
        EXPECT_TRUE(t.journal.lines.empty()) << "no hook of a held object runs before activation";
        EXPECT_EQ(t.e.scene().find("Floor"), nullptr) << "find does not see held objects";
        EXPECT_NE(t.e.scene().find("InOld"), nullptr) << "the old scene runs until activation";
        EXPECT_EQ(t.e.scene().currentIndex(), 0);
    }
    // Steps share the first 0.9 of the progress evenly: one of three done gives 0.3, two give 0.6,
    // three give 0.9. The rest is left for activation, which takes a fourth frame.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FALSE(load->isDone()) << "the last step's frame does not also activate";

    t.e.stepFrames(1);
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(t.e.scene().currentIndex(), 1);
    EXPECT_EQ(t.e.scene().find("InOld"), nullptr);
    for (const char* name : {"Floor", "Walls", "Props"}) {
        GameObject* o = t.e.scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->parent(), nullptr) << "held objects become roots";
        EXPECT_EQ(o->sceneIndex(), 1);
        EXPECT_TRUE(t.journal.has(std::string(name) + ".awake"));
    }
    EXPECT_EQ(t.e.scene().roots().size(), 3u) << "the holding root is gone";
    // Props is built last and Floor first. Props being enabled before Floor hears of the loaded
    // scene shows two passes over the objects, not one object finished at a time.
    EXPECT_LT(std::find(t.journal.lines.begin(), t.journal.lines.end(), "Props.enable"),
              std::find(t.journal.lines.begin(), t.journal.lines.end(), "Floor.loaded1"))
        << "every enable hook runs before the scene-loaded event";
    EXPECT_EQ(t.activationSaw, std::vector<std::string>{"Floor"}) << "activation work runs once the old scene is gone";
}

TEST(StagedLoad, AWaitingPointHoldsTheLoadWithoutBlockingAFrame) {
    Engine e;
    bool workerDone = false;
    e.addScene("Old", [](Scene& s) { s.createObject("InOld"); });
    e.addScene("New", [&](SceneBuild& b) {
        b.step("start the work", [] {});
        b.waitUntil("wait for the work", [&] { return workerDone; });
        b.step("use it", [&b] { b.scene().createObject("Made"); });
    });
    e.loadSceneNow(0);
    auto load = e.loadSceneAsync(1);
    // The first frame runs the first step, and the others find the condition still false. The load
    // stays at one of three entries, so progress may not pass 0.3; the small extra allows for
    // float rounding.
    e.stepFrames(10);
    EXPECT_EQ(load->step(), "wait for the work");
    EXPECT_LE(load->progress(), 0.9f / 3 + 1e-6f);
    EXPECT_FALSE(load->isDone());
    workerDone = true;
    // Three frames are enough to pass the waiting point, run the last step and activate.
    e.stepFrames(3);
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(e.scene().find("Made"), nullptr);
}

TEST(StagedLoad, ABlockingLoadRunsEveryStepAtOncePastItsWaitingPoints) {
    StagedScenes t;
    ASSERT_TRUE(t.e.loadSceneNow("New"));
    for (const char* name : {"Floor", "Walls", "Props"}) EXPECT_NE(t.e.scene().find(name), nullptr) << name;
    EXPECT_TRUE(t.journal.has("Props.loaded1"));

    Engine e;
    e.addScene("Waits", [](SceneBuild& b) {
        // This condition can never become true, so a blocking load that waited for it would hang.
        // Finding "After" shows that the step behind it still ran.
        b.waitUntil("never ready", [] { return false; });
        b.step("after it", [&b] { b.scene().createObject("After"); });
    });
    ASSERT_TRUE(e.loadSceneNow(0));
    EXPECT_NE(e.scene().find("After"), nullptr);
}

TEST(StagedLoad, AnObjectMadePersistentWhileHeldSurvivesTheNextLoad) {
    Engine e;
    e.addScene("Old", [](Scene& s) { s.createObject("InOld"); });
    e.addScene("New", [](SceneBuild& b) {
        b.step("setup", [&b] {
            GameObject& keep = b.scene().createObject("Keep");
            // Persistence is asked for on the child, yet its parent must survive too, since the
            // path Keep/Child is looked up later. Drop must not: being held beside Keep during the
            // load does not make it persistent.
            b.scene().createObject("Child", &keep).keepAcrossSceneLoads();
            b.scene().createObject("Drop");
        });
    });
    e.loadSceneNow(0);
    auto load = e.loadSceneAsync(1);
    e.stepFrames(4);
    ASSERT_TRUE(load->isDone());
    e.loadSceneNow(0);
    EXPECT_NE(e.scene().find("Keep/Child"), nullptr);
    EXPECT_EQ(e.scene().find("Drop"), nullptr);
}

TEST(StagedLoad, ALoadCutShortDropsWhatItHeld) {
    StagedScenes t;
    auto load = t.e.loadSceneAsync("New");
    // Two of the three steps have run, so Floor and Walls exist but are still held when the
    // blocking load cuts in.
    t.e.stepFrames(2);
    ASSERT_TRUE(t.e.loadSceneNow("Old"));
    // These frames would give the dropped load time to finish its last step and activate if it
    // were still running. The single root left is the new InOld.
    t.e.stepFrames(5);
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(t.e.scene().findAllNamed("Floor").empty());
    EXPECT_FALSE(t.journal.has("Floor.awake"));
    EXPECT_EQ(t.e.scene().roots().size(), 1u);
    EXPECT_FALSE(t.e.isLoading());
}

TEST(StagedLoad, AStepSeesTheSceneItBuildsAsTheCurrentOne) {
    Engine e;
    std::vector<std::string> seen;
    e.addScene("Old", [](Scene&) {});
    e.addScene("New", [&](SceneBuild& b) {
        // The step records the index and name it sees. It must read "1 New" while it runs,
        // although the same scene object answers 0 and "Old" once the frame is over.
        b.step("look", [&] { seen.push_back(std::to_string(b.scene().currentIndex()) + " " + b.scene().currentName()); });
    });
    e.loadSceneNow(0);
    auto load = e.loadSceneAsync(1);
    e.stepFrames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"1 New"});
    EXPECT_EQ(e.scene().currentIndex(), 0) << "between steps the old scene is the current one";
    EXPECT_EQ(e.scene().currentName(), "Old");
}

TEST(StagedLoad, ObjectsMadeByTheSceneOnScreenDuringTheLoadStayLive) {
    StagedScenes t;
    auto load = t.e.loadSceneAsync("New");
    t.e.stepFrames(1);
    // Created between frames, while a load is under way. Having no parent and being active shows
    // that only objects made inside a step are held.
    GameObject& spark = t.e.scene().createObject("Spark");  // the old scene's own work between steps
    EXPECT_EQ(spark.parent(), nullptr);
    EXPECT_TRUE(spark.activeInHierarchy());
    // Two steps are left, then the activation frame.
    t.e.stepFrames(3);
    EXPECT_TRUE(load->isDone());
}

}  // namespace
}  // namespace gearbrawl::engine
