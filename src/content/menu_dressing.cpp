// The start menu's dressing: a showroom stage with the player's robot on a turntable that a swipe
// (the slider "Canvas/CarRotation" laid over it) turns, a hint finger that shows that swipe once,
// a light the slider "Canvas/Light" swings, two robots driving round the stage, one chasing the
// other, and a backdrop picture behind it all that stays upright when the device is turned over.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "arena/SpinObject.h"
#include "content/display_robot.h"
#include "content/menu.h"
#include "content/menu_parts.h"
#include "content/texture_jobs.h"
#include "content/texture_noise.h"
#include "content/textures.h"
#include "content/widget_kit.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "menu/FingerMovement.h"
#include "menu/FlipImage.h"
#include "menu/MenuRoboFollow.h"
#include "menu/RotateCar.h"
#include "menu/RotateLight.h"
#include "menu/imageScaler.h"

namespace gearbrawl::content {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// --- designer values of the dressing ---
constexpr float stageRadius = 17;
constexpr float turntableRadius = 1.8f, turntableHeight = 0.3f;
constexpr float turntableStartHeading = 210;                            // the robot shows its nose and flank
constexpr float turntableDegreesPerPixel = 0.25f;  // a steady drag turns it twice this per pixel
constexpr float lightLowest = 20, lightHighest = 160, lightStart = 58;  // degrees about x
// The light's slider on its plate in the bottom right corner, above the menu's footer line.
constexpr Vec2 lightPanelAnchor{1, 0}, lightPanelAt{-24, 104}, lightPanelSize{300, 64};
// The camera looks across the stage (+x), so the finger's swipe along z runs across the screen;
// it aims past the turntable so the robot stands right of the menu's buttons.
constexpr Vec3 cameraAt{-12.5f, 3.8f, 3.0f};
constexpr Vec3 cameraLooksAt{0, 1.2f, 3.0f};
constexpr float cameraFieldOfView = 42;
constexpr float fingerFromCamera = 3.0f;  // close to the camera, so its small swipe reads large
// The circuit: nine points on an oval track behind the turntable.
constexpr Vec3 circuitCentre{11, 0, 1};
constexpr float circuitRadiusX = 4, circuitRadiusZ = 9.5f;
constexpr float trackWidth = 2.6f;
constexpr float leaderSpeed = 3.5f, chaserSpeed = 3.2f, chaserKeepsBack = 3;
// The backdrop's picture hangs this far in front of the menu camera, behind the whole stage.
constexpr float backdropDistance = 70;

std::shared_ptr<engine::Material> glossy(Color c, std::shared_ptr<engine::Texture> t, Vec2 tiling,
                                         float gloss) {
    auto m = engine::Material::lit(c, std::move(t));
    m->mainTextureScale = tiling;
    m->setFloat("_Glossiness", gloss);
    return m;
}

GameObject& meshObject(engine::Scene& scene, std::string name, GameObject* parent,
                       std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                       Vec3 localPosition, Vec3 localScale) {
    GameObject& o = scene.createObject(std::move(name), parent);
    o.setLocalPosition(localPosition);
    o.setLocalScale(localScale);
    o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.addComponent<engine::MeshRenderer>(std::move(material));
    return o;
}

// A flat oval ring round the circuit, `width` wide, just above the stage.
std::shared_ptr<engine::Mesh> ovalRing(float rx, float rz, float width, int segments) {
    auto mesh = std::make_shared<engine::Mesh>("Track");
    std::vector<Vec3> vertices;
    std::vector<engine::Vec2> uvs;
    std::vector<int> triangles;
    for (int i = 0; i <= segments; ++i) {
        float a = i * 6.2831853f / segments;
        for (float side : {-0.5f, 0.5f}) {
            vertices.push_back({std::cos(a) * (rx + side * width), 0, std::sin(a) * (rz + side * width)});
            uvs.push_back({side + 0.5f, i * 0.25f});
        }
        if (i == segments) break;
        int v = i * 2;
        triangles.insert(triangles.end(), {v, v + 2, v + 1, v + 1, v + 2, v + 3});
    }
    mesh->setVertices(std::move(vertices));
    mesh->setUVs(std::move(uvs));
    mesh->setTriangles(std::move(triangles));
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

// Asphalt with a dashed white line down the middle and red and white kerbs at the edges.
std::shared_ptr<engine::Texture> trackTexture(engine::Engine& e) {
    return textures::cached(e, "Textures/MenuTrack", [] {
        const int n = 64;
        engine::Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
                Color c = textures::shade(Color{0.16f, 0.16f, 0.18f, 1},
                                          0.85f + 0.15f * textures::fractal(u, v, 61));
                if (std::abs(u - 0.5f) < 0.025f && v < 0.5f) c = Color{0.9f, 0.9f, 0.88f, 1};
                if (u < 0.07f || u > 0.93f)
                    c = (y / 16) % 2 ? Color{0.85f, 0.15f, 0.12f, 1} : Color{0.95f, 0.95f, 0.95f, 1};
                img.set(x, y, c);
            }
        return img;
    });
}

// Dark polished tiles with a soft pool of light in the middle.
std::shared_ptr<engine::Texture> stageTexture(engine::Engine& e) {
    return textures::cached(e, "Textures/MenuStage", [] {
        const int n = 128;
        engine::Image img(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float u = x / float(n), v = y / float(n);
                float k = 0.8f + 0.2f * textures::fractal(u, v, 41);
                if (x % 32 < 1 || y % 32 < 1) k *= 0.6f;
                img.set(x, y, textures::shade(Color{0.30f, 0.32f, 0.37f, 1}, k));
            }
        return img;
    });
}

// The backdrop: a workshop wall at night, a warm glow behind the stage and the outlines of big
// gears, drawn square so it can cover the screen turned either way.
std::shared_ptr<engine::Texture> backdropTexture(engine::Engine& e) {
    return textures::cached(e, "Textures/MenuBackdrop", [] {
        const int n = 384;
        engine::Image img(n, n, 4);
        struct Gear {
            float x, y, r;
            int teeth;
        };
        const Gear gears[] = {{0.22f, 0.66f, 0.20f, 14},
                              {0.47f, 0.74f, 0.11f, 9},
                              {0.80f, 0.62f, 0.17f, 12},
                              {0.63f, 0.40f, 0.08f, 8}};
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
                Color c = engine::lerp(Color{0.16f, 0.12f, 0.10f, 1}, Color{0.05f, 0.07f, 0.12f, 1},
                                       engine::clamp01((v - 0.3f) / 0.6f));
                float du = (u - 0.5f) * 1.4f, dv = v - 0.42f;
                float glow = std::exp(-(du * du + dv * dv) * 9);
                c = engine::lerp(c, Color{0.85f, 0.52f, 0.22f, 1}, 0.55f * glow);
                for (const Gear& g : gears) {
                    float gx = u - g.x, gy = v - g.y;
                    float r2 = gx * gx + gy * gy, outer = g.r + 0.02f;
                    if (r2 > outer * outer) continue;  // the angle is only worked out on the gear
                    float r = std::sqrt(r2), a = std::atan2(gy, gx);
                    float tooth = std::cos(a * g.teeth) > 0.2f ? 0.018f : 0;
                    // Soft edges a pixel wide, so the outlines do not stair-step when scaled up.
                    auto band = [](float d, float lo, float hi) {
                        return engine::clamp01((d - lo) * n) * engine::clamp01((hi - d) * n);
                    };
                    float ring = band(r, g.r * 0.78f, g.r + tooth);
                    float hub = band(r, g.r * 0.12f, g.r * 0.22f);
                    float spoke = band(r, g.r * 0.2f, g.r * 0.8f) *
                                  engine::clamp01((0.09f - std::abs(std::sin(a * 3))) * n * g.r * 0.5f);
                    float ink = std::max({ring, hub, spoke});
                    c = engine::lerp(c, Color{0.26f, 0.24f, 0.25f, 1}, 0.7f * ink);
                }
                float grain = 0.92f + 0.08f * textures::noise(u, v, 48, 57);
                img.set(x, y, textures::shade(c, grain));
            }
        return img;
    });
}

// Shows the backdrop as its interface rectangle says: a picture hung square to the menu camera
// behind the stage, as wide in the camera's view as the rectangle is in pixels and turned about
// the view as the backdrop is turned. One camera draws the stage and its backdrop together.
class BackdropView final : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    engine::ObjectRef picture;  // the quad under the camera
    GB_FIELDS(BackdropView, camera, picture);

    void lateUpdate() override {
        auto* rect = object().getComponent<ui::RectTransform>();
        engine::Camera* cam = camera.get();
        GameObject* quad = picture.get();
        if (!rect || !cam || !quad) return;
        Vec2 screen = engine::inputOf(engine()).screenSize();
        if (screen.y <= 0) return;
        // A window made larger than it started keeps its picture covered.
        float diagonal = std::sqrt(screen.x * screen.x + screen.y * screen.y);
        float side = std::max({rect->sizeDelta.x, rect->sizeDelta.y, diagonal});
        float unitsPerPixel =
            2 * backdropDistance * std::tan(cam->fieldOfView * 0.5f * engine::degToRad) / screen.y;
        quad->setLocalPosition({0, 0, backdropDistance});
        quad->setLocalScale({side * unitsPerPixel, side * unitsPerPixel, 1});
        quad->setLocalEulerAngles({0, 0, object().eulerAngles().z});
    }
};

// Lays the transparent turning slider over the turntable wherever the camera shows it.
class TurntableTouchArea final : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    engine::ObjectRef turntable;
    float radius = 1;
    GB_FIELDS(TurntableTouchArea, camera, turntable, radius);

    void lateUpdate() override {
        engine::Camera* cam = camera.get();
        GameObject* table = turntable.get();
        auto* rect = object().getComponent<ui::RectTransform>();
        auto* canvas = object().getComponentInParent<ui::Canvas>();
        if (!cam || !table || !rect || !canvas) return;
        Vec3 centre = table->position() + Vec3{0, 1.0f, 0};
        Vec3 a = cam->worldToScreenPoint(centre - cam->object().right() * radius * 1.2f);
        Vec3 b = cam->worldToScreenPoint(centre + cam->object().right() * radius * 1.2f);
        Vec3 c = cam->worldToScreenPoint(centre);
        if (c.z <= 0) return;
        float k = canvas->scaleFactor();
        if (k <= 0) return;
        engine::Rect px = canvas->pixelRect();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = {(c.x - px.x) / k, (c.y - px.y) / k};
        float width = std::abs(b.x - a.x) / k;
        rect->sizeDelta = {width, width * 0.9f};
    }
};

// In a wide window the robot stands right of the menu's column of buttons. Where the menu centres
// its buttons (narrow and tall windows) the robot stands in the middle, low, under them.
void frameStage(GameObject& camera, Vec2 screen) {
    float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9;
    float wide = engine::clamp01((aspect - 1.0f) / 0.6f);  // 1 from 1.6 : 1 on
    float tall = engine::clamp01((1.3f - aspect) / 0.5f);  // 1 from 0.8 : 1 down
    Vec3 at = engine::lerp(Vec3{0, cameraLooksAt.y, 0}, cameraLooksAt, wide);
    at.y += 3.2f * tall;  // looking above the robot puts it low in the picture
    Vec3 from = at + (cameraAt - cameraLooksAt) * engine::lerp(1.25f, 1.0f, wide);
    camera.setPosition(from);
    camera.lookAt(at);
}

// Frames the stage every frame (the window may have changed shape), and switches the camera on
// after the menu's first frame: on a software driver the stage's first picture waits for its
// shaders to be compiled, and the menu itself should not wait for that.
class MenuFraming final : public engine::Behaviour {
public:
    int showAfterFrames = 2;  // counted in late updates: the first frame draws without the stage
    GB_FIELDS(MenuFraming, showAfterFrames);

    void lateUpdate() override {
        frameStage(object(), engine::inputOf(engine()).screenSize());
        if (showAfterFrames > 0 && --showAfterFrames == 0)
            if (auto* cam = object().getComponent<engine::Camera>()) cam->setEnabled(true);
    }
};

void buildBackdrop(engine::Scene& scene, engine::Camera& cam) {
    auto& e = scene.engine();
    GameObject& picture = scene.createObject("Backdrop Picture", &cam.object());
    picture.addComponent<engine::MeshFilter>().mesh = engine::Mesh::quad();
    auto texture = backdropTexture(e);
    texture->mipmaps = false;  // always drawn larger than it is
    auto& r = picture.addComponent<engine::MeshRenderer>(engine::Material::unlit(Color::white(), texture));
    r.castShadows = false;
    r.receiveShadows = false;

    GameObject& backdrop = scene.createObject("Backdrop");
    backdrop.addComponent<ui::RectTransform>();
    backdrop.addComponent<imageScaler>();
    backdrop.addComponent<FlipImage>();
    auto& view = backdrop.addComponent<BackdropView>();
    view.camera = engine::Ref<engine::Camera>(&cam);
    view.picture = engine::ObjectRef(picture);
    view.lateUpdate();  // hung before the first frame is drawn
}

engine::Camera& buildCamera(engine::Scene& scene) {
    GameObject& o = scene.createObject("Menu Camera");
    frameStage(o, engine::inputOf(scene.engine()).screenSize());
    auto& cam = o.addComponent<engine::Camera>();
    cam.fieldOfView = cameraFieldOfView;
    cam.clearFlags = engine::ClearFlags::solidColor;  // the backdrop covers it
    cam.backgroundColor = Color{0.05f, 0.06f, 0.09f, 1};
    cam.farClipPlane = backdropDistance + 10;
    cam.setEnabled(false);  // MenuFraming switches it on after the first frame
    o.addComponent<MenuFraming>();
    return cam;
}

void buildStage(engine::Scene& scene) {
    auto& e = scene.engine();
    GameObject& floor = meshObject(scene, "Stage", nullptr, engine::Mesh::cylinder(64),
                                   glossy(Color::white(), stageTexture(e), {6, 6}, 0.7f), {0, -0.05f, 0},
                                   {stageRadius * 2, 0.05f, stageRadius * 2});
    // The walkable floor of the menu robots' navigation mesh.
    floor.addComponent<engine::BoxCollider>().size = {1, 2, 1};
    GameObject& track = scene.createObject("Track");
    track.setPosition(circuitCentre + Vec3{0, 0.01f, 0});
    track.addComponent<engine::MeshFilter>().mesh = ovalRing(circuitRadiusX, circuitRadiusZ, trackWidth, 72);
    track.addComponent<engine::MeshRenderer>(glossy(Color::white(), trackTexture(e), {1, 1}, 0.3f));
    auto rim = engine::Material::unlit(Color{0.98f, 0.66f, 0.22f, 1});
    meshObject(scene, "Stage Rim", nullptr, engine::Mesh::cylinder(64), rim, {0, -0.06f, 0},
               {stageRadius * 2 + 0.3f, 0.04f, stageRadius * 2 + 0.3f});
}

GameObject& buildTurntable(engine::Scene& scene) {
    auto& e = scene.engine();
    GameObject& table = meshObject(scene, "Turntable", nullptr, engine::Mesh::cylinder(48),
                                   glossy(Color{0.62f, 0.64f, 0.68f, 1}, nullptr, {1, 1}, 0.8f),
                                   {0, turntableHeight * 0.5f, 0},
                                   {turntableRadius * 2, turntableHeight * 0.5f, turntableRadius * 2});
    table.setLocalEulerAngles({0, turntableStartHeading, 0});
    // An obstacle to the driving robots: taller than they can climb.
    table.addComponent<engine::BoxCollider>().size = {0.75f, 20, 0.75f};
    auto stripes = engine::Material::lit(Color::white(), textures::hazardStripes(e));
    stripes->mainTextureScale = {12, 1};
    meshObject(scene, "Turntable Band", &table, engine::Mesh::cylinder(48), stripes, {0, -0.25f, 0},
               {1.04f, 0.6f, 1.04f});
    // The robot stands on the top face; the table's own scale is undone for it.
    GameObject& holder = scene.createObject("Robot Holder", &table);
    holder.setLocalPosition({0, 1, 0});
    holder.setLocalScale(
        {1 / (turntableRadius * 2), 1 / (turntableHeight * 0.5f), 1 / (turntableRadius * 2)});
    displayRobot(scene, 1, "Showroom Robot", &holder);
    table.addComponent<RotateCar>();
    // The finger's swipe lands on the stand, a box round the table and its robot, and turns it.
    GameObject& stand = scene.createObject(SpinObject::standName, &table);
    stand.addComponent<engine::BoxCollider>().size = {1.06f, 24, 1.06f};
    auto& spin = table.addComponent<SpinObject>();
    spin.robotObject = engine::ObjectRef(table);
    spin.speed = turntableDegreesPerPixel;
    return table;
}

// A pointing glove, built from a few rounded parts.
GameObject& buildFinger(engine::Scene& scene, engine::Camera& cam, GameObject& turntable) {
    auto glove = glossy(Color{0.97f, 0.97f, 0.95f, 1}, nullptr, {1, 1}, 0.3f);
    Vec3 from = cam.object().position();
    Vec3 aim = turntable.position() + Vec3{0, 0.7f, 0};
    GameObject& finger = scene.createObject("Hint Finger");
    finger.setPosition(from + (aim - from).normalized() * fingerFromCamera);
    finger.lookAt(from);
    finger.setLocalScale({0.8f, 0.8f, 0.8f});
    meshObject(scene, "Palm", &finger, engine::Mesh::sphere(16, 12), glove, {0, -0.1f, 0},
               {0.2f, 0.22f, 0.12f});
    meshObject(scene, "Index", &finger, engine::Mesh::capsule(12), glove, {-0.03f, 0.08f, 0},
               {0.06f, 0.1f, 0.06f});
    meshObject(scene, "Thumb", &finger, engine::Mesh::capsule(12), glove, {0.09f, -0.06f, 0.01f},
               {0.055f, 0.07f, 0.055f})
        .setLocalEulerAngles({0, 0, -50});
    for (int i = 0; i < 3; ++i)
        meshObject(scene, "Knuckle " + std::to_string(i + 1), &finger, engine::Mesh::sphere(10, 8), glove,
                   {0.0f + 0.045f * i, 0.0f, 0.04f}, {0.06f, 0.06f, 0.06f});
    meshObject(scene, "Cuff", &finger, engine::Mesh::cylinder(16),
               engine::Material::lit(Color{0.95f, 0.55f, 0.15f, 1}), {0, -0.24f, 0}, {0.17f, 0.035f, 0.11f});
    auto& hint = finger.addComponent<FingerMovement>();
    hint.platform = engine::ObjectRef(turntable);
    return finger;
}

void buildLight(engine::Scene& scene) {
    GameObject& sun = scene.createObject("Menu Light");
    sun.setLocalEulerAngles({lightStart, 0, 0});
    auto& light = sun.addComponent<engine::Light>();
    light.color = Color{1.0f, 0.92f, 0.80f, 1};
    light.intensity = 1.2f;
    sun.addComponent<RotateLight>();
    GameObject& fill = scene.createObject("Stage Glow");
    fill.setPosition({-3, 4, 3});
    auto& glow = fill.addComponent<engine::Light>();
    glow.type = engine::LightType::point;
    glow.color = Color{0.55f, 0.70f, 1.0f, 1};
    glow.range = 12;
    glow.intensity = 0.8f;
}

void buildMenuRobots(engine::Scene& scene) {
    GameObject& circuit = scene.createObject("Circuit");
    std::vector<engine::ObjectRef> points;
    for (int i = 0; i < MenuRoboFollow::circuitLength; ++i) {
        float a = i * (360.0f / MenuRoboFollow::circuitLength) * engine::degToRad;
        GameObject& p = scene.createObject("Waypoint " + std::to_string(i + 1), &circuit);
        p.setPosition(circuitCentre + Vec3{std::cos(a) * circuitRadiusX, 0, std::sin(a) * circuitRadiusZ});
        points.push_back(engine::ObjectRef(p));
    }
    GameObject& leader = displayRobot(scene, 2, "Menu Robot (Leader)");
    leader.setPosition(points[0].get()->position());
    auto& leaderAgent = leader.addComponent<engine::NavMeshAgent>();
    leaderAgent.speed = leaderSpeed;
    leaderAgent.angularSpeed = 240;
    auto& lead = leader.addComponent<MenuRoboFollow>();
    lead.waypoints = points;

    GameObject& chaser = displayRobot(scene, 1, "Menu Robot (Chaser)");
    chaser.setPosition(points[6].get()->position());
    auto& chaserAgent = chaser.addComponent<engine::NavMeshAgent>();
    chaserAgent.speed = chaserSpeed;
    chaserAgent.angularSpeed = 240;
    chaserAgent.stoppingDistance = chaserKeepsBack;
    auto& chase = chaser.addComponent<MenuRoboFollow>();
    chase.isChasing = true;
    chase.otherRobo = engine::ObjectRef(leader);
    chase.waypoints = points;
}

// "Canvas": the invisible turning slider over the turntable and the light's slider.
void buildSliders(engine::Scene& scene, engine::Camera& cam, GameObject& turntable) {
    GameObject& root = scene.createObject("Canvas");
    auto& canvas = root.addComponent<ui::Canvas>();
    canvas.sortingOrder = -1;  // under the menu's own panels, whose dimming layer covers these

    auto& turn =
        kit::slider(scene, root, "CarRotation", {0, 0}, {0, 0}, {300, 260}, 0, 360, turntableStartHeading);
    for (const auto& c : turn.object().children()) c->setActive(false);  // the robot is its handle
    // Fingers pass through to the turntable's own spin; the slider stays for keys and the console.
    turn.object().getComponent<ui::Image>()->setEnabled(false);
    turn.onValueChanged.push_back(
        engine::Binding{engine::ObjectRef(turntable), "RotateCar", "RotateAround", {}});
    auto& area = turn.object().addComponent<TurntableTouchArea>();
    area.camera = engine::Ref<engine::Camera>(&cam);
    area.turntable = engine::ObjectRef(turntable);
    area.radius = turntableRadius;

    // The light's slider sits on a plate in the bottom right corner (the plate is drawn first).
    GameObject& panel =
        kit::widget(scene, root, "Light Panel", lightPanelAnchor, lightPanelAt, lightPanelSize, {1, 0});
    kit::panel(panel, kit::panelColour);
    GameObject& caption = kit::widget(scene, panel, "Caption", {0, 0.5f}, {16, 0}, {80, 40}, {0, 0.5f});
    kit::label(caption, "\u2600 LIGHT", 18, ui::TextAnchor::middleLeft, kit::mutedText).bold = true;
    GameObject* sun = scene.find("Menu Light");
    auto& light =
        kit::slider(scene, root, "Light", lightPanelAnchor, lightPanelAt + Vec2{-104, lightPanelSize.y / 2},
                    {176, 32}, lightLowest, lightHighest, lightStart);
    light.onValueChanged.push_back(
        engine::Binding{engine::ObjectRef(sun), "RotateLight", "RotateAround", {}});
}

}  // namespace

void startMenuPictures(engine::Engine& engine) {
    textureJobs::Deferred workers(engine, true);
    backdropTexture(engine);
    stageTexture(engine);
    trackTexture(engine);
    textures::robotPanels(engine);
    textures::metalPlate(engine);
}

void buildMenuDressing(engine::Scene& scene, GameObject& /*ui*/) {
    auto& rs = engine::rendererOf(scene.engine()).settings();
    rs.ambientLight = Color{0.36f, 0.38f, 0.46f, 1};
    rs.shadowAreaCentre = {2, 0, 0};
    rs.shadowAreaRadius = stageRadius;

    engine::Camera& cam = buildCamera(scene);
    buildBackdrop(scene, cam);
    buildStage(scene);
    GameObject& turntable = buildTurntable(scene);
    turntable.getComponent<SpinObject>()->roboCam = engine::Ref<engine::Camera>(&cam);
    buildLight(scene);
    buildMenuRobots(scene);
    buildSliders(scene, cam, turntable);
    buildFinger(scene, cam, turntable);
}

}  // namespace gearbrawl::content
