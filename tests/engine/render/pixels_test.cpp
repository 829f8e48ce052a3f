// Offscreen pixel tests: render-texture read-back, the row convention, camera order, effects.
#include <gtest/gtest.h>

#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/files.h"
#include "engine/platform/png.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"
#include "support/gl.h"

using namespace gearbrawl::engine;

namespace {

// An engine whose renderer draws offscreen; tests skip (or fail, see support/gl.h) when the
// machine has no GL at all.
struct Offscreen : ::testing::Test {
    Engine engine;
    Renderer* renderer = nullptr;
    void SetUp() override {
        // A borrowed pointer: the renderer is reached through the engine, which is declared first
        // and lives as long as the fixture.
        renderer = &rendererOf(engine);
        if (!renderer->openOffscreen(64, 64)) GEARBRAWL_WITHOUT_GL("no offscreen GL on this machine");
    }
    // An orthographic camera looking down +z at the x-y plane, 2 x 2 units across.
    Camera& canvasCamera(std::shared_ptr<RenderTexture> target) {
        GameObject& o = engine.scene().createObject("CanvasCam");
        o.setPosition({0, 0, -5});
        auto& c = o.addComponent<Camera>();
        c.orthographic = true;
        // This is half the height of the view: 1 shows y from -1 to 1, and a square target shows
        // the same width. World x maps to u = (x + 1) / 2, so -0.5 is sampled at 0.25.
        c.orthographicSize = 1;
        c.clearFlags = ClearFlags::solidColor;
        // Black makes every pixel no object covers read as zero, which the tests use to show where
        // nothing was drawn.
        c.backgroundColor = Color::black();
        // A null target leaves the camera drawing to the screen, which captureScreen then reads.
        c.targetTexture = std::move(target);
        return c;
    }
    GameObject& quad(Vec3 at, Vec3 size, Color color) {
        GameObject& o = engine.scene().createObject("Quad");
        o.setPosition(at);
        // The quad mesh is one unit across, so the scale is its size in world units.
        o.setLocalScale(size);
        o.addComponent<MeshFilter>().mesh = Mesh::quad();
        // Unlit keeps the pixel equal to the colour passed in, so tests can compare colours
        // without a light in the scene.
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
    // v = 0.9 is world y = 0.8, inside the red quad, and v = 0.1 is y = -0.8, inside the blue one.
    // A read-back with its rows reversed would swap the two colours.
    Color top = img.sample(0.5f, 0.9f), bottom = img.sample(0.5f, 0.1f);
    EXPECT_GT(top.r, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(bottom.b, 0.9f);
    EXPECT_LT(bottom.r, 0.1f);
}

}  // namespace

namespace {

// An effect that inverts the picture through a custom pass (the second pass is a plain copy).
class InvertEffect final : public CameraEffect {
public:
    // The source picture reaches the shader as _MainTex. Only rgb is inverted; alpha is written as
    // 1, since inverting an opaque picture's alpha would make it transparent.
    std::shared_ptr<Material> material = Material::create(std::make_shared<Shader>(
        "Test/Invert", std::vector<std::string>{
                           "in vec2 vUV; uniform sampler2D _MainTex; out vec4 fragColor;\n"
                           "void main() { fragColor = vec4(1.0 - texture(_MainTex, vUV).rgb, 1.0); }\n"}));
    void onRenderImage(RenderTexture& source, RenderTexture& destination) override {
        // 0 picks the inverting pass. Red (1, 0, 0) in source becomes (0, 1, 1) in destination.
        blit(source, destination, material.get(), 0);
    }
};

TEST_F(Offscreen, AStampReadBackEncodedAndDecodedIsFoundAtItsTextureCoordinates) {
    auto rt = std::make_shared<RenderTexture>(64, 64);
    Camera& cam = canvasCamera(rt);
    cam.orthographicSize = 0.5f;  // the canvas covers -0.5 ... 0.5, so (u, v) sits at (u - 0.5, v - 0.5)
    // Off centre in both directions and by different amounts, so a picture flipped either way puts
    // the stamp somewhere else.
    const Vec2 uv{0.25f, 0.8f};
    // The centre is (-0.25, 0.3) and the stamp covers u 0.2 to 0.3 and v 0.75 to 0.85, about six
    // pixels each way, so the sample falls well inside its edges.
    quad({uv.x - 0.5f, uv.y - 0.5f, 0}, {0.1f, 0.1f, 1}, Color{0, 1, 0, 1});
    engine.stepFrames(1);
    auto bytes = png::encode(rt->readPixels(3));
    auto back = png::decode(bytes);
    ASSERT_TRUE(back);
    // Exact equality works because PNG is lossless and channels of 0 and 1 survive storage in
    // eight bits.
    EXPECT_EQ(back->sample(uv.x, uv.y), (Color{0, 1, 0, 1}));
    // The two mirrored spots, (0.25, 0.2) and (0.75, 0.8), must be empty; green there would mean a
    // flipped row or column order.
    EXPECT_EQ(back->sample(uv.x, 1 - uv.y), Color::black());
    EXPECT_EQ(back->sample(1 - uv.x, uv.y), Color::black());
}

TEST_F(Offscreen, AMaterialShowsARenderTextureDrawnEarlierInTheSameFrameAndItKeepsItsPicture) {
    auto rt = std::make_shared<RenderTexture>(16, 16);
    Camera& canvas = canvasCamera(rt);
    canvas.depth = 10;  // a higher depth than the screen camera: render textures still draw first
    // Only layer 3 is drawn into the texture. That keeps out the quad that shows it, which would
    // otherwise sample the texture while it is being drawn to.
    canvas.cullingMask = 1 << 3;
    GameObject& red = quad({0, 0, 0}, {4, 4, 1}, Color{1, 0, 0, 1});
    red.setLayer(3);
    // The screen camera looks at a quad that shows the render texture.
    GameObject& screenCam = engine.scene().createObject("ScreenCam");
    // Looking along +z from 95, this camera has the red quad at z = 0 behind it and the showing
    // quad at 100 in front.
    screenCam.setPosition({0, 0, 95});
    auto& sc = screenCam.addComponent<Camera>();
    sc.orthographic = true;
    sc.orthographicSize = 1;
    sc.clearFlags = ClearFlags::solidColor;
    sc.backgroundColor = Color::black();
    // The mask 1 is layer 0 alone, so the red quad cannot be seen directly and red on the screen
    // can only have come through the texture.
    sc.cullingMask = 1;
    GameObject& shown = quad({0, 0, 100}, {2, 2, 1}, Color::white());
    shown.getComponent<MeshRenderer>()->setSharedMaterial(Material::unlit(Color::white(), rt));
    Image screen = renderer->captureScreen();
    ASSERT_FALSE(screen.empty());
    EXPECT_GT(screen.sample(0.5f, 0.5f).r, 0.9f);
    // The showing quad is white, so low green tells the texture's red from a quad drawn without
    // its texture.
    EXPECT_LT(screen.sample(0.5f, 0.5f).g, 0.1f);
    // With its camera off the render texture keeps the last picture.
    canvas.setEnabled(false);
    // If the canvas were still drawn, the next frames would turn the texture blue; red afterwards
    // shows that it was left alone.
    red.getComponent<MeshRenderer>()->material().setColor(Color{0, 0, 1, 1});
    engine.stepFrames(2);
    EXPECT_GT(rt->readPixels().sample(0.5f, 0.5f).r, 0.9f);
}

TEST_F(Offscreen, PlayerTwosTurnedHalfIsDrawnUpsideDown) {
    // Each half is then 32 x 32, so both views are square and show the same 2 x 2 units.
    renderer->setScreenSize(64, 32);
    for (bool turned : {false, true}) {
        GameObject& o = engine.scene().createObject("Half");
        o.setPosition({0, 0, -5});
        auto& c = o.addComponent<Camera>();
        c.orthographic = true;
        c.orthographicSize = 1;
        // Both cameras share one pose, so the quad sits at the same place in each view and only
        // the turn can move it on the screen.
        c.rect = {turned ? 0.5f : 0.0f, 0, 0.5f, 1};
        c.turned = turned;
        c.clearFlags = ClearFlags::solidColor;
        c.backgroundColor = Color::black();
    }
    // It covers x -1 to 0 and y 0 to 1. That is u 0 to 0.25, v 0.5 to 1 in the upright half, and
    // after the half turn u 0.75 to 1, v 0 to 0.5 in the other.
    quad({-0.5f, 0.5f, 0}, {1, 1, 1}, Color{1, 1, 0, 1});  // top left of the view
    Image shot = renderer->captureScreen();
    ASSERT_EQ(shot.width, 64);
    EXPECT_GT(shot.sample(0.125f, 0.75f).r, 0.9f);  // upright half: top left
    EXPECT_LT(shot.sample(0.125f, 0.25f).r, 0.1f);
    EXPECT_GT(shot.sample(0.875f, 0.25f).r, 0.9f);  // turned half: bottom right
    // This is where the quad would appear if the right half were drawn without its turn.
    EXPECT_LT(shot.sample(0.625f, 0.75f).r, 0.1f);
}

TEST_F(Offscreen, CameraEffectsChangeThePictureAndADisabledOnePassesItOn) {
    renderer->setScreenSize(32, 32);
    Camera& cam = canvasCamera(nullptr);
    cam.backgroundColor = Color{0.2f, 0.2f, 0.2f, 1};
    auto& invert = cam.object().addComponent<InvertEffect>();
    // The quad fills the middle from 0.25 to 0.75 both ways, so the centre samples the quad and
    // (0.05, 0.05) the background.
    quad({0, 0, 0}, {1, 1, 1}, Color{1, 0, 0, 1});
    Image shot = renderer->captureScreen();
    EXPECT_NEAR(shot.sample(0.5f, 0.5f).r, 0, 0.02);
    EXPECT_NEAR(shot.sample(0.5f, 0.5f).g, 1, 0.02);
    // The background is inverted along with the quad: 1 - 0.2 = 0.8. The tolerance allows for
    // rounding to eight bits.
    EXPECT_NEAR(shot.sample(0.05f, 0.05f).r, 0.8f, 0.02);
    invert.setEnabled(false);
    shot = renderer->captureScreen();
    EXPECT_NEAR(shot.sample(0.5f, 0.5f).r, 1, 0.02);
    EXPECT_NEAR(shot.sample(0.05f, 0.05f).r, 0.2f, 0.02);
}

TEST(Screenshots, AHeadlessScreenshotDrawsOffscreenAndWritesAPngOfTheScreenSize) {
    Engine engine;
    Renderer& r = rendererOf(engine);
    // The size is set before any drawing context is opened; the offscreen one that screenshot uses
    // must take it over.
    r.setScreenSize(48, 24);
    GameObject& o = engine.scene().createObject("Cam");
    o.addComponent<Camera>().clearFlags = ClearFlags::solidColor;
    engine.stepFrames(1);
    std::string path = ::testing::TempDir() + "gearbrawl_shot.png";
    if (!r.screenshot(path)) GEARBRAWL_WITHOUT_GL("no offscreen GL on this machine");
    EXPECT_EQ(r.backend(), RenderBackendKind::offscreen);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    std::vector<std::uint8_t> bytes(1 << 16);
    // Cutting the buffer down to the count actually read keeps the decoder from being handed the
    // unused zero bytes. A 48 x 24 picture fits easily, since even its raw four-channel pixels
    // take only 4608 bytes.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    auto img = png::decode(bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 48);
    EXPECT_EQ(img->height, 24);
    Color bg = o.getComponent<Camera>()->backgroundColor;
    EXPECT_NEAR(img->sample(0.5f, 0.5f).b, bg.b, 0.02);
}

}  // namespace

namespace {

TEST(Screenshots, TheConsoleScreenshotCommandWritesThePicture) {
    Engine engine;
    rendererOf(engine).setScreenSize(40, 20);
    engine.scene().createObject("Cam").addComponent<Camera>();
    Console console(engine);
    std::string path = ::testing::TempDir() + "gearbrawl_console_shot.png";
    std::string answer = console.execute("screenshot " + path);
    // Both conditions are needed: an error while a backend is running is a real failure and must
    // go on to the check below. The rfind call with position 0 tests whether the answer starts
    // with the word.
    if (answer.rfind("error", 0) == 0 && rendererOf(engine).backend() == RenderBackendKind::null)
        GEARBRAWL_WITHOUT_GL("no offscreen GL on this machine");
    EXPECT_EQ(answer.rfind("ok", 0), 0u) << answer;
    auto bytes = files::readFile(path);
    ASSERT_TRUE(bytes);
    auto img = png::decode(*bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 40);
    // Without a path the command must answer with an error.
    EXPECT_EQ(console.execute("screenshot").rfind("error", 0), 0u);
}

}  // namespace

namespace {

TEST_F(Offscreen, SpritesAndLinesAreDrawnAndASpriteCanBeSwappedAtRunTime) {
    auto rt = std::make_shared<RenderTexture>(32, 32);
    canvasCamera(rt);
    auto red = std::make_shared<Texture>(4, 4, 4, Color{1, 0, 0, 1});
    auto green = std::make_shared<Texture>(4, 4, 4, Color{0, 1, 0, 1});
    GameObject& s = engine.scene().createObject("Sprite");
    s.setPosition({-0.5f, 0.5f, 0});
    auto& sr = s.addComponent<SpriteRenderer>();
    // The 4 x 4 texture gives a sprite from x -1 to 0 and y 0 to 1, which is u 0 to 0.5 and v 0.5
    // to 1.
    sr.sprite = Sprite::create(red, 4);  // 4 pixels per unit: one unit across
    GameObject& l = engine.scene().createObject("Line");
    auto& line = l.addComponent<LineRenderer>();
    line.setPositions({-1, -0.5f, 0}, {1, -0.5f, 0});
    // Around y = -0.5 this covers -0.625 to -0.375, or v 0.1875 to 0.3125: the sample at 0.25 hits
    // the line and the one at 0.1 passes below it.
    line.width = 0.25f;
    line.color = Color{0, 0, 1, 1};
    engine.stepFrames(1);
    Image img = rt->readPixels();
    EXPECT_EQ(img.sample(0.25f, 0.75f), (Color{1, 0, 0, 1}));  // sprite, top left quarter
    EXPECT_EQ(img.sample(0.75f, 0.75f), Color::black());
    EXPECT_EQ(img.sample(0.5f, 0.25f), (Color{0, 0, 1, 1}));  // the line across the bottom half
    EXPECT_EQ(img.sample(0.5f, 0.1f), Color::black());
    // Only the sprite field changes; the next frame must pick it up from the same component.
    sr.sprite = Sprite::create(green, 4);
    engine.stepFrames(1);
    EXPECT_EQ(rt->readPixels().sample(0.25f, 0.75f), (Color{0, 1, 0, 1}));
}

}  // namespace

// One plain quad over the given pixel rectangle, as a fade overlay hands it over.
struct CoverSource final : OverlaySource {
    Color color;
    // The size is in screen pixels, measured from the bottom left corner.
    Vec2 size;
    void collectOverlay(std::vector<OverlayList>& out) override {
        OverlayList list;
        OverlayQuad q;
        // The corners run round the rectangle in order; swapping two neighbours would make its
        // sides cross.
        q.corners[0] = {0, 0};
        q.corners[1] = {size.x, 0};
        q.corners[2] = {size.x, size.y};
        q.corners[3] = {0, size.y};
        q.color = color;
        list.quads.push_back(q);
        out.push_back(list);
    }
};

TEST_F(Offscreen, WhileASceneLoadsAPlainOpaqueCoverHidesTheScreensCameras) {
    bool arrived = false;
    engine.addScene("Here", [&](Scene&) {});
    // The load cannot finish until arrived is set, which holds the engine in its loading state for
    // as many rows as need it.
    engine.addScene("Next", [&](SceneBuild& b) { b.waitUntil("held", [&] { return arrived; }); });
    ASSERT_TRUE(engine.loadSceneNow("Here"));
    auto rt = std::make_shared<RenderTexture>(16, 16);
    canvasCamera(rt);
    canvasCamera(nullptr);  // the screen
    quad({0, 0, 0}, {2, 2, 1}, Color{1, 0, 0, 1});
    CoverSource cover;
    auto& sources = engine.ensureSubsystem<RenderSources>();
    sources.add(&cover);
    struct Row {
        const char* name;
        bool loading;
        float alpha;
        Vec2 size;
        bool hidden;
    } rows[] = {
        {"loading, opaque, whole screen", true, 1, {64, 64}, true},
        {"loading, beyond the screen", true, 1, {90, 70}, true},
        {"loading, nearly opaque", true, 0.99f, {64, 64}, false},
        {"loading, part of the screen", true, 1, {64, 40}, false},
        {"not loading", false, 1, {64, 64}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cover.color = {0, 0, 1, r.alpha};
        cover.size = r.size;
        // The loading rows share one load, started by the first of them.
        if (r.loading && !engine.isLoading()) engine.loadSceneAsync("Next");
        // The row without a load must stay last: arrived is not reset, so a later load would no
        // longer be held.
        if (!r.loading && engine.isLoading()) {
            arrived = true;
            engine.stepFrames(3);
            ASSERT_FALSE(engine.isLoading());
        }
        Image shot = renderer->captureScreen();
        ASSERT_FALSE(shot.empty());
        EXPECT_EQ(renderer->stats().screenHidden, r.hidden);
        Color corner = shot.sample(0.5f, 0.02f);  // under the cover in every row
        // The bound follows the cover's opacity: at alpha 0.99 blue must exceed 0.891. This holds
        // whether or not the cameras beneath were drawn.
        EXPECT_GT(corner.b, 0.9f * r.alpha);
        // A camera drawing into a picture of its own is still drawn: the cover may show it.
        EXPECT_GT(rt->readPixels(3).sample(0.5f, 0.5f).r, 0.9f);
    }
    // The cover is a local registered by address, while the engine belongs to the fixture and
    // outlives this function, so it has to be taken out before it goes.
    sources.remove(&cover);
}
