// Navigation meshes with Recast (built on a worker thread) and paths and samples with Detour.
#include "engine/nav/nav.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <future>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"
#include "engine/platform/background.h"

namespace gearbrawl::engine {

namespace {

// Navigation's public settings as copied when a build starts, so changing those fields while the
// worker runs does not affect it. buildMesh converts the world units to cell counts.
struct BuildSettings {
    float radius, height, climb, slope, cell;
};

// Level geometry as triangle soup, taken on the main thread and handed to the builder.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    void add(Vec3 a, Vec3 b, Vec3 c) {
        int base = static_cast<int>(verts.size() / 3);
        for (Vec3 v : {a, b, c}) verts.insert(verts.end(), {v.x, v.y, v.z});
        tris.insert(tris.end(), {base, base + 1, base + 2});
    }
    // Faces wound so that Recast sees their outward side as up where it points up.
    void addBox(const Mat4& m, Vec3 center, Vec3 half) {
        Vec3 c[8];
        // The bits of i choose the side on x, y and z: corner 5 is binary 101, so +x, -y, +z. The
        // face table relies on this numbering.
        for (int i = 0; i < 8; ++i)
            c[i] = m.transformPoint(center + Vec3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z});
        Vec3 mid = m.transformPoint(center);
        const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& f : faces) {
            Vec3 a = c[f[0]], b = c[f[1]], d = c[f[2]], e = c[f[3]];
            Vec3 outward = (a + b + d + e) * 0.25f - mid;
            // The cross product is the normal of triangle a, b, d; a negative dot means it points
            // into the box. For the top face of an untransformed box with half size 1, b - a is
            // (2, 0, 0) and d - a is (2, 0, 2), so the cross is (0, -4, 0) against an outward (0,
            // 1, 0), and the face is flipped. Testing after the transform also handles a mirroring
            // matrix.
            bool flip = dot(cross(b - a, d - a), outward) < 0;
            if (flip) {
                add(a, d, b);
                add(a, e, d);
            } else {
                add(a, b, d);
                add(a, d, e);
            }
        }
    }
};

// Recast and Detour objects must go back through their own free functions, not delete; the
// pointer's type picks the overload.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

// The query keeps a pointer to the mesh. Members are destroyed in reverse order, so with mesh
// declared first the query goes before it.
struct NavData {
    RcPtr<dtNavMesh> mesh;
    RcPtr<dtNavMeshQuery> query;
};

// The whole Recast pipeline for one tile; runs off the main thread.
std::shared_ptr<NavData> buildMesh(const Geometry& g, const BuildSettings& s) {
    if (g.tris.empty()) return nullptr;
    int nv = static_cast<int>(g.verts.size() / 3), nt = static_cast<int>(g.tris.size() / 3);
    rcConfig cfg{};
    rcCalcBounds(g.verts.data(), nv, cfg.bmin, cfg.bmax);
    float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    cfg.cs = std::max(s.cell, extent / 1500.0f);  // keep huge levels to a sane grid
    cfg.ch = std::max(0.05f, cfg.cs * 0.5f);
    cfg.walkableSlopeAngle = s.slope;
    // Recast wants whole cells: height and radius round up and climb rounds down, so rounding
    // makes the mesh stricter than the settings, not looser. With the defaults cs is 0.2 and ch
    // 0.1, giving a height of 20, a climb of 4 and a radius of 3 cells (2.5 rounded up).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return nullptr;
    // Triangles start as area 0, unwalkable, and the next call marks those within the slope limit.
    // Steep ones are still rasterized, so walls act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nv, g.tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, g.tris.data(), areas.data(), nt, *hf, cfg.walkableClimb)) return nullptr;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return nullptr;
    hf.reset();
    // Shrinks the walkable area by the agent's radius, so an agent moved as a point keeps its body
    // clear of walls. The distance field and regions are computed from what is left, so this comes
    // first.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return nullptr;
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return nullptr;
    if (pmesh->npolys == 0) return nullptr;
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Area 0 is the walkable area; its flag bit is what area masks select.
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
        pmesh->areas[i] = 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.height;
    params.walkableRadius = s.radius;
    params.walkableClimb = s.climb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    auto out = std::make_shared<NavData>();
    out->mesh.reset(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA a successful init hands the tile buffer to the mesh, which frees it
    // with itself.
    if (!out->mesh || dtStatusFailed(out->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        if (!out->mesh) dtFree(data);
        return nullptr;
    }
    out->query.reset(dtAllocNavMeshQuery());
    if (!out->query || dtStatusFailed(out->query->init(out->mesh.get(), 2048))) return nullptr;
    return out;
}

}  // namespace

// The state behind Navigation, used outside the worker. When currentSignature differs from
// builtSignature, start copies the level and launches buildMesh, and collect later moves the
// result from pending to data. Queries read data and so have to go through ready() first.
struct Navigation::Impl {
    Engine* engine = nullptr;
    std::shared_ptr<NavData> data;
    std::future<std::shared_ptr<NavData>> pending;
    // builtSignature starts at a value unlike the one currentSignature gives for an empty level,
    // so the first check starts a build even without colliders.
    std::uint64_t signature = 0, builtSignature = ~0ull;
    bool logged = false;

    // Which colliders make the level: solid, enabled, without a body, not carried by an agent.
    static bool isLevel(const Collider& c) {
        if (c.isTrigger || !c.navigationStatic || !c.isActiveAndEnabled() || c.attachedRigidbody()) return false;
        // Starts at the collider's own object and climbs through its parents. A collider on or
        // below an agent moves with it and would leave a false obstacle in the mesh.
        for (const GameObject* o = &c.object(); o; o = o->parent())
            if (o->getComponent<NavMeshAgent>()) return false;
        return true;
    }

    std::vector<const Collider*> levelColliders() const {
        std::vector<const Collider*> out;
        auto* physics = engine ? engine->subsystem<Physics>() : nullptr;
        if (!physics) return out;
        for (const auto& rec : physics->world().colliders)
            if (isLevel(*rec->collider)) out.push_back(rec->collider);
        return out;
    }

    // Mixes collider addresses into one number, in list order. It follows which colliders exist,
    // not where they are: after moving or reshaping one, call build() to get a new mesh.
    std::uint64_t currentSignature() const {
        std::uint64_t h = 1469598103934665603ull;
        auto* physics = engine ? engine->subsystem<Physics>() : nullptr;
        if (!physics) return h;
        for (const auto& rec : physics->world().colliders) {
            const Collider& c = *rec->collider;
            if (c.isTrigger || !c.navigationStatic || rec->rbRec) continue;
            if (!rec->built && !isLevel(c)) continue;  // not placed by the physics step yet
            h = (h ^ reinterpret_cast<std::uintptr_t>(&c)) * 1099511628211ull;
        }
        return h;
    }

    Geometry gather() const {
        Geometry g;
        for (const Collider* c : levelColliders()) {
            ShapeDesc d = c->shape();
            const Mat4& m = c->object().localToWorld();
            switch (d.kind) {
                case ShapeDesc::Kind::box: g.addBox(m, d.center, d.size * 0.5f); break;
                case ShapeDesc::Kind::sphere: g.addBox(m, d.center, Vec3::one() * d.radius); break;
                case ShapeDesc::Kind::capsule: {
                    Vec3 half = Vec3::one() * d.radius;
                    // Half the full height, but at least the radius. Radius 0.5 and height 2 on
                    // axis 1 give half extents of (0.5, 1, 0.5).
                    float along = std::max(d.radius, d.height * 0.5f);
                    (d.axis == 0 ? half.x : (d.axis == 1 ? half.y : half.z)) = along;
                    g.addBox(m, d.center, half);
                    break;
                }
                case ShapeDesc::Kind::mesh: {
                    if (!d.mesh) break;
                    const auto& v = d.mesh->vertices();
                    const auto& t = d.mesh->triangles();
                    int n = static_cast<int>(v.size());
                    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                        // A triangle with an index outside the vertex list is skipped; the loop
                        // bound drops leftover indices at the end.
                        if (t[i] < 0 || t[i + 1] < 0 || t[i + 2] < 0 || t[i] >= n || t[i + 1] >= n || t[i + 2] >= n) continue;
                        Vec3 a = m.transformPoint(v[static_cast<std::size_t>(t[i])]);
                        Vec3 b = m.transformPoint(v[static_cast<std::size_t>(t[i + 1])]);
                        Vec3 e = m.transformPoint(v[static_cast<std::size_t>(t[i + 2])]);
                        g.add(a, b, e);  // both sides: the winding of a mesh is not known here
                        g.add(a, e, b);
                    }
                    break;
                }
            }
        }
        return g;
    }

    // Callers make sure that no build is pending, since the assignment below replaces the future.
    // Colliders added after this point change the signature and so lead to another build.
    void start(const BuildSettings& s) {
        signature = currentSignature();
        builtSignature = signature;
        // gather() runs here on the calling thread, while the capture is made; the worker reads
        // its own copy and touches no scene object.
        pending = startInBackground([g = gather(), s] { return buildMesh(g, s); });
    }

    // Takes a finished (or, when asked, a running) build.
    void collect(bool wait, int& builds) {
        if (!pending.valid()) return;
        if (!wait && pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        // get() empties the future, so pending.valid() then means that a build is still to be
        // collected. A failed build also replaces the old mesh, with null, so queries fail rather
        // than use outdated ground.
        data = pending.get();
        ++builds;
        if (!data && !logged) {
            log::warning("navigation: the level has no walkable surface; agents will not move");
            logged = true;
        }
    }

    dtQueryFilter filter(int mask) const {
        dtQueryFilter f;
        // Detour's polygon flags have 16 bits: navAreas::all becomes 0xffff and walkable stays 1.
        // A mask of 0 matches no polygon.
        f.setIncludeFlags(static_cast<unsigned short>(mask & 0xffff));
        f.setExcludeFlags(0);
        return f;
    }

    bool nearest(Vec3 p, Vec3 extents, int mask, dtPolyRef& ref, Vec3& out) const {
        if (!data || !isFinite(p)) return false;
        float c[3] = {p.x, p.y, p.z}, e[3] = {extents.x, extents.y, extents.z}, n[3];
        dtQueryFilter f = filter(mask);
        ref = 0;
        // Detour can report success with no polygon in the box, leaving ref at 0, so both are
        // tested.
        if (dtStatusFailed(data->query->findNearestPoly(c, e, &f, &ref, n)) || !ref) return false;
        out = {n[0], n[1], n[2]};
        return true;
    }
};

Navigation::Navigation() : impl_(std::make_unique<Impl>()) {}
void Navigation::bind(Engine& engine) { impl_->engine = &engine; }
Navigation::~Navigation() {
    if (impl_->pending.valid()) impl_->pending.wait();
}

void Navigation::endFrame() {
    impl_->collect(false, builds_);
    // One build runs at a time. A collider added meanwhile is not lost: builtSignature describes
    // the older set, so the comparison below fails once the result is in.
    if (impl_->pending.valid()) return;
    if (impl_->currentSignature() != impl_->builtSignature)
        impl_->start({agentRadius, agentHeight, maxClimb, maxSlope, cellSize});
}

bool Navigation::build() {
    // start must not replace the future of a running build, so that one is collected first;
    // buildCount then grows by two.
    impl_->collect(true, builds_);
    impl_->start({agentRadius, agentHeight, maxClimb, maxSlope, cellSize});
    impl_->collect(true, builds_);
    return impl_->data != nullptr;
}

// Blocks until a build is in. One that was already running is accepted as it is, even if the
// colliders changed since; a later call or endFrame notices that.
bool Navigation::ready() {
    if (!impl_->pending.valid() && impl_->currentSignature() != impl_->builtSignature)
        impl_->start({agentRadius, agentHeight, maxClimb, maxSlope, cellSize});
    impl_->collect(true, builds_);
    return impl_->data != nullptr;
}

bool Navigation::samplePosition(Vec3 point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    // Written as !(maxDistance > 0) so that NaN is refused too. ready() is asked last because it
    // may block.
    if (!isFinite(point) || !(maxDistance > 0) || !ready()) return false;
    float r = std::min(maxDistance, 1e5f);
    dtPolyRef ref;
    Vec3 p;
    if (!impl_->nearest(point, {r, r, r}, areaMask, ref, p)) return false;
    float d = distance(point, p);
    // The search box reaches beyond maxDistance at its corners: with 1, a mesh point at offset
    // (0.9, 0, 0.9) is inside the box but about 1.27 away.
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    hit.hit = true;
    return true;
}

std::vector<Vec3> Navigation::findPath(Vec3 from, Vec3 to, int areaMask) {
    std::vector<Vec3> out;
    if (!isFinite(from) || !isFinite(to) || !ready()) return out;
    // Half extents of the search box: with the default height an end may be 2 units off the mesh
    // sideways and 4 up or down.
    Vec3 ext{2, agentHeight * 2, 2};
    dtPolyRef a, b;
    Vec3 pa, pb;
    if (!impl_->nearest(from, ext, areaMask, a, pa) || !impl_->nearest(to, ext, areaMask, b, pb)) return out;
    dtQueryFilter f = impl_->filter(areaMask);
    constexpr int maxPolys = 256;
    dtPolyRef polys[maxPolys];
    int count = 0;
    float s[3] = {pa.x, pa.y, pa.z}, e[3] = {pb.x, pb.y, pb.z};
    if (dtStatusFailed(impl_->data->query->findPath(a, b, s, e, &f, polys, &count, maxPolys)) || count == 0) return out;
    float end[3] = {e[0], e[1], e[2]};
    // The corridor stops short when the goal is not connected to the start or lies more than 256
    // polygons along.
    if (polys[count - 1] != b) {
        // Partial path: head for the closest reachable point.
        impl_->data->query->closestPointOnPoly(polys[count - 1], e, end, nullptr);
    }
    float straight[maxPolys * 3];
    int n = 0;
    impl_->data->query->findStraightPath(s, end, polys, count, straight, nullptr, nullptr, &n, maxPolys);
    for (int i = 0; i < n; ++i) out.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return out;
}

// --- agent ---

void NavMeshAgent::awake() { engine().ensureSubsystem<Navigation>().bind(engine()); }

// The old path is dropped before anything can fail, so a false return leaves none, while
// destination keeps the requested point. True can also come with hasPath false, when the agent is
// already there.
bool NavMeshAgent::setDestination(Vec3 target) {
    destination = target;
    corners_.clear();
    next_ = 0;
    hasPath = false;
    remainingDistance = 0;
    if (!isFinite(target)) return false;
    auto& nav = engine().ensureSubsystem<Navigation>();
    nav.bind(engine());
    corners_ = nav.findPath(object().position(), target, areaMask);
    if (corners_.empty()) return false;
    // Corner 0 is the start as snapped to the mesh, so walking begins at corner 1 unless it is the
    // sole corner.
    next_ = corners_.size() > 1 ? 1 : 0;
    hasPath = true;
    measure();
    if (remainingDistance <= std::max(stoppingDistance, 1e-3f)) {
        // Already there: the path ends as it starts.
        hasPath = false;
        remainingDistance = 0;
    }
    return true;
}

void NavMeshAgent::resetPath() {
    corners_.clear();
    next_ = 0;
    hasPath = false;
    remainingDistance = 0;
}

// Measures along the corners still ahead, not straight to the goal: legs of 3 and 4 units give 7.
void NavMeshAgent::measure() {
    if (!hasPath) {
        remainingDistance = 0;
        return;
    }
    Vec3 at = object().position();
    float d = 0;
    for (std::size_t i = next_; i < corners_.size(); ++i) {
        d += distance(at, corners_[i]);
        at = corners_[i];
    }
    remainingDistance = d;
}

void NavMeshAgent::update() {
    if (!hasPath || isStopped) return;
    float step = speed * deltaTime();
    if (!(step > 0)) return;
    Vec3 pos = object().position();
    Vec3 heading{};
    // Spends the frame's distance across corners: with a step of 0.35 and a corner 0.1 away, 0.25
    // is left for the next leg. Stopping at the corner would make agents slower on winding paths.
    while (step > 0 && next_ < corners_.size()) {
        Vec3 target = corners_[next_];
        Vec3 to = target - pos;
        float len = to.length();
        // A leg of almost no length has no direction, so heading keeps the previous one.
        if (len > 1e-6f) heading = to / len;
        if (len <= step) {
            pos = target;
            step -= len;
            ++next_;
        } else {
            pos += to * (step / len);
            step = 0;
        }
    }
    object().setPosition(pos);
    if (updateRotation && (heading.x != 0 || heading.z != 0)) {
        Quat want = Quat::lookRotation(Vec3{heading.x, 0, heading.z}.normalized());
        float angle = angleBetween(object().rotation(), want);
        float maxTurn = angularSpeed * deltaTime();
        // At 360 degrees per second and a 0.02 s frame maxTurn is 7.2, so a turn of 90 uses a
        // slerp fraction of 0.08. Tiny angles are taken at once, which avoids dividing by nearly
        // zero.
        object().setRotation(angle <= maxTurn || angle < 1e-3f ? want : slerp(object().rotation(), want, maxTurn / angle));
    }
    measure();
    if (next_ >= corners_.size() || remainingDistance <= std::max(stoppingDistance, 1e-3f)) {
        hasPath = false;
        remainingDistance = 0;
    }
}

}  // namespace gearbrawl::engine
