// Offscreen pixel tests of the sun's shadows: where they fall, at which quality levels, and what
// stays lit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "support/gl.h"

using namespace gearbrawl::engine;

namespace {

// A white floor seen from straight above, a box standing over its middle and a sun shining from
// the -x side at 45 degrees, so the box's shadow falls on the floor at +x.
struct SunlitFloor : ::testing::Test {
    Engine engine;
    Renderer* renderer = nullptr;
    GameObject* box = nullptr;

    void SetUp() override {
        renderer = &rendererOf(engine);
        if (!renderer->openOffscreen(64, 64)) GEARBRAWL_WITHOUT_GL("no offscreen GL on this machine");
        Scene& s = engine.scene();
        GameObject& cam = s.createObject("Camera");
        cam.setPosition({0, 12, 0});
        cam.setLocalEulerAngles({90, 0, 0});
        auto& c = cam.addComponent<Camera>();
        c.clearFlags = ClearFlags::solidColor;
        c.backgroundColor = Color::black();
        GameObject& sun = s.createObject("Sun");
        sun.setRotation(Quat::lookRotation(Vec3{1, -1, 0}.normalized(), Vec3::forward()));
        auto& light = sun.addComponent<Light>();
        light.color = Color::white();
        light.shadowStrength = 1;
        floor("Floor", {0, -0.5f, 0}, {14, 1, 14});
        box = &solid("Box", {0, 1.5f, 0}, {1, 1, 1});
    }
    GameObject& solid(const char* name, Vec3 at, Vec3 size) {
        GameObject& o = engine.scene().createObject(name);
        o.setPosition(at);
        o.setLocalScale(size);
        o.addComponent<MeshFilter>().mesh = Mesh::cube();
        o.addComponent<MeshRenderer>(Material::lit(Color::white()));
        return o;
    }
    GameObject& floor(const char* name, Vec3 at, Vec3 size) {
        GameObject& o = solid(name, at, size);
        o.getComponent<MeshRenderer>()->castShadows = false;
        return o;
    }
    // Brightness of what the camera above sees at world (x, z) on a surface `depth` units below
    // it (x to the right of the picture, z to its top).
    static float brightness(const Image& shot, float x, float z, float depth = 12) {
        float half = depth * std::tan(30 * degToRad);
        Color c = shot.sample(0.5f + x / (2 * half), 0.5f + z / (2 * half));
        return (c.r + c.g + c.b) / 3;
    }
    static float floorAt(const Image& shot, float x, float z) { return brightness(shot, x, z); }
};

TEST_F(SunlitFloor, ACasterDarkensTheFloorOnTheFarSideOnlyAtLevelsWithShadows) {
    struct Row {
        const char* name;
        int quality;
        bool shadowed;
    } rows[] = {{"fastest", 0, false}, {"fast", 1, false},      {"simple", 2, true},
                {"good", 3, true},     {"beautiful", 4, true}, {"fantastic", 5, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        renderer->setQualityLevel(r.quality);
        Image shot = renderer->captureScreen();
        ASSERT_FALSE(shot.empty());
        float under = floorAt(shot, 2, 0), beside = floorAt(shot, -3, 0), across = floorAt(shot, 2, 3);
        EXPECT_GT(beside, 0.3f);
        EXPECT_NEAR(across, beside, 0.05f);
        if (r.shadowed)
            EXPECT_LT(under, beside * 0.6f);
        else
            EXPECT_NEAR(under, beside, 0.05f);
    }
}

TEST_F(SunlitFloor, TheShadowFollowsItsCasterFromFrameToFrame) {
    renderer->setQualityLevel(3);
    Image first = renderer->captureScreen();
    ASSERT_FALSE(first.empty());
    box->setPosition({0, 1.5f, 3});
    Image second = renderer->captureScreen();
    EXPECT_LT(floorAt(second, 2, 3), floorAt(second, -3, 0) * 0.6f);
    EXPECT_NEAR(floorAt(second, 2, 0), floorAt(second, -3, 0), 0.05f);
}

TEST_F(SunlitFloor, AFloorThatReceivesNoShadowsStaysLitUnderACaster) {
    renderer->setQualityLevel(3);
    engine.scene().find("Floor")->getComponent<MeshRenderer>()->receiveShadows = false;
    Image shot = renderer->captureScreen();
    ASSERT_FALSE(shot.empty());
    EXPECT_NEAR(floorAt(shot, 2, 0), floorAt(shot, -3, 0), 0.05f);
}

}  // namespace
