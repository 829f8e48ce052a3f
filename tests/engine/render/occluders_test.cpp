// Offscreen pixel tests of occluders (what stands wholly beyond a solid box is kept out of the band
// of the view the box covers) and of frames whose sky cameras tile the screen: the pictures are the
// ones drawn without either saving.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "support/gl.h"

using namespace gearbrawl::engine;

namespace {

// A floor slab, towers standing beside it from far below it to high above it, a crate on it and a
// sun; the sky fills the rest.
struct Rooftop : ::testing::Test {
    Engine engine;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* floor = nullptr;

    void SetUp() override {
        renderer = &rendererOf(engine);
        if (!renderer->openOffscreen(96, 64)) GEARBRAWL_WITHOUT_GL("no offscreen GL on this machine");
        Scene& s = engine.scene();
        GameObject& sun = s.createObject("Sun");
        sun.setLocalEulerAngles({40, -30, 0});
        sun.addComponent<Light>().shadowStrength = 1;
        floor = &box("Floor", {0, -0.5f, 0}, {20, 1, 20}, Color{0.8f, 0.8f, 0.75f, 1});
        floor->castShadows = false;
        box("Crate", {1, 0.5f, 3}, {1, 1, 1}, Color{0.9f, 0.5f, 0.1f, 1});
        for (int i = 0; i < 6; ++i) {
            float x = -18 + 7.2f * static_cast<float>(i);
            box("Tower", {x, -10, 18}, {3, 40, 3}, Color{0.3f + 0.1f * static_cast<float>(i), 0.4f, 0.6f, 1});
            box("Tower", {-18, -12, x}, {3, 36, 3},
                Color{0.5f, 0.3f + 0.1f * static_cast<float>(i), 0.3f, 1});
        }
        GameObject& cam = s.createObject("Camera");
        camera = &cam.addComponent<Camera>();
        camera->farClipPlane = 200;
    }
    MeshRenderer& box(const char* name, Vec3 at, Vec3 size, Color c) {
        GameObject& o = engine.scene().createObject(name);
        o.setPosition(at);
        o.setLocalScale(size);
        o.addComponent<MeshFilter>().mesh = Mesh::cube();
        return o.addComponent<MeshRenderer>(Material::lit(c));
    }
    void look(Vec3 from, Vec3 at) {
        camera->object().setPosition(from);
        camera->object().lookAt(at);
    }
    // The view with the floor as an occluder, drawn right after a frame that looked straight up
    // (so that a pixel it leaves undrawn shows), and the number of its narrowed draws.
    Image occluded(int& narrowed) {
        Quat view = camera->object().rotation();
        camera->object().setRotation(Quat::lookRotation(Vec3::up(), Vec3::forward()));
        renderer->captureScreen();
        camera->object().setRotation(view);
        floor->occluder = true;
        Image shot = renderer->captureScreen();
        narrowed = renderer->stats().narrowed;
        floor->occluder = false;
        return shot;
    }
    static int differing(const Image& a, const Image& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
        return n;
    }
};

TEST_F(Rooftop, AnOccluderLeavesThePictureAsItWasFromEveryView) {
    struct Row {
        const char* name;
        Vec3 from, at;
        Rect rect;
        bool turned;
        int quality;
        bool narrows;  // the floor hides a band of this view
    } rows[] = {
        {"across the floor", {0, 3, -8}, {0, 1, 10}, {0, 0, 1, 1}, false, 3, true},
        {"multisampled", {0, 3, -8}, {0, 1, 10}, {0, 0, 1, 1}, false, 5, true},
        {"turned half", {2, 3, -6}, {-3, 1, 12}, {0.5f, 0, 0.5f, 1}, true, 3, true},
        {"left half", {-4, 2, -9}, {6, 0, 8}, {0, 0, 0.5f, 1}, false, 3, true},
        {"toward a corner", {6, 2.5f, -6}, {-10, 0, 10}, {0, 0, 1, 1}, false, 3, true},
        {"at the edge, looking over it", {0, 3, 8.5f}, {0, -2, 20}, {0, 0, 1, 1}, false, 3, false},
        {"from below: the underside", {0, -6, -4}, {0, 0, 6}, {0, 0, 1, 1}, false, 3, true},
        {"from far outside", {0, 4, -40}, {0, 0, 0}, {0, 0, 1, 1}, false, 3, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        renderer->setQualityLevel(r.quality);
        camera->rect = r.rect;
        camera->turned = r.turned;
        look(r.from, r.at);
        int narrowed = 0;
        Image shot = occluded(narrowed);
        ASSERT_FALSE(shot.empty());
        EXPECT_EQ(narrowed > 0, r.narrows);
        EXPECT_EQ(differing(renderer->captureScreen(), shot), 0);
    }
}

TEST_F(Rooftop, WhatStandsOnTheOccluderIsDrawnWhole) {
    renderer->setQualityLevel(3);
    look({1, 3, 0.5f}, {1, 0.5f, 3});  // looking down: the floor's band is most of the view
    int narrowed = 0;
    Image shot = occluded(narrowed);
    ASSERT_FALSE(shot.empty());
    Color crate = shot.sample(0.5f, 0.5f);
    EXPECT_GT(crate.r, crate.b + 0.2f) << "the crate fills the middle of the view";
    EXPECT_GT(narrowed, 0);
    EXPECT_EQ(differing(renderer->captureScreen(), shot), 0);
}

TEST_F(Rooftop, PixelsNoSkyCameraCoversAreClearedEveryFrame) {
    renderer->setQualityLevel(3);
    look({0, 3, -8}, {0, 1, 10});
    ASSERT_FALSE(renderer->captureScreen().empty());  // the whole screen drawn once
    // Two halves with a gap between them, then two that tile the screen.
    GameObject& other = engine.scene().createObject("Second Camera");
    other.setPosition({0, 3, -8});
    other.lookAt({0, 1, 10});
    Camera& right = other.addComponent<Camera>();
    camera->rect = {0, 0, 0.4f, 1};
    right.rect = {0.6f, 0, 0.4f, 1};
    Image gap = renderer->captureScreen();
    Color middle = gap.sample(0.5f, 0.5f), side = gap.sample(0.2f, 0.8f);
    EXPECT_LT(middle.r + middle.g + middle.b, 0.01f);
    EXPECT_GT(side.r + side.g + side.b, 0.3f);
    camera->rect = {0, 0, 0.5f, 1};
    right.rect = {0.5f, 0, 0.5f, 1};
    Image tiled = renderer->captureScreen();
    Color seam = tiled.sample(0.5f, 0.8f);
    EXPECT_GT(seam.r + seam.g + seam.b, 0.3f);
}

}  // namespace
