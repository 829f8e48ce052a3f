// A console screenshot in a headless run draws that one picture; the frames after it stay as
// cheap as before (nothing drawn until the next picture is asked for).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"

namespace gearbrawl::engine {
namespace {

TEST(HeadlessPictures, AScreenshotDrawsOnlyItsOwnFrame) {
    Engine engine;
    Renderer& renderer = rendererOf(engine);
    renderer.setScreenSize(64, 32);
    GameObject& cam = engine.scene().createObject("Cam");
    cam.setPosition({0, 0, -5});
    cam.addComponent<Camera>();
    GameObject& box = engine.scene().createObject("Box");
    box.addComponent<MeshFilter>().mesh = Mesh::cube();
    box.addComponent<MeshRenderer>(Material::unlit(Color::white()));
    Console console(engine);
    std::string path = (std::filesystem::path(::testing::TempDir()) / "gearbrawl_headless_shot.png").string();

    std::string answer = console.execute("screenshot " + path);
    if (renderer.backend() == RenderBackendKind::null) GTEST_SKIP() << "no offscreen GL on this machine";
    ASSERT_TRUE(answer.starts_with("ok")) << answer;
    EXPECT_GT(renderer.stats().drawCalls, 0) << "the picture itself is drawn";

    for (int i = 0; i < 5; ++i) {
        engine.stepFrames(1);
        EXPECT_EQ(renderer.stats().drawCalls, 0) << "frame " << i << " after the screenshot was drawn";
    }
    EXPECT_TRUE(console.execute("screenshot " + path).starts_with("ok")) << "and the next picture is drawn again";
    EXPECT_GT(renderer.stats().drawCalls, 0);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace gearbrawl::engine
