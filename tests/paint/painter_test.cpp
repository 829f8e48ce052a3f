// The texture painter on the paint studio's real model: where stamps land, the bake at the limit
// and on request, the file it writes, and touches that belong to the other half.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/input.h"
#include "engine/platform/png.h"
#include "engine/render/renderer.h"
#include "paint/ColorSelector.h"
#include "paint_rig.h"
#include "support/gl.h"

namespace gearbrawl::tests {
namespace {

using engine::Vec2;
using engine::Vec3;

int stamps(CanvasPainter& p) { return p.stampCount(); }

// Touches held for exactly `frames` frames, then lifted.
void hold(PaintRig& rig, std::vector<Vec2> at, int frames) {
    // Each touch gets its own id, counted from 1, so several in one frame stay separate fingers.
    // The extra frame after lifting has no touches, so n frames on the model mean n stamps for
    // each finger.
    std::vector<engine::Touch> touches;
    for (std::size_t i = 0; i < at.size(); ++i)
        touches.push_back({static_cast<int>(i) + 1, engine::TouchPhase::stationary, at[i], {}});
    rig.run.input().setTouches(touches);
    rig.run.step(frames);
    rig.run.input().setTouches({});
    rig.run.step(1);
}

// Works out the expected place without the painter: a ray through the touched pixel finds a
// triangle, the hit point is turned into weights of its corners, and the weights blend the
// corners' texture coordinates. The stamp must lie there. The second half spoils one condition at
// a time and expects no stamp.
TEST(Painter, StampsWhereTheTextureCoordinatesSay) {
    PaintRig rig;
    rig.open(1);
    CanvasPainter& painter = rig.painter(1);
    auto* physics = rig.e.subsystem<engine::Physics>();
    ASSERT_NE(physics, nullptr);
    Vec2 at = rig.modelCentre(1) + Vec2{12, 9};
    auto ray = painter.sceneCamera->screenPointToRay(at);
    ASSERT_TRUE(ray);
    auto hit = physics->raycast(*ray, 200);
    // The index is used below to read the triangle list, so a hit that names no triangle has to
    // stop the test here.
    ASSERT_TRUE(hit && hit->triangleIndex >= 0);
    // The hit triangle's own coordinates, interpolated at the hit point.
    const engine::Mesh& mesh = *rig.model(1).getComponent<engine::MeshFilter>()->mesh;
    const auto& tri = mesh.triangles();
    // Three entries make a triangle, so triangle 5 has its corners at entries 15, 16 and 17.
    int i0 = tri[static_cast<std::size_t>(hit->triangleIndex) * 3], i1 = tri[hit->triangleIndex * 3 + 1],
        i2 = tri[hit->triangleIndex * 3 + 2];
    // The mesh's vertices are in the model's own space, so the hit point has to be brought there
    // before the two are compared.
    Vec3 local = rig.model(1).inverseTransformPoint(hit->point);
    auto v = [&](int i) { return mesh.vertices()[static_cast<std::size_t>(i)]; };
    Vec3 e0 = v(i1) - v(i0), e1 = v(i2) - v(i0), e2 = local - v(i0);
    // Solves for the weights b1 and b2 of the second and third corners; the first gets the rest.
    // With edges (1,0,0) and (0,1,0) and the point at (0.25, 0.5, 0), den is 1, b1 is 0.25, b2 is
    // 0.5, and 0.25 is left for the first corner.
    float d00 = engine::dot(e0, e0), d01 = engine::dot(e0, e1), d11 = engine::dot(e1, e1);
    float d20 = engine::dot(e2, e0), d21 = engine::dot(e2, e1), den = d00 * d11 - d01 * d01;
    float b1 = (d11 * d20 - d01 * d21) / den, b2 = (d00 * d21 - d01 * d20) / den;
    Vec2 uv = mesh.uv()[static_cast<std::size_t>(i0)] * (1 - b1 - b2) + mesh.uv()[static_cast<std::size_t>(i1)] * b1 +
              mesh.uv()[static_cast<std::size_t>(i2)] * b2;

    hold(rig, {at}, 1);
    ASSERT_EQ(stamps(painter), 1);
    engine::GameObject& stamp = *painter.brushContainer->child(0);
    // The canvas is centred on its container, so texture coordinates from 0 to 1 become positions
    // from -0.5 to 0.5: a u of 0.75 lies at x 0.25.
    EXPECT_NEAR(stamp.localPosition().x, uv.x - 0.5f, 1e-3f);
    EXPECT_NEAR(stamp.localPosition().y, uv.y - 0.5f, 1e-3f);
    EXPECT_EQ(stamp.localPosition().z, 0);
    // No size has been set in this test, so 3 is the size the painter starts with.
    EXPECT_EQ(stamp.localScale().x, 3);

    // Refusals: each leaves the stamps as they were, and still counts.
    struct Refusal {
        const char* what;
        std::function<void(engine::GameObject& model)> change;
    };
    const Refusal refusals[] = {
        {"another tag", [](engine::GameObject& m) { m.setTag("Player2"); }},
        {"not a mesh collider",
         [](engine::GameObject& m) {
             // The box takes over from the mesh collider so that the ray still meets something,
             // and the refusal is due to the kind of collider and not to a miss.
             m.getComponent<engine::MeshCollider>()->setEnabled(false);
             m.addComponent<engine::BoxCollider>();
         }},
        {"a mesh collider without a mesh", [](engine::GameObject& m) { m.getComponent<engine::MeshCollider>()->mesh = nullptr; }},
        {"farther than 200", [&](engine::GameObject&) { painter.sceneCamera->object().translate({0, 0, -260}); }},
    };
    for (const Refusal& r : refusals) {
        // Every case gets its own rig, so that one change cannot hide the effect of the next.
        PaintRig fresh;
        fresh.open(1);
        CanvasPainter& p = fresh.painter(1);
        Vec2 centre = fresh.modelCentre(1);
        // The case is picked by its text, so this string and the one in the table must stay the
        // same. Backing away 230 along the view direction keeps the model in sight but beyond 200,
        // and the pixel is taken again because the camera has moved.
        if (std::string(r.what) == "farther than 200") {
            engine::GameObject& cam = p.sceneCamera->object();
            cam.setPosition(cam.position() - cam.forward() * 230);
            centre = fresh.modelCentre(1);
        } else {
            r.change(fresh.model(1));
        }
        fresh.run.step(2);
        int counted = p.brushCounter;
        hold(fresh, {centre}, 1);
        EXPECT_EQ(stamps(p), 0) << r.what;
        // The counter and the number of stamps can therefore differ. The limit goes by the
        // counter, so touches that leave no paint bring the bake nearer too.
        EXPECT_EQ(p.brushCounter, counted + 1) << r.what;
    }
}

TEST(Painter, TwoTouchesOfOneFrameAndTheSizes) {
    PaintRig rig;
    rig.open(1);
    CanvasPainter& p = rig.painter(1);
    p.SetBrushSize(0.25f);
    Vec2 c = rig.modelCentre(1);
    hold(rig, {c, c + Vec2{6, 0}}, 1);
    ASSERT_EQ(stamps(p), 2);
    auto alpha = [&](int i) { return p.brushContainer->child(i)->getComponent<engine::SpriteRenderer>()->color.a; };
    // Both stamps come from the same frame and the same size, yet the first is opaque and the
    // second has half its alpha.
    EXPECT_NEAR(alpha(0), 1, 1e-5f);
    EXPECT_NEAR(alpha(1), 0.5f, 1e-5f);

    p.SetBrushSize(5);
    // No frame runs between the setters and these checks, so size and mode must reach the cursor
    // at once.
    EXPECT_EQ(p.brushCursor->localScale().x, 5);
    p.SetBrushMode(Painter_BrushMode::DECAL);
    EXPECT_EQ(p.brushCursor->getComponent<engine::SpriteRenderer>()->sprite, p.cursorDecal);
    hold(rig, {c}, 1);
    ASSERT_EQ(stamps(p), 3);
    engine::GameObject& decal = *p.brushContainer->child(2);
    EXPECT_EQ(decal.name(), "DecalEntity (copy)");
    EXPECT_EQ(decal.getComponent<engine::SpriteRenderer>()->color, engine::Color::white()) << "decals keep their colours";
    EXPECT_EQ(decal.localScale().x, 5);
    EXPECT_EQ(p.brushContainer->child(0)->localScale().x, 0.25f) << "placed stamps keep their size";
}

TEST(Painter, BakesAtTheLimitAndResumes) {
    PaintRig rig;
    rig.open(1);
    CanvasPainter& p = rig.painter(1);
    // A low limit keeps the run short: one stamp per frame reaches it in 20 frames.
    p.MAX_BRUSH_COUNT = 20;
    Vec2 c = rig.modelCentre(1);
    auto& input = rig.run.input();
    // One finger held still on the model: one stamp per frame; in the 20th the limit is reached.
    input.setTouches({{1, engine::TouchPhase::stationary, c, {}}});
    rig.run.step(20);
    EXPECT_EQ(stamps(p), 20);
    // Reaching the limit only starts the save. The cursor is hidden now and the file comes 0.1 s
    // later, so the cursor is out of the picture when the bake is made.
    EXPECT_TRUE(p.saving);
    EXPECT_FALSE(p.brushCursor->activeSelf());
    EXPECT_FALSE(std::filesystem::exists(rig.file(1)));
    rig.run.step(4);  // 0.08 s: not yet
    EXPECT_EQ(stamps(p), 20) << "no stamps while saving";
    EXPECT_FALSE(std::filesystem::exists(rig.file(1)));
    rig.run.step(2);  // past 0.1 s: baked, the file written, the stamps gone
    EXPECT_TRUE(std::filesystem::exists(rig.file(1)));
    EXPECT_EQ(stamps(p), 0);
    // The counter has to go back to 0 with the stamps, or the next touch would be at the limit
    // again.
    EXPECT_EQ(p.brushCounter, 0);
    EXPECT_TRUE(p.saving);
    rig.run.step(5);  // another 0.1 s: painting resumes
    EXPECT_FALSE(p.saving);
    // The finger is still down, so stamps may already have been placed in the frames just run. The
    // count is compared with this value and not with 0.
    int before = stamps(p);
    rig.run.step(1);
    EXPECT_EQ(stamps(p), before + 1);
    input.setTouches({});

    // A finger off the model counts too; further touches of the limit frame each bake again.
    PaintRig off;
    off.open(1);
    CanvasPainter& q = off.painter(1);
    q.MAX_BRUSH_COUNT = 10;
    Vec2 outside{5, 5};
    hold(off, {outside}, 9);
    EXPECT_EQ(q.brushCounter, 9);
    // Nine touches are counted and the limit is 10, so the first of these three reaches it. The
    // other two are still counted in the same frame, which makes 12.
    off.run.input().setTouches({{7, engine::TouchPhase::began, outside, {}}, {8, engine::TouchPhase::began, outside, {}},
                                {9, engine::TouchPhase::began, outside, {}}});
    off.run.step(1);
    off.run.input().setTouches({});
    EXPECT_TRUE(q.saving);
    EXPECT_EQ(q.brushCounter, 12);
    off.log.clear();
    int files = 0;
    auto last = std::filesystem::file_time_type{};
    for (int f = 0; f < 8; ++f) {
        off.run.step(1);
        if (std::filesystem::exists(off.file(1))) {
            auto t = std::filesystem::last_write_time(off.file(1));
            // This counts changes of the write time seen from one frame to the next. Several
            // writes within one frame look like one, which is why the check below asks only for at
            // least one.
            if (t != last) ++files, last = t;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(off.file(1)));
    EXPECT_GE(files, 1);
}

TEST(Painter, IgnoresTouchesOutsideItsView) {
    PaintRig rig;
    rig.open(1);
    // Both screens are open together, so both painters see every touch and each has to pick out
    // its own.
    rig.open(2);
    for (int player = 1; player <= 2; ++player) {
        // 3 minus the player gives the other one: 1 becomes 2 and 2 becomes 1.
        int other = 3 - player;
        CanvasPainter& mine = rig.painter(player);
        CanvasPainter& theirs = rig.painter(other);
        auto& wheel = *rig.paintScreen(other).findChild("_MainScene/Color Wheel")->getComponentInChildren<ColorWheel>();
        float hue = wheel.selectorAngle;
        int before = stamps(theirs);
        int mineBefore = stamps(mine);
        hold(rig, {rig.modelCentre(player)}, 1);
        EXPECT_EQ(stamps(mine), mineBefore + 1) << "player " << player << " paints";
        EXPECT_EQ(stamps(theirs), before) << "player " << other << "'s painter ignores the other half";
        // A touch on this half's wheel changes that wheel only.
        auto& own = *rig.paintScreen(player).findChild("_MainScene/Color Wheel");
        // The point to the right of the wheel's centre is a quarter turn from the top, hence the
        // hue of 0.25 expected below. The tolerance of 0.03 is about 11 degrees.
        engine::Vec3 s = own.getComponentInChildren<ColorWheel>()->refCamera->worldToScreenPoint(
            own.transformPoint({0.235f, 0, 0}));
        hold(rig, {{s.x, s.y}}, 1);
        EXPECT_NEAR(own.getComponentInChildren<ColorWheel>()->selectorAngle, 0.25f, 0.03f);
        EXPECT_EQ(wheel.selectorAngle, hue) << "the other wheel keeps its hue";
    }
}

TEST(Painter, OutsideBakeWritesBeforeReturning) {
    PaintRig rig;
    rig.open(1);
    CanvasPainter& p = rig.painter(1);
    rig.run.touch(rig.modelCentre(1), 3);
    ASSERT_GT(stamps(p), 0);
    // Unlike the bake at the limit, this one has no wait: no frame runs before the file is looked
    // for.
    p.SaveTexture();
    ASSERT_TRUE(std::filesystem::exists(rig.file(1)));
    auto bytes = engine::files::readFile(rig.file(1));
    ASSERT_TRUE(bytes);
    auto img = engine::png::decode(*bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, content::paintArt::canvasSize);
    EXPECT_EQ(img->height, content::paintArt::canvasSize);

    // From a hidden screen (a ready press after closing), with nothing new: the same picture again.
    rig.paintScreen(1).setActive(false);
    rig.run.step(2);
    // With the old file gone, finding one again proves that the second call wrote it.
    std::filesystem::remove(rig.file(1));
    p.SaveTexture();
    auto again = engine::files::readFile(rig.file(1));
    ASSERT_TRUE(again);
    // With no new stamps, baking over the last result must change nothing, down to the bytes of
    // the file.
    EXPECT_EQ(*again, *bytes);
    // With the two calls above this makes 32 bakes, of which at most 2 textures may still be alive
    // at the end.
    for (int i = 0; i < 30; ++i) {
        p.SaveTexture();
        rig.run.step(1);
    }
    rig.run.step(2);
    EXPECT_LE(p.liveBakedTextures(), 2) << "replaced bakes are released";
}

TEST(Painter, RoundTripsAStampIntoTheFile) {
    PaintRig rig;
    auto& renderer = engine::rendererOf(rig.e);
    if (!renderer.openOffscreen(1280, 720)) GEARBRAWL_WITHOUT_GL("no offscreen GL on this machine");
    rig.open(1);
    CanvasPainter& p = rig.painter(1);
    auto& wheel = *rig.paintScreen(1).findChild("_MainScene/Color Wheel")->getComponent<ColorSelector>();
    // Pure green: the ring at hue 1/3 and the hue corner of the triangle.
    wheel.SelectOuterColor({std::sin(2.0944f) * 0.24f, std::cos(2.0944f) * 0.24f});
    // The call above puts the ring at 2.0944 radians, 120 degrees clockwise from the top, about
    // (0.208, -0.12).
    wheel.SelectInnerColor(ColorWheel::hueCorner);
    Vec2 at = rig.modelCentre(1);
    engine::Vec3 uv;
    rig.run.step(1);
    rig.run.input().setTouches({{1, engine::TouchPhase::stationary, at, {}}});
    rig.run.step(1);
    // Asked while the finger is still down, since the list is emptied next. `uv` comes back
    // centred like a stamp's position, so 0.5 is added wherever the picture is sampled.
    ASSERT_TRUE(p.HitTestUVPosition(uv, 0));
    rig.run.input().setTouches({});
    rig.run.step(2);
    ASSERT_GT(stamps(p), 0);
    p.SaveTexture();
    auto bytes = engine::files::readFile(rig.file(1));
    ASSERT_TRUE(bytes);
    // The file is a standard 8-bit RGB PNG: colour type 2, depth 8.
    ASSERT_GT(bytes->size(), 26u);
    // The PNG signature takes 8 bytes, the first chunk's length and name 8 more, and width and
    // height another 8, so the depth is at offset 24 and the colour type at 25.
    EXPECT_EQ((*bytes)[24], 8);
    EXPECT_EQ((*bytes)[25], 2);
    auto img = engine::png::decode(*bytes);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, content::paintArt::canvasSize);
    // Setting PAINT_DUMP to a path keeps a copy of the picture to look at; unset, nothing more is
    // written.
    if (const char* dump = std::getenv("PAINT_DUMP")) engine::files::writeFileAtomic(dump, *bytes);
    engine::Color c = img->sample(uv.x + 0.5f, uv.y + 0.5f);
    EXPECT_LT(c.r, 0.1f);
    EXPECT_GT(c.g, 0.9f);
    EXPECT_LT(c.b, 0.1f);
    // The cursor stood on the stamp when the bake came: its ring must not be in the file.
    ASSERT_TRUE(p.brushCursor->activeSelf());
    // The distance from the stamp's centre to the cursor's ring: 0.8 * 0.5 * 32 is 12.8 sprite
    // pixels, divided by the pixels per unit and scaled by the brush size. The canvas is one unit
    // wide, so the result is also an offset in texture coordinates.
    float ring = 0.8f * 0.5f * 32 / content::paintArt::stampPixelsPerUnit * p.brushSize;
    engine::Color r = img->sample(uv.x + 0.5f + ring, uv.y + 0.5f);
    EXPECT_LT(r.b, 0.3f) << "the cursor's ring was baked";
}

}  // namespace
}  // namespace gearbrawl::tests
