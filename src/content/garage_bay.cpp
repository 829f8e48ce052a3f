// A player's workshop bay: block walls, a tool wall behind the weapon rack, a workbench, lamps,
// the robot on its marked pad, the builder arm that bolts weapons on and the showroom stand.
#include <string>

#include "common/names.h"
#include "common/tags.h"
#include "content/arena_kit.h"
#include "content/display_robot.h"
#include "content/garage_art.h"
#include "content/garage_parts.h"
#include "content/textures.h"
#include "content/tuning.h"
#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "garage/EquiptInfo.h"
#include "garage/InstantiateThings.h"
#include "garage/WeaponController.h"

namespace gearbrawl::content::garage {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// The room, in the bay's own units: the robot's pad at the origin, the camera at rest looking
// along +x at it, the weapon wall along -z.
constexpr float roomFront = 7, roomBack = -10, roomSide = 7.5f, roomHeight = 6.5f;
constexpr float robotHeading = -120;  // three quarters toward the camera, nose to its right
// The display robot stands on its wheels at its root; the arena template's root rides this high.
constexpr float templateRootHeight = tuning::wheelRadius + 0.35f;

struct Look {
    std::shared_ptr<engine::Mesh> cube = engine::Mesh::cube(), cylinder = engine::Mesh::cylinder(24);
    std::shared_ptr<engine::Material> floor, blocks, pegboard, metal, darkMetal, wood, arm, hazard, lamp, glow, pad;
};

Look lookOf(engine::Engine& e) {
    Look l;
    l.floor = tiled(Color::white(), garageArt::shopFloor(e), {3, 3}, 0.35f);
    l.blocks = tiled(Color::white(), garageArt::brickWall(e), {4, 2}, 0.05f);
    l.pegboard = tiled(Color::white(), garageArt::pegboard(e), {6, 2}, 0.05f);
    l.metal = tiled(Color{0.85f, 0.87f, 0.9f, 1}, textures::metalPlate(e), {1, 1}, 0.6f);
    l.darkMetal = tiled(Color{0.32f, 0.34f, 0.38f, 1}, textures::metalPlate(e), {1, 1}, 0.4f);
    l.wood = engine::Material::lit(Color{0.55f, 0.38f, 0.22f, 1});
    l.arm = tiled(Color::white(), garageArt::armPaint(e), {1, 1}, 0.5f);
    l.hazard = tiled(Color::white(), textures::hazardStripes(e), {4, 1}, 0.2f);
    l.lamp = engine::Material::unlit(Color{1.0f, 0.93f, 0.75f, 1});
    l.glow = engine::Material::unlit(Color{0.55f, 0.9f, 1.0f, 1});
    l.pad = tiled(Color::white(), garageArt::bayMarking(e), {1, 1}, 0.3f);
    return l;
}

void buildWalls(ArenaKit& k, GameObject& room, const Look& l, Color accent) {
    k.decor(room, "Floor", l.cube, l.floor, {(roomFront + roomBack) / 2, -0.5f, 0},
            {roomFront - roomBack, 1, roomSide * 2});
    const float h = roomHeight, midX = (roomFront + roomBack) / 2, depth = roomFront - roomBack;
    k.decor(room, "Back Wall", l.cube, l.blocks, {roomFront + 0.25f, h / 2, 0}, {0.5f, h, roomSide * 2});
    k.decor(room, "Door Wall", l.cube, l.blocks, {midX, h / 2, roomSide + 0.25f}, {depth, h, 0.5f});
    k.decor(room, "Rack Wall", l.cube, l.blocks, {midX, h / 2, -roomSide - 0.25f}, {depth, h, 0.5f});
    k.decor(room, "Camera Wall", l.cube, l.blocks, {roomBack - 0.25f, h / 2, 0}, {0.5f, h, roomSide * 2});
    k.decor(room, "Ceiling", l.cube, l.darkMetal, {midX, h + 0.1f, 0}, {depth, 0.2f, roomSide * 2});
    // A painted band at knee height in the player's colour runs round the room.
    auto band = engine::Material::lit(accent);
    k.decor(room, "Band Back", l.cube, band, {roomFront - 0.02f, 1.0f, 0}, {0.06f, 0.25f, roomSide * 2});
    k.decor(room, "Band Rack", l.cube, band, {midX, 1.0f, -roomSide + 0.02f}, {depth, 0.25f, 0.06f});
    k.decor(room, "Band Door", l.cube, band, {midX, 1.0f, roomSide - 0.02f}, {depth, 0.25f, 0.06f});
    // The roller door on the side wall, framed in hazard stripes.
    k.decor(room, "Roller Door", l.cube, l.metal, {2, 2.2f, roomSide - 0.05f}, {5, 4.4f, 0.1f});
    k.decor(room, "Door Header", l.cube, l.hazard, {2, 4.55f, roomSide - 0.08f}, {5.6f, 0.3f, 0.12f});
    // Roof trusses and hanging lamps.
    for (float x : {-6.0f, -1.0f, 4.0f}) {
        k.decor(room, "Truss", l.cube, l.darkMetal, {x, h - 0.3f, 0}, {0.25f, 0.35f, roomSide * 2});
        GameObject& lamp = k.decor(room, "Lamp", l.cylinder, l.lamp, {x, h - 1.2f, 0}, {0.7f, 0.06f, 0.7f});
        k.decor(room, "Lamp Shade", l.cylinder, l.darkMetal, {x, h - 1.05f, 0}, {0.9f, 0.12f, 0.9f});
        k.decor(room, "Lamp Cord", l.cylinder, l.darkMetal, {x, h - 0.6f, 0}, {0.04f, 0.45f, 0.04f});
        auto& light = k.scene.createObject("Lamp Light", &lamp).addComponent<engine::Light>();
        light.type = engine::LightType::point;
        light.color = Color{1.0f, 0.88f, 0.68f, 1};
        light.intensity = 1.3f;
        light.range = 11;
        light.shadows = engine::LightShadows::none;
    }
}

void buildBench(ArenaKit& k, GameObject& room, const Look& l) {
    // Workbench along the back wall with a pegboard of tools above it.
    k.decor(room, "Bench Top", l.cube, l.wood, {roomFront - 0.7f, 1.0f, 2.6f}, {1.3f, 0.12f, 4.2f});
    for (float z : {0.7f, 4.5f})
        k.decor(room, "Bench Leg", l.cube, l.darkMetal, {roomFront - 0.7f, 0.47f, z}, {1.1f, 0.94f, 0.12f});
    k.decor(room, "Tool Board", l.cube, l.pegboard, {roomFront - 0.04f, 2.4f, 2.6f}, {0.06f, 1.8f, 4.2f});
    const Color toolColours[] = {{0.8f, 0.15f, 0.12f, 1}, {0.2f, 0.22f, 0.25f, 1}, {0.15f, 0.4f, 0.8f, 1}};
    for (int i = 0; i < 9; ++i) {
        float z = 0.9f + 0.42f * static_cast<float>(i);
        float len = 0.35f + 0.08f * static_cast<float>(i % 3);
        k.decor(room, "Tool", l.cube, engine::Material::lit(toolColours[i % 3]), {roomFront - 0.1f, 2.6f, z},
                {0.05f, len, 0.08f}, {0, 0, static_cast<float>(i % 2) * 8 - 4});
    }
    // A red tool chest and a stack of crates in the corners.
    auto red = engine::Material::lit(Color{0.72f, 0.1f, 0.08f, 1});
    k.decor(room, "Tool Chest", l.cube, red, {roomFront - 0.8f, 0.8f, -2.2f}, {1.2f, 1.6f, 1.8f});
    for (int d = 0; d < 4; ++d)
        k.decor(room, "Drawer", l.cube, l.metal, {roomFront - 1.42f, 0.3f + 0.36f * static_cast<float>(d), -2.2f},
                {0.04f, 0.08f, 1.4f});
    k.decor(room, "Crate", l.cube, l.wood, {roomFront - 0.9f, 0.5f, -5.5f}, {1.2f, 1, 1.2f}, {0, 12, 0});
    k.decor(room, "Crate", l.cube, l.wood, {roomFront - 0.9f, 1.4f, -5.4f}, {0.9f, 0.8f, 0.9f}, {0, -8, 0});
    k.decor(room, "Oil Drum", l.cylinder, engine::Material::lit(Color{0.12f, 0.32f, 0.2f, 1}),
            {roomFront - 2.4f, 0.6f, -6.3f}, {0.8f, 0.6f, 0.8f});
}

// The weapon wall the camera faces while a panel is open: racks of parts on a pegboard.
void buildRackWall(ArenaKit& k, GameObject& room, const Look& l) {
    const float z = -roomSide + 0.05f;
    k.decor(room, "Rack Board", l.cube, l.pegboard, {-1.5f, 3.0f, z}, {12, 4.5f, 0.06f});
    for (float y : {1.4f, 2.9f, 4.4f}) {
        k.decor(room, "Rack Shelf", l.cube, l.darkMetal, {-1.5f, y, z + 0.35f}, {12, 0.08f, 0.7f});
        for (int i = 0; i < 8; ++i) {
            float x = -7 + 1.5f * static_cast<float>(i);
            auto& part = k.decor(room, "Spare Part", i % 2 ? l.cylinder : l.cube, i % 3 ? l.metal : l.arm,
                                 {x, y + 0.25f, z + 0.35f}, {0.45f, 0.25f + 0.05f * static_cast<float>(i % 3), 0.45f});
            part.setLocalEulerAngles({0, 20.0f * static_cast<float>(i), 0});
        }
    }
}

// The robot as the player will drive it, its four slot children (as on the arena robot) and the
// pad it stands on.
GameObject& buildRobot(ArenaKit& k, GameObject& room, const Look& l, int player) {
    k.decor(room, "Robot Pad", l.cylinder, l.pad, {0, 0.02f, 0}, {4.6f, 0.02f, 4.6f});
    std::string name(player == 1 ? names::robot1 : names::robot2);
    GameObject& robot = displayRobot(k.scene, player, name, &room);
    robot.setTag(std::string(player == 1 ? tags::player1 : tags::player2));
    robot.setLocalPosition({0, 0.04f, 0});
    robot.setLocalEulerAngles({0, robotHeading, 0});
    robot.addComponent<EquiptInfo>();
    const Vec3 slotPositions[4] = {tuning::frontSlot, tuning::backSlot, tuning::topSlot, tuning::utilitySlot};
    for (std::size_t i = 0; i < names::slots.size(); ++i) {
        GameObject& slot = k.scene.createObject(std::string(names::slots[i]), &robot);
        slot.setTag(robot.tag());
        slot.setLocalPosition(slotPositions[i] + Vec3{0, templateRootHeight, 0});
        if (i == 1) slot.setLocalEulerAngles({0, 180, 0});  // as on the arena robot: the back slot faces back
        slot.addComponent<WeaponController>();
    }
    return robot;
}

// A gantry arm beside the pad; its clip swings the welding head down onto the robot and back.
GameObject& buildArm(ArenaKit& k, GameObject& room, const Look& l) {
    GameObject& arm = k.scene.createObject("Builder Arm", &room);
    arm.setLocalPosition({1.6f, 0, 2.9f});
    k.decor(arm, "Base", l.cylinder, l.darkMetal, {0, 0.2f, 0}, {1.1f, 0.2f, 1.1f});
    GameObject& turret = k.scene.createObject("Turret", &arm);
    turret.setLocalPosition({0, 0.4f, 0});
    turret.setLocalEulerAngles({0, 200, 0});
    k.decor(turret, "Column", l.cylinder, l.arm, {0, 0.6f, 0}, {0.45f, 0.6f, 0.45f});
    GameObject& shoulder = k.scene.createObject("Shoulder", &turret);
    shoulder.setLocalPosition({0, 1.25f, 0});
    shoulder.setLocalEulerAngles({-35, 0, 0});
    k.decor(shoulder, "Upper Arm", l.cube, l.arm, {0, 0, 0.9f}, {0.3f, 0.3f, 1.9f});
    k.decor(shoulder, "Shoulder Joint", l.cylinder, l.darkMetal, {0, 0, 0}, {0.5f, 0.22f, 0.5f}, {0, 0, 90});
    GameObject& elbow = k.scene.createObject("Elbow", &shoulder);
    elbow.setLocalPosition({0, 0, 1.8f});
    elbow.setLocalEulerAngles({70, 0, 0});
    k.decor(elbow, "Fore Arm", l.cube, l.arm, {0, 0, 0.7f}, {0.24f, 0.24f, 1.4f});
    k.decor(elbow, "Elbow Joint", l.cylinder, l.darkMetal, {0, 0, 0}, {0.38f, 0.2f, 0.38f}, {0, 0, 90});
    k.decor(elbow, "Torch", l.cylinder, l.darkMetal, {0, 0, 1.5f}, {0.16f, 0.18f, 0.16f}, {90, 0, 0});
    k.decor(elbow, "Torch Tip", engine::Mesh::sphere(10, 8), l.glow, {0, 0, 1.7f}, {0.12f, 0.12f, 0.12f});

    // The mounting: the arm turns to the robot, dips, holds while it welds, and rises back.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Mount";
    using C = engine::AnimationCurve;
    clip->add("Turret", "euler.y", C::smooth({{0, 200}, {0.35f, 235}, {1.2f, 235}, {1.6f, 200}}));
    clip->add("Turret/Shoulder", "euler.x", C::smooth({{0, -35}, {0.35f, -5}, {1.2f, -5}, {1.6f, -35}}));
    clip->add("Turret/Shoulder/Elbow", "euler.x",
              C::smooth({{0, 70}, {0.35f, 55}, {0.6f, 62}, {0.85f, 55}, {1.2f, 60}, {1.6f, 70}}));
    auto& animation = arm.addComponent<engine::Animation>();
    animation.clip = clip;
    animation.clips.push_back(clip);
    animation.playAutomatically = false;
    return arm;
}

// The showroom stand: a lit plinth whose model steps through the catalogue's weapons.
GameObject& buildHolder(ArenaKit& k, GameObject& room, const Look& l, const std::vector<std::string>& showroom) {
    k.decor(room, "Plinth", l.cylinder, l.darkMetal, {3.8f, 0.35f, -2.5f}, {1.3f, 0.35f, 1.3f});
    k.decor(room, "Plinth Ring", l.cylinder, l.glow, {3.8f, 0.71f, -2.5f}, {1.34f, 0.015f, 1.34f});
    GameObject& holder = k.scene.createObject("Holder", &room);
    holder.setLocalPosition({3.8f, 0.95f, -2.5f});
    holder.setLocalEulerAngles({0, -60, 0});
    holder.setLocalScale({1.4f, 1.4f, 1.4f});
    auto& things = holder.addComponent<InstantiateThings>();
    for (const std::string& path : showroom)
        if (GameObject* t = k.scene.engine().resources().findTemplate(path)) things.Things.emplace_back(t);
    return holder;
}

}  // namespace

void buildBayRoom(engine::Scene& scene, Bay& bay, const std::vector<std::string>& showroom) {
    Look l = lookOf(scene.engine());
    GameObject& room = scene.createObject(std::string("Bay") + (bay.player == 1 ? " (Player 1)" : " (Player 2)"));
    room.setPosition(bayOrigin(bay.player));
    ArenaKit k{scene, &room, false};
    buildWalls(k, room, l, bay.player == 1 ? tuning::player1Colour : tuning::player2Colour);
    buildBench(k, room, l);
    buildRackWall(k, room, l);
    bay.robot = &buildRobot(k, room, l, bay.player);
    bay.arm = &buildArm(k, room, l);
    bay.holder = &buildHolder(k, room, l, showroom);
}

}  // namespace gearbrawl::content::garage
