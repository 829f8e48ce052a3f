// Lifecycle order, removal at the end of the frame, copies, and scene loads.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace gearbrawl::engine {
namespace {

// Records every hook it receives into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    // Matches the whole line, label included, so "menu.start" is not found by asking for "start".
    bool has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
    int indexOf(const std::string& s) const {
        auto it = std::find(lines.begin(), lines.end(), s);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
};

class Recorder : public Behaviour {
public:
    std::string label;
    // Not among the listed fields, yet copies made by instantiate write to the same journal, which
    // the copy test relies on. It is a plain pointer, so the journal must outlive whatever still
    // runs hooks.
    Journal* journal = nullptr;
    ObjectRef partner;
    Ref<Recorder> partnerRecorder;
    int counter = 0;

    static constexpr auto fields = fieldList(field("label", &Recorder::label), field("partner", &Recorder::partner),
                                             field("partnerRecorder", &Recorder::partnerRecorder),
                                             field("counter", &Recorder::counter));

    // A null journal is allowed and drops the line. That matters when a Recorder is added to an
    // active object outside a scene build: its creation hooks run inside addComponent, before a
    // test can set label or journal.
    void note(const std::string& hook) {
        if (journal) journal->lines.push_back(label + "." + hook);
    }
    void awake() override {
        // Everything in the copied tree exists, references redirected, before the first creation hook.
        note(partner ? "awake(partner=" + partner->name() + ")" : "awake");
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    // Counted, not noted, so stepping frames adds no update lines to the journal and its exact
    // comparisons stay short.
    void update() override { ++counter; }
    void onDestroy() override { note("destroy"); }
    void onSceneLoaded(int index) override { note("loaded" + std::to_string(index)); }
};

// Menu is added first and gets index 0, Arena gets 1; those are the numbers in the loaded0 and
// loaded1 lines.
TEST(Lifecycle, HooksRunInOrderAcrossASceneLoad) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine e;
    e.addScene("Menu", [&](Scene& s) {
        auto& a = s.createObject("A");
        auto& r = a.addComponent<Recorder>();
        r.label = "menu";
        r.journal = &j;
    });
    e.addScene("Arena", [&](Scene& s) {
        auto& b = s.createObject("B");
        auto& r = b.addComponent<Recorder>();
        r.label = "arena";
        r.journal = &j;
    });
    // Labels are set after addComponent, so awake during a build sees them: hooks wait for the build.
    ASSERT_TRUE(e.loadSceneNow("Menu"));
    // No start yet: loading runs awake, enable and the loaded event, while start waits for the
    // first frame.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"menu.awake", "menu.enable", "menu.loaded0"}));
    e.stepFrames(1);
    EXPECT_TRUE(j.has("menu.start"));
    j.lines.clear();
    ASSERT_TRUE(e.loadSceneNow(1));
    // The old scene is disabled and destroyed completely before the first hook of the new one, so
    // the two never overlap. The journal was cleared above, which lets the whole sequence be
    // compared.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"menu.disable", "menu.destroy", "arena.awake", "arena.enable",
                                                 "arena.loaded1"}));
    EXPECT_EQ(e.scene().currentIndex(), 1);
    EXPECT_EQ(e.scene().find("A"), nullptr);
}

TEST(Lifecycle, RemovalTakesEffectAtTheEndOfTheFrame) {
    Engine e;
    auto& o = e.scene().createObject("Doomed");
    o.addComponent<Recorder>();
    // A handle does not keep its target alive: it is true while the object exists and turns false
    // by itself once the frame has ended.
    ObjectRef ref(o);
    e.scene().destroy(o);
    EXPECT_EQ(e.scene().find("Doomed"), &o) << "still found until the end of the frame";
    EXPECT_TRUE(ref);
    e.stepFrames(1);
    EXPECT_EQ(e.scene().find("Doomed"), nullptr);
    EXPECT_FALSE(ref);
}

// Gives the next test a derived class, so that a handle to it can be converted into a handle to
// its base.
class Special final : public Recorder {};

TEST(Lifecycle, ComponentHandlesEmptyAtTheEndOfTheFrameOfTheRemoval) {
    Engine e;
    auto& o = e.scene().createObject("Holder");
    auto& special = o.addComponent<Special>();
    Ref<Special> direct(&special);
    // The handles are made in different ways, by conversion to the base, by copying, and from the
    // object's weak pointer, and all of them must empty at the same moment.
    Ref<Recorder> asBase(direct);
    Ref<Special> copied = direct;
    ObjectRef object(o.weak_from_this());
    // The first pass checks the live handles, then destroys the object and steps a frame; the
    // second repeats the checks expecting null.
    for (bool alive : {true, false}) {
        EXPECT_EQ(direct.get(), alive ? &special : nullptr);
        EXPECT_EQ(asBase.get(), alive ? static_cast<Recorder*>(&special) : nullptr);
        EXPECT_EQ(copied.get(), alive ? &special : nullptr);
        EXPECT_EQ(object.get(), alive ? &o : nullptr);
        // On the second pass the object is gone, so the loop has to end before o is used again.
        if (!alive) break;
        e.scene().destroy(o);
        EXPECT_TRUE(direct && asBase && object) << "still there until the end of the frame";
        e.stepFrames(1);
    }
}

TEST(Lifecycle, AResetHandleIsEmptyWhileItsTargetLives) {
    Engine e;
    auto& o = e.scene().createObject("Kept");
    auto& r = o.addComponent<Recorder>();
    Ref<Recorder> component(&r);
    ObjectRef object(o);
    // Resetting lets go of the target without removing it, so find still returns the object
    // afterwards.
    component.reset();
    object.reset();
    EXPECT_FALSE(component);
    EXPECT_FALSE(object);
    EXPECT_EQ(e.scene().find("Kept"), &o);
}

TEST(Lifecycle, DelayedRemovalCountsGameTime) {
    Engine e;
    auto& o = e.scene().createObject("Later");
    ObjectRef ref(o);
    e.scene().destroy(o, 1.0f);
    // A default frame is 0.02 s, so 49 frames make 0.98 s and the object is still there; the 50th
    // reaches 1.0 s and removes it at its end.
    e.stepFrames(49);
    EXPECT_TRUE(ref);
    e.stepFrames(1);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, CopyRedirectsReferencesInsideTheTreeAndAddsTheSuffix) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine e;
    auto outside = GameObject::createTemplate("Outside");

    // A template with a child that references its parent and a sibling component.
    auto t = GameObject::createTemplate("Robot2");
    auto c = GameObject::createTemplate("body");
    c->setParent(t.get(), false);
    auto& rc = c->addComponent<Recorder>();
    rc.label = "body";
    rc.journal = &j;
    // Reference from child to parent, inside the tree. The root holds one to this child's
    // component and one to an unrelated template, so both redirected and kept references are
    // covered.
    rc.partner = ObjectRef(t.get());
    auto& rt = t->addComponent<Recorder>();
    rt.label = "root";
    rt.journal = &j;
    rt.partnerRecorder = Ref<Recorder>(&rc);
    rt.partner = ObjectRef(outside.get());
    e.resources().addTemplate("Robots/Robot2", t);

    // Hooks run inside this call, so the journal can be checked below without stepping a frame.
    GameObject& copy = e.scene().instantiate(*e.resources().findTemplate("Robots/Robot2"));
    EXPECT_EQ(copy.name(), "Robot2 (copy)");
    GameObject* copyBody = copy.findChild("body");
    ASSERT_NE(copyBody, nullptr);
    auto* copiedBodyRec = copyBody->getComponent<Recorder>();
    auto* copiedRootRec = copy.getComponent<Recorder>();
    EXPECT_EQ(copiedBodyRec->partner.get(), &copy) << "reference inside the tree points at the copy";
    EXPECT_EQ(copiedRootRec->partnerRecorder.get(), copiedBodyRec);
    EXPECT_EQ(copiedRootRec->partner.get(), outside.get()) << "reference outside the tree is kept";
    // The name in the line carries the suffix, which proves that the reference already pointed at
    // the copy when awake ran; one redirected later would have printed "Robot2".
    EXPECT_TRUE(j.has("body.awake(partner=Robot2 (copy))"));
    EXPECT_TRUE(j.has("root.enable")) << "creation and enable hooks ran before instantiate returned";
    EXPECT_EQ(rc.partner.get(), t.get()) << "the template is untouched";
    EXPECT_TRUE(e.resources().findTemplate("Robots/Robot2")->isTemplate());
    EXPECT_EQ(e.resources().findTemplate("Nothing/Here"), nullptr);
}

TEST(Lifecycle, InactiveObjectsAwakeWhenFirstActivated) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine e;
    auto& parent = e.scene().createObject("Parent");
    // Only the parent is switched off. The child is inactive through it, so adding the Recorder
    // runs no hook, and label and journal are in place before its first awake.
    parent.setActive(false);
    auto& child = e.scene().createObject("Child", &parent);
    auto& r = child.addComponent<Recorder>();
    r.label = "child";
    r.journal = &j;
    EXPECT_TRUE(j.lines.empty());
    EXPECT_EQ(e.scene().find("Child"), nullptr) << "find by name skips inactive objects";
    EXPECT_EQ(parent.findChild("Child"), &child) << "child lookups reach inactive objects";
    parent.setActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"child.awake", "child.enable"}));
    e.stepFrames(1);
    EXPECT_TRUE(j.has("child.start"));
    parent.setActive(false);
    EXPECT_EQ(j.lines.back(), "child.disable");
    // One frame ran while the child was active, so the counter stands at 1. It must keep that
    // value over the three frames below.
    EXPECT_EQ(r.counter, 1);
    e.stepFrames(3);
    EXPECT_EQ(r.counter, 1) << "no updates while inactive";
}

class SelfDisabling : public Behaviour {
public:
    int disables = 0;
    // Calls back into the engine while enabling is still under way. onDisable must then run
    // exactly once, and enabled() must already be false when addComponent returns.
    void onEnable() override { setEnabled(false); }
    void onDisable() override { ++disables; }
};

TEST(Lifecycle, ABehaviourMayDisableItselfInItsEnableHook) {
    Engine e;
    auto& o = e.scene().createObject("X");
    auto& b = o.addComponent<SelfDisabling>();
    EXPECT_FALSE(b.enabled());
    EXPECT_EQ(b.disables, 1);
}

// Covers both kinds of listener: one that outlives the load and must hear of it, and one destroyed
// beforehand that must not.
TEST(Lifecycle, PersistentObjectsSurviveLoadsAndHearTheLoadedEvent) {
    Journal j;  // outlives the engine, whose teardown still runs hooks
    Engine e;
    e.addScene("Menu", [&](Scene& s) {
        auto& ui = s.createObject("UI");
        auto& r = ui.addComponent<Recorder>();
        r.label = "ui";
        r.journal = &j;
        ui.keepAcrossSceneLoads();
        // A listener that is removed before the next load must never hear it.
        auto& gone = s.createObject("Gone");
        auto& g = gone.addComponent<Recorder>();
        g.label = "gone";
        g.journal = &j;
    });
    e.addScene("Arena", [](Scene& s) { s.createObject("Floor"); });
    e.loadSceneNow("Menu");
    // The first scene's builder runs once; the second time "UI" would exist twice, as in a real menu lap.
    e.stepFrames(1);
    e.scene().destroy(*e.scene().find("Gone"));
    // Unlike loadSceneNow, this only makes the request; the frame stepped next carries out the
    // load.
    ASSERT_TRUE(e.loadScene("Arena"));
    e.stepFrames(1);
    EXPECT_EQ(e.scene().currentIndex(), 1);
    ASSERT_NE(e.scene().find("UI"), nullptr);
    EXPECT_TRUE(j.has("ui.loaded1"));
    EXPECT_FALSE(j.has("gone.loaded1"));
    EXPECT_FALSE(j.has("ui.destroy"));
    ASSERT_TRUE(e.loadScene("Menu"));
    e.stepFrames(1);
    // The kept object is still there when the Menu builder runs again and creates another, hence
    // two.
    EXPECT_EQ(e.scene().findAllNamed("UI").size(), 2u);
}

TEST(Lifecycle, AsynchronousLoadReportsProgressAndActivatesOnce) {
    Engine e;
    e.addScene("A", [](Scene& s) { s.createObject("InA"); });
    e.addScene("B", [](Scene& s) { s.createObject("InB"); });
    e.loadSceneNow(0);
    log::Capture cap;
    auto load = e.loadSceneAsync("B");
    ASSERT_TRUE(load);
    EXPECT_EQ(e.loadSceneAsync(0), nullptr) << "a second request while one is pending is refused";
    EXPECT_TRUE(cap.contains("already pending", LogLevel::warning));
    // An unknown name is reported as an error that names it, even though another load is still
    // pending at this point.
    EXPECT_EQ(e.loadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(cap.contains("Nowhere", LogLevel::error));

    // Holds the load back: progress climbs to 0.9 and stays there, and isDone remains false, until
    // this is set to true. The next frame then swaps the scenes.
    load->allowSceneActivation = false;
    e.clock().setTimeScale(0);  // loading goes on while paused
    // Below any real progress, so the first comparison passes and later ones check that progress
    // never falls.
    float last = -1;
    for (int i = 0; i < 5; ++i) {
        e.stepFrames(1);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
        EXPECT_NE(e.scene().find("InA"), nullptr) << "the old scene runs until activation";
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    load->allowSceneActivation = true;
    e.stepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(e.scene().find("InB"), nullptr);
    EXPECT_EQ(e.scene().find("InA"), nullptr);
    EXPECT_EQ(e.scene().currentIndex(), 1);
}

TEST(Lifecycle, UnknownSceneFailsAtOnceAndKeepsTheCurrentOne) {
    Engine e;
    e.addScene("A", [](Scene& s) { s.createObject("InA"); });
    e.loadSceneNow(0);
    log::Capture cap;
    EXPECT_FALSE(e.loadScene(7));
    EXPECT_FALSE(e.loadScene("Missing"));
    // A frame is stepped in case a refused request had still been queued; the old scene must be
    // there afterwards.
    e.stepFrames(1);
    EXPECT_NE(e.scene().find("InA"), nullptr);
    // One error for each refused request, the index out of range and the unknown name.
    EXPECT_EQ(cap.count(LogLevel::error), 2);
}

class Shooter : public Behaviour {
public:
    std::vector<std::string> heard;
    // The view may point at text that ends with the call, so an owned copy is stored.
    void shoot(std::string_view tag) { heard.emplace_back(tag); }
    // Listing shoot as an operation is what lets broadcastMessage find it by its text name.
    static constexpr auto fields = fieldList(operation("shoot", &Shooter::shoot));
};

TEST(Broadcast, ReachesTheObjectAndItsDescendantsOrLogsAnError) {
    Engine e;
    auto& slot = e.scene().createObject("Equipt");
    auto& weapon = e.scene().createObject("Weapon", &slot);
    auto& part = e.scene().createObject("Part", &weapon);
    auto& a = weapon.addComponent<Shooter>();
    auto& b = part.addComponent<Shooter>();
    // The result counts the receivers. The object itself has no Shooter, so the 2 are its child
    // and its grandchild.
    EXPECT_EQ(slot.broadcastMessage("shoot", "Player"), 2);
    EXPECT_EQ(a.heard, std::vector<std::string>{"Player"});
    EXPECT_EQ(b.heard, std::vector<std::string>{"Player"});

    auto& empty = e.scene().createObject("BackEquipt");
    log::Capture cap;
    // Nobody listens here, so the count is 0 and an error is logged; a message without a receiver
    // does not pass silently.
    EXPECT_EQ(empty.broadcastMessage("shoot", "Player2"), 0);
    EXPECT_TRUE(cap.contains("shoot", LogLevel::error));
}

TEST(Fields, ConsoleFormsReadBackAndCopyOntoAnotherBehaviour) {
    Engine e;
    auto& o = e.scene().createObject("O");
    auto& r = o.addComponent<Recorder>();
    const TypeInfo& t = r.type();
    EXPECT_EQ(t.name, "Recorder");
    // The scene is needed to read object references, since "O" below is turned into an object by
    // its name.
    FieldContext ctx{&e.scene()};
    ASSERT_TRUE(t.field("counter")->set(r, "42", ctx));
    EXPECT_EQ(t.field("counter")->get(r), "42");
    EXPECT_FALSE(t.field("counter")->set(r, "4x2", ctx));
    ASSERT_TRUE(t.field("partner")->set(r, "O", ctx));
    EXPECT_EQ(t.field("partner")->get(r), "O");
    auto& o2 = e.scene().createObject("O2");
    auto& r2 = o2.addComponent<Recorder>();
    ASSERT_TRUE(r2.copyFieldsFrom(r));
    // A plain field copy keeps the reference as it is. It still points at O and is not redirected
    // to O2, unlike references inside a tree copied by instantiate.
    EXPECT_EQ(r2.partner.get(), &o);
    EXPECT_EQ(detail::formatFloat(20.0f), "20");
    EXPECT_EQ(detail::formatFloat(0.1f), "0.1");
}

}  // namespace
}  // namespace gearbrawl::engine
