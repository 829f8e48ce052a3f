// The trail-outline overlay: thin screen quads along each outline, per camera.
#include "arena/TrailOutlines.h"

#include "arena/TrailColliders.h"
#include "engine/console/console.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/outline2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace gearbrawl {

using engine::Vec2;
using engine::Vec3;

namespace {

// Turns live trail colliders into overlay quads and answers the console about them. While the
// overlay is shown, each collection gathers the outlines once as world-space loops, then projects
// them separately for every camera that draws to the screen. The key and the console command both
// set the same flag, which gates drawing but not the text report. Registration with the render
// sources lasts as long as the object does.
const engine::Color outlineColour{1.0f, 0.95f, 0.2f, 1};

// A segment `width` pixels wide between two screen points.
engine::OverlayQuad segment(Vec2 a, Vec2 b, float width, engine::Color colour) {
    Vec2 d{b.x - a.x, b.y - a.y};
    float length = d.length();
    // Coinciding ends have no direction, so a fixed sideways offset avoids dividing by zero; the
    // quad then has no area.
    Vec2 n = length > 0 ? Vec2{-d.y / length * width * 0.5f, d.x / length * width * 0.5f} : Vec2{width * 0.5f, 0};
    engine::OverlayQuad q;
    q.corners[0] = {a.x - n.x, a.y - n.y};
    q.corners[1] = {b.x - n.x, b.y - n.y};
    q.corners[2] = {b.x + n.x, b.y + n.y};
    q.corners[3] = {a.x + n.x, a.y + n.y};
    q.color = colour;
    return q;
}

}  // namespace

TrailOutlines::TrailOutlines(engine::Engine& engine) : engine_(engine) {
    engine_.ensureSubsystem<engine::RenderSources>().add(this);
}

TrailOutlines::~TrailOutlines() {
    // Looks the list up instead of ensuring it, so teardown never creates one just to leave it.
    if (auto* sources = engine_.subsystem<engine::RenderSources>()) sources->remove(this);
}

std::vector<std::vector<Vec3>> TrailOutlines::outlines() const {
    std::vector<std::vector<Vec3>> out;
    for (auto* c : engine_.scene().findAllOfType<engine::PolygonCollider2D>()) {
        // The shared object name picks out trail colliders; one that is disabled or inactive gets
        // no outline.
        if (c->object().name() != TrailColliders::trailName || !c->isActiveAndEnabled()) continue;
        auto* filter = c->object().getComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh || c->pathCount() == 0) continue;
        const auto& v = filter->mesh->vertices();
        // The outline is the strip's points in its own order, with their height kept.
        if (c->path(0).size() != v.size() || v.size() < 2) continue;
        std::vector<Vec3> loop;
        // Even indices are one side and odd ones the other, so six vertices give the loop 0, 2, 4,
        // 5, 3, 1. This relies on points being stored in pairs.
        for (std::size_t i = 0; i < v.size(); i += 2) loop.push_back(v[i]);
        for (std::size_t i = v.size(); i >= 2; i -= 2) loop.push_back(v[i - 1]);
        out.push_back(std::move(loop));
    }
    return out;
}

std::string TrailOutlines::report() const {
    auto trails = engine_.scene().findAllOfType<TrailColliders>();
    std::string out = std::to_string(trails.size()) + " trails";
    for (std::size_t i = 0; i < trails.size(); ++i)
        out += (i ? ", " : ": ") + trails[i]->object().root().name() + " " + std::to_string(trails[i]->pairCount()) + " pairs";
    return out;
}

void TrailOutlines::afterInput() {
    if (engine::inputOf(engine_).keyDown(toggleKey)) shown = !shown;
}

void TrailOutlines::registerConsoleCommands(engine::Console& console) {
    console.addCommand("trails", "trails [on|off]: the outline overlay, and each trail's pair count",
                       [this](std::span<const std::string> a) {
                           // A wrong word is refused before the flag changes; a bare "trails" only
                           // reports.
                           if (!a.empty() && a[0] != "on" && a[0] != "off")
                               return engine::Console::fail("usage: trails [on|off]");
                           if (!a.empty()) shown = a[0] == "on";
                           return engine::Console::ok(std::string("outlines ") + (shown ? "on, " : "off, ") + report());
                       });
}

void TrailOutlines::collectOverlay(std::vector<engine::OverlayList>& out) {
    if (!shown) return;
    auto loops = outlines();
    if (loops.empty()) return;
    for (engine::Camera* cam : engine::Camera::allInDrawOrder(engine_.scene())) {
        if (cam->targetTexture) continue;
        engine::OverlayList list;
        engine::Rect px = cam->pixelRect();
        list.viewport[0] = px.x, list.viewport[1] = px.y, list.viewport[2] = px.width, list.viewport[3] = px.height;
        for (const auto& loop : loops)
            for (std::size_t i = 0; i < loop.size(); ++i) {
                Vec3 a = cam->worldToScreenPoint(loop[i]);
                // The modulo joins the last point to the first, closing the loop.
                Vec3 b = cam->worldToScreenPoint(loop[(i + 1) % loop.size()]);
                // A point at or behind the camera plane has no usable screen position, so the
                // whole segment is dropped, not clipped.
                if (a.z <= 0 || b.z <= 0) continue;
                list.quads.push_back(segment({a.x, a.y}, {b.x, b.y}, lineWidth, outlineColour));
            }
        if (!list.quads.empty()) out.push_back(std::move(list));
    }
}

TrailOutlines& installTrailOutlines(engine::Engine& engine) {
    // Returning the existing overlay keeps a second one from registering and drawing every outline
    // twice.
    if (auto* t = engine.subsystem<TrailOutlines>()) return *t;
    return engine.addSubsystem<TrailOutlines>(engine);
}

}  // namespace gearbrawl
