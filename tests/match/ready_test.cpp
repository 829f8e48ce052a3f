// The ready buttons: readiness and picture per press, the paint saved for a painted player, and
// the arena's load once both players are ready.
#include "match/Ready.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/names.h"
#include "content/menu.h"
#include "content/sounds.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "match/GameSetup.h"
#include "menu/levelLoadingScreen.h"

namespace gearbrawl::tests {
namespace {

namespace ui = engine::ui;
using engine::GameObject;

// Paint-screen stand-ins: they count how often the paint was saved.
class TexturePainter final : public engine::Behaviour {
public:
    int saves = 0;
    void SaveTexture() { ++saves; }
    GB_FIELDS(TexturePainter, saves, SaveTexture);
};
class TexturePainter2 final : public engine::Behaviour {
public:
    int saves = 0;
    void SaveTexture() { ++saves; }
    GB_FIELDS(TexturePainter2, saves, SaveTexture);
};

// Builds a small game of four scenes around one Ready component. The switches withSetup,
// withPainters, painted1 and painted2 are read when the garage is built, so a test must set them
// before it calls start(); later changes have no effect on the loaded scene.
struct ReadyRig {
    engine::HeadlessRunner run;
    // A reference into run, so run has to stay declared above it: members are initialised in the
    // order of their declaration.
    engine::Engine& e = run.engine();
    engine::log::Capture log;
    int arenaBuilds = 0;
    bool withSetup = true;
    bool withPainters = true;
    bool painted1 = false, painted2 = false;
    // The two pictures differ only in the name the constructor gives them, and that name is how
    // the tests tell which one a button shows.
    std::shared_ptr<engine::Sprite> pressed = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> notPressed = std::make_shared<engine::Sprite>();

    ReadyRig() {
        engine::log::setPrinting(false);
        engine::installAudio(e, true);
        content::registerSounds(e);
        content::registerMenuResources(e);
        pressed->name = "pressed";
        notPressed->name = "not pressed";
        // The garage has to be added first, because start() loads scene 0. The builders capture
        // this, so a rig must not be copied or moved once constructed.
        e.addScene("Garage", [this](engine::Scene& s) { buildGarage(s); });
        for (const char* filler : {"One", "Two"}) e.addScene(filler, [](engine::Scene&) {});
        e.addScene("Arena", [this](engine::Scene& s) {
            // Counts builds rather than arrivals, so a second load of the same scene shows even
            // though the scene's name would not change.
            ++arenaBuilds;
            s.createObject("Arena Floor");
        });
    }

    void buildGarage(engine::Scene& s) {
        content::buildMenuInterface(s, false);
        // Map, paint flags and loading screen go together: with withSetup off the garage has none
        // of them, and Ready has to manage without.
        if (withSetup) {
            GameObject& setupObject = s.createObject(std::string(names::gameSetup));
            auto& setup = setupObject.addComponent<GameSetup>();
            // Must equal the name the scene was added under, which is also the name arenaArrives()
            // waits for.
            setup.setMap("Arena");
            setup.setplayer1Painted(painted1);
            setup.setplayer2Painted(painted2);
            setupObject.addComponent<levelLoadingScreen>().fadeColorAnimationClip =
                content::colourFadeClip(e);
        }
        GameObject& readyObject = s.createObject("Ready");
        auto& ready = readyObject.addComponent<Ready>();
        ready.pressedReadyButton = pressed;
        ready.nonPressedReadyButton = notPressed;
        for (int p = 1; p <= 2; ++p) {
            GameObject& cam = s.createObject(p == 1 ? "Camera (Player 1)" : "Camera (Player 2)");
            GameObject& canvas = s.createObject("Canvas", &cam);
            canvas.addComponent<ui::Canvas>();
            GameObject& button = s.createObject("ReadyButton", &canvas);
            // The button's ordinary picture goes into sprite. Ready's choice is read from
            // overrideSprite, so a button nobody pressed still has an empty override.
            button.addComponent<ui::Image>().sprite = std::make_shared<engine::Sprite>();
            // The listener names component and method as strings, so renaming either in Ready
            // breaks the presses without a compile error here.
            button.addComponent<ui::Button>().onClick.push_back(
                {engine::ObjectRef(readyObject), "Ready", p == 1 ? "Player1ReadyUp" : "Player2ReadyUp", {}});
            // The paint screens are hidden while nobody paints.
            GameObject& screen =
                s.createObject(p == 1 ? "Paint Screen (Player 1)" : "Paint Screen (Player 2)");
            // The inner call makes "_MainScene" under the screen first, then the painter object
            // goes below it. saves() relies on exactly this path.
            GameObject& painterObject =
                s.createObject("TexturePainter", &s.createObject("_MainScene", &screen));
            // With withPainters off the object still exists but carries no painter component, so a
            // lookup finds the object and then nothing on it.
            if (withPainters) {
                if (p == 1)
                    painterObject.addComponent<TexturePainter>();
                else
                    painterObject.addComponent<TexturePainter2>();
            }
            // Ready is handed the hidden screen, not the painter object, so it has to find the
            // painter beneath an inactive parent.
            screen.setActive(false);
            (p == 1 ? ready.painter : ready.painter2) = engine::ObjectRef(screen);
        }
        ui::ensureEventSystem(s);
    }

    // A failed ASSERT returns from this helper only; the calling test carries on after it.
    void start() {
        ASSERT_TRUE(e.loadSceneNow(0));
        run.step(2);
    }
    // Looked up on each call and dereferenced unchecked, so this and button() may be used only
    // while the garage is the current scene. Tests read them before waiting for the arena.
    Ready& ready() { return *e.scene().find("Ready")->getComponent<Ready>(); }
    ui::Image& button(int p) {
        return *e.scene()
                    .find(p == 1 ? "Camera (Player 1)" : "Camera (Player 2)")
                    ->findChild("Canvas/ReadyButton")
                    ->getComponent<ui::Image>();
    }
    // Needs the painters in place: with withPainters off the component lookup would give null and
    // be dereferenced.
    int saves(int p) {
        GameObject& o =
            *(p == 1 ? ready().painter : ready().painter2).get()->findChild("_MainScene/TexturePainter");
        if (p == 1) return o.getComponent<TexturePainter>()->saves;
        return o.getComponent<TexturePainter2>()->saves;
    }
    // A person's press on a ready button, then a frame.
    void press(int p) {
        // Fails at once if the press did not reach the button, so a later readiness check cannot
        // fail for that reason unnoticed.
        ASSERT_TRUE(ui::uiSystemOf(e).press(button(p).object()).delivered);
        run.step(1);
    }
    // Steps until the arena is there (at most `limit` frames).
    bool arenaArrives(int limit = 400) {
        // The name is tested before each step, so no frame runs if the arena is already there.
        // When it never comes, all `limit` frames are spent before the answer is false.
        for (int i = 0; i < limit && e.scene().currentName() != "Arena"; ++i) run.step(1);
        return e.scene().currentName() == "Arena";
    }
};

TEST(Ready, PressesToggleReadinessAndPictureAndBothReadyLoadTheArena) {
    struct Case {
        const char* presses;   // whose ready button, in order
        bool one, two;         // ready afterwards
        const char* picture1;  // the button's override picture: "", "pressed" or "not pressed"
        const char* picture2;
        bool loads;
    } cases[] = {
        {"1", true, false, "pressed", "", false},
        {"11", false, false, "not pressed", "", false},
        {"111", true, false, "pressed", "", false},
        {"12", true, true, "pressed", "pressed", true},
        {"21", true, true, "pressed", "pressed", true},
        {"112", false, true, "not pressed", "pressed", false},
        {"221", true, false, "pressed", "not pressed", false},
        {"1122", false, false, "not pressed", "not pressed", false},
        {"1121", true, true, "pressed", "pressed", true},
    };
    // Each row gets a fresh rig, so both players start unready and no load carries over from the
    // row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        ReadyRig rig;
        rig.start();
        // Turns a digit into a player number: '2' - '0' is 2. For "1121" Player 1 confirms,
        // withdraws, Player 2 confirms, and the last press makes both ready, so the arena loads.
        // "112" stops one press earlier with Player 1 unready.
        for (const char* p = c.presses; *p; ++p) rig.press(*p - '0');
        EXPECT_EQ(rig.ready().playerOneReady, c.one);
        EXPECT_EQ(rig.ready().playerTwoReady, c.two);
        for (int p = 1; p <= 2; ++p) {
            auto& picture = rig.button(p).overrideSprite;
            EXPECT_EQ(picture ? picture->name : "", p == 1 ? c.picture1 : c.picture2) << "player " << p;
        }
        // Comes last because a successful load removes the garage that the checks above read from.
        EXPECT_EQ(rig.arenaArrives(), c.loads);
        EXPECT_EQ(rig.arenaBuilds, c.loads ? 1 : 0);
    }
}

TEST(Ready, SavesThePaintOfAPaintedPlayerOnEachConfirm) {
    ReadyRig rig;
    rig.painted1 = true;
    rig.start();
    rig.press(1);
    EXPECT_EQ(rig.saves(1), 1);
    rig.press(1);  // withdrawing saves nothing
    EXPECT_EQ(rig.saves(1), 1);
    rig.press(1);
    EXPECT_EQ(rig.saves(1), 2);
    rig.press(2);
    // Player 2 was not marked as painted, so confirming saves nothing although a painter is there.
    // The count is read before the arena replaces the garage.
    EXPECT_EQ(rig.saves(2), 0);
    EXPECT_TRUE(rig.arenaArrives());
}

TEST(Ready, WithoutTheSetupObjectNobodyIsPaintedAndNothingLoads) {
    ReadyRig rig;
    rig.withSetup = false;
    rig.start();
    rig.press(1);
    rig.press(2);
    EXPECT_TRUE(rig.ready().playerOneReady && rig.ready().playerTwoReady);
    // The painters exist in this rig, so zero saves shows that a missing setup object counts as
    // "not painted".
    EXPECT_EQ(rig.saves(1) + rig.saves(2), 0);
    EXPECT_TRUE(rig.log.contains("no \"GameSetup\"", engine::LogLevel::warning));
    EXPECT_EQ(rig.log.count(engine::LogLevel::error), 0);
    EXPECT_FALSE(rig.arenaArrives(200));
}

TEST(Ready, APaintedPlayerWithoutAPainterIsReadyWithAWarning) {
    ReadyRig rig;
    rig.painted1 = rig.painted2 = true;
    rig.withPainters = false;
    rig.start();
    rig.press(1);
    rig.press(2);
    EXPECT_TRUE(rig.log.contains("no TexturePainter to save", engine::LogLevel::warning));
    EXPECT_TRUE(rig.log.contains("no TexturePainter2 to save", engine::LogLevel::warning));
    EXPECT_TRUE(rig.arenaArrives());
}

// Confirming again while the arena loads asks for the load once more: one arena is built and
// shown, and nothing is left running for the garage's loads.
TEST(Ready, ConfirmingAgainDuringTheLoadBuildsOneArena) {
    ReadyRig rig;
    rig.painted2 = true;
    rig.start();
    // Taken after the garage has settled and before any press, so it is the baseline for whatever
    // the loads start.
    std::size_t routinesBefore = rig.e.routineCount();
    rig.press(1);
    rig.press(2);
    rig.press(2);
    rig.press(2);
    // Player 2 confirms, withdraws and confirms again: the first and third press save, the second
    // does not.
    EXPECT_EQ(rig.saves(2), 2);
    ASSERT_TRUE(rig.arenaArrives());
    // Gives a second load time to finish, if one were still under way, before the builds are
    // counted.
    rig.run.step(100);
    EXPECT_EQ(rig.arenaBuilds, 1);
    EXPECT_EQ(rig.e.scene().currentName(), "Arena");
    EXPECT_FALSE(rig.e.isLoading());
    EXPECT_LE(rig.e.routineCount(), routinesBefore);
}

}  // namespace
}  // namespace gearbrawl::tests
