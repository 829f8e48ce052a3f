// Scene 0, "Menu": the interface, the dressing around it, and a dusk sky behind both.
#include "content/menu.h"
#include "content/menu_parts.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {

namespace {

// The sky behind the menu: deep evening blue over a warm horizon, as the first arena's dusk.
void menuSky(engine::Engine& e) {
    auto& rs = engine::rendererOf(e).settings();
    auto sky = engine::Material::create(engine::Shader::find(e.resources(), "Skybox"));
    sky->setColor("_SkyTint", engine::Color{0.09f, 0.11f, 0.24f, 1});
    sky->setColor("_HorizonColor", engine::Color{0.86f, 0.46f, 0.30f, 1});
    sky->setColor("_GroundColor", engine::Color{0.05f, 0.05f, 0.08f, 1});
    rs.skybox = sky;
    rs.ambientLight = engine::Color{0.40f, 0.40f, 0.50f, 1};
}

// The dressing brings its own camera and light when it needs them; the menu has them otherwise.
void cameraAndLight(engine::Scene& scene) {
    if (!scene.findFirstOfType<engine::Camera>(true)) {
        engine::GameObject& cam = scene.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 1.4f, -7});
        cam.lookAt({0, 1.9f, 0});
        auto& c = cam.addComponent<engine::Camera>();
        c.fieldOfView = 50;
    }
    if (!scene.findFirstOfType<engine::Light>(true)) {
        engine::GameObject& sun = scene.createObject("Sun");
        sun.setLocalEulerAngles({35, -30, 0});
        auto& light = sun.addComponent<engine::Light>();
        light.color = engine::Color{1.0f, 0.86f, 0.72f, 1};
    }
}

}  // namespace

void buildMenu(engine::Scene& scene) {
    engine::GameObject& ui = buildMenuInterface(scene, true);
    buildMenuDressing(scene, ui);
    cameraAndLight(scene);
    menuSky(scene.engine());
}

}  // namespace gearbrawl::content
