// Offscreen pixel tests: render-texture read-back, the row convention, camera order, effects.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/png.h"
#include "engine/render/renderer.h"

using namespace gearbrawl::engine;

namespace {

// An engine whose renderer draws offscreen; tests skip when the machine has no GL at all.
struct Offscreen : ::testing::Test {
    Engine engine;
    Renderer* renderer = nullptr;
    void SetUp() override {
        renderer = &rendererOf(engine);
        if (!renderer->openOffscreen(64, 64)) GTEST_SKIP() << "no offscreen GL on this machine";
    }
    // An orthographic camera looking down +z at the x-y plane, 2 x 2 units across.
    Camera& canvasCamera(std::shared_ptr<RenderTexture> target) {
        GameObject& o = engine.scene().createObject("CanvasCam");
        o.setPosition({0, 0, -5});
        auto& c = o.addComponent<Camera>();
        c.orthographic = true;
        c.orthographicSize = 1;
        c.clearFlags = ClearFlags::solidColor;
        c.backgroundColor = Color::black();
        c.targetTexture = std::move(target);
        return c;
    }
    GameObject& quad(Vec3 at, Vec3 size, Color color) {
        GameObject& o = engine.scene().createObject("Quad");
        o.setPosition(at);
        o.setLocalScale(size);
        o.addComponent<MeshFilter>().mesh = Mesh::quad();
        o.addComponent<MeshRenderer>(Material::unlit(color));
        return o;
    }
};

TEST_F(Offscreen, RenderTextureReadBackShowsTheTopOfThePictureAtVOne) {
    auto rt = std::make_shared<RenderTexture>(32, 32);
    canvasCamera(rt);
    quad({0, 0.5f, 0}, {2, 1, 1}, Color{1, 0, 0, 1});   // top half red
    quad({0, -0.5f, 0}, {2, 1, 1}, Color{0, 0, 1, 1});  // bottom half blue
    engine.stepFrames(1);
    Image img = rt->readPixels(3);
    ASSERT_EQ(img.width, 32);
    ASSERT_EQ(img.channels, 3);
    Color top = img.sample(0.5f, 0.9f), bottom = img.sample(0.5f, 0.1f);
    EXPECT_GT(top.r, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(bottom.b, 0.9f);
    EXPECT_LT(bottom.r, 0.1f);
}

}  // namespace
