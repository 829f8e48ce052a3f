// The renderer headless: material instances, run-time meshes, quality levels, camera effects and
// the null backend's real sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"

using namespace gearbrawl::engine;

namespace {

// The material is taken by value and moved on, so a caller passing its own pointer still shares
// that material with the new renderer.
GameObject& box(Scene& s, const char* name, std::shared_ptr<Material> m) {
    GameObject& o = s.createObject(name);
    o.addComponent<MeshFilter>().mesh = Mesh::cube();
    o.addComponent<MeshRenderer>(std::move(m));
    return o;
}

TEST(Materials, WritingARenderersOwnInstanceChangesThatRendererOnly) {
    Engine engine;
    auto shared = Material::lit(Color{0.5f, 0.5f, 0.5f, 1});
    auto& a = *box(engine.scene(), "A", shared).getComponent<MeshRenderer>();
    auto& b = *box(engine.scene(), "B", shared).getComponent<MeshRenderer>();
    // The first call to material() gives this renderer a private copy, and sharedMaterial()
    // returns that copy from then on. Code that only wants to read should use sharedMaterial(), or
    // it splits the renderer from the others.
    a.material().setColor(Color{1, 0, 0, 1});
    EXPECT_EQ(a.sharedMaterial()->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b.sharedMaterial().get(), shared.get());
    EXPECT_EQ(shared->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    // The instance is made once: later writes keep going to it.
    Material* first = &a.material();
    EXPECT_EQ(&a.material(), first);
    // Writing the shared material reaches every renderer still using it.
    shared->setColor(Color{0, 1, 0, 1});
    EXPECT_EQ(b.sharedMaterial()->color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(a.sharedMaterial()->color(), (Color{1, 0, 0, 1}));
}

TEST(Materials, ACopiedRendererGetsItsOwnCopyOfAnInstanceButSharesASharedMaterial) {
    Engine engine;
    auto shared = Material::lit(Color::white());
    GameObject& original = box(engine.scene(), "Original", shared);
    // Calling material() here makes the original own an instance before it is copied, which is the
    // case under test.
    original.getComponent<MeshRenderer>()->material().setFloat("_Glossiness", 0.7f);
    GameObject& copy = engine.scene().instantiate(original);
    auto* rc = copy.getComponent<MeshRenderer>();
    // The copy already owns its material before anything is written to it, so the write of 0.1
    // below cannot reach the original's 0.7.
    ASSERT_TRUE(rc->hasOwnMaterial());
    rc->material().setFloat("_Glossiness", 0.1f);
    EXPECT_FLOAT_EQ(original.getComponent<MeshRenderer>()->material().getFloat("_Glossiness"), 0.7f);

    // material() is never called on this one, so there is no instance to duplicate and both
    // renderers must hold the very same pointer.
    GameObject& plain = box(engine.scene(), "Plain", shared);
    GameObject& plainCopy = engine.scene().instantiate(plain);
    EXPECT_EQ(plainCopy.getComponent<MeshRenderer>()->sharedMaterial().get(), shared.get());
}

TEST(Materials, MissingPropertiesReadAsDefaultsAndNamedOnesAsWritten) {
    Material m;
    // Nothing has been set yet: a missing colour reads as white, a missing number as 0 and a
    // missing texture as null, with no failure.
    EXPECT_EQ(m.getColor("_Color"), Color::white());
    EXPECT_FLOAT_EQ(m.getFloat("_Amount"), 0);
    EXPECT_EQ(m.getTexture("_MainTex"), nullptr);
    m.setVector("_Properties", {0.3f, 1.5f, 0.5f, 5});
    EXPECT_EQ(m.getVector("_Properties"), (Vec4{0.3f, 1.5f, 0.5f, 5}));
    auto t = std::make_shared<Texture>(8, 4);
    // The main texture is an ordinary property stored under "_MainTex", so the lookup by name
    // finds the same object.
    m.setMainTexture(t);
    EXPECT_EQ(m.getTexture("_MainTex"), t);
    EXPECT_TRUE(m.hasProperty("_Properties"));
}

// A behaviour with a picture, a program and a material among its fields.
class Painted final : public Behaviour {
public:
    std::shared_ptr<Texture> picture;
    std::shared_ptr<Shader> program;
    std::shared_ptr<Material> material;
    // Makes the three members reachable by name through type().field(), which reads and writes
    // them as text.
    GB_FIELDS(Painted, picture, program, material);
};

TEST(Materials, TexturesAndShadersAreFieldsByResourcePathAndMaterialsAreShownByName) {
    Engine engine;
    auto strip = std::make_shared<Texture>(8, 2);
    strip->name = "Textures/Strip";
    // Writing the field looks its text up among the resources, so the texture must be registered
    // under this path first.
    engine.resources().add<Texture>("Textures/Strip", strip);
    auto& p = engine.scene().createObject("Painted").addComponent<Painted>();
    const TypeInfo& t = p.type();
    FieldContext ctx{&engine.scene()};
    ASSERT_TRUE(t.field("picture")->set(p, "Textures/Strip", ctx));
    EXPECT_EQ(p.picture, strip);
    EXPECT_EQ(t.field("picture")->get(p), "Textures/Strip");
    EXPECT_FALSE(t.field("picture")->set(p, "Textures/Missing", ctx));
    EXPECT_EQ(p.picture, strip) << "a failed write changes nothing";
    // The text "null" is a valid write that clears the reference, unlike an unknown path, which is
    // refused.
    ASSERT_TRUE(t.field("picture")->set(p, "null", ctx));
    EXPECT_EQ(p.picture, nullptr);

    ASSERT_TRUE(t.field("program")->set(p, "Shaders/Ascii", ctx));
    ASSERT_TRUE(p.program);
    EXPECT_EQ(p.program->passCount(), 2);
    EXPECT_EQ(t.field("program")->get(p), "Shaders/Ascii");

    // A material's text has three stages: "null" when unset, its shader's path while it has no
    // name, then its own name.
    EXPECT_EQ(t.field("material")->get(p), "null");
    p.material = Material::create(p.program);
    EXPECT_EQ(t.field("material")->get(p), "Shaders/Ascii");
    p.material->name = "Glyphs";
    EXPECT_EQ(t.field("material")->get(p), "Glyphs");
    // Even the material's present name is refused, so for materials the text is for display only.
    EXPECT_FALSE(t.field("material")->set(p, "Glyphs", ctx));
}

TEST(Textures, ANewPictureHoldsItsFillColourInEveryPixel) {
    for (int channels : {3, 4}) {
        Image img(5, 3, channels, Color{1, 0.5f, 0, 0.25f});
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const std::uint8_t* p = img.at(x, y);
                EXPECT_EQ(p[0], 255);
                // 0.5 * 255 = 127.5 is stored as 128, and below 0.25 * 255 = 63.75 as 64: values
                // round rather than being cut off.
                EXPECT_EQ(p[1], 128);
                EXPECT_EQ(p[2], 0);
                // With three channels p[3] is the next pixel's red, or lies past the end for the
                // last pixel, so it must not be read.
                if (channels == 4) {
                    EXPECT_EQ(p[3], 64);
                }
            }
    }
    Image clear(4, 4, 4);
    for (std::uint8_t b : clear.pixels) EXPECT_EQ(b, 0);
    Image black(2, 2, 3, Color::black());  // opaque black in RGB is all zeros too
    for (std::uint8_t b : black.pixels) EXPECT_EQ(b, 0);
    // Black with an alpha channel is not all zeros: its alpha byte must be 255, so a zeroed buffer
    // is no substitute for this fill.
    Image opaque(2, 2, 4, Color::black());
    EXPECT_EQ(opaque.at(1, 1)[3], 255);
}

TEST(Textures, ColoursClampRatherThanWrapToEightBits) {
    Texture t(2, 1, 4);
    // 1.7 * 255 is about 433, which would wrap to 177 in eight bits, and -0.4 would wrap as well.
    // Clamping to 0 ... 1 first gives 255 and 0.
    t.editImage().set(0, 0, {1.7f, -0.4f, 0.5f, 2});
    const std::uint8_t* p = t.image().at(0, 0);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 128);
    EXPECT_EQ(p[3], 255);
}

TEST(NullRenderer, RenderTexturesAndScreensHaveTheirRealSizesHeadless) {
    Engine engine;
    Renderer& r = rendererOf(engine);
    EXPECT_EQ(r.backend(), RenderBackendKind::null);
    auto rt = std::make_shared<RenderTexture>(512, 256);
    // Asks for three channels. Without a GPU the picture must still have the target's full size,
    // so that code measuring it behaves the same headless.
    Image img = rt->readPixels(3);
    EXPECT_EQ(img.width, 512);
    EXPECT_EQ(img.height, 256);
    EXPECT_EQ(img.channels, 3);
    EXPECT_EQ(img.get(10, 10), Color::black());  // cleared
    r.setScreenSize(1920, 1080);
    // The renderer passes the new size on to the input, so both agree about the screen.
    EXPECT_EQ(inputOf(engine).screenSize(), (Vec2{1920, 1080}));
}

TEST(Quality, LevelsOutsideTheListClampWithAWarning) {
    Engine engine;
    Renderer& r = rendererOf(engine);
    // Six presets make 0 ... 5 the valid levels, and the clamped rows below rely on it: 9 becomes
    // 5 and -2 becomes 0.
    ASSERT_EQ(Renderer::qualityPresets().size(), 6u);
    struct Case {
        int asked, applied;
        bool warns;
    };
    const Case cases[] = {{3, 3, false}, {0, 0, false}, {5, 5, false}, {9, 5, true}, {-2, 0, true}};
    for (const Case& c : cases) {
        // A new capture per row lets the check demand exactly one warning for a clamped level and
        // none for a valid one.
        log::Capture capture;
        r.setQualityLevel(c.asked);
        EXPECT_EQ(r.qualityLevel(), c.applied) << c.asked;
        EXPECT_EQ(capture.count(LogLevel::warning), c.warns ? 1 : 0) << c.asked;
    }
    // Shadows and anti-aliasing grow with the level.
    EXPECT_EQ(Renderer::qualityPresets()[0].shadowMapSize, 0);
    EXPECT_GT(Renderer::qualityPresets()[5].shadowMapSize, 0);
}

TEST(Meshes, RunTimeMeshesTakeClearVerticesUVsThenTrianglesEvenWithoutTriangles) {
    Mesh m("Trail");
    m.clear();
    // Two vertices cannot form a triangle, yet this state must be accepted: an empty index list is
    // valid, not an error.
    m.setVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(m.setUVs({{0, 0}, {0, 1}}));
    EXPECT_TRUE(m.setTriangles({}));
    EXPECT_EQ(m.vertexCount(), 2);
    EXPECT_TRUE(m.triangles().empty());
    // A strip of two pairs.
    std::uint64_t v = m.version();
    // Clearing first drops the previous UVs and triangles, so nothing left over refers to the old
    // vertices while the new ones go in.
    m.clear();
    m.setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
    EXPECT_TRUE(m.setUVs({{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    // Both triangles share the diagonal 0-3 and together cover the four corners.
    EXPECT_TRUE(m.setTriangles({0, 1, 3, 0, 3, 2}));
    EXPECT_GT(m.version(), v);
    // One normal per vertex exists although the test never supplied any.
    EXPECT_EQ(m.normals().size(), 4u);
}

TEST(Meshes, MismatchedDataIsRefusedAndChangesNothing) {
    Mesh m("Bad");
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    log::Capture capture;
    // One UV for three vertices: refused with a warning, and the UV list stays empty.
    EXPECT_FALSE(m.setUVs({{0, 0}}));
    EXPECT_TRUE(m.uv().empty());
    // Three vertices allow indices 0 ... 2, so 3 is out of range. The next call fails because two
    // indices are not a whole triangle. Each of the two logs an error.
    EXPECT_FALSE(m.setTriangles({0, 1, 3}));
    EXPECT_FALSE(m.setTriangles({0, 1}));
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_EQ(capture.count(LogLevel::warning), 1);
    EXPECT_EQ(capture.count(LogLevel::error), 2);
}

TEST(Meshes, PrimitivesFaceOutwardWithNormalsThatAgreeWithTheirWinding) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
    };
    const Case cases[] = {{"cube", Mesh::cube()},         {"sphere", Mesh::sphere()}, {"cylinder", Mesh::cylinder()},
                          {"capsule", Mesh::capsule()},   {"cone", Mesh::cone()},     {"plane", Mesh::plane()},
                          {"quad", Mesh::quad()}};
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        ASSERT_FALSE(m.triangles().empty()) << c.name;
        ASSERT_EQ(m.uv().size(), m.vertices().size()) << c.name;
        const auto& v = m.vertices();
        const auto& n = m.normals();
        const auto& t = m.triangles();
        Vec3 centre = m.bounds().center;
        int wrong = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            Vec3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
            // The cross product of two edges points to the side from which the winding makes the
            // triangle face, so swapping two indices would flip it.
            Vec3 face = cross(b - a, d - a);
            // A triangle with almost no area has no dependable direction and is skipped.
            if (face.lengthSquared() < 1e-12f) continue;
            Vec3 mid = (a + b + d) / 3;
            // Only the sign of the dot product matters, so the three normals are summed without
            // being averaged.
            Vec3 nsum = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
            if (dot(face, nsum) <= 0) ++wrong;  // winding disagrees with the normals
            // On a closed shape a face's middle lies outward from the centre, so a negative
            // product means it faces in. A plane or quad contains its own centre, which makes the
            // product about zero and says nothing. The small tolerance absorbs rounding.
            if (std::string(c.name) != "plane" && std::string(c.name) != "quad" && dot(face, mid - centre) < -1e-6f)
                ++wrong;  // faces inward
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

// An effect that records what it saw, for the order and size checks.
class RecordingEffect final : public CameraEffect {
public:
    // Borrowed from the test, which must set it to get a record; while it is null the effect only
    // measures and copies.
    std::vector<std::string>* log = nullptr;
    std::string label;
    int width = 0, height = 0;
    void onRenderImage(RenderTexture& source, RenderTexture& destination) override {
        if (log) log->push_back(label);
        // Width comes from the source and height from the destination, so one pair of numbers
        // checks both textures.
        width = source.width();
        height = destination.height();
        // An effect must fill its destination, because that is the picture handed on from here.
        blit(source, destination);
    }
};

TEST(CameraEffects, EnabledEffectsRunInComponentOrderAndADisabledOneIsSkipped) {
    Engine engine;
    rendererOf(engine).setScreenSize(1280, 720);
    GameObject& o = engine.scene().createObject("Cam");
    auto& cam = o.addComponent<Camera>();
    // The right half of a 1280 x 720 screen, so the effects must see 640 x 720 rather than the
    // full screen.
    cam.rect = {0.5f, 0, 0.5f, 1};
    std::vector<std::string> seen;
    auto& a = o.addComponent<RecordingEffect>();
    a.log = &seen;
    a.label = "a";
    auto& b = o.addComponent<RecordingEffect>();
    b.log = &seen;
    b.label = "b";
    engine.stepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 720);

    // Emptied before each stage so that the list holds a single frame's calls.
    seen.clear();
    a.setEnabled(false);
    auto& c = o.addComponent<RecordingEffect>();
    c.log = &seen;
    c.label = "c";
    engine.stepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c"}));

    seen.clear();
    engine.scene().destroy(b);
    engine.stepFrames(1);  // removed at the end of this frame
    // The destroyed effect may still have run in the frame that removed it, so that frame's record
    // is thrown away and the next one is checked.
    seen.clear();
    engine.stepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"c"}));
}

TEST(CameraEffects, TheCharacterArtShaderIsFoundByPathWithTwoPasses) {
    Engine engine;
    auto s = Shader::find(engine.resources(), "Shaders/Ascii");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->passCount(), 2);
    // Both lookups return the same object, so a shader found by path is shared and not built
    // again.
    EXPECT_EQ(engine.resources().find<Shader>("Shaders/Ascii"), s);
    EXPECT_EQ(Shader::find(engine.resources(), "Shaders/Nothing"), nullptr);
    Renderer& r = rendererOf(engine);
    EXPECT_TRUE(r.supportsImageEffects());
    EXPECT_FALSE(r.settings().linearColorSpace);
}

}  // namespace

namespace {

TEST(RenderSettings, EachSceneStartsFromTheDefaultSkyAndFog) {
    Engine engine;
    Renderer& r = rendererOf(engine);
    auto sky = std::make_shared<Material>(Shader::builtin("Skybox"));
    // The set-up function runs during the load and writes the renderer's settings directly. It
    // captures by reference, so the renderer and the sky must still exist whenever the scene is
    // loaded.
    engine.addScene("Foggy", [&](Scene&) {
        r.settings().fog = true;
        r.settings().skybox = sky;
    });
    // Sets nothing on purpose: any fog or sky found after loading it would have leaked from the
    // scene before.
    engine.addScene("Plain", [](Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow("Foggy"));
    EXPECT_TRUE(r.settings().fog);
    // Swapped at run time, kept until the next load.
    auto other = std::make_shared<Material>(Shader::builtin("Skybox"));
    r.settings().skybox = other;
    // Stepping frames shows that the settings are reset by a load and not by each frame.
    engine.stepFrames(2);
    EXPECT_EQ(r.settings().skybox, other);
    ASSERT_TRUE(engine.loadSceneNow("Plain"));
    EXPECT_FALSE(r.settings().fog);
    EXPECT_EQ(r.settings().skybox, nullptr);
}

}  // namespace
