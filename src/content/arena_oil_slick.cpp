// "Oil Slick": a walled refinery yard at a smoggy dusk. Two big storage tanks and a nodding pump
// jack in the middle split the deck into lanes; black pools of crude shine on the steel, oil drums
// stand in clusters, a pipe bridge runs overhead and the refinery's columns and flare burn beyond.
#include <cmath>
#include <string>

#include "common/tags.h"
#include "content/arena_hazards.h"
#include "content/arena_kit.h"
#include "content/arena_props.h"
#include "content/arena_sounds.h"
#include "content/arena_textures.h"
#include "content/arenas.h"
#include "content/textures.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Only the fence, the bridge posts and the pipe length are worked out from these half sizes.
// Tanks, drums, lamps, buildings and spawn points use literal coordinates, so resizing the yard
// means moving those by hand.
constexpr float yardHalfX = 30, yardHalfZ = 24;  // the deck is 60 x 48, floor at height 0
constexpr float wallHeight = 2.2f, wallThickness = 0.5f;
constexpr float tankRadius = 4.5f, tankHeight = 5.5f;
constexpr float bridgeHeight = 4.5f;

// buildOilSlickSet fills these members by position, so their order here must match the order of
// its initialiser. Since they all share one type, a swapped pair would still compile and simply
// paint the wrong parts.
struct Materials {
    std::shared_ptr<engine::Material> deck, oil, wall, steel, darkSteel, tankPaint, concrete, hazard, red,
        blue, yellow, lampGlow;
};

// Adds the yard's materials to the shared building helpers, so each builder below needs just this
// one argument.
struct Kit : ArenaKit {
    Materials m;
};

// Swings its object to and fro about its local x axis (the pump jack's beam).
class Rocker final : public engine::Behaviour {
public:
    float amplitude = 14;  // degrees either way
    float period = 3.2f;   // seconds per nod
    GB_FIELDS(Rocker, amplitude, period);
    void update() override {
        // The angle comes from the clock instead of being added up, so the nod can't drift: a
        // quarter period in, at 0.8 s, it is the full 14 degrees. The whole local rotation is
        // overwritten each frame, so any other turn belongs on a parent or child. The period must
        // not be zero.
        float a = amplitude * std::sin(static_cast<float>(time()) * 6.2831853f / period);
        object().setLocalEulerAngles({a, 0, 0});
    }
};

// Turns its object steadily about its local x axis (the pump jack's crank).
class Crank final : public engine::Behaviour {
public:
    // 360 degrees / 3.2 s = 112.5. Nothing links this to Rocker's period, so change the two
    // together or the crank and the beam fall out of step.
    float degreesPerSecond = 112.5f;  // one turn per nod of the beam
    GB_FIELDS(Crank, degreesPerSecond);
    void update() override { object().rotate(Vec3{1, 0, 0}, degreesPerSecond * deltaTime()); }
};

void buildDeck(Kit& k) {
    k.floor("Deck", engine::Mesh::box({yardHalfX * 2, 1, yardHalfZ * 2}), k.m.deck,
            {yardHalfX * 2, 1, yardHalfZ * 2});
    // Each panel's length runs along its own x axis, and a heading of 90 turns it to run along z.
    // The extra wallThickness closes the corners: a 60.5 long side ends at 30.25, level with the
    // outer face of the panel it meets.
    struct Side {
        const char* name;
        Vec3 at;
        float heading, length;
    } sides[4] = {{"Fence North", {0, wallHeight * 0.5f, yardHalfZ}, 0, yardHalfX * 2 + wallThickness},
                  {"Fence South", {0, wallHeight * 0.5f, -yardHalfZ}, 0, yardHalfX * 2 + wallThickness},
                  {"Fence East", {yardHalfX, wallHeight * 0.5f, 0}, 90, yardHalfZ * 2 + wallThickness},
                  {"Fence West", {-yardHalfX, wallHeight * 0.5f, 0}, 90, yardHalfZ * 2 + wallThickness}};
    for (const auto& s : sides) {
        GameObject& wall = k.solid(s.name, engine::Mesh::cube(), k.m.wall, s.at,
                                   {s.length, wallHeight, wallThickness}, s.heading);
        // Offsets and sizes of decor are fractions of the parent's scale, hence the divisions by
        // wallHeight. The rail's centre lands 0.05 above the wall's top edge and the rail is 0.1
        // high, so it sits exactly on the edge.
        k.decor(wall, "Rail", engine::Mesh::cube(), k.m.hazard, {0, 0.5f + 0.05f / wallHeight, 0},
                {1.0f, 0.1f / wallHeight, 1.4f});
        // Steel posts every six units hold the sheets up.
        int posts = static_cast<int>(s.length / 6);
        // The loop includes both ends, so there is one more post than there are bays: a 60.5 long
        // side gets 10 bays and 11 posts, 6.05 apart. A side shorter than 6 would give zero bays
        // and a division by zero below.
        for (int i = 0; i <= posts; ++i) {
            float x = -0.5f + static_cast<float>(i) / posts;
            // Dividing by the length cancels the wall's stretch, so posts are 0.3 wide on long and
            // short sides alike.
            k.decor(wall, "Post", engine::Mesh::cube(), k.m.darkSteel, {x, 0, 0},
                    {0.3f / s.length, 1.02f, 1.6f});
        }
    }
}

void buildOilPools(Kit& k) {
    // Named so the slick hazards to come can find them.
    struct Pool {
        Vec3 at;
        float width, depth, heading;
    } pools[] = {{{-10, 0, -7}, 9, 6, 20},  {{10, 0, 7}, 8, 7, -15}, {{0, 0, -15}, 7, 4, 80},
                 {{1, 0, 14}, 6, 4, 95},    {{-20, 0, 0}, 4, 7, 5},  {{20, 0, -1}, 4, 8, -10},
                 {{-15, 0, -19}, 5, 3, 40}, {{16, 0, 19}, 5, 3, -30}};
    int n = 0;
    // Names are numbered from 1 in table order, so inserting or moving a row renames the pools
    // after it.
    for (const Pool& p : pools) {
        // The cylinder mesh is two units tall, so this disc spans heights 0.002 to 0.022. The
        // small gap keeps its underside off the deck's surface, where the two would flicker.
        GameObject& pool = k.scenery("Oil Slick " + std::to_string(++n), engine::Mesh::cylinder(40), k.m.oil,
                                     p.at + Vec3{0, 0.012f, 0}, {p.width, 0.01f, p.depth}, {0, p.heading, 0});
        // Without this, a shadow crossing the deck would break off at the pool's edge.
        pool.getComponent<engine::MeshRenderer>()->receiveShadows = true;
        // A few drips round the edge.
        for (int d = 0; d < 3; ++d) {
            // Three drips 120 degrees apart, starting from the pool's own heading so that the
            // pools don't all look alike: a heading of 20 gives 20, 140 and 260. The rim is at 0.5
            // in local units, so drips centred at 0.55 straddle it.
            float a = (d * 120 + p.heading) * engine::degToRad;
            k.decor(pool, "Drip", engine::Mesh::cylinder(20), k.m.oil,
                    {std::cos(a) * 0.55f, 0, std::sin(a) * 0.55f}, {0.16f, 1, 0.2f});
        }
    }
}

void buildTank(Kit& k, const std::string& name, Vec3 at, std::shared_ptr<engine::Material> paint) {
    // The cylinder mesh is one unit across and two tall, so width takes the full diameter but
    // height takes half. Centred at 2.75 with a y scale of 2.75, the tank stands on the deck and
    // ends at 5.5.
    GameObject& tank =
        k.solidMesh(name, engine::Mesh::cylinder(40), std::move(paint), at + Vec3{0, tankHeight * 0.5f, 0},
                    {tankRadius * 2, tankHeight * 0.5f, tankRadius * 2});
    k.decor(tank, "Roof", engine::Mesh::cone(40), k.m.steel, {0, 1, 0}, {1.01f, 0.18f, 1.01f});
    // Local y runs from -1 at the foot to 1 at the top, which puts the bands at heights of about
    // 1.5, 3.0 and 4.5.
    for (float y : {-0.45f, 0.1f, 0.65f})
        k.decor(tank, "Band", engine::Mesh::cylinder(40), k.m.darkSteel, {0, y, 0}, {1.015f, 0.015f, 1.015f});
    // A caged ladder up the side facing the middle of the yard.
    float toward = std::atan2(-at.x, -at.z);
    // A heading of 0 faces +z, so x takes the sine and z the cosine. For the tank at (-17, 11) the
    // heading is about 123 degrees and the offset (0.43, 0, -0.28), just outside the 0.5 shell.
    // This holds only while the tank itself isn't turned.
    Vec3 side{std::sin(toward) * 0.51f, 0, std::cos(toward) * 0.51f};
    k.decor(tank, "Ladder", engine::Mesh::cube(), k.m.hazard, side, {0.06f, 2, 0.015f},
            {0, toward * engine::radToDeg, 0});
    k.decor(tank, "Stripe", engine::Mesh::cylinder(40), k.m.red, {0, 0.38f, 0}, {1.012f, 0.05f, 1.012f});
}

GameObject& drum(Kit& k, const std::string& name, Vec3 at, std::shared_ptr<engine::Material> paint,
                 float heading) {
    // The caller gives the spot on the deck; the centre is raised by 0.62, half the drum's height
    // of 1.24.
    GameObject& d = k.solid(name, engine::Mesh::cylinder(18), std::move(paint), at + Vec3{0, 0.62f, 0},
                            {0.84f, 0.62f, 0.84f}, heading);
    for (float y : {-0.35f, 0.35f})
        k.decor(d, "Hoop", engine::Mesh::cylinder(18), k.m.darkSteel, {0, y, 0}, {1.03f, 0.04f, 1.03f});
    k.decor(d, "Lid", engine::Mesh::cylinder(18), k.m.steel, {0, 1.0f, 0}, {0.96f, 0.02f, 0.96f});
    return d;
}

void buildDrums(Kit& k) {
    // The clusters come in pairs mirrored through the yard's centre, such as (-20, -14) and (20,
    // 14), so neither side has more cover. The drum counts within them still vary.
    const Vec3 clusters[] = {{-20, 0, -14}, {20, 0, 14},     {-4, 0, -19},
                             {4, 0, 19},    {-21, 0, 19.5f}, {21, 0, -19.5f}};
    std::shared_ptr<engine::Material> paints[] = {k.m.red, k.m.blue, k.m.yellow};
    // All clusters draw from this one generator, so an added draw or a reordered cluster changes
    // every drum after it.
    engine::Random rng(23);  // the same yard every time
    int n = 0;
    for (Vec3 c : clusters) {
        // The upper bound has to be exclusive, since the same call picks one of three paints
        // below. That makes 3 to 5 drums here.
        int count = 3 + rng.range(0, 3);
        for (int i = 0; i < count; ++i) {
            // The first drum stands in the middle and the rest circle it, each 2.4 radians (about
            // 137 degrees) further on, at a radius of 1.05 or 0.95. Drums are 0.84 across, and the
            // closest two centres are about 0.89 apart. The spacing holds for up to six drums; a
            // seventh would cut into the second.
            float a = i * 2.4f, r = i == 0 ? 0 : 0.95f + 0.1f * (i % 2);
            Vec3 at = c + Vec3{std::cos(a) * r, 0, std::sin(a) * r};
            drum(k, "Oil Drum " + std::to_string(++n), at, paints[rng.range(0, 3)], rng.range(0.0f, 90.0f));
        }
    }
    // One drum knocked over and leaking.
    GameObject& fallen = drum(k, "Oil Drum " + std::to_string(++n), {-4.5f, 0, 9}, k.m.red, 0);
    // Lying on its side, the drum rests on its radius, so the centre drops from 0.62 to 0.42. The
    // hoops and lid are children and follow.
    fallen.setPosition({-4.5f, 0.42f, 9});
    fallen.setLocalEulerAngles({90, 30, 0});
}

void buildPumpJack(Kit& k) {
    k.solid("Pump Jack Pad", engine::Mesh::cube(), k.m.concrete, {0, 0.2f, 0}, {4, 0.4f, 7.5f});
    GameObject& jack = k.group("Pump Jack");
    // The skid the machine stands on, and the A-frame's bulk (its legs are drawn apart below):
    // what the robots bump into; the moving parts only look.
    k.solid("Pump Jack Skid", engine::Mesh::cube(), k.m.darkSteel, {0, 0.65f, 0.2f}, {1.5f, 0.5f, 5.8f}, 0,
            true, &jack);
    // An undrawn object that carries only the collision box, from 0.8 to 4.4 high, so its foot
    // overlaps the skid's top and leaves no gap between them. When the kit builds without
    // colliders it stays empty.
    GameObject& frame = k.scene.createObject("Pump Jack Frame", &jack);
    frame.setPosition({0, 2.6f, 0.3f});
    frame.setTag(std::string(tags::hitable));
    if (k.colliders) frame.addComponent<engine::BoxCollider>().size = {1.5f, 3.6f, 1.8f};
    GameObject& post = k.scene.createObject("Samson Post", &jack);
    post.setPosition({0, 0.4f, 0});
    // The roll changes sign with the side, so each pair leans inwards to form the A shape, while
    // the opposite pitches bring legs and braces together near the beam's pivot.
    for (float side : {-1.0f, 1.0f}) {
        k.decor(post, "Leg", engine::Mesh::cube(), k.m.yellow, {side * 0.42f, 2.0f, 0.55f},
                {0.3f, 3.8f, 0.3f}, {-6, 0, side * 7});
        k.decor(post, "Brace", engine::Mesh::cube(), k.m.yellow, {side * 0.42f, 1.8f, -0.55f},
                {0.24f, 3.6f, 0.24f}, {22, 0, side * 7});
    }
    GameObject& pivot = k.scene.createObject("Walking Beam", &post);
    pivot.setLocalPosition({0, 3.9f, 0.2f});
    // The Rocker sits on an unscaled pivot, so beam, horse head and bridle tip together without
    // being distorted. At 14 degrees the head, 3.55 out, moves about 0.86 up or down.
    pivot.addComponent<Rocker>();
    k.decor(pivot, "Beam", engine::Mesh::cube(), k.m.yellow, {0, 0.15f, 0.4f}, {0.45f, 0.5f, 6.2f});
    // Rolled by 90 degrees, the cylinder's axis lies across the beam, so its y scale sets the
    // thickness: 0.48, a little more than the beam's 0.45.
    k.decor(pivot, "Horse Head", engine::Mesh::cylinder(24), k.m.yellow, {0, -0.35f, 3.55f},
            {1.6f, 0.24f, 1.3f}, {0, 0, 90});
    k.decor(pivot, "Bridle", engine::Mesh::cube(), k.m.darkSteel, {0, -1.9f, 4.1f}, {0.06f, 2.6f, 0.06f});
    GameObject& crank = k.scene.createObject("Crank", &post);
    crank.setLocalPosition({0, 1.7f, -2.5f});
    crank.addComponent<Crank>();
    // The weights are centred 0.55 off the crank's axis, so they swing round it instead of
    // spinning on the spot.
    for (float side : {-1.0f, 1.0f})
        k.decor(crank, "Counterweight", engine::Mesh::cube(), k.m.red, {side * 0.45f, 0.55f, 0},
                {0.2f, 1.5f, 0.9f});
    // Hung on the post and not on the crank, so it stays still while the weights turn either side
    // of it.
    k.decor(post, "Gearbox", engine::Mesh::cube(), k.m.steel, {0, 1.05f, -2.5f}, {1.0f, 0.9f, 1.1f});
    k.decor(post, "Well Head", engine::Mesh::cylinder(16), k.m.darkSteel, {0, 0.4f, 4.1f},
            {0.5f, 0.4f, 0.5f});
}

void buildPipeBridge(Kit& k) {
    GameObject& bridge = k.group("Pipe Bridge");
    // The outer posts are set in by 0.6 so that their outer faces just touch the inside of the
    // fence. Two valve wheels in arena_props.cpp are placed at fixed points on the posts at -12
    // and 12, so move them together.
    for (float x : {-yardHalfX + 0.6f, -12.0f, 12.0f, yardHalfX - 0.6f}) {
        GameObject& post = k.solid("Bridge Post", engine::Mesh::cube(), k.m.darkSteel,
                                   {x, bridgeHeight * 0.5f, 0}, {0.7f, bridgeHeight, 0.7f}, 0, true, &bridge);
        k.decor(post, "Cross Beam", engine::Mesh::cube(), k.m.darkSteel, {0, 0.5f, 0}, {1.2f, 0.06f, 3.4f});
    }
    const float y = bridgeHeight + 0.35f;
    const Color tints[] = {{0.75f, 0.76f, 0.78f, 1}, {0.62f, 0.20f, 0.15f, 1}, {0.85f, 0.68f, 0.18f, 1}};
    for (int i = 0; i < 3; ++i) {
        GameObject& pipe = k.scene.createObject("Pipe " + std::to_string(i + 1), &bridge);
        // The pipes run side by side 0.9 apart, the middle one raised by 0.25.
        pipe.setPosition({0, y + (i == 1 ? 0.25f : 0), -0.9f + i * 0.9f});
        pipe.setLocalEulerAngles({0, 0, 90});
        // The roll above lays the cylinder along x, so y is half its length: 34 gives a pipe 68
        // long that passes over the fence by 4 at both ends. The pipes get thinner in turn: 0.5,
        // 0.42 and 0.34.
        pipe.setLocalScale({0.5f - i * 0.08f, yardHalfX + 4, 0.5f - i * 0.08f});
        pipe.addComponent<engine::MeshFilter>().mesh = engine::Mesh::cylinder(16);
        pipe.addComponent<engine::MeshRenderer>(engine::Material::lit(tints[i]));
    }
}

void buildBuildings(Kit& k) {
    GameObject& shed =
        k.solid("Control Shed", engine::Mesh::cube(), k.m.wall, {-19, 1.5f, -20.5f}, {6, 3, 3.5f});
    k.decor(shed, "Roof", engine::Mesh::cube(), k.m.darkSteel, {0, 0.52f, 0}, {1.06f, 0.05f, 1.1f});
    // A cube's face is at 0.5, so 0.51 sets the door just proud of the wall. The shed stands on
    // the south side, so its +z face looks into the yard; the transformer opposite has its warning
    // sign on -z for the same reason.
    k.decor(shed, "Door", engine::Mesh::cube(), k.m.darkSteel, {0.25f, -0.17f, 0.51f}, {0.16f, 0.66f, 0.02f});
    k.decor(shed, "Window", engine::Mesh::cube(), k.m.lampGlow, {-0.2f, 0.1f, 0.51f}, {0.3f, 0.25f, 0.02f});
    GameObject& transformer =
        k.solid("Transformer", engine::Mesh::cube(), k.m.steel, {19, 1.2f, 20.5f}, {5, 2.4f, 3});
    k.decor(transformer, "Warning", engine::Mesh::cube(), k.m.hazard, {0, 0.1f, -0.51f}, {0.5f, 0.3f, 0.02f});
    for (int i = 0; i < 4; ++i)
        k.decor(transformer, "Fin", engine::Mesh::cube(), k.m.darkSteel, {-0.36f + i * 0.24f, 0, 0.52f},
                {0.04f, 0.8f, 0.06f});
}

void buildLamps(Kit& k) {
    const Vec3 lamps[] = {{-27.5f, 0, 21.5f}, {27.5f, 0, -21.5f}, {-27.5f, 0, -21.5f}, {27.5f, 0, 21.5f}};
    int n = 0;
    for (Vec3 at : lamps) {
        GameObject& pole = k.solid("Lamp Post " + std::to_string(++n), engine::Mesh::cylinder(10),
                                   k.m.darkSteel, at + Vec3{0, 3.5f, 0}, {0.25f, 3.5f, 0.25f});
        k.decor(pole, "Lamp", engine::Mesh::cube(), k.m.lampGlow, {0, 1.0f, 0}, {3.0f, 0.05f, 2.0f});
        GameObject& glow = k.scene.createObject("Sodium Light", &pole);
        // The pole's y scale of 3.5 applies to this offset too, which puts the light at about 6.8,
        // just under the lamp head at 7.
        glow.setLocalPosition({0, 0.95f, 0});
        auto& light = glow.addComponent<engine::Light>();
        light.type = engine::LightType::point;
        light.color = Color{1.0f, 0.62f, 0.25f, 1};
        // The yard's centre is about 35 from each lamp, so these light the corners and leave the
        // middle to the sun.
        light.range = 18;
        light.intensity = 1.3f;
    }
}

// The refinery beyond the fence: columns, spheres and a burning flare; no colliders.
void buildRefinery(Kit& k) {
    auto& e = k.scene.engine();
    auto column = tiled(Color{0.70f, 0.70f, 0.72f, 1}, textures::metalPlate(e), {2, 6}, 0.4f);
    // A generator of its own, so changes to the drums leave the skyline as it is.
    engine::Random rng(31);
    k.group("Refinery");
    k.scenery("Refinery Ground", engine::Mesh::plane(4),
              tiled(Color{0.62f, 0.56f, 0.50f, 1}, textures::concrete(e), {40, 40}, 0.05f), {0, -0.05f, 0},
              {60, 1, 60});
    for (int i = 0; i < 22; ++i) {
        // Slots are about 16.4 degrees apart and shift by up to 6 either way, so neighbours keep
        // at least 4.4 degrees between their headings.
        float a = (i * (360.0f / 22) + rng.range(-6.0f, 6.0f)) * engine::degToRad;
        // The deck's corners are about 38.4 from the centre. Even the widest sphere, of radius 6
        // at distance 46, stays outside them.
        float dist = rng.range(46.0f, 95.0f);
        Vec3 at{std::sin(a) * dist, 0, std::cos(a) * dist};
        // Every third slot is a sphere, making 8 spheres and 14 columns. A sphere takes one more
        // random draw and a column two, so changing this test reshuffles everything after it.
        if (i % 3 == 0) {
            float r = rng.range(4.0f, 6.0f);
            // Adding 2 to the radius leaves each sphere hanging 2 above height 0, whatever its
            // size.
            k.scenery("Gas Sphere", engine::Mesh::sphere(20, 14), k.m.tankPaint, at + Vec3{0, r + 2, 0},
                      {r * 2, r * 2, r * 2});
        } else {
            float r = rng.range(1.2f, 2.6f), h = rng.range(12.0f, 30.0f);
            GameObject& c = k.scenery("Column", engine::Mesh::cylinder(16), column, at + Vec3{0, h * 0.5f, 0},
                                      {r * 2, h * 0.5f, r * 2});
            for (float y : {-0.3f, 0.3f, 0.8f})
                k.decor(c, "Platform", engine::Mesh::cylinder(16), k.m.darkSteel, {0, y, 0},
                        {1.4f, 0.01f, 1.4f});
        }
    }
    // The flare stack burns off gas in the north-east, a landmark from anywhere in the yard.
    const Vec3 flareAt{38, 0, 34};
    const float flareHeight = 26;
    k.scenery("Flare Stack", engine::Mesh::cylinder(12), k.m.darkSteel,
              flareAt + Vec3{0, flareHeight * 0.5f, 0}, {0.9f, flareHeight * 0.5f, 0.9f});
    GameObject& flame = k.scene.createObject("Flare", k.root);
    flame.setPosition(flareAt + Vec3{0, flareHeight + 0.3f, 0});
    flame.setLocalEulerAngles({-90, 0, 0});  // emits upwards
    auto& fire = flame.addComponent<engine::ParticleSystem>();
    // At 40 a second and lives of up to 1.1 s, at most about 44 particles are alive, well under
    // the cap of 80. Raise maxParticles too if the rate is doubled.
    fire.rateOverTime = 40;
    fire.coneAngle = 12;
    fire.radius = 0.3f;
    fire.startSpeedMin = 2.5f;
    fire.startSpeedMax = 4.5f;
    fire.startLifetimeMin = 0.6f;
    fire.startLifetimeMax = 1.1f;
    fire.startSizeMin = 1.4f;
    fire.startSizeMax = 2.4f;
    fire.startColor = Color{1.0f, 0.62f, 0.22f, 1};
    // Each particle fades to zero alpha as it shrinks, so it dies out instead of popping.
    fire.colorOverLife = {Color::white(), Color{0.6f, 0.15f, 0.05f, 0}};
    fire.sizeOverLife = {1.0f, 0.4f};
    fire.additive = true;
    fire.maxParticles = 80;
    auto& glow = flame.addComponent<engine::Light>();
    glow.type = engine::LightType::point;
    glow.color = Color{1.0f, 0.55f, 0.2f, 1};
    // From its height of 26.3 this only just reaches the deck's north-east corner, about 29.3
    // away.
    glow.range = 30;
    glow.intensity = 1.5f;
}

}  // namespace

// Builds only the yard, leaving the look, sun, props, hazards and spawns to buildOilSlick, so the
// set can also be built on its own with a caller's kit.
void buildOilSlickSet(ArenaKit& kit) {
    auto& e = kit.scene.engine();
    Kit k{kit,
          {tiled(Color{1.0f, 1.0f, 1.0f, 1}, textures::treadPlate(e), {10, 8}, 0.35f),
           tiled(Color::white(), textures::oilSheen(e), {1, 1}, 0.95f),
           tiled(Color::white(), textures::corrugated(e), {14, 1}, 0.25f),
           tiled(Color{0.75f, 0.77f, 0.80f, 1}, textures::metalPlate(e), {1, 1}, 0.55f),
           engine::Material::lit(Color{0.16f, 0.17f, 0.19f, 1}),
           tiled(Color{0.88f, 0.86f, 0.80f, 1}, textures::metalPlate(e), {6, 2}, 0.4f),
           tiled(Color{0.80f, 0.78f, 0.74f, 1}, textures::concrete(e), {1, 2}, 0.1f),
           tiled(Color::white(), textures::hazardStripes(e), {8, 1}, 0.25f),
           engine::Material::lit(Color{0.70f, 0.14f, 0.10f, 1}),
           engine::Material::lit(Color{0.12f, 0.30f, 0.62f, 1}),
           engine::Material::lit(Color{0.95f, 0.70f, 0.12f, 1}),
           engine::Material::unlit(Color{1.0f, 0.80f, 0.50f, 1})}};
    buildDeck(k);
    buildOilPools(k);
    // The tanks mirror each other through the yard's centre. Valve wheels in arena_props.cpp sit
    // at fixed points against their sides, so a moved tank needs its valve moved as well.
    buildTank(k, "Storage Tank West", {-17, 0, 11}, k.m.tankPaint);
    buildTank(k, "Storage Tank East", {17, 0, -11}, k.m.tankPaint);
    buildDrums(k);
    buildPumpJack(k);
    buildPipeBridge(k);
    buildBuildings(k);
    buildLamps(k);
    buildRefinery(k);
    dressOilSlick(kit);
}

void buildOilSlick(engine::Scene& scene) {
    ArenaLook look = oilSlickLook(scene.engine());
    applyLook(scene, look);
    addSun(scene, look);
    ArenaKit kit{scene};
    buildOilSlickSet(kit);
    buildOilSlickProps(kit);
    // Has to follow buildOilSlickSet, which creates the named pools the hazards look for.
    placeOilSlickHazards(kit);
    addAmbience(kit, ambience::refinery, 0.35f);

    // The side lanes between the fence and the tanks, and either side of the pump jack: each point
    // has open deck to the north and the south.
    const Vec3 spawns[] = {{-25.5f, 0, -5}, {25.5f, 0, 5}, {25.5f, 0, -5},
                           {-25.5f, 0, 5},  {-8, 0, 0},    {8, 0, 0}};
    placeMatch(scene, spawns, {0, 36, -34}, {0, 0, 2});
}

}  // namespace gearbrawl::content
