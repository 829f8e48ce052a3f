// The traps' parts: one needle mesh, one spike mesh, one urchin mesh and their materials for a
// whole arena; the needle clips; the flames; the floor cut into boxes around its holes.
#include "content/trap_kit.h"

#include <algorithm>
#include <vector>

#include "arena/DestroyOnContact.h"
#include "arena/Fall.h"
#include "arena/Firepipe.h"
#include "arena/HazardTell.h"
#include "arena/SpikeTrap.h"
#include "arena/Spikes.h"
#include "content/textures.h"
#include "content/trap_sounds.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Mat4;
using engine::Mesh;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

// 0.05 deeper than needleHeight, so the tips are under the floor too. A taller needle needs a
// deeper value here.
constexpr float needlesSunk = -0.55f;  // below the floor's top, hidden by it
constexpr float needleHeight = 0.5f;

// Thin cones on a grid over the unit square, tips up.
std::shared_ptr<Mesh> needleMesh() {
    auto mesh = std::make_shared<Mesh>("Needles");
    auto cone = Mesh::cone(6);
    const int n = 6;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            float x = -0.42f + 0.84f * i / (n - 1), z = -0.42f + 0.84f * j / (n - 1);
            mesh->append(*cone, Mat4::trs({x, 0, z}, Quat{}, {0.06f, needleHeight, 0.06f}));
        }
    return mesh;
}

// Stout spikes in staggered rows over the unit square.
std::shared_ptr<Mesh> spikeMesh() {
    auto mesh = std::make_shared<Mesh>("Spikes");
    auto cone = Mesh::cone(8);
    const int rows = 4, cols = 8;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Odd rows shift by half a column, 0.055. Dividing by cols and not cols - 1 leaves
            // room for that: row 0 ends at 0.33, row 1 at 0.385.
            float x = -0.44f + 0.88f * (c + (r % 2) * 0.5f) / cols, z = -0.4f + 0.8f * r / (rows - 1);
            mesh->append(*cone, Mat4::trs({x, 0, z}, Quat{}, {0.1f, 0.45f + 0.1f * ((r + c) % 3), 0.1f}));
        }
    return mesh;
}

// Black sea urchins, each a ball bristling with spines, scattered over the unit square.
std::shared_ptr<Mesh> urchinMesh() {
    auto mesh = std::make_shared<Mesh>("Urchins");
    auto ball = Mesh::sphere(10, 8), spine = Mesh::cone(4);
    const Vec2 at[] = {{-0.3f, -0.25f}, {0.25f, -0.3f}, {0.05f, 0.1f}, {-0.28f, 0.3f}, {0.32f, 0.28f}};
    for (Vec2 p : at) {
        const Vec3 c{p.x, 0.08f, p.y};
        mesh->append(*ball, Mat4::trs(c, Quat{}, {0.22f, 0.16f, 0.22f}));
        for (int k = 0; k < 10; ++k) {
            // Two rings of five spines, tilted 20 and 60 degrees. The extra 36 is half of the 72
            // between neighbours, so the second ring points through the gaps of the first.
            float tilt = k < 5 ? 20.0f : 60.0f, turn = k * 72.0f + (k < 5 ? 0 : 36);
            mesh->append(*spine, Mat4::trs(c, Quat::euler(tilt, turn, 0), {0.03f, 0.28f, 0.03f}));
        }
    }
    return mesh;
}

// Moves the child called Needles along its local y. The target goes by that name, so needleTrap
// must go on naming its child the same.
engine::AnimationClip needleClip(const char* name, float from, float to, float seconds) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.add("Needles", "position.y", engine::AnimationCurve::linear({{0, from}, {seconds, to}}));
    return clip;
}

// Makes a child with a mesh but no collider; touchable volumes are added apart, by trigger.
// Placement is relative to the parent.
GameObject& drawn(engine::Scene& scene, std::string name, GameObject& parent, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<engine::Material> material, Vec3 at, Vec3 scale, Vec3 euler = {}) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.setLocalPosition(at);
    o.setLocalScale(scale);
    o.setLocalEulerAngles(euler);
    o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.addComponent<engine::MeshRenderer>(std::move(material));
    return o;
}

engine::BoxCollider& trigger(GameObject& o, Vec3 centre, Vec3 size) {
    auto& box = o.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.navigationStatic = false;  // a trap's volume is no ground to walk on
    box.center = centre;
    box.size = size;
    return box;
}

engine::AudioSource& spatialSource(GameObject& o, std::shared_ptr<engine::AudioClip> clip = nullptr) {
    auto& s = o.addComponent<engine::AudioSource>();
    s.clip = std::move(clip);
    s.spatialBlend = 0.8f;
    s.minDistance = 4;
    s.maxDistance = 45;
    return s;
}

}  // namespace

// Built once per TrapKit and held by its traps through the same pointers, so a change to a
// material here shows on all that use it. stripes starts empty because its texture needs the
// engine, which the TrapKit constructor gets from the scene.
struct TrapParts {
    std::shared_ptr<Mesh> cube = Mesh::cube(), disc = Mesh::cylinder(20);
    std::shared_ptr<Mesh> needles = needleMesh(), spikes = spikeMesh(), urchins = urchinMesh();
    std::shared_ptr<engine::Material> steel = engine::Material::lit(Color{0.80f, 0.82f, 0.86f, 1});
    std::shared_ptr<engine::Material> plate = engine::Material::lit(Color{0.16f, 0.16f, 0.18f, 1});
    std::shared_ptr<engine::Material> urchin = engine::Material::lit(Color{0.09f, 0.05f, 0.12f, 1});
    std::shared_ptr<engine::Material> warning = engine::Material::unlit(Color{1.0f, 0.22f, 0.08f, 1});
    std::shared_ptr<engine::Material> stripes;
    // Rises in 0.12 s and sinks in 0.4 s. Each clip starts at the height where the other ends, so
    // the needles don't jump between them.
    std::shared_ptr<engine::AnimationClip> show = std::make_shared<engine::AnimationClip>(
        needleClip(SpikeTrap::showClip, needlesSunk, 0, 0.12f));
    std::shared_ptr<engine::AnimationClip> hide = std::make_shared<engine::AnimationClip>(
        needleClip(SpikeTrap::hideClip, 0, needlesSunk, 0.4f));
};

TrapKit::TrapKit(ArenaKit& arena) : kit(arena), parts_(std::make_unique<TrapParts>()) {
    parts_->stripes = tiled(Color::white(), textures::hazardStripes(kit.scene.engine()), {2, 2}, 0.25f);
    parts_->steel->setFloat("_Glossiness", 0.8f);
}

// Defined here, after TrapParts is complete: unique_ptr can't delete a type that the header only
// declares.
TrapKit::~TrapKit() = default;

GameObject& TrapKit::needleTrap(std::string name, Vec3 at, float size, float speed, float damage) {
    auto& e = kit.scene.engine();
    GameObject& trap = kit.group(std::move(name), at);
    // Striped border, dark plate, and the glow that warns of the rise; needles come up through it.
    drawn(kit.scene, "Border", trap, parts_->cube, parts_->stripes, {0, 0.01f, 0}, {size + 0.5f, 0.02f, size + 0.5f});
    // The centres climb from 0.01 to 0.02 to 0.025, so border, plate and glow don't share a plane
    // and flicker.
    drawn(kit.scene, "Plate", trap, parts_->cube, parts_->plate, {0, 0.02f, 0}, {size, 0.03f, size});
    GameObject& glow =
        drawn(kit.scene, "Glow", trap, parts_->cube, parts_->warning, {0, 0.025f, 0}, {size * 0.92f, 0.03f, size * 0.92f});
    glow.setActive(false);
    // Starts where the show clip begins. The y scale stays 1, so a larger trap gets wider needles
    // but not longer ones, and needlesSunk still hides them.
    drawn(kit.scene, "Needles", trap, parts_->needles, parts_->steel, {0, needlesSunk, 0}, {size, 1, size});

    trigger(trap, {0, 0.4f, 0}, {size, 0.8f, size});
    auto& anim = trap.addComponent<engine::Animation>();
    anim.playAutomatically = false;
    anim.clips = {parts_->show, parts_->hide};
    spatialSource(trap);
    auto& needles = trap.addComponent<SpikeTrap>();
    needles.speed = speed;
    needles.damage = damage;
    needles.hitSound = trapSounds::clip(e, trapSounds::needles);
    auto& tell = trap.addComponent<HazardTell>();
    tell.glow = engine::ObjectRef(glow);
    // The warning takes at most half of speed: speed 2 gives 0.6 s, speed 0.8 gives 0.4 s.
    tell.lead = std::min(0.6f, speed * 0.5f);
    return trap;
}

GameObject& TrapKit::firePipe(std::string name, Vec3 at, Vec3 euler, const JetLook& look, int minWait, int maxWait,
                              float damage) {
    auto& e = kit.scene.engine();
    GameObject& pipe = kit.group(std::move(name), at);
    pipe.setLocalEulerAngles(euler);

    // The flames come first: the pipe shows and hides its first child.
    GameObject& flames = kit.scene.createObject("Flames", &pipe);
    auto& fire = flames.addComponent<engine::ParticleSystem>();
    const float life = 0.55f;
    fire.rateOverTime = 90;
    fire.coneAngle = 9;
    fire.radius = look.width * 0.25f;
    // Speed comes from the reach: length 4 over 0.55 s is about 7.3 units a second, so the
    // fastest, longest-lived puff just covers the length. The slowest and shortest-lived covers
    // 0.64 of it.
    fire.startSpeedMin = look.length / life * 0.8f;
    fire.startSpeedMax = look.length / life;
    fire.startLifetimeMin = life * 0.8f;
    fire.startLifetimeMax = life;
    fire.startSizeMin = look.size * 0.7f;
    fire.startSizeMax = look.size * 1.3f;
    fire.startColor = look.core;
    fire.colorOverLife = {Color::white(), look.tail};
    fire.sizeOverLife = {0.6f, 1.8f};
    fire.additive = look.additive;
    // Above the 50 or so puffs alive at once (90 a second for up to 0.55 s); raise it along with
    // the rate or the life.
    fire.maxParticles = 70;
    flames.setActive(false);

    drawn(kit.scene, "Nozzle", pipe, parts_->disc, parts_->plate, {0, 0, 0.05f}, {look.width * 0.7f, 0.08f, look.width * 0.7f},
          {90, 0, 0});
    GameObject& glow = drawn(kit.scene, "Glow", pipe, parts_->disc, parts_->warning, {0, 0, 0.1f},
                             {look.width * 0.45f, 0.06f, look.width * 0.45f}, {90, 0, 0});
    glow.setActive(false);

    // Centred at half the length, so the volume runs from the mouth to the full reach along z. It
    // starts disabled, like the hidden flames, so a pipe at rest has no active volume.
    trigger(pipe, {0, 0, look.length * 0.5f}, {look.width, look.width, look.length}).setEnabled(false);
    spatialSource(pipe).pitch = look.pitch;
    auto& burner = pipe.addComponent<Firepipe>();
    burner.minWaitTime = minWait;
    burner.maxWaitTime = maxWait;
    burner.sound = trapSounds::clip(e, trapSounds::burst);
    burner.damage = damage;
    // Counts from 1 in building order, so the same arena gets the same seeds each time; a pipe
    // added earlier shifts the seeds of those after it.
    burner.seed = ++pipes_;
    auto& tell = pipe.addComponent<HazardTell>();
    tell.glow = engine::ObjectRef(glow);
    tell.hiss = trapSounds::clip(e, trapSounds::hiss);
    tell.lead = 0.8f;
    return pipe;
}

GameObject& TrapKit::spikeBed(std::string name, Vec3 at, Vec2 size, float heading, float hitDamage, float stayDamage,
                              bool urchins) {
    GameObject& bed = kit.group(std::move(name), at);  // untagged: the spikes hurt both robots
    bed.setLocalEulerAngles({0, heading, 0});
    if (!urchins)
        drawn(kit.scene, "Border", bed, parts_->cube, parts_->stripes, {0, 0.01f, 0}, {size.x + 0.4f, 0.02f, size.y + 0.4f});
    drawn(kit.scene, urchins ? "Urchins" : "Spike Rows", bed, urchins ? parts_->urchins : parts_->spikes,
          urchins ? parts_->urchin : parts_->steel, {0, 0.02f, 0}, {size.x, urchins ? 1.4f : 1.0f, size.y});
    // Trigger, sound and Spikes share a child of their own, apart from the drawn parts. size.y is
    // the depth along z.
    GameObject& spikes = kit.scene.createObject("Spikes", &bed);
    trigger(spikes, {0, 0.4f, 0}, {size.x, 0.8f, size.y});
    spatialSource(spikes, trapSounds::clip(kit.scene.engine(), trapSounds::spikes));
    auto& s = spikes.addComponent<Spikes>();
    s.hitDamage = hitDamage;
    s.stayDamage = stayDamage;
    return bed;
}

GameObject& TrapKit::fallEdge(std::string name, const FloorHole& hole) {
    GameObject& edge = kit.group(std::move(name), {hole.centre.x, 0, hole.centre.y});
    // The box reaches 0.8 above and below height 0. cutFloor has to get the same hole, or this
    // trigger lies over solid floor.
    trigger(edge, {0, 0, 0}, {hole.size.x, 1.6f, hole.size.y});
    edge.addComponent<Fall>();
    return edge;
}

GameObject& TrapKit::killVolume(std::string name, Vec3 at, Vec3 size) {
    GameObject& volume = kit.group(std::move(name), at);
    trigger(volume, {}, size);
    volume.addComponent<DestroyOnContact>();
    return volume;
}

void TrapKit::cutFloor(std::string_view floorName, std::span<const FloorHole> holes) {
    GameObject* floor = kit.scene.find(floorName);
    auto* box = floor ? floor->getComponent<engine::BoxCollider>() : nullptr;
    // An unknown name or a floor without a box is passed over silently, and the floor stays whole.
    if (!box) return;
    // Worked out in the floor's own space (it may be scaled); the boxes stay on the floor object, so
    // a ray down still meets the floor by its name.
    const Vec3 scale = floor->lossyScale();
    auto local = [&](Vec2 world) {
        Vec3 p = floor->inverseTransformPoint({world.x, 0, world.y});
        return Vec2{p.x, p.z};
    };
    // Copied because the first piece overwrites box, while later pieces still need the floor's
    // height and thickness.
    const Vec3 c = box->center, size = box->size;
    std::vector<float> xs{c.x - size.x * 0.5f, c.x + size.x * 0.5f}, zs{c.z - size.z * 0.5f, c.z + size.z * 0.5f};
    std::vector<FloorHole> cut;
    for (const FloorHole& h : holes) {
        // Extents are only scaled, not turned, so the floor must lie square to the world axes.
        // With an x scale of 20, a hole 4 wide gets a half width of 0.1. Holes should lie within
        // the floor, since their edges also bound the cells.
        const Vec2 at = local(h.centre), half{h.size.x * 0.5f / scale.x, h.size.y * 0.5f / scale.z};
        cut.push_back({at, {half.x * 2, half.y * 2}});
        xs.insert(xs.end(), {at.x - half.x, at.x + half.x});
        zs.insert(zs.end(), {at.y - half.y, at.y + half.y});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(zs.begin(), zs.end());
    // Asked just for cell middles. Every hole edge is also a cell edge, so a cell is wholly in or
    // out and its middle answers for it.
    auto inHole = [&](float x, float z) {
        return std::any_of(cut.begin(), cut.end(), [&](const FloorHole& h) {
            return std::abs(x - h.centre.x) < h.size.x * 0.5f && std::abs(z - h.centre.y) < h.size.y * 0.5f;
        });
    };
    // The floor's edges and every hole's edges split it into cells; a row's solid cells join up.
    bool first = true;
    // With a floor from -10 to 10 both ways and a hole 4 square in the middle, the cuts are -10,
    // -2, 2 and 10. The outer rows give one box 20 wide each, the middle row two boxes 8 wide:
    // four in all. Edges that coincide leave rows without depth, which are skipped.
    for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
        if (zs[j + 1] - zs[j] < 1e-5f) continue;
        const float zMid = (zs[j] + zs[j + 1]) * 0.5f;
        std::size_t i = 0;
        while (i + 1 < xs.size()) {
            if (xs[i + 1] - xs[i] < 1e-5f || inHole((xs[i] + xs[i + 1]) * 0.5f, zMid)) {
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end + 1 < xs.size() && !inHole((xs[end] + xs[end + 1]) * 0.5f, zMid)) ++end;
            // The first piece reuses the original collider; with no holes that leaves one box just
            // as before.
            auto& piece = first ? *box : floor->addComponent<engine::BoxCollider>();
            first = false;
            piece.center = {(xs[i] + xs[end]) * 0.5f, c.y, zMid};
            piece.size = {xs[end] - xs[i], size.y, zs[j + 1] - zs[j]};
            i = end;
        }
    }
}

}  // namespace gearbrawl::content
