// The arena choice: previews, skies and titles, and the choose buttons that store the arena and
// go on to the garage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/names.h"
#include "content/scenes.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "garage/MapImages.h"
#include "garage/MapSelect.h"
#include "match/GameSetup.h"
#include "menu/levelLoadingScreen.h"

namespace gearbrawl::choice_tests {

namespace ui = engine::ui;

// A bare preview setup: `mapCount` preview objects, `skyCount` skies and two titles.
class MapImages : public ::testing::Test {
protected:
    // The runner owns the engine and must be declared before the reference to it, since members
    // are set up in order. The fixture has the same name as the component it tests, so the
    // component is written with its full namespace.
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();
    ::gearbrawl::MapImages* images = nullptr;
    // These two lists hold the same objects, in the same order, as the component's own, so a test
    // can compare by position.
    std::vector<engine::GameObject*> maps;
    std::vector<std::shared_ptr<engine::Material>> skies;
    ui::Text* text1 = nullptr;
    ui::Text* text2 = nullptr;

    // The preview and sky counts are separate so that a test can make one list shorter than the
    // other. Both titles start as "before", which shows whether a call has touched them. Call it
    // once per test, before anything that uses `images` or the texts.
    void build(int mapCount, int skyCount) {
        engine::GameObject& root = e.scene().createObject("Choice");
        root.addComponent<ui::Canvas>();
        images = &root.addComponent<::gearbrawl::MapImages>();
        for (int i = 0; i < mapCount; ++i) {
            maps.push_back(&e.scene().createObject("Map " + std::to_string(i)));
            images->maps.push_back(engine::ObjectRef(maps.back()));
        }
        for (int i = 0; i < skyCount; ++i) {
            skies.push_back(std::make_shared<engine::Material>());
            images->skyboxes.push_back(skies.back());
        }
        text1 = &e.scene().createObject("Title", &root).addComponent<ui::Text>();
        text2 = &e.scene().createObject("Title Again", &root).addComponent<ui::Text>();
        text1->text = text2->text = "before";
        images->text1 = engine::Ref<ui::Text>(text1);
        images->text2 = engine::Ref<ui::Text>(text2);
        runner.step(1);
    }
    // Gives the position of the one active preview, -1 when none is active and -2 when several
    // are. With -2, two previews left on can't pass for a correct one.
    int shown() const {
        int which = -1, count = 0;
        for (std::size_t i = 0; i < maps.size(); ++i)
            if (maps[i]->activeSelf()) which = static_cast<int>(i), ++count;
        return count == 1 ? which : count == 0 ? -1 : -2;
    }
    // Reads the sky the renderer will use, not a field of the component. Comparing the pointers
    // tells whether it is the very same material.
    std::shared_ptr<engine::Material> sky() { return engine::rendererOf(e).settings().skybox; }
};

TEST_F(MapImages, TitlesOnlyForZeroToThree) {
    build(6, 6);
    struct Case {
        int num;
        const char* title;  // nullptr: the texts stay as they were
    } cases[] = {{2, "Pyramid Panic"}, {0, "Rooftop Rumble"}, {3, "Stranded Island"},
                 {1, "Oil Slick"},     {4, nullptr},          {5, nullptr}};
    // Carries the expected title from case to case. After position 1 it is "Oil Slick", and
    // positions 4 and 5 change the preview and the sky but must leave that title standing.
    std::string last = "before";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        images->setNewImage(c.num);
        EXPECT_EQ(shown(), c.num);
        EXPECT_EQ(sky(), skies[static_cast<std::size_t>(c.num)]);
        if (c.title) last = c.title;
        EXPECT_EQ(text1->text, last);
        EXPECT_EQ(text2->text, last);
    }
}

// Previews, skies and titles each have their own limit, here 3, 2 and 4, and a position past one
// of them must not stop the others from changing.
TEST_F(MapImages, PositionsPastEitherListChangeOnlyWhatIsThere) {
    build(3, 2);
    images->setNewImage(1);
    // This is the sky of position 1, the last one there is, and it has to stay through every later
    // call.
    auto skyBefore = sky();

    images->setNewImage(2);  // a preview but no sky
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(sky(), skyBefore);
    EXPECT_EQ(text1->text, "Pyramid Panic");

    images->setNewImage(3);  // neither: every preview hidden, the sky kept; the title still has its name
    EXPECT_EQ(shown(), -1);
    EXPECT_EQ(sky(), skyBefore);
    EXPECT_EQ(text2->text, "Stranded Island");

    // A negative position hides all previews like one past the end, and it has no title, so the
    // name from position 3 stays.
    images->setNewImage(-1);
    EXPECT_EQ(shown(), -1);
    EXPECT_EQ(sky(), skyBefore);
    EXPECT_EQ(text1->text, "Stranded Island");
}

// Stands in for the menu flow's loading screen on the setup object: notes what the choice looked
// like at the moment the garage was asked for, and starts that load.
class levelLoadingScreen final : public engine::Behaviour {
public:
    int loads = 0;
    // Starts as true, so a false afterwards can only come from a `Load2` call that found the
    // choice hidden.
    bool choiceShownAtLoad = true;
    std::string mapAtLoad;
    // Notes the state first and starts the load last. A choice that can't be found counts as
    // hidden, but the setup object with its `GameSetup` has to be there, as it is used without a
    // check.
    void Load2() {
        ++loads;
        engine::GameObject* choice = scene().find("Arena Choice");
        choiceShownAtLoad = choice && choice->activeInHierarchy();
        mapAtLoad = scene().find(names::gameSetup)->getComponent<GameSetup>()->map;
        engine().loadSceneAsync(2);
    }
    GB_FIELDS(levelLoadingScreen, loads, Load2);
};

class ArenaChoice : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    engine::Engine& e = runner.engine();

    // The scenes have to be registered before one can be loaded by name. A failed load ends SetUp,
    // and the test body doesn't run.
    void SetUp() override {
        engine::rendererOf(e);
        content::registerScenes(e);
        ASSERT_TRUE(e.loadSceneNow("Arena Choice"));
        runner.step(1);
    }
    // Throws when the object is missing, so the test fails with the name in the message instead of
    // using a null pointer.
    engine::GameObject& get(const std::string& name) {
        engine::GameObject* o = e.scene().find(name);
        if (!o) throw std::runtime_error("no " + name);
        return *o;
    }
    // Presses the button as the UI system would and tells whether the press arrived. It is false
    // for a button in a hidden choice.
    bool press(const std::string& name) { return ui::uiSystemOf(e).press(get(name)).delivered; }
};

class MapSelect : public ArenaChoice {};

TEST_F(MapSelect, HidesTheChoiceBeforeTheLoad) {
    // The recorder takes the place of the real loading screen, which it is named after.
    engine::GameObject& setupObject = get(std::string(names::gameSetup));
    // Matches on the type name as text, because this file's own `levelLoadingScreen` is a
    // different class with the same name.
    for (const auto& c : setupObject.components())
        if (c->typeName() == "levelLoadingScreen") e.scene().destroy(*c);
    runner.step(1);
    auto& loader = setupObject.addComponent<levelLoadingScreen>();
    ASSERT_TRUE(press("Choose Pyramid Panic"));
    // No frame has run since the press, so the arena was stored, the choice hidden and the load
    // asked for within the press itself.
    EXPECT_EQ(loader.loads, 1);
    EXPECT_FALSE(loader.choiceShownAtLoad);
    EXPECT_EQ(loader.mapAtLoad, "Pyramid Panic");
    EXPECT_FALSE(get(std::string(names::gameSetup)).getComponent<GameSetup>()->map.empty());
    EXPECT_TRUE(e.isLoading());
    // Hidden, the choice takes no second press while the garage loads.
    EXPECT_FALSE(ui::uiSystemOf(e).press(*e.scene().findAllNamed("Choose Oil Slick").front()).delivered);
    EXPECT_EQ(loader.loads, 1);
}

TEST_F(MapSelect, TheGarageLoadsBehindTheHiddenChoice) {
    // This reference is used only until the load begins. Once the scene changes, the checks look
    // objects up again through `get`.
    engine::GameObject& choice = get("Arena Choice");
    ASSERT_NE(get(std::string(names::gameSetup)).getComponent<::gearbrawl::levelLoadingScreen>(), nullptr);
    ASSERT_TRUE(press("Choose Pyramid Panic"));
    // At once: the arena is stored and the choice hidden; the loading screen fades first.
    EXPECT_EQ(get(std::string(names::gameSetup)).getComponent<GameSetup>()->map, "Pyramid Panic");
    EXPECT_FALSE(choice.activeInHierarchy());
    EXPECT_FALSE(e.isLoading());
    // Hidden, the choice takes no second press while the garage comes.
    EXPECT_FALSE(ui::uiSystemOf(e).press(*e.scene().findAllNamed("Choose Oil Slick").front()).delivered);
    int frames = 0;
    // The limit of 200 frames turns a load that never starts into a failed test instead of an
    // endless loop. The next loop goes on with the same count, up to 400 in all.
    while (!e.isLoading() && frames < 200) {
        runner.step(1);
        ++frames;
        EXPECT_FALSE(choice.activeInHierarchy()) << "frame " << frames;
    }
    ASSERT_TRUE(e.isLoading());
    // At least one frame went by between the press and the load, so the fade did come first.
    EXPECT_GT(frames, 0);
    while (e.isLoading() && frames < 400) runner.step(1), ++frames;
    EXPECT_EQ(e.scene().currentIndex(), 2);
    // The setup object is looked up in the new scene, which shows that it came through the load
    // with its arena still stored.
    EXPECT_EQ(get(std::string(names::gameSetup)).getComponent<GameSetup>()->map, "Pyramid Panic");
}

TEST_F(ArenaChoice, EachChooseButtonPassesItsArenasSceneName) {
    for (std::string_view title : ::gearbrawl::MapImages::titles) {
        SCOPED_TRACE(title);
        auto& button = *get("Choose " + std::string(title)).getComponent<ui::Button>();
        // A button may have several bindings, so the one that stores the arena is found by its
        // operation and not by its place in the list.
        auto choose = std::find_if(button.onClick.begin(), button.onClick.end(),
                                   [](const engine::Binding& b) { return b.operation == "setMap"; });
        ASSERT_NE(choose, button.onClick.end());
        EXPECT_EQ(choose->behaviour, "MapSelect");
        EXPECT_EQ(choose->argument, title);
        // The title is also the name of a scene, so a title spelled differently from its scene
        // would give an index that is no arena.
        int index = e.sceneIndexOf(title);
        EXPECT_TRUE(names::isArenaScene(index)) << index;
    }
}

TEST_F(ArenaChoice, PreviewCardsShowTheirArenaSkyAndTitle) {
    auto& images = *get("Arena Choice").getComponent<::gearbrawl::MapImages>();
    ASSERT_EQ(images.maps.size(), 4u);
    ASSERT_EQ(images.skyboxes.size(), 4u);
    // Goes through the cards out of order, so the right result can't come from moving one step on
    // with each press. For i = 1, only preview 1 may be active, with sky 1 and title 1.
    for (int i : {3, 1, 2, 0}) {
        const std::string title(::gearbrawl::MapImages::titles[static_cast<std::size_t>(i)]);
        SCOPED_TRACE(title);
        ASSERT_TRUE(press("Preview " + title));
        runner.step(1);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(images.maps[static_cast<std::size_t>(j)].get()->activeSelf(), i == j) << j;
        EXPECT_EQ(engine::rendererOf(e).settings().skybox, images.skyboxes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(images.text1.get()->text, title);
        EXPECT_EQ(images.text2.get()->text, title);
    }
}

TEST_F(ArenaChoice, TheSetupObjectIsARootOutsideTheChoice) {
    // Looks for all objects of that name, since a plain find would not show a second one.
    auto all = e.scene().findAllNamed(names::gameSetup);
    ASSERT_EQ(all.size(), 1u);
    // Choosing an arena hides the choice and everything under it. A setup object without a parent
    // stays active, and it also outlives the scene, so the garage can read the stored arena.
    EXPECT_EQ(all[0]->parent(), nullptr);
    EXPECT_NE(all[0]->getComponent<GameSetup>(), nullptr);
    EXPECT_TRUE(all[0]->survivesSceneLoads());
    EXPECT_NE(&get("Arena Choice").root(), all[0]);
}

}  // namespace gearbrawl::choice_tests
