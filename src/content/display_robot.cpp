// Copies the visible parts of a robot template: every mesh, at its place in the template's tree.
#include "content/display_robot.h"

#include <string>

#include "common/names.h"
#include "content/robots.h"
#include "content/session.h"
#include "content/tuning.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {

using engine::GameObject;

namespace {

bool showsAnything(const GameObject& o) {
    if (o.getComponent<engine::MeshRenderer>()) return true;
    for (const auto& c : o.children())
        if (showsAnything(*c)) return true;
    return false;
}

// The camera rig and the weapon slots are the match's; everything else that draws is copied.
bool skipped(const GameObject& o) {
    if (o.name() == names::cameraParent) return true;
    for (auto slot : names::slots)
        if (o.name() == slot) return true;
    return false;
}

void copyLook(engine::Scene& scene, const GameObject& from, GameObject& into) {
    for (const auto& c : from.children()) {
        if (skipped(*c) || !showsAnything(*c)) continue;
        GameObject& part = scene.createObject(c->name(), &into);
        part.setLocalPosition(c->localPosition());
        part.setLocalRotation(c->localRotation());
        part.setLocalScale(c->localScale());
        if (auto* filter = c->getComponent<engine::MeshFilter>()) {
            part.addComponent<engine::MeshFilter>().mesh = filter->mesh;
            part.addComponent<engine::MeshRenderer>(
                c->getComponent<engine::MeshRenderer>()->sharedMaterial());
        }
        copyLook(scene, *c, part);
    }
}

}  // namespace

GameObject& displayRobot(engine::Scene& scene, int player, std::string name, GameObject* parent) {
    auto& e = scene.engine();
    registerRobotTemplates(e, session(e).layout);
    GameObject& root = scene.createObject(std::move(name), parent);
    GameObject& model = scene.createObject("Model", &root);
    // The wheels' centres sit this far below the template's root: raised so the tyres touch the ground.
    constexpr float wheelDrop = 0.35f;
    model.setLocalPosition({0, tuning::wheelRadius + wheelDrop, 0});
    if (const GameObject* t = robotTemplate(e, player)) copyLook(scene, *t, model);
    return root;
}

}  // namespace gearbrawl::content
