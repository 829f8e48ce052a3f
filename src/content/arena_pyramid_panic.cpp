// "Pyramid Panic": a walled temple court in the desert at midday. A stepped pyramid fills the
// middle; ramps on all four sides lead up to its first terrace, a ring to fight on with a drop at
// its edge. Obelisks, a colonnade, fallen columns, two sphinxes and burning braziers stand round
// it, and the dunes and the great pyramids shimmer beyond the walls.
#include <cmath>
#include <string>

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
#include "engine/render/renderer.h"

namespace gearbrawl::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Builds the whole arena from code into one scene: buildPyramidPanic sets the look, the sun, the
// set, the props, the hazards, the ambience and then the match, while buildPyramidPanicSet does
// the set alone on a kit the caller supplies. The set's helpers share one Kit, which carries the
// scene and the materials. Layout follows from the constants here, so the walls, drifts, tiers,
// ramps and braziers move with them, but the obelisks, columns, sphinxes, palms and spawn points
// are plain coordinates that must be moved by hand.
constexpr float courtHalf = 28;  // the court is 56 x 56, floor at height 0
constexpr float wallHeight = 2.6f, wallThickness = 1.0f;
// The pyramid's tiers: half widths and heights of their tops.
constexpr float tier1Half = 10, tier1Top = 1.0f;
// Each tier leaves a ledge as wide as the difference of the half widths: 10 - 6 = 4 on the terrace
// and 6 - 3 = 3 above it.
constexpr float tier2Half = 6, tier2Top = 2.0f;
constexpr float tier3Half = 3, tier3Top = 3.2f;
// The length is measured along the ground, not along the slope: rising 1 over 6 gives a pitch of
// about 9.5 degrees.
constexpr float rampLength = 6, rampWidth = 5;  // from the ground to the first terrace

// Filled by position in buildPyramidPanicSet. The members all have the same type, so a changed
// order here still compiles and puts the wrong surface on things.
struct Materials {
    std::shared_ptr<engine::Material> sand, stone, blocks, glyphs, gold, darkStone, palmTrunk, palmLeaf, fire,
        pot;
};

// Adds the materials to a copy of the caller's kit, so the helpers need one argument and can still
// call the kit's own methods.
struct Kit : ArenaKit {
    Materials m;
};

void buildCourt(Kit& k) {
    k.floor("Sand", engine::Mesh::box({courtHalf * 2, 1, courtHalf * 2}), k.m.sand,
            {courtHalf * 2, 1, courtHalf * 2});
    struct Side {
        const char* name;
        Vec3 at;
        float heading;
    } sides[4] = {{"Wall North", {0, wallHeight * 0.5f, courtHalf}, 0},
                  {"Wall South", {0, wallHeight * 0.5f, -courtHalf}, 0},
                  {"Wall East", {courtHalf, wallHeight * 0.5f, 0}, 90},
                  {"Wall West", {-courtHalf, wallHeight * 0.5f, 0}, 90}};
    // The walls' middle lines meet at the corners. One extra thickness carries each wall half a
    // thickness past that point, to 28.5, level with the outer face of its neighbour, so no corner
    // is left open.
    const float len = courtHalf * 2 + wallThickness;
    for (const auto& s : sides) {
        GameObject& wall = k.solid(s.name, engine::Mesh::cube(), k.m.blocks, s.at,
                                   {len, wallHeight, wallThickness}, s.heading);
        // Positions and sizes of decor are fractions of the wall's own scale, hence the divisions
        // by wallHeight: the slab is 0.2 high and lies from the wall's top to 0.2 above it.
        k.decor(wall, "Coping", engine::Mesh::cube(), k.m.stone, {0, 0.5f + 0.1f / wallHeight, 0},
                {1.0f, 0.2f / wallHeight, 1.2f});
        // Battlements along the top.
        const int merlons = 18;
        // The wall is cut into 18 equal steps of about 3.2, each with a merlon in its middle half
        // and gaps beside it. Centred 0.45 above the wall and 0.5 high, a merlon starts at 0.2,
        // right on the coping.
        for (int i = 0; i < merlons; ++i)
            k.decor(wall, "Merlon", engine::Mesh::cube(), k.m.blocks,
                    {-0.5f + (i + 0.5f) / merlons, 0.5f + 0.45f / wallHeight, 0},
                    {0.5f / merlons, 0.5f / wallHeight, 0.8f});
    }
}

// A box ramp whose top runs from the ground at `outer` up to height `rise` at `inner`.
void ramp(Kit& k, const std::string& name, Vec3 outer, Vec3 inner, float rise, float width) {
    const float thickness = 0.5f;
    // Both ends must be given at the same height and apart from each other: the rise comes in
    // separately, and the run is divided by below.
    Vec3 flat = inner - outer;
    float run = flat.length();
    float length = std::sqrt(run * run + rise * rise);
    float pitch = std::atan2(rise, run) * engine::radToDeg;
    // Measured from +z towards +x, so the box's own z axis points uphill. The north ramp climbs
    // towards -z and gets 180.
    float heading = std::atan2(flat.x, flat.z) * engine::radToDeg;
    // Longer than the slope by a little at the low end, which sinks into the sand.
    const float extra = 0.6f;
    // Unit vector up the slope; `up` below is the normal of the ramp's surface, at right angles to
    // it.
    Vec3 along = Vec3{flat.x / run * std::cos(pitch * engine::degToRad), std::sin(pitch * engine::degToRad),
                      flat.z / run * std::cos(pitch * engine::degToRad)};
    Vec3 up{-flat.x / run * std::sin(pitch * engine::degToRad), std::cos(pitch * engine::degToRad),
            -flat.z / run * std::sin(pitch * engine::degToRad)};
    // The box is `extra` longer than the slope, and its middle is moved back by half of that, so
    // all the surplus falls at the low end. For the pyramid's ramps the slope is 6.08 and the
    // middle lies at 2.74, so the 6.68 long top runs from -0.6 to 6.08 and meets the terrace edge
    // exactly.
    Vec3 topMiddle = outer + Vec3{0, 0, 0} + along * ((length - extra) * 0.5f);
    // Sinks the box by half its thickness along the normal, so that its top face, not its middle,
    // lies on the slope.
    Vec3 centre = topMiddle - up * (thickness * 0.5f);
    GameObject& r =
        k.solid(name, engine::Mesh::cube(), k.m.stone, centre, {width, thickness, length + extra}, 0);
    // Replaces the zero heading passed above, as the ramp needs two angles at once. The pitch is
    // negative because a positive turn about x lowers the forward end.
    r.setLocalEulerAngles({-pitch, heading, 0});
    for (float side : {-1.0f, 1.0f})
        k.decor(r, "Kerb", engine::Mesh::cube(), k.m.darkStone, {side * 0.5f, 0.6f, 0}, {0.06f, 0.4f, 1.0f});
}

void buildPyramid(Kit& k) {
    GameObject& pyramid = k.group("Pyramid");
    struct Tier {
        const char* name;
        float half, bottom, top;
    } tiers[3] = {{"Terrace", tier1Half, 0, tier1Top},
                  {"Upper Terrace", tier2Half, tier1Top, tier2Top},
                  {"Shrine", tier3Half, tier2Top, tier3Top}};
    for (const Tier& t : tiers) {
        // Tiers are stacked, each starting at the top of the one below; dividing by h keeps every
        // lip 0.1 high although the tiers differ in height.
        float h = t.top - t.bottom;
        GameObject& tier = k.solid(t.name, engine::Mesh::cube(), k.m.blocks, {0, t.bottom + h * 0.5f, 0},
                                   {t.half * 2, h, t.half * 2}, 0, true, &pyramid);
        k.decor(tier, "Lip", engine::Mesh::cube(), k.m.stone, {0, 0.5f - 0.05f / h, 0},
                {1.01f, 0.1f / h, 1.01f});
    }
    k.solid("Capstone", engine::Mesh::cone(4), k.m.gold, {0, tier3Top, 0}, {4.2f, 2.6f, 4.2f}, 45, true,
            &pyramid);
    // Four ramps from the sand to the first terrace.
    const Vec3 dirs[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    // Must stay in the order of `dirs`, where north is +z and east is +x. Each ramp starts 16 from
    // the middle and ends at 10.
    const char* names[4] = {"Ramp North", "Ramp South", "Ramp East", "Ramp West"};
    for (int i = 0; i < 4; ++i)
        ramp(k, names[i], dirs[i] * (tier1Half + rampLength), dirs[i] * tier1Half, tier1Top, rampWidth);
}

// `at` is the point on the ground; the box is raised by half its height to stand on it.
GameObject& obelisk(Kit& k, const std::string& name, Vec3 at, float height) {
    GameObject& o =
        k.solid(name, engine::Mesh::cube(), k.m.glyphs, at + Vec3{0, height * 0.5f, 0}, {1.4f, height, 1.4f});
    // Dividing by the height keeps the tip 1.6 high and the plinth 0.6 high on an obelisk of any
    // height.
    k.decor(o, "Pyramidion", engine::Mesh::cone(4), k.m.gold, {0, 0.5f, 0}, {1.0f, 1.6f / height, 1.0f},
            {0, 45, 0});
    k.decor(o, "Plinth", engine::Mesh::cube(), k.m.stone, {0, -0.5f + 0.3f / height, 0},
            {1.7f, 0.6f / height, 1.7f});
    return o;
}

void buildMonuments(Kit& k) {
    int n = 0;
    for (float x : {-24.0f, 24.0f})
        for (float z : {-24.0f, 24.0f}) obelisk(k, "Obelisk " + std::to_string(++n), {x, 0, z}, 9);
    // A colonnade along the north and south walls; two of its columns lie fallen in the court.
    n = 0;
    for (float z : {-25.6f, 25.6f})
        for (float x : {-14.0f, -7.0f, 7.0f, 14.0f}) {
            // Leaves a gap where each fallen column stood. The exact comparison works because x
            // takes these very literals, and skipping before the count goes up keeps the names at
            // 1 to 6 without a hole.
            if ((z < 0 && x == 7.0f) || (z > 0 && x == -7.0f)) continue;
            // The cylinder mesh is 2 high, so a y scale of 2.6 makes a column of 5.2, and a centre
            // at 2.6 puts its foot on the sand.
            GameObject& c = k.solid("Column " + std::to_string(++n), engine::Mesh::cylinder(16), k.m.stone,
                                    {x, 2.6f, z}, {1.1f, 2.6f, 1.1f});
            k.decor(c, "Capital", engine::Mesh::cube(), k.m.blocks, {0, 1.02f, 0}, {1.5f, 0.08f, 1.5f});
            k.decor(c, "Base", engine::Mesh::cube(), k.m.blocks, {0, -0.96f, 0}, {1.4f, 0.08f, 1.4f});
        }
    // Each lies in front of its own gap, at x = -7 in the north and x = 7 in the south. The height
    // of 0.55 is half the 1.1 diameter, so the lying cylinder touches the ground.
    for (Vec3 at : {Vec3{-7, 0.55f, 21}, Vec3{7, 0.55f, -21.5f}}) {
        GameObject& c =
            k.solid("Fallen Column", engine::Mesh::cylinder(16), k.m.stone, at, {1.1f, 2.6f, 1.1f});
        c.setLocalEulerAngles({0, at.z > 0 ? 70.0f : -65.0f, 90});
        // A broken-off piece beyond the column's end; its offset changes with the side of the
        // court, as the two columns lie at different angles.
        GameObject& drum =
            k.solid("Column Drum", engine::Mesh::cylinder(16), k.m.stone,
                    at + Vec3{at.z > 0 ? 3.2f : -3.4f, 0, at.z > 0 ? -1.6f : 1.2f}, {1.1f, 0.5f, 1.1f});
        drum.setLocalEulerAngles({8, 20, 90});
    }
}

// A crouching sphinx guarding the south ramp, built from blocks.
void sphinx(Kit& k, const std::string& name, Vec3 at, float heading) {
    // The front is +z, and all the parts are placed in fractions of this box: the head's 0.36 is
    // about 1.5 ahead of the middle.
    GameObject& body =
        k.solid(name, engine::Mesh::cube(), k.m.stone, at + Vec3{0, 0.8f, 0}, {1.8f, 1.6f, 4.2f}, heading);
    k.decor(body, "Chest", engine::Mesh::cube(), k.m.stone, {0, 0.45f, 0.3f}, {0.9f, 0.5f, 0.3f});
    k.decor(body, "Head", engine::Mesh::cube(), k.m.stone, {0, 0.95f, 0.36f}, {0.62f, 0.55f, 0.16f});
    k.decor(body, "Headdress", engine::Mesh::cube(), k.m.gold, {0, 0.85f, 0.33f}, {0.9f, 0.5f, 0.12f});
    for (float side : {-1.0f, 1.0f})
        k.decor(body, "Paw", engine::Mesh::cube(), k.m.stone, {side * 0.3f, -0.35f, 0.62f},
                {0.28f, 0.3f, 0.3f});
}

void brazier(Kit& k, const std::string& name, Vec3 at) {
    GameObject& b =
        k.solid(name, engine::Mesh::cylinder(12), k.m.darkStone, at + Vec3{0, 0.6f, 0}, {0.9f, 0.6f, 0.9f});
    k.decor(b, "Bowl", engine::Mesh::cylinder(12), k.m.gold, {0, 1.05f, 0}, {1.6f, 0.12f, 1.6f});
    GameObject& flame = k.scene.createObject("Flame", &b);
    flame.setLocalPosition({0, 1.25f, 0});
    // Turns the object's forward axis upwards, so the cone of particles rises.
    flame.setLocalEulerAngles({-90, 0, 0});
    auto& fire = flame.addComponent<engine::ParticleSystem>();
    fire.rateOverTime = 24;
    fire.coneAngle = 10;
    fire.radius = 0.25f;
    fire.startSpeedMin = 1.2f;
    fire.startSpeedMax = 2.2f;
    fire.startLifetimeMin = 0.4f;
    fire.startLifetimeMax = 0.8f;
    fire.startSizeMin = 0.5f;
    fire.startSizeMax = 0.9f;
    fire.startColor = Color{1.0f, 0.66f, 0.25f, 1};
    fire.colorOverLife = {Color::white(), Color{0.7f, 0.2f, 0.05f, 0}};
    fire.sizeOverLife = {1.0f, 0.3f};
    fire.additive = true;
    // Well above what can be alive at once: 24 a second for at most 0.8 seconds is about 19.
    fire.maxParticles = 40;
    auto& light = flame.addComponent<engine::Light>();
    light.type = engine::LightType::point;
    light.color = Color{1.0f, 0.6f, 0.3f, 1};
    light.range = 9;
    light.intensity = 1.0f;
}

void palm(Kit& k, const std::string& name, Vec3 at, float lean, float heading) {
    GameObject& pot = k.solid(name, engine::Mesh::cylinder(14), k.m.pot, at + Vec3{0, 0.45f, 0},
                              {1.5f, 0.45f, 1.5f}, heading);
    GameObject& trunk = k.scene.createObject("Trunk", &pot);
    // Undoes the pot's scale, so that everything hung on the trunk is measured in plain units and
    // keeps its proportions. It must change together with the pot's size.
    trunk.setLocalScale({1 / 1.5f, 1 / 0.45f, 1 / 1.5f});
    trunk.setLocalPosition({0, 1, 0});
    Vec3 top{};
    for (int i = 0; i < 5; ++i) {
        // The lean grows from segment to segment, which bends the trunk: a lean of 20 gives 4, 8,
        // 12, 16 and 20 degrees.
        float tilt = lean * (i + 1) / 5;
        k.decor(trunk, "Segment", engine::Mesh::cylinder(8), k.m.palmTrunk, top + Vec3{0, 0.5f, 0},
                {0.34f - i * 0.03f, 0.55f, 0.34f - i * 0.03f}, {tilt, 0, 0});
        // Moves the joint 1.05 along the tilted segment. Segments are 1.1 long, so they overlap a
        // little and the bend shows no gaps. After the loop this is where the crown sits.
        top = top + Vec3{0, std::cos(tilt * engine::degToRad), std::sin(tilt * engine::degToRad)} * 1.05f;
    }
    for (int i = 0; i < 7; ++i) {
        float a = i * (360.0f / 7);
        // The position given here is replaced at once by setLocalPosition, which moves the frond
        // 1.1 out in its own direction; the 28 degrees dip its outer end.
        k.decor(trunk, "Frond", engine::Mesh::sphere(10, 6), k.m.palmLeaf, top + Vec3{0, 0.1f, 0},
                {0.5f, 0.08f, 2.6f}, {28, a, 0})
            .setLocalPosition(top + Vec3{std::sin(a * engine::degToRad) * 1.1f, -0.2f,
                                         std::cos(a * engine::degToRad) * 1.1f});
    }
}

void buildGarden(Kit& k) {
    sphinx(k, "Sphinx West", {-5.5f, 0, -19}, 0);
    sphinx(k, "Sphinx East", {5.5f, 0, -19}, 0);
    int n = 0;
    // The braziers stand just off the terrace's four corners, 0.8 out on both axes, well clear of
    // the ramps in the middle of each side.
    for (float x : {-tier1Half - 0.8f, tier1Half + 0.8f})
        for (float z : {-tier1Half - 0.8f, tier1Half + 0.8f})
            brazier(k, "Brazier " + std::to_string(++n), {x, 0, z});
    n = 0;
    const Vec3 palms[] = {{-25.5f, 0, -12}, {-25.5f, 0, 12}, {25.5f, 0, -12}, {25.5f, 0, 12}};
    for (Vec3 at : palms) {
        ++n;
        // The number sets the look as well as the name: leans of 16, 20, 24 and 28 degrees, each a
        // quarter turn on from the last. Reordering the list changes how the palms lean.
        palm(k, "Palm " + std::to_string(n), at, 12 + 4.0f * n, n * 90.0f);
    }
    // Drifts of sand blown against the walls.
    engine::Random rng(47);
    for (int i = 0; i < 10; ++i) {
        // Stays 4 short of the corners. The fixed seed repeats the same drifts each time, and one
        // more draw anywhere in the loop would shift all the later ones.
        float along = rng.range(-courtHalf + 4, courtHalf - 4);
        // Deals the drifts out to the walls in turn; with ten of them, north and south get three
        // each and east and west two.
        int side = i % 4;
        Vec3 at = side == 0   ? Vec3{along, 0, courtHalf - 0.8f}
                  : side == 1 ? Vec3{along, 0, -courtHalf + 0.8f}
                  : side == 2 ? Vec3{courtHalf - 0.8f, 0, along}
                              : Vec3{-courtHalf + 0.8f, 0, along};
        k.scenery("Sand Drift", engine::Mesh::sphere(14, 8), k.m.sand, at,
                  {rng.range(2.0f, 4.0f), 0.7f, rng.range(2.0f, 4.0f)});
    }
}

// The desert beyond the walls: dunes and two great pyramids in the haze.
void buildDesert(Kit& k) {
    auto dune = tiled(Color{0.98f, 0.86f, 0.62f, 1}, textures::sand(k.scene.engine()), {8, 8}, 0.05f);
    engine::Random rng(53);
    k.group("Desert");
    // Lies slightly below height 0, so it does not show through the court's sand.
    k.scenery("Desert Floor", engine::Mesh::plane(4), dune, {0, -0.05f, 0}, {60, 1, 60});
    for (int i = 0; i < 26; ++i) {
        // Even steps of about 13.8 degrees with up to 5 either way: neighbours stay at least 3.8
        // degrees apart, so the ring looks irregular but has no large hole.
        float a = (i * (360.0f / 26) + rng.range(-5.0f, 5.0f)) * engine::degToRad;
        float dist = rng.range(42.0f, 110.0f);
        float w = rng.range(18.0f, 40.0f);
        // The centre is 2 below the ground, so only the upper part of each flattened sphere shows
        // as a dune.
        k.scenery("Dune", engine::Mesh::sphere(20, 10), dune, {std::sin(a) * dist, -2, std::cos(a) * dist},
                  {w, rng.range(6.0f, 14.0f), w * rng.range(0.5f, 0.9f)}, {0, rng.range(0.0f, 180.0f), 0});
    }
    // Both pyramids stand about 200 from the middle, behind the farthest dunes, with their bases
    // sunk 1 below the ground.
    k.scenery("Great Pyramid", engine::Mesh::cone(4), k.m.blocks, {110, -1, 170}, {150, 80, 150}, {0, 45, 0});
    k.scenery("Second Pyramid", engine::Mesh::cone(4), k.m.blocks, {-160, -1, 120}, {110, 60, 110},
              {0, 20, 0});
}

}  // namespace

void buildPyramidPanicSet(ArenaKit& kit) {
    auto& e = kit.scene.engine();
    // The entries follow the order of the Materials members. Stone and blocks share the sandstone
    // texture, but blocks repeats it twelve times across, to suit the long walls.
    Kit k{kit,
          {tiled(Color{0.88f, 0.86f, 0.84f, 1}, textures::sand(e), {9, 9}, 0.05f),
           tiled(Color{0.95f, 0.88f, 0.76f, 1}, textures::sandstone(e), {1, 1}, 0.1f),
           tiled(Color::white(), textures::sandstone(e), {12, 1}, 0.1f),
           tiled(Color::white(), textures::hieroglyphs(e), {1, 6}, 0.1f),
           tiled(Color{1.0f, 0.80f, 0.30f, 1}, nullptr, {1, 1}, 0.85f),
           engine::Material::lit(Color{0.42f, 0.32f, 0.22f, 1}),
           tiled(Color::white(), textures::bark(e), {1, 2}, 0.05f),
           engine::Material::lit(Color{0.30f, 0.55f, 0.20f, 1}),
           engine::Material::unlit(Color{1.0f, 0.7f, 0.3f, 1}),
           engine::Material::lit(Color{0.70f, 0.36f, 0.22f, 1})}};
    buildCourt(k);
    buildPyramid(k);
    buildMonuments(k);
    buildGarden(k);
    buildDesert(k);
    // Gets the caller's kit, not `k`, as it takes no part in the materials made here.
    dressPyramidPanic(kit);
}

void buildPyramidPanic(engine::Scene& scene) {
    ArenaLook look = pyramidPanicLook(scene.engine());
    applyLook(scene, look);
    addSun(scene, look);
    // The same kit goes to the set, the props, the hazards and the sound, which are kept out of
    // buildPyramidPanicSet so that the set can be built without them.
    ArenaKit kit{scene};
    buildPyramidPanicSet(kit);
    buildPyramidPanicProps(kit);
    placePyramidPanicHazards(kit);
    addAmbience(kit, ambience::desertWind, 0.3f);

    // The long sand strips east and west of the pyramid: open ground to the north and the south of
    // every point.
    const Vec3 spawns[] = {{-21.5f, 0, -6}, {21.5f, 0, 6}, {21.5f, 0, -6},
                           {-21.5f, 0, 6},  {-18, 0, 16},  {18, 0, -16}};
    // The points come in pairs mirrored through the middle, so the first two, where the robots
    // start, are equally far from the pyramid, about 22.3 from its centre.
    placeMatch(scene, spawns, {0, 40, -36}, {0, 0, 2});
}

}  // namespace gearbrawl::content
