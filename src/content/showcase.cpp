// The presentation showcase: a walled yard with two driving robots, crates, a sun with shadows,
// fog and sky, drawn split screen with Player 2's half turned, plus sparks, a title and buttons.
#include "content/showcase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sounds.h"
#include "content/textures.h"
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/particles/particles.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"

namespace gearbrawl::content {

namespace {

using namespace engine;

// --- procedural pictures ---

float hashNoise(int x, int y, int seed) {
    // The arithmetic is unsigned, so it wraps round instead of overflowing, and a negative
    // coordinate converts cleanly. The low 16 bits divided by 65535 give a value from 0 to 1
    // inclusive. Equal inputs give equal results, so the pictures come out the same on each run.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Smooth value noise in 0..1 with `cell` pixels per lattice step, tiling every `period` cells.
float valueNoise(float x, float y, float cell, int period, int seed) {
    // floor, not a plain cast, finds the lattice cell, so that -0.5 falls in cell -1 with a
    // fraction of 0.5 rather than in cell 0 with a negative fraction.
    float fx = x / cell, fy = y / cell;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    // Eases the blend so that its slope is zero at the lattice points, which hides creases between
    // cells: 0.25 becomes about 0.156, while 0, 0.5 and 1 stay put.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // The remainder of a negative number is negative in C++, hence the second step: with period 8,
    // -1 gives -1, then 7. The same wrap sends the neighbour past the last cell back to cell 0,
    // which makes the noise tile. A period of 0 would divide by zero.
    auto at = [&](int a, int b) { return hashNoise(((a % period) + period) % period, ((b % period) + period) % period, seed); };
    float a = lerp(at(ix, iy), at(ix + 1, iy), tx), b = lerp(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
    return lerp(a, b, ty);
}

// Sixteen tiles of 64 pixels, four along each side. Grout is the first two pixel columns and rows
// of a tile, so the image still joins up when it repeats.
std::shared_ptr<Texture> floorTiles() {
    constexpr int n = 256;
    auto t = std::make_shared<Texture>(n, n, 3);
    Image& img = t->editImage();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int tx = x % 64, ty = y % 64;
            bool grout = tx < 2 || ty < 2;
            // Cell size times period must equal the image width for a seamless repeat: 32 * 8 and
            // 8 * 32 both make 256. The weights 0.6 and 0.4 add up to 1 and keep the grime in
            // 0..1.
            float grime = valueNoise(static_cast<float>(x), static_cast<float>(y), 32, 8, 1) * 0.6f +
                          valueNoise(static_cast<float>(x), static_cast<float>(y), 8, 32, 2) * 0.4f;
            // Integer division gives all pixels of one tile the same lattice point, so a tile is
            // shaded as a whole, between 0.9 and 1.0.
            float tileShade = 0.9f + 0.1f * hashNoise(x / 64, y / 64, 3);
            float v = grout ? 0.35f : (0.62f + 0.22f * grime) * tileShade;
            // About 1.5 percent of the pixels get a dark speck. Even on grout the value stays
            // positive: 0.35 - 0.12 = 0.23.
            float speck = hashNoise(x, y, 4) > 0.985f ? -0.12f : 0;
            v += speck;
            img.set(x, y, {v * 0.96f, v * 0.95f, v * 0.92f, 1});
        }
    t->repeat = true;
    t->name = "Showcase floor tiles";
    return t;
}

// Builds one crate face: a 12 pixel frame, two crossing diagonals, and horizontal planks behind
// them. The steps on v run in order, each working on the shade left by the one before.
std::shared_ptr<Texture> crateWood() {
    constexpr int n = 128;
    auto t = std::make_shared<Texture>(n, n, 3);
    Image& img = t->editImage();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool frame = x < 12 || x >= n - 12 || y < 12 || y >= n - 12;
            bool diagonal = std::abs(x - y) < 8 || std::abs(x - (n - 1 - y)) < 8;
            // Planks are 26 pixels high, which gives numbers 0 to 4, the last one cut to 24 pixels
            // by the image edge. The number goes into the noise seed below, so the grain breaks
            // off at a plank's edge.
            int plank = y / 26;
            // Scaling x down and y up stretches the grain along the plank: a lattice cell of 8
            // covers 32 pixels across but only 2 down.
            float grain = valueNoise(static_cast<float>(x) * 0.25f, static_cast<float>(y) * 4.0f, 8, 64, 5 + plank);
            float v = 0.55f + 0.3f * grain;
            if (frame || diagonal) v *= 0.78f;
            if (!frame && !diagonal && y % 26 < 2) v *= 0.55f;  // gaps between planks
            // Nail heads: the remainder matches pixels 5, 6, 121 and 122 on both axes, which makes
            // a 2 by 2 dot in each corner of the frame. It assigns v instead of scaling it, so it
            // has to come after the darkening steps.
            if ((frame && (x % 116 == 6 || x % 116 == 5) && (y % 116 == 6 || y % 116 == 5))) v = 0.25f;
            img.set(x, y, {v * 0.78f, v * 0.56f, v * 0.32f, 1});
        }
    t->name = "Showcase crate";
    return t;
}

// The sum x + y is constant along a diagonal, so the bands slant. A yellow and a dark band take 32
// steps together, and 64 is a multiple of that, so the stripes run on across a repeat.
std::shared_ptr<Texture> hazardStripes() {
    constexpr int n = 64;
    auto t = std::make_shared<Texture>(n, n, 3);
    Image& img = t->editImage();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool yellow = ((x + y) / 16) % 2 == 0;
            float wear = 0.85f + 0.15f * hashNoise(x, y, 9);
            Color c = yellow ? Color{0.95f, 0.72f, 0.08f, 1} : Color{0.12f, 0.12f, 0.13f, 1};
            img.set(x, y, c * wear);
        }
    t->repeat = true;
    return t;
}

// Metal plating in pure grey, two panels along each side. It carries no hue of its own, so the
// robot hulls, the wall caps, the pillars and the barrels can share it under different material
// colours.
std::shared_ptr<Texture> panelTexture() {
    constexpr int n = 128;
    auto t = std::make_shared<Texture>(n, n, 3);
    Image& img = t->editImage();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int px = x % 64, py = y % 64;
            bool seam = px < 2 || py < 2;
            // Compares squared distances, so no root is needed: a limit of 6 is a radius of about
            // 2.4 pixels. The rivets sit 7 pixels in from two opposite corners of a panel, clear
            // of the 2 pixel seam.
            bool rivet = (px - 7) * (px - 7) + (py - 7) * (py - 7) < 6 || (px - 57) * (px - 57) + (py - 57) * (py - 57) < 6;
            float v = 0.92f + 0.08f * valueNoise(static_cast<float>(x), static_cast<float>(y), 16, 8, 11);
            if (seam) v = 0.45f;
            if (rivet) v = 1.0f;
            img.set(x, y, {v, v, v, 1});
        }
    return t;
}

// --- behaviours of the showcase ---

// Drives a robot from its player's stick or keys, steering round the crates; circles on its own
// while nobody touches the controls. A boost (its button) doubles the speed for a moment.
class ShowcaseDriver final : public Behaviour {
public:
    // buildRobot leaves this at 1, and buildShowcase sets it to 2 for the second robot. It selects
    // the controls, the frame sign and the lap radius.
    int player = 1;
    // Units per second and degrees per second, both at full stick.
    float speed = 6, turnRate = 110;
    // Starts above the 2 second limit in update, so the robots drive their laps from the first
    // frame instead of waiting.
    float idleSeconds = 10;
    float boostLeft = 0;
    ObjectRef blade, sparks, rival;
    // The Vec3 is a packed record, not a point: its y holds the world z and its z holds the
    // radius. buildYard fills the list in that form, and the two must change together.
    std::vector<Vec3> obstacles;  // x, z and radius of what the robot cannot drive through


    // The boost button reaches this through a Binding that holds the names as strings, so a rename
    // has to be made there and in GB_FIELDS too. A second press sets the time back to 1.5 seconds
    // rather than adding to it. Clearing idleSeconds also takes the robot off its automatic laps
    // for about two seconds.
    void boost() {
        boostLeft = 1.5f;
        idleSeconds = 0;
        if (auto* s = sparks.get())
            if (auto* ps = s->getComponent<ParticleSystem>()) ps->emit(60);
        if (auto* a = object().getComponent<AudioSource>()) {
            if (auto hit = scene().engine().resources().find<AudioClip>("Sounds/MetalHit")) a->playOneShot(hit, 0.8f);
        }
    }

    GB_FIELDS(ShowcaseDriver, player, speed, idleSeconds, boostLeft, boost);
    void update() override {
        const PlayerControls& c = controlsOf(player);
        // Player 2's axes come in its turned frame; the sign turns them back.
        float sign = publishedFrameSign(player);
        const engine::Input& in = engine::inputOf(engine());
        float h = in.axis(c.horizontal) * sign, v = in.axis(c.vertical) * sign;
        // The small threshold keeps a stick that rests slightly off centre from counting as
        // driving. Real input drops the count to 0 at once, so a player takes over in the same
        // frame.
        idleSeconds = (std::abs(h) + std::abs(v) > 0.05f) ? 0 : idleSeconds + deltaTime();
        if (idleSeconds > 2) {  // nobody drives: laps round the centre piece, clear of the crates
            Vec3 p = object().position();
            Vec3 radial{p.x, 0, p.z};
            // The lower limit avoids a division by zero when the robot stands exactly on the
            // centre.
            float r = std::max(radial.length(), 0.01f);
            radial = radial / r;
            float dir = 1.0f;  // both the same way round, on different laps, so they never meet head on
            // The outward direction turned a quarter round in the ground plane. At (-7.4, 0, 0)
            // outward is (-1, 0, 0) and the tangent is (0, 0, 1); at (4.2, 0, 0) it is (0, 0, -1).
            // The start headings 0 and 180 in buildShowcase match these.
            Vec3 tangent = Vec3{radial.z, 0, -radial.x} * dir;
            // The sway keeps the laps within 3.6 to 4.8 and 6.8 to 8.0, two bands that do not
            // overlap. The inner one clears the plinth, which pushes robots out at 1.7 + 1.0 =
            // 2.7. The outer one clears the crates, which begin 11 units out.
            float lapRadius = (player == 2 ? 4.2f : 7.4f) + 0.6f * std::sin(static_cast<float>(time()) * 0.3f);
            // On the wanted radius this is the pure tangent. The correction is full at 2 units off
            // the lap, where it steers 45 degrees towards it; the clamp stops it from growing
            // beyond that.
            Vec3 want = (tangent + radial * std::clamp((lapRadius - r) * 0.5f, -1.0f, 1.0f)).normalized();
            Vec3 f = object().forward();
            // The signed angle from the heading to the wanted direction, from -180 to 180, so the
            // robot turns the shorter way. Steering is proportional up to 40 degrees: 20 off gives
            // half lock, 40 or more gives full.
            float angle = std::atan2(cross(f, want).y, dot(f, want)) * radToDeg;
            h = std::clamp(angle / 40.0f, -1.0f, 1.0f);
            v = 0.75f;
        }
        boostLeft = std::max(0.0f, boostLeft - deltaTime());
        float top = speed * (boostLeft > 0 ? 2.0f : 1.0f);
        GameObject& o = object();
        // Steering flips in reverse, so the tail swings as a car's would. The turn comes before
        // the step below, which therefore already follows the new heading.
        o.rotate({0, h * turnRate * deltaTime() * (v < -0.1f ? -1.0f : 1.0f), 0}, Space::world);
        // p is only a proposed position. The obstacles, the rival and the yard's limits correct it
        // in turn, and it is written to the object once at the end.
        Vec3 p = o.position() + o.forward() * (v * top * deltaTime());
        // Slide along whatever stands in the way.
        for (const Vec3& ob : obstacles) {
            // Reads the packed record: ob.y is the world z. The height is left out, so obstacles
            // act as upright cylinders of any height.
            Vec3 d{p.x - ob.x, 0, p.z - ob.y};
            // The extra 1.0 stands for the robot's own radius. With an obstacle of 0.6 the limit
            // is 1.6; at a distance of 1.2 the robot is moved straight outwards by 0.4. Motion
            // along the rim is kept, which gives the slide. The tiny lower bound on len avoids
            // dividing by zero.
            float r = ob.z + 1.0f, len = d.length();
            if (len < r && len > 1e-4f) p = p + d * ((r - len) / len);
        }
        if (GameObject* other = rival.get()) {  // robots shove each other apart
            Vec3 d = p - other->position();
            d.y = 0;
            // Robots are kept 2.6 apart, centre to centre. This moves only the robot being
            // updated; the other one makes the same check in its own update.
            float len = d.length();
            if (len < 2.6f && len > 1e-4f) p = p + d * ((2.6f - len) / len);
        }
        // Comes after the pushes, so that neither a crate nor the rival can shove a robot out of
        // the yard. The walls are not in the obstacle list, and this clamp is what holds the
        // robots inside them: their inner faces are at 19.6.
        p.x = std::clamp(p.x, -18.0f, 18.0f);
        p.z = std::clamp(p.z, -18.0f, 18.0f);
        o.setPosition(p);
        if (auto* b = blade.get()) b->rotate({0, 900 * deltaTime(), 0}, Space::self);
        // The hum's pitch is 0.8 at rest, 1.3 at full stick and 1.6 at full stick with a boost.
        if (auto* a = o.getComponent<AudioSource>()) a->pitch = 0.8f + 0.5f * std::abs(v) * (boostLeft > 0 ? 1.6f : 1.0f);
    }
};

// Cycles the graphics quality through the levels the game offers and shows the name.
class QualityCycler final : public Behaviour {
public:
    ObjectRef caption;
    // The caption is created empty, so it needs filling once before the first press.
    void start() override { show(); }
    void next() {
        Renderer& r = rendererOf(engine());
        int level = r.qualityLevel();
        // Steps 1, 3, 5 and back to 1. A level in between moves up to the next of these: 2 goes to
        // 3, and 4 goes to 5.
        r.setQualityLevel(level >= 5 ? 1 : level >= 3 ? 5 : 3);
        show();
    }

    GB_FIELDS(QualityCycler, caption, next);
private:
    // Reads the level and its name back from the renderer, so the caption shows what is in force
    // and not merely what was asked for. A missing caption object or text is skipped.
    void show() {
        Renderer& r = rendererOf(engine());
        if (auto* c = caption.get())
            if (auto* t = c->getComponent<ui::Text>())
                t->text = "<b>QUALITY</b> " + std::to_string(r.qualityLevel()) + " <color=#ffc04d>" + r.quality().name + "</color>";
    }
};

// Shows the frame rate and draw figures twice a second.
class FrameStats final : public Behaviour {
public:
    ObjectRef label;
    GB_FIELDS(FrameStats, label);
    void update() override {
        // Unscaled time, so slowed or paused game time does not distort the frame rate.
        elapsed_ += clock().unscaledDeltaTime();
        ++frames_;
        if (elapsed_ < 0.5) return;
        // The rate is an average over the whole interval, rounded to the nearest number by adding
        // 0.5: 30 frames in 0.5 seconds show as 60. The triangle count is cut down to whole
        // thousands, so 1999 shows as 1k.
        const RenderStats& st = rendererOf(engine()).stats();
        if (auto* l = label.get())
            if (auto* t = l->getComponent<ui::Text>())
                t->text = std::to_string(static_cast<int>(frames_ / elapsed_ + 0.5)) + " fps  <color=#9ad0ff>" +
                          std::to_string(st.drawCalls) + " draws, " + std::to_string(st.triangles / 1000) + "k triangles</color>";
        // Both counters restart together, even when there was no label to write to; otherwise the
        // next average would mix two intervals.
        elapsed_ = 0;
        frames_ = 0;
    }

private:
    double elapsed_ = 0;
    int frames_ = 0;
};

// Follows a target from behind and above, smoothly.
class ChaseCamera final : public Behaviour {
public:
    ObjectRef target;
    float distance = 6.5f, height = 3.6f, stiffness = 4;
    GB_FIELDS(ChaseCamera, target, distance);
    void lateUpdate() override {
        GameObject* t = target.get();
        if (!t) return;
        Vec3 wanted = t->position() - t->forward() * distance + Vec3{0, height, 0};
        // The share of the remaining distance covered in this frame. The exponential makes the
        // motion independent of the frame rate: two half steps cover as much as one whole step. At
        // 60 frames a second and stiffness 4 it is about 6 percent.
        float k = 1 - std::exp(-stiffness * deltaTime());
        Vec3 p = lerp(object().position(), wanted, k);
        object().setPosition(p);
        object().lookAt(t->position() + Vec3{0, 0.8f, 0});
    }
    // Places the camera at its goal without smoothing, as it would otherwise glide in from where
    // the object was created. The offsets must match those in lateUpdate, or the view drifts at
    // the start.
    void start() override {
        if (GameObject* t = target.get()) {
            object().setPosition(t->position() - t->forward() * distance + Vec3{0, height, 0});
            object().lookAt(t->position() + Vec3{0, 0.8f, 0});
        }
    }
};

// Spins its object about its own y axis.
class Spinner final : public Behaviour {
public:
    float degreesPerSecond = 45;
    GB_FIELDS(Spinner, degreesPerSecond);
    void update() override { object().rotate({0, degreesPerSecond * deltaTime(), 0}, Space::self); }
};

// --- building ---

GameObject& meshObject(Scene& s, std::string name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                       Vec3 pos, Vec3 scl = {1, 1, 1}, GameObject* parent = nullptr) {
    // With a parent, pos is local to it; without one it is a world position. The scale is local in
    // both cases, so a child also takes on its parent's scale.
    GameObject& o = s.createObject(std::move(name), parent);
    if (parent)
        o.setLocalPosition(pos);
    else
        o.setPosition(pos);
    o.setLocalScale(scl);
    o.addComponent<MeshFilter>().mesh = std::move(mesh);
    o.addComponent<MeshRenderer>(std::move(m));
    return o;
}

std::shared_ptr<Material> litMaterial(Color c, std::shared_ptr<Texture> tex = nullptr, float gloss = 0.25f) {
    auto m = Material::lit(c, std::move(tex));
    m->setFloat("_Glossiness", gloss);
    return m;
}

// One set of meshes and materials for the yard and both robots, so a change to a material here
// shows on all parts that use it. The objects hold shared pointers, so they keep working after
// buildShowcase drops its local Kit.
struct Kit {
    std::shared_ptr<Mesh> cube = Mesh::cube(), cylinder = Mesh::cylinder(20), sphere = Mesh::sphere(20, 14);
    std::shared_ptr<Texture> panels = panelTexture();
    std::shared_ptr<Material> tyre = litMaterial({0.09f, 0.09f, 0.1f, 1}, nullptr, 0.1f);
    std::shared_ptr<Material> steel = litMaterial({0.62f, 0.64f, 0.68f, 1}, nullptr, 0.75f);
    std::shared_ptr<Material> dark = litMaterial({0.2f, 0.21f, 0.23f, 1}, nullptr, 0.5f);
};

// Builds a robot from primitive shapes under one root, facing local +z. The driver it adds still
// needs its obstacles and rival, and the second robot its player number; buildShowcase sets these
// once both robots exist.
GameObject& buildRobot(Scene& s, Kit& kit, const std::string& name, const std::string& tag, Color paint, Vec3 at,
                       float heading) {
    GameObject& root = s.createObject(name);
    root.setTag(tag);
    root.setPosition(at);
    root.setEulerAngles({0, heading, 0});
    // Made anew for each robot because it carries the paint colour; the other body materials come
    // from the Kit.
    auto hull = litMaterial(paint, kit.panels, 0.55f);
    GameObject& body = meshObject(s, "body", kit.cube, hull, {0, 0.55f, 0}, {1.5f, 0.55f, 2.1f}, &root);
    body.setTag(tag);
    meshObject(s, "deck", kit.cube, kit.dark, {0, 0.9f, -0.2f}, {1.1f, 0.18f, 1.2f}, &root);
    meshObject(s, "turret", kit.cube, hull, {0, 1.12f, -0.25f}, {0.7f, 0.35f, 0.8f}, &root);
    // The cylinder stands along y, so a quarter turn about x lays it along the robot's length. The
    // wheels below turn about z instead, to lie across it.
    meshObject(s, "barrel", kit.cylinder, kit.steel, {0, 1.15f, 0.45f}, {0.16f, 0.45f, 0.16f}, &root)
        .setLocalEulerAngles({90, 0, 0});
    for (int i = 0; i < 4; ++i) {
        // The lowest bit of i chooses the side and the next one front or rear, so 0 to 3 cover the
        // four corners. The wheels' centre height of 0.42 is half their 0.84 diameter, which sets
        // them on the ground.
        float x = (i % 2 ? 0.86f : -0.86f), z = (i / 2 ? 0.7f : -0.7f);
        GameObject& w = meshObject(s, "wheel", kit.cylinder, kit.tyre, {x, 0.42f, z}, {0.84f, 0.16f, 0.84f}, &root);
        w.setLocalEulerAngles({0, 0, 90});
        meshObject(s, "hub", kit.cylinder, kit.steel, {x * 1.08f, 0.42f, z}, {0.4f, 0.05f, 0.4f}, &root)
            .setLocalEulerAngles({0, 0, 90});
    }
    GameObject& saw = meshObject(s, "saw", kit.cylinder, kit.steel, {0, 0.5f, 1.35f}, {1.0f, 0.03f, 1.0f}, &root);
    for (int i = 0; i < 6; ++i) {
        // A child of the saw, so it spins with the blade and takes its scale: the local height of
        // 1.0 becomes the blade's 0.03.
        GameObject& tooth = meshObject(s, "tooth", kit.cube, kit.steel, {}, {0.12f, 1.0f, 0.12f}, &saw);
        float a = static_cast<float>(i) * 60.0f * degToRad;
        // Teeth every 60 degrees at 0.52, just beyond the disc's rim at 0.5. The extra 45 degrees
        // below turn a corner of the cube outwards as the point.
        tooth.setLocalPosition({std::sin(a) * 0.52f, 0, std::cos(a) * 0.52f});
        tooth.setLocalEulerAngles({0, static_cast<float>(i) * 60.0f + 45, 0});
    }
    // The lamp on top glows in the player's colour.
    auto glow = Material::unlit(paint * 1.4f);
    meshObject(s, "lamp", kit.sphere, glow, {0, 1.38f, -0.45f}, {0.22f, 0.22f, 0.22f}, &root).getComponent<MeshRenderer>()->castShadows = false;

    auto& drive = root.addComponent<ShowcaseDriver>();
    drive.blade = ObjectRef(&saw);

    // Exhaust smoke from the back, sparks off the saw.
    GameObject& exhaust = s.createObject("Exhaust", &root);
    exhaust.setLocalPosition({0.45f, 0.9f, -1.1f});
    auto& smoke = exhaust.addComponent<ParticleSystem>();
    smoke.rateOverTime = 16;
    smoke.startLifetimeMin = 0.8f;
    smoke.startLifetimeMax = 1.4f;
    smoke.startSpeedMin = 0.4f;
    smoke.startSpeedMax = 1.0f;
    smoke.startSizeMin = 0.2f;
    smoke.startSizeMax = 0.35f;
    smoke.gravityModifier = -0.12f;
    smoke.startColor = {0.45f, 0.45f, 0.48f, 0.55f};
    smoke.colorOverLife = {Color::white(), Color{1, 1, 1, 0}};
    smoke.sizeOverLife = {0.8f, 2.2f};
    // World space leaves the puffs where they were emitted, so they trail behind a moving robot
    // instead of being carried along. The negative gravity above makes them rise.
    smoke.simulationSpace = SimulationSpace::world;
    GameObject& sparkPoint = s.createObject("Sparks", &root);
    // The front rim of the saw: its centre at 1.35 plus its radius of 0.5. The point hangs on the
    // root and not on the saw, so it does not whirl round with the blade.
    sparkPoint.setLocalPosition({0, 0.5f, 1.85f});
    auto& sparks = sparkPoint.addComponent<ParticleSystem>();
    sparks.rateOverTime = 28;
    sparks.startLifetimeMin = 0.25f;
    sparks.startLifetimeMax = 0.6f;
    sparks.startSpeedMin = 3;
    sparks.startSpeedMax = 7;
    sparks.startSizeMin = 0.06f;
    sparks.startSizeMax = 0.14f;
    sparks.gravityModifier = 1.0f;
    sparks.startColor = {1.0f, 0.78f, 0.35f, 1};
    sparks.colorOverLife = {Color::white(), Color{1, 0.35f, 0.1f, 0}};
    sparks.additive = true;
    sparks.shape = EmitterShape::sphere;
    sparks.radius = 0.2f;
    sparks.simulationSpace = SimulationSpace::world;
    // Refers to the object, not the particle component; boost looks up the ParticleSystem on it
    // for its burst.
    drive.sparks = ObjectRef(&sparkPoint);

    // The engine hums louder and higher as the robot drives.
    auto& hum = root.addComponent<AudioSource>();
    // Registers the sounds when the clip is not there yet, and must run before the lookup below,
    // which would otherwise find nothing.
    if (!s.engine().resources().find<AudioClip>("Sounds/EngineHum")) registerSounds(s.engine());
    hum.clip = s.engine().resources().find<AudioClip>("Sounds/EngineHum");
    hum.loop = true;
    hum.volume = 0.3f;
    hum.spatialBlend = 0.5f;
    hum.playOnAwake = true;
    return root;
}

// Builds the floor, walls, pillars, crates and centre piece, and returns the round obstacles as x,
// z, radius for the drivers. Anything solid added here needs an entry in that list, since the
// drivers test nothing else but the rival and their position limits.
std::vector<Vec3> buildYard(Scene& s, Kit& kit) {
    std::vector<Vec3> obstacles;
    auto floorMat = litMaterial({0.9f, 0.9f, 0.92f, 1}, floorTiles(), 0.15f);
    // Ten repeats of a picture with four tiles a side make 40 tiles along each edge.
    floorMat->mainTextureScale = {10, 10};
    GameObject& ground = meshObject(s, "Ground", Mesh::plane(1), floorMat, {0, 0, 0}, {4.4f, 1, 4.4f});
    ground.getComponent<MeshRenderer>()->castShadows = false;

    auto stripes = hazardStripes();
    auto wallMat = litMaterial({1, 1, 1, 1}, stripes, 0.2f);
    wallMat->mainTextureScale = {12, 1};
    auto capMat = litMaterial({0.35f, 0.37f, 0.4f, 1}, kit.panels, 0.6f);
    // Sides 0 and 1 run along x at z -20 and 20; sides 2 and 3 run along z at x -20 and 20. The
    // length of 40.8 is the 40 between opposite walls plus one thickness, which closes the
    // corners.
    for (int side = 0; side < 4; ++side) {
        bool alongX = side < 2;
        float off = side % 2 ? 20.0f : -20.0f;
        Vec3 pos = alongX ? Vec3{0, 0.6f, off} : Vec3{off, 0.6f, 0};
        Vec3 size = alongX ? Vec3{40.8f, 1.2f, 0.8f} : Vec3{0.8f, 1.2f, 40.8f};
        meshObject(s, "Wall", kit.cube, wallMat, pos, size).setTag("Hitable");
        // The size change turns the wall's height of 1.2 into a cap 0.2 high that overhangs by 0.1
        // on each side. Centred at 1.3, its underside meets the wall's top at 1.2.
        meshObject(s, "WallCap", kit.cube, capMat, pos + Vec3{0, 0.7f, 0}, size + Vec3{0.2f, -1.0f, 0.2f});
    }
    // Pillars with lamps at the corners.
    auto lampMat = Material::unlit({1.0f, 0.85f, 0.55f, 1});
    for (int i = 0; i < 4; ++i) {
        float x = i % 2 ? 14.0f : -14.0f, z = i / 2 ? 14.0f : -14.0f;
        meshObject(s, "Pillar", kit.cylinder, capMat, {x, 2.5f, z}, {1.1f, 2.5f, 1.1f}).setTag("Hitable");
        obstacles.push_back({x, z, 0.6f});
        meshObject(s, "PillarTop", kit.cube, kit.dark, {x, 5.1f, z}, {1.5f, 0.2f, 1.5f});
        GameObject& bulb = meshObject(s, "Lamp", kit.sphere, lampMat, {x, 5.45f, z}, {0.5f, 0.5f, 0.5f});
        bulb.getComponent<MeshRenderer>()->castShadows = false;
        auto& light = bulb.addComponent<Light>();
        light.type = LightType::point;
        light.color = {1.0f, 0.75f, 0.45f, 1};
        light.intensity = 1.2f;
        light.range = 11;
    }
    // Crates, some stacked, kept away from the middle where the robots start.
    auto crateMat = litMaterial({1, 1, 1, 1}, crateWood(), 0.1f);
    auto barrelMat = litMaterial({0.75f, 0.18f, 0.12f, 1}, kit.panels, 0.45f);
    Random rng;
    // A fixed seed gives the same yard each time. The draws below share one sequence, so adding,
    // removing or reordering one changes everything placed after it.
    rng.seed(20240917);
    int made = 0;
    // Picks random spots and rejects the unsuitable ones. The attempt limit guarantees an end, at
    // the price that fewer than showcaseCrates may be placed. Barrels count as well, and a stacked
    // pair counts as two.
    for (int attempt = 0; made < showcaseCrates && attempt < showcaseCrates * 20; ++attempt) {
        float x = rng.range(-18.0f, 18.0f), z = rng.range(-18.0f, 18.0f);
        // Rejects a spot only when both coordinates are inside 11, so (12, 0) is kept and (10,
        // -10) is not.
        if (std::abs(x) < 11 && std::abs(z) < 11) continue;  // the robots' playground
        // Keeps clear of the four pillars; the absolute values fold all corners into one test.
        // (15, -13) is rejected, while (17, 14) is kept.
        if (std::abs(std::abs(x) - 14) < 2 && std::abs(std::abs(z) - 14) < 2) continue;
        float sz = rng.range(0.8f, 1.3f);
        bool barrel = rng.range(0.0f, 1.0f) < 0.25f;
        // A circle stands in for the square crate: 0.6 of its size lies between half a side, 0.5,
        // and half a diagonal, about 0.71. A crate stacked on top is narrower and shares the
        // centre, so it needs no entry of its own.
        obstacles.push_back({x, z, sz * 0.6f});
        if (barrel) {
            meshObject(s, "Barrel", kit.cylinder, barrelMat, {x, sz * 0.6f, z}, {sz * 0.8f, sz * 0.6f, sz * 0.8f});
        } else {
            GameObject& c = meshObject(s, "Crate", kit.cube, crateMat, {x, sz * 0.5f, z}, {sz, sz, sz});
            c.setEulerAngles({0, rng.range(0.0f, 90.0f), 0});
            c.setTag("Hitable");
            // The count check leaves room for the second crate, so a stack cannot exceed the
            // total. The random draw comes first and so takes place either way.
            if (rng.range(0.0f, 1.0f) < 0.3f && made + 1 < showcaseCrates) {
                float top = sz * 0.7f;
                GameObject& c2 = meshObject(s, "Crate", kit.cube, crateMat, {x, sz + top * 0.5f, z}, {top, top, top});
                c2.setEulerAngles({0, rng.range(0.0f, 90.0f), 0});
                ++made;
            }
        }
        ++made;
    }
    // A slowly turning centre piece.
    auto goldMat = litMaterial({0.95f, 0.72f, 0.25f, 1}, nullptr, 0.85f);
    GameObject& plinth = meshObject(s, "Plinth", kit.cylinder, capMat, {0, 0.25f, 0}, {3.2f, 0.25f, 3.2f});
    plinth.setTag("Hitable");
    // Slightly wider than the plinth, whose radius is 1.6.
    obstacles.push_back({0, 0, 1.7f});
    GameObject& gear = meshObject(s, "Gear", kit.cylinder, goldMat, {0, 1.6f, 0}, {1.6f, 0.18f, 1.6f});
    // Tips the disc on its edge. The Spinner turns it about its own y axis, which is the
    // cylinder's axis, so it rolls in place like a wheel and takes its cogs along.
    gear.setEulerAngles({90, 0, 0});
    gear.addComponent<Spinner>().degreesPerSecond = 40;
    for (int i = 0; i < 10; ++i) {
        GameObject& cog = meshObject(s, "Cog", kit.cube, goldMat, {}, {0.22f, 1.0f, 0.22f}, &gear);
        float a = static_cast<float>(i) * 36 * degToRad;
        cog.setLocalPosition({std::sin(a) * 0.55f, 0, std::cos(a) * 0.55f});
        cog.setLocalEulerAngles({0, static_cast<float>(i) * 36, 0});
    }
    return obstacles;
}

// rect is a share of the window: x, y, width and height from 0 to 1. The returned reference lets
// the caller tag the camera and hang the player's canvas on it.
Camera& buildPlayerCamera(Scene& s, const std::string& name, GameObject& robot, Rect rect, bool turned) {
    GameObject& o = s.createObject(name);
    auto& cam = o.addComponent<Camera>();
    cam.rect = rect;
    cam.turned = turned;
    cam.fieldOfView = 55;
    cam.farClipPlane = 300;
    cam.nearClipPlane = 0.3f;
    o.addComponent<ChaseCamera>().target = ObjectRef(&robot);
    return cam;
}

// The anchor is a point of the parent, {0, 0} being the bottom left and {1, 1} the top right.
// Offsets count upwards, which is why widgets hung from the top edge have a negative y.
GameObject& widget(Scene& s, GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = s.createObject(std::move(name), &parent);
    o.addComponent<ui::RectTransform>().place(anchor, position, size);
    return o;
}

ui::Text& label(GameObject& o, std::string text, int size, Color colour = Color::white()) {
    auto& t = o.addComponent<ui::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = ui::TextAnchor::middleCenter;
    t.color = colour;
    t.wrap = false;
    return t;
}

// The image, the button and the click binding sit on one object, and the caption is a child of the
// same size. The caption is nearly black, so the button's colour should be a light one.
ui::Button& button(Scene& s, GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color colour,
                   std::string caption, Binding onClick) {
    GameObject& b = widget(s, parent, std::move(name), anchor, position, size);
    auto& img = b.addComponent<ui::Image>();
    img.sprite = Sprite::create(textures::uiRounded(s.engine()));
    img.color = colour;
    auto& btn = b.addComponent<ui::Button>();
    btn.onClick.push_back(std::move(onClick));
    GameObject& text = widget(s, b, "Label", {0.5f, 0.5f}, {0, 0}, size);
    label(text, std::move(caption), 20, Color{0.06f, 0.07f, 0.09f, 1});
    return btn;
}

// Each player's half: a boost button (also on the player's first fire key) and a hint.
void buildPlayerUi(Scene& s, Camera& cam, GameObject& robot, int player, Color colour) {
    GameObject& root = s.createObject(player == 1 ? "Showcase UI (Player 1)" : "Showcase UI (Player 2)");
    auto& canvas = root.addComponent<ui::Canvas>();
    // Ties the canvas to this player's camera, so the widgets belong to that player's half of the
    // screen.
    canvas.camera = Ref<Camera>(&cam);
    // Half the width of the shared canvas's 1280 by 720, to suit a half screen: a 1280 by 720
    // window matches both layouts exactly.
    canvas.referenceResolution = {640, 720};
    canvas.matchWidthOrHeight = 0.5f;
    GameObject& band = widget(s, root, "Title", {0, 1}, {175, -34}, {310, 46});
    auto& bandImage = band.addComponent<ui::Image>();
    bandImage.sprite = Sprite::create(textures::uiRounded(s.engine()));
    bandImage.color = {0.05f, 0.06f, 0.08f, 0.72f};
    GameObject& title = widget(s, band, "Text", {0.5f, 0.5f}, {0, 0}, {310, 46});
    label(title, "<b>GEARBRAWL</b> <color=orange>showcase</color>", 22);
    GameObject& who = widget(s, root, "Player", {0, 1}, {100, -80}, {160, 30});
    label(who, player == 1 ? "<b>PLAYER 1</b>" : "<b>PLAYER 2</b>", 20, colour);
    auto& boost = button(s, root, player == 1 ? "Boost (Player 1)" : "Boost (Player 2)", {0, 0}, {110, 115}, {170, 70},
                         colour, "<b>BOOST</b>", Binding{ObjectRef(&robot), "ShowcaseDriver", "boost", ""});
    // Taken from the player's controls, so the shortcut follows the first fire key in use there.
    boost.shortcut = std::string(controlsOf(player).fire[0]);
    GameObject& hint = widget(s, root, "Hint", {0, 0}, {200, 45}, {380, 40});
    label(hint, player == 1 ? "drive: <b>W A S D</b> or a stick, boost: <b>Q</b>" : "drive: <b>arrows</b> or a stick, boost: <b>right Ctrl</b>",
          15, Color{1, 1, 1, 0.85f});
}

void buildSharedUi(Scene& s) {
    GameObject& root = s.createObject("Showcase UI");
    auto& canvas = root.addComponent<ui::Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.sortingOrder = 3;
    GameObject& stats = widget(s, root, "Frame Stats", {0.5f, 0}, {0, 22}, {520, 30});
    // Empty at first; FrameStats writes its first figures after half a second.
    label(stats, "", 16, Color{1, 1, 1, 0.9f});
    root.addComponent<FrameStats>().label = ObjectRef(&stats);
    GameObject& qualityText = widget(s, root, "Quality Caption", {0.5f, 1}, {0, -82}, {320, 30});
    label(qualityText, "", 16);
    auto& cycler = root.addComponent<QualityCycler>();
    cycler.caption = ObjectRef(&qualityText);
    button(s, root, "Quality", {0.5f, 1}, {0, -40}, {150, 46}, Color{0.85f, 0.87f, 0.9f, 1}, "<b>QUALITY</b>",
           Binding{ObjectRef(&root), "QualityCycler", "next", ""});
}

}  // namespace

// Builds in order of need: the yard yields the obstacles, both robots must exist before they can
// be made rivals, the cameras follow the robots, and the player canvases hang on the cameras.
void buildShowcase(Scene& scene) {
    Engine& engine = scene.engine();
    Renderer& renderer = rendererOf(engine);
    // A reference to the renderer's own settings, so the assignments below take effect on the
    // renderer directly.
    RenderSettings& rs = renderer.settings();
    auto sky = std::make_shared<Material>(Shader::builtin("Skybox"));
    sky->setColor("_SkyTint", {0.22f, 0.42f, 0.78f, 1});
    sky->setColor("_HorizonColor", {0.78f, 0.80f, 0.82f, 1});
    sky->setColor("_GroundColor", {0.36f, 0.34f, 0.32f, 1});
    sky->setFloat("_SunSize", 1.2f);
    rs.skybox = sky;
    rs.ambientLight = {0.40f, 0.43f, 0.50f, 1};
    rs.fog = true;
    rs.fogMode = FogMode::exponentialSquared;
    rs.fogColor = {0.70f, 0.75f, 0.80f, 1};
    // With squared exponential fog the share of colour that remains is exp(-(distance *
    // density)^2): about 88 percent at 20 units and 60 percent at 40, so the far wall is hazy but
    // still visible.
    rs.fogDensity = 0.018f;
    rs.shadowAreaCentre = {0, 0, 0};
    // The wall caps reach 20.5 on both axes, so a corner lies about 28.99 from the centre, just
    // inside this radius. A larger yard needs a larger value.
    rs.shadowAreaRadius = 29;  // the whole yard, walls included

    GameObject& sun = scene.createObject("Sun");
    sun.setEulerAngles({48, -35, 0});
    auto& light = sun.addComponent<Light>();
    light.color = {1.0f, 0.94f, 0.84f, 1};
    light.intensity = 1.05f;
    light.shadows = LightShadows::soft;
    light.shadowStrength = 0.8f;

    renderer.setQualityLevel(3);  // shadows, soft edges, no multisampling: smooth on software GL too

    Kit kit;
    std::vector<Vec3> obstacles = buildYard(scene, kit);
    // The start positions lie on the robots' own laps, 7.4 and 4.2 from the centre, so the
    // automatic driving begins without a swerve.
    GameObject& p1 = buildRobot(scene, kit, "Robot (Player 1)", "Player", {0.92f, 0.36f, 0.12f, 1}, {-7.4f, 0, 0}, 0);
    GameObject& p2 = buildRobot(scene, kit, "Robot (Player 2)", "Player2", {0.16f, 0.46f, 0.92f, 1}, {4.2f, 0, 0}, 180);
    // Used without a null check because buildRobot adds the driver to each robot it makes. Both
    // drivers get their own copy of the list, so a later change to one does not reach the other.
    p1.getComponent<ShowcaseDriver>()->obstacles = obstacles;
    p1.getComponent<ShowcaseDriver>()->rival = ObjectRef(&p2);
    auto* d2 = p2.getComponent<ShowcaseDriver>();
    // Without this the second robot would keep the default of 1 and answer to the first player's
    // controls.
    d2->player = 2;
    d2->obstacles = obstacles;
    d2->rival = ObjectRef(&p1);

    Camera& c1 = buildPlayerCamera(scene, "Camera (Player 1)", p1, {0, 0, 0.5f, 1}, false);
    c1.object().setTag("MainCamera");
    Camera& c2 = buildPlayerCamera(scene, "Camera (Player 2)", p2, {0.5f, 0, 0.5f, 1}, true);

    ui::ensureEventSystem(scene);
    buildPlayerUi(scene, c1, p1, 1, {0.98f, 0.55f, 0.25f, 1});
    buildPlayerUi(scene, c2, p2, 2, {0.35f, 0.65f, 1.0f, 1});
    buildSharedUi(scene);
    // Someone to hear the robots: the first player's camera.
    c1.object().addComponent<AudioListener>();
}

}  // namespace gearbrawl::content
