// The paint studio scene, headless, with its own persistent data folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/paint_art.h"
#include "content/paint_screen.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/platform/files.h"
#include "match/GameSetup.h"
#include "paint/CanvasPainter.h"
#include "paint/PaintScreen.h"

namespace gearbrawl::tests {

// A fresh folder under the system's temporary folder, removed afterwards.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& name) {
        // The object's address keeps apart the folders of two rigs alive at the same time, as in
        // tests that build a second rig beside the first.
        path = std::filesystem::temp_directory_path() /
               (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // Tests check that a file does not exist yet, so anything left under the same name has to
        // go first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // A destructor must not throw, so both calls report into `ec` and a failed removal is
        // ignored. The owner's rights are restored first, because a folder without them could not
        // be emptied.
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
};

// The paint studio with short ways to each player's camera, painter, model and file. `data` is
// declared first and so destroyed last, after the engine that writes into it.
struct PaintRig {
    TempFolder data{"gearbrawl-paint"};
    engine::HeadlessRunner run;
    engine::Engine& e = run.engine();
    engine::log::Capture log;

    // With `build` false the scene is registered but not loaded, and the lookups below, which
    // dereference what they find, must wait until it is.
    explicit PaintRig(bool build = true) {
        engine::log::setPrinting(false);
        engine::files::setUserFolder(data.path);
        e.addScene("Paint Studio", content::buildPaintStudio);
        if (build) {
            e.loadSceneNow("Paint Studio");
            run.step(2);
        }
    }

    engine::GameObject& view(int player) { return *run.scene().find(player == 1 ? "Camera (Player 1)" : "Camera (Player 2)"); }
    PaintScreen& screen(int player) { return *view(player).getComponent<PaintScreen>(); }
    // Reached through the component and not by name, since a search by name does not find a hidden
    // screen.
    engine::GameObject& paintScreen(int player) { return *screen(player).painter.get(); }
    CanvasPainter& painter(int player) {
        return *paintScreen(player).findChild("_MainScene/TexturePainter")->getComponentInChildren<CanvasPainter>();
    }
    engine::GameObject& model(int player) { return *paintScreen(player).findChild("_MainScene/Paint Model"); }
    GameSetup& setup() { return *run.scene().find("GameSetup")->getComponent<GameSetup>(); }
    void open(int player) {
        // The two frames let the opened screen settle, so a test can touch it as soon as this
        // returns.
        screen(player).openPainter();
        run.step(2);
    }
    // The screen pixel where a world point shows through a player's model camera.
    engine::Vec2 pixelOf(int player, engine::Vec3 world) {
        engine::Vec3 s = painter(player).sceneCamera->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Vec2 modelCentre(int player) { return pixelOf(player, model(player).position()); }
    std::filesystem::path file(int player) { return data.path / (player == 1 ? "Robo1paint.png" : "Robo2paint.png"); }
};

}  // namespace gearbrawl::tests
