// The paint screen's open and close, its controls, and the paint on the arena robot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/png.h"
#include "engine/ui/widgets.h"
#include "paint/ApplyPaint.h"
#include "paint/GUIManager.h"
#include "paint/SwapCarTexture.h"
#include "paint_rig.h"

namespace gearbrawl::tests {
namespace {

TEST(PaintScreen, OpensAndClosesOnceAndFlagsOnOpening) {
    PaintRig rig;
    PaintScreen& ps = rig.screen(1);
    engine::GameObject& garageCanvas = *rig.view(1).findChild("Canvas");
    EXPECT_FALSE(rig.setup().player1Painted);
    ps.closePainter();
    EXPECT_FALSE(std::filesystem::exists(rig.file(1))) << "closing a closed screen does nothing";
    rig.view(1).setPosition({7, 7, 7});
    ps.openPainter();
    EXPECT_TRUE(rig.paintScreen(1).activeSelf());
    EXPECT_FALSE(garageCanvas.activeSelf());
    EXPECT_TRUE(rig.setup().player1Painted);
    EXPECT_FALSE(rig.setup().player2Painted);
    ps.closePainter();
    EXPECT_TRUE(std::filesystem::exists(rig.file(1))) << "written before closePainter returns";
    EXPECT_FALSE(rig.paintScreen(1).activeSelf());
    EXPECT_TRUE(garageCanvas.activeSelf());
    EXPECT_EQ(rig.view(1).position(), rig.run.scene().find("downTarget")->position());
    EXPECT_TRUE(rig.setup().player1Painted) << "nothing sets the flag back";

    // Player 2 for any tag but "Player".
    for (const char* tag : {"Player2", "Untagged"}) {
        PaintRig other;
        other.screen(1).robot->setTag(tag);
        other.screen(1).openPainter();
        EXPECT_TRUE(other.setup().player2Painted) << tag;
        EXPECT_FALSE(other.setup().player1Painted) << tag;
    }
}

TEST(PaintScreen, ModeButtonsAndTheSlider) {
    PaintRig rig;
    rig.open(1);
    auto& gui = *rig.paintScreen(1).findChild("Paint Interface")->getComponent<GUIManager>();
    struct Row {
        int value;
        Painter_BrushMode mode;
        const char* text;
    };
    const Row rows[] = {{0, Painter_BrushMode::DECAL, "<b>Mode:</b><color=purple>DECAL</color>"},
                        {1, Painter_BrushMode::PAINT, "<b>Mode:</b><color=orange>PAINT</color>"},
                        {2, Painter_BrushMode::PAINT, "<b>Mode:</b><color=orange>PAINT</color>"}};
    for (const Row& r : rows) {
        gui.SetBrushMode(r.value);
        EXPECT_EQ(rig.painter(1).mode, r.mode) << r.value;
        EXPECT_EQ(gui.guiTextMode->text, r.text) << r.value;
    }
    // The decal button passes 0 when a person presses it.
    rig.run.press("Paint Screen (Player 1)/Paint Interface/Decal Mode Button");
    EXPECT_EQ(rig.painter(1).mode, Painter_BrushMode::DECAL);
    // Code setting the slider calls nothing; a person's change sets brush and cursor.
    gui.sizeSlider->setValue(0.5f);
    EXPECT_EQ(rig.painter(1).brushSize, 3);
    gui.sizeSlider->setValueByPerson(0.5f);
    gui.sizeSlider->setValueByPerson(0.5f);
    rig.run.step(1);
    gui.sizeSlider->setValueByPerson(0.7f);
    gui.sizeSlider->setValueByPerson(0.5f);
    EXPECT_EQ(rig.painter(1).brushSize, 0.5f);
    EXPECT_EQ(rig.painter(1).brushCursor->localScale().x, 0.5f);
}

struct ArenaRig : PaintRig {
    engine::GameObject* part[2] = {};
    ArenaRig() : PaintRig(false) {
        e.addScene("Arena", [this](engine::Scene& s) {
            s.createObject("GameSetup").addComponent<GameSetup>();
            for (int p = 0; p < 2; ++p) {
                part[p] = &s.createObject(p == 0 ? "Chassis 1" : "Chassis 2");
                part[p]->setTag(p == 0 ? "Player" : "Player2");
                part[p]->addComponent<engine::MeshFilter>().mesh = engine::Mesh::cube();
                part[p]->addComponent<engine::MeshRenderer>(engine::Material::lit(engine::Color::white()));
            }
        });
        e.loadSceneNow("Arena");
    }
    GameSetup& setupHere() { return *run.scene().find("GameSetup")->getComponent<GameSetup>(); }
    void writePng(int player, engine::Image img) {
        auto bytes = engine::png::encode(img);
        engine::files::writeFileAtomic(file(player), bytes);
    }
    engine::Texture* shown(int p) { return part[p]->getComponent<engine::MeshRenderer>()->material().mainTexture().get(); }
    void paint() {
        for (auto* o : part) o->addComponent<ApplyPaint>();
        run.step(2);
    }
};

TEST(ApplyPaint, AFlaggedPlayersFileOnItsOwnMaterialOnly) {
    ArenaRig rig;
    rig.writePng(1, engine::Image(512, 512, 3, engine::Color{0, 1, 0, 1}));
    rig.writePng(2, engine::Image(8, 8, 3, engine::Color{1, 0, 0, 1}));
    rig.setupHere().player1Painted = true;  // Player 2 did not paint: the file from earlier stays unused
    auto shared = rig.part[0]->getComponent<engine::MeshRenderer>()->sharedMaterial();
    rig.paint();
    ASSERT_NE(rig.shown(0), nullptr);
    EXPECT_EQ(rig.shown(0)->width(), 512);
    EXPECT_EQ(rig.shown(0)->height(), 512);
    EXPECT_EQ(rig.shown(1), nullptr);
    EXPECT_EQ(shared->mainTexture(), nullptr) << "the shared material is left alone";
}

TEST(ApplyPaint, DamagedMissingOrOddFiles) {
    struct Row {
        const char* what;
        std::function<void(ArenaRig&)> make;
        int width;  // 0: the designed look stays
        int warnings;
    };
    const Row rows[] = {
        {"no file", [](ArenaRig&) {}, 0, 0},
        {"a truncated file",
         [](ArenaRig& r) {
             auto b = engine::png::encode(engine::Image(64, 64, 3));
             b.resize(b.size() / 2);
             engine::files::writeFileAtomic(r.file(1), b);
         }, 0, 1},
        {"a folder under the name", [](ArenaRig& r) { std::filesystem::create_directories(r.file(1)); }, 0, 1},
        {"wider than 4096", [](ArenaRig& r) { r.writePng(1, engine::Image(4097, 1, 3)); }, 0, 1},
        {"RGBA converts", [](ArenaRig& r) { r.writePng(1, engine::Image(3, 5, 4, engine::Color{1, 1, 1, 0.5f})); }, 3, 0},
    };
    for (const Row& row : rows) {
        ArenaRig rig;
        row.make(rig);
        rig.setupHere().player1Painted = true;
        rig.log.clear();
        rig.paint();
        if (row.width == 0)
            EXPECT_EQ(rig.shown(0), nullptr) << row.what;
        else
            EXPECT_EQ(rig.shown(0) ? rig.shown(0)->width() : -1, row.width) << row.what;
        EXPECT_EQ(rig.log.count(engine::LogLevel::warning) + rig.log.count(engine::LogLevel::error), row.warnings)
            << row.what;
    }
}

TEST(PaintFile, FailedWriteKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    PaintRig rig;
    rig.open(1);
    rig.screen(1).closePainter();
    auto before = engine::files::readFile(rig.file(1));
    ASSERT_TRUE(before);
    std::filesystem::permissions(rig.data.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    rig.log.clear();
    rig.painter(1).SaveTexture();
    std::filesystem::permissions(rig.data.path, std::filesystem::perms::owner_all);
    EXPECT_EQ(*engine::files::readFile(rig.file(1)), *before);
    EXPECT_EQ(rig.log.count(engine::LogLevel::warning) + rig.log.count(engine::LogLevel::error), 1);
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(rig.data.path)) files += f.is_regular_file();
    EXPECT_EQ(files, 1) << "no stray temporary file";
}

TEST(SwapCarTexture, StepsRoundThePresets) {
    engine::HeadlessRunner run;
    auto& mesh = run.scene().createObject("MainMesh");
    mesh.addComponent<engine::MeshFilter>().mesh = engine::Mesh::cube();
    mesh.addComponent<engine::MeshRenderer>();
    auto& swap = run.scene().createObject("Switcher").addComponent<SwapCarTexture>();
    for (int i = 0; i < 3; ++i) swap.textures.push_back(std::make_shared<engine::Texture>(1 + i, 1));
    run.step(1);
    auto* mat = mesh.getComponent<engine::MeshRenderer>()->material().mainTexture().get();
    EXPECT_EQ(mat, swap.textures[0].get());
    for (int want : {1, 2, 0, 1}) {
        swap.SwapTexture();
        EXPECT_EQ(mesh.getComponent<engine::MeshRenderer>()->material().mainTexture(), swap.textures[static_cast<std::size_t>(want)]);
    }
    swap.textures.clear();
    swap.SwapTexture();  // an empty list changes nothing
    EXPECT_EQ(swap.counter, 1);
}

}  // namespace
}  // namespace gearbrawl::tests
