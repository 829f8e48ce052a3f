// The paint screen's open and close, its controls, and the paint on the arena robot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <csignal>
#include <unistd.h>

#include "engine/platform/png.h"
#include "engine/ui/widgets.h"
#include "paint/ApplyPaint.h"
#include "paint/GUIManager.h"
#include "paint/SwapCarTexture.h"
#include "common/names.h"
#include "content/robots.h"
#include "paint_rig.h"

namespace gearbrawl::tests {
namespace {

using engine::GameObject;

// Exercises painting from both ends. PaintRig tests open, use and close a player's paint screen,
// then look at the flags, the canvases and the PNG on disk. ArenaRig tests write that PNG
// themselves, set the flag in GameSetup and only then add ApplyPaint, so the file and the flag are
// what joins the two halves. The tests of damaged files and failed writes build a new rig for each
// row and clear the log just before the step under test, so the count covers that step alone.
TEST(PaintScreen, OpensAndClosesOnceAndFlagsOnOpening) {
    PaintRig rig;
    PaintScreen& ps = rig.screen(1);
    engine::GameObject& garageCanvas = *rig.view(1).findChild("Canvas");
    EXPECT_FALSE(rig.setup().player1Painted);
    ps.closePainter();
    EXPECT_FALSE(std::filesystem::exists(rig.file(1))) << "closing a closed screen does nothing";
    // Parks the view at an arbitrary place, so that matching downTarget after the close has to
    // come from a move and not from where the view began.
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
        // Retagged before opening, because the flag is chosen at that moment. This is still screen
        // 1, so player2Painted shows that the robot's tag decides and not the screen's number.
        other.screen(1).robot->setTag(tag);
        other.screen(1).openPainter();
        EXPECT_TRUE(other.setup().player2Painted) << tag;
        EXPECT_FALSE(other.setup().player1Painted) << tag;
    }
}

// Notes, as its object is shown or hidden, whether the player's file is there yet.
struct FileWatch final : engine::Behaviour {
    // Empty until the test assigns it after addComponent; a callback that comes earlier counts the
    // file as absent.
    std::filesystem::path file;
    std::vector<std::string> seen;
    void onEnable() override { seen.push_back(std::string("shown, file ") + (exists() ? "there" : "absent")); }
    void onDisable() override { seen.push_back(std::string("hidden, file ") + (exists() ? "there" : "absent")); }
    bool exists() const { return !file.empty() && std::filesystem::exists(file); }
};

// Two watchers turn the order of events into text that can be compared. Had the write come first,
// the garage would note "shown, file there"; had the screen hidden too early, the painter would
// note "hidden, file absent".
TEST(PaintScreen, ClosingShowsTheGarageThenWritesThenHides) {
    PaintRig rig;
    rig.open(1);
    auto& garage = rig.view(1).findChild("Canvas")->addComponent<FileWatch>();
    auto& painter = rig.paintScreen(1).addComponent<FileWatch>();
    garage.file = painter.file = rig.file(1);
    // Drops whatever was noted while the watchers were being added, so each list holds only what
    // closePainter causes.
    garage.seen.clear();
    painter.seen.clear();
    rig.view(1).setPosition({5, 6, 7});
    rig.screen(1).closePainter();
    EXPECT_EQ(garage.seen, (std::vector<std::string>{"shown, file absent"})) << "the garage comes back before the bake";
    EXPECT_EQ(painter.seen, (std::vector<std::string>{"hidden, file there"})) << "the screen hides after the write";
    GameObject& target = *rig.run.scene().find("downTarget");
    EXPECT_EQ(rig.view(1).position(), target.position());
    EXPECT_EQ(rig.view(1).rotation(), target.rotation());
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
    // Value 2 has the same result as 1: PAINT is not tied to the value 1 alone.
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
    // The loop above ended on value 2, which is PAINT, so DECAL here can only come from the press.
    EXPECT_EQ(rig.painter(1).mode, Painter_BrushMode::DECAL);
    // Code setting the slider calls nothing; a person's change sets brush and cursor.
    gui.sizeSlider->setValue(0.5f);
    // Gives a delayed reaction a frame to show itself before the old size of 3 is checked.
    rig.run.step(1);
    EXPECT_EQ(rig.painter(1).brushSize, 3);
    EXPECT_EQ(rig.painter(1).brushCursor->localScale().x, 3) << "nor does the cursor change";
    // The slider was just set to 0.5 by code, so these two calls bring no new value. Going to 0.7
    // and back below does, and brush and cursor must then follow the last value, with no frame
    // stepped in between.
    gui.sizeSlider->setValueByPerson(0.5f);
    gui.sizeSlider->setValueByPerson(0.5f);
    rig.run.step(1);
    gui.sizeSlider->setValueByPerson(0.7f);
    gui.sizeSlider->setValueByPerson(0.5f);
    EXPECT_EQ(rig.painter(1).brushSize, 0.5f);
    EXPECT_EQ(rig.painter(1).brushCursor->localScale().x, 0.5f);
}

// An arena reduced to two tagged cubes. Mind the two ways of counting: part and shown() take an
// index from 0, writePng() a player number from 1, so writePng(1, ...) belongs to shown(0).
struct ArenaRig : PaintRig {
    engine::GameObject* part[2] = {};
    ArenaRig() : PaintRig(false) {
        // Only registers the builder; part stays null until loadSceneNow runs it. The builder
        // keeps this, so the rig must stay where it was constructed.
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
    // Null means that no texture is on the part, which is how these tests recognise the designed
    // look of the plain white cubes.
    engine::Texture* shown(int p) { return part[p]->getComponent<engine::MeshRenderer>()->material().mainTexture().get(); }
    // Adds ApplyPaint only now, so files and flags must be ready before the call. The two steps
    // let it do its work before anything is checked.
    void paint() {
        for (auto* o : part) o->addComponent<ApplyPaint>();
        run.step(2);
    }
};

// Both files exist but only one flag is set. The sizes differ, 512 against 8, so the width also
// tells whose file was put on.
TEST(ApplyPaint, AFlaggedPlayersFileOnItsOwnMaterialOnly) {
    ArenaRig rig;
    rig.writePng(1, engine::Image(512, 512, 3, engine::Color{0, 1, 0, 1}));
    rig.writePng(2, engine::Image(8, 8, 3, engine::Color{1, 0, 0, 1}));
    rig.setupHere().player1Painted = true;  // Player 2 did not paint: the file from earlier stays unused
    // Taken before the paint, so the last check looks at the material the part started with,
    // whatever its renderer uses afterwards.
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
    // A missing file is silent even for a flagged player, while a file that is there but unusable
    // costs exactly one log line. The 4097 by 1 image is one pixel over in width only, and the 3
    // by 5 RGBA image must arrive with its width of 3.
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
        // Warnings and errors are added up, so the row fixes the number of lines and leaves their
        // level open.
        EXPECT_EQ(rig.log.count(engine::LogLevel::warning) + rig.log.count(engine::LogLevel::error), row.warnings)
            << row.what;
    }
}

// Each life is a new copy of the same template, so paint that reached the shared material would
// also change the template and every later copy. The texture pointer taken before the first copy
// is compared at the end to rule that out.
TEST(ApplyPaint, ARespawnedCopyPaintsAgain) {
    ArenaRig rig;
    rig.writePng(1, engine::Image(16, 16, 3, engine::Color{0, 0, 1, 1}));
    rig.setupHere().player1Painted = true;
    content::registerRobotTemplates(rig.e, engine::ScreenLayout::side);
    GameObject& robot = *rig.e.resources().findTemplate("Robots/" + std::string(names::robot1));
    const std::string chassis = std::string(names::body) + "/Chassis";
    auto* designed = robot.findChild(chassis)->getComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture().get();
    for (int life = 1; life <= 2; ++life) {
        GameObject& copy = rig.run.scene().instantiate(robot);
        rig.run.step(2);
        auto& worn = copy.findChild(chassis)->getComponent<engine::MeshRenderer>()->material();
        ASSERT_NE(worn.mainTexture(), nullptr) << "life " << life;
        // A texture alone would prove little, since a copy may bring the designed one; the width
        // of 16 points to the player's file.
        EXPECT_EQ(worn.mainTexture()->width(), 16) << "life " << life;
        rig.run.scene().destroy(copy);
        rig.run.step(1);
    }
    EXPECT_EQ(robot.findChild(chassis)->getComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture().get(),
              designed)
        << "the template keeps its designed look";
}

// Saves a good file, paints something more, makes the next save fail and expects the first file
// back byte for byte.
TEST(PaintFile, FailedWriteKeepsTheOldFile) {
    namespace fs = std::filesystem;
    struct Row {
        const char* what;
        bool asRootToo;  // root writes into read-only folders
        std::function<void(PaintRig&)> fail, mend;
    };
    // The limit belongs to the whole process, so the starting value is kept here for mend to
    // restore.
    struct rlimit unlimited {};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const Row rows[] = {
        {"a read-only folder", false,
         [](PaintRig& r) { fs::permissions(r.data.path, fs::perms::owner_read | fs::perms::owner_exec); },
         [](PaintRig& r) { fs::permissions(r.data.path, fs::perms::owner_all); }},
        // The file size limit stops the write part way, as a full disk does.
        {"the disk full part way", true,
         [&](PaintRig&) {
             // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit
             // return an error that the code under test can handle.
             std::signal(SIGXFSZ, SIG_IGN);
             // Copies the hard limit too and lowers only the soft one, because a process without
             // privileges may raise its soft limit again but not its hard one.
             struct rlimit small = unlimited;
             small.rlim_cur = 4096;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&](PaintRig&) {
             setrlimit(RLIMIT_FSIZE, &unlimited);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const Row& row : rows) {
        if (!row.asRootToo && geteuid() == 0) continue;
        SCOPED_TRACE(row.what);
        PaintRig rig;
        rig.open(1);
        rig.screen(1).closePainter();
        auto before = engine::files::readFile(rig.file(1));
        ASSERT_TRUE(before);
        // The limit stops only a write that grows past 4096 bytes. A picture of 3000 bytes would
        // be saved in full and the row would test nothing.
        ASSERT_GT(before->size(), 4096u) << "the old file is larger than the limit";
        rig.open(1);
        rig.run.touch(rig.modelCentre(1), 2);  // something new to write
        row.fail(rig);
        rig.log.clear();
        rig.painter(1).SaveTexture();
        // Has to come before the next ASSERT: a failed one leaves the test at once, and the file
        // size limit or the read-only folder would stay behind for whatever runs next.
        row.mend(rig);
        auto after = engine::files::readFile(rig.file(1));
        ASSERT_TRUE(after) << "the old file is gone";
        EXPECT_EQ(*after, *before);
        EXPECT_EQ(rig.log.count(engine::LogLevel::warning) + rig.log.count(engine::LogLevel::error), 1);
        EXPECT_TRUE(rig.log.contains("Robo1paint.png")) << "the line names the file";
        // Counts regular files only. The player's picture is the one expected, so a temporary file
        // left by the failed save would make it 2.
        int files = 0;
        for (const auto& f : fs::directory_iterator(rig.data.path)) files += f.is_regular_file();
        EXPECT_EQ(files, 1) << "no stray temporary file";
    }
}

TEST(SwapCarTexture, StepsRoundThePresets) {
    engine::HeadlessRunner run;
    auto& mesh = run.scene().createObject("MainMesh");
    mesh.addComponent<engine::MeshFilter>().mesh = engine::Mesh::cube();
    mesh.addComponent<engine::MeshRenderer>();
    auto& swap = run.scene().createObject("Switcher").addComponent<SwapCarTexture>();
    // Widths 1, 2 and 3 on separate objects; the checks compare the pointers, so each preset is
    // told apart by identity.
    for (int i = 0; i < 3; ++i) swap.textures.push_back(std::make_shared<engine::Texture>(1 + i, 1));
    run.step(1);
    auto* mat = mesh.getComponent<engine::MeshRenderer>()->material().mainTexture().get();
    EXPECT_EQ(mat, swap.textures[0].get());
    // Starting from preset 0, the third swap has to wrap from the last index, 2, back to 0. The
    // fourth leaves the counter at 1, the value expected after the list is emptied.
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
