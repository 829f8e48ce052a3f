// The GL backend's screen overlays (HUD, menus): drawn over every camera in their sources' order,
// each list clipped to its viewport.
#include <algorithm>
#include <cmath>

#include "engine/render/gl_backend.h"
#include "engine/render/overlay.h"

namespace gearbrawl::engine::gl {

std::vector<OverlayList> GlBackend::collectOverlays() {
    std::vector<OverlayList> lists;
    auto* sources = engine_ ? engine_->subsystem<RenderSources>() : nullptr;
    if (!sources) return lists;
    std::vector<OverlaySource*> ordered = sources->overlays();
    std::stable_sort(ordered.begin(), ordered.end(), [](const OverlaySource* a, const OverlaySource* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    for (OverlaySource* src : ordered) src->collectOverlay(lists);
    return lists;
}

namespace {

// A plain, opaque quad that is an upright rectangle over the whole screen, inside a list clipped
// to no less than the screen: a fade held at full colour.
bool coversScreen(const OverlayList& list, const OverlayQuad& q, float w, float h) {
    if (q.texture || q.alphaMask || q.color.a < 1) return false;
    const float* v = list.viewport;
    bool clipped = v[2] > 0 && v[3] > 0;
    if (clipped && (v[0] > 0 || v[1] > 0 || v[0] + v[2] < w || v[1] + v[3] < h)) return false;
    float x0 = q.corners[0].x, y0 = q.corners[0].y, x1 = q.corners[2].x, y1 = q.corners[2].y;
    bool upright = q.corners[1].x == x1 && q.corners[1].y == y0 && q.corners[3].x == x0 && q.corners[3].y == y1;
    return upright && std::min(x0, x1) <= 0 && std::min(y0, y1) <= 0 && std::max(x0, x1) >= w && std::max(y0, y1) >= h;
}

}  // namespace

std::optional<GlBackend::ScreenCover> GlBackend::screenCover(const std::vector<OverlayList>& lists, int w,
                                                             int h) const {
    for (std::size_t i = lists.size(); i-- > 0;)
        for (std::size_t k = lists[i].quads.size(); k-- > 0;)
            if (coversScreen(lists[i], lists[i].quads[k], static_cast<float>(w), static_cast<float>(h)))
                return ScreenCover{i, k, lists[i].quads[k].color};
    return std::nullopt;
}

void GlBackend::drawOverlays(const std::vector<OverlayList>& lists, std::size_t first, std::size_t firstQuad,
                             RenderStats& stats) {
    float w = static_cast<float>(screen_.w), h = static_cast<float>(screen_.h);
    Mat4 ortho = Mat4::orthographic(0, w, 0, h, -1, 1);
    glDisable(GL_DEPTH_TEST);
    for (std::size_t i = first; i < lists.size(); ++i) {
        const OverlayList& list = lists[i];
        std::size_t from = i == first ? firstQuad : 0;
        if (list.quads.size() <= from) continue;
        batchOverlay(list, from);
        clipToOverlayViewport(list.viewport);
        drawQuads(quadVerts_, quadBatches_, ortho, {}, false, stats);
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// One list's quads as vertices, in batches of one texture and mode.
void GlBackend::batchOverlay(const OverlayList& list, std::size_t from) {
    quadVerts_.clear();
    quadBatches_.clear();
    for (std::size_t k = from; k < list.quads.size(); ++k) {
        const OverlayQuad& q = list.quads[k];
        GLuint tex = textureId(q.texture);
        if (quadBatches_.empty() || quadBatches_.back().texture != tex ||
            quadBatches_.back().alphaMask != q.alphaMask)
            quadBatches_.push_back({tex, q.alphaMask, false, static_cast<int>(quadVerts_.size()), 0});
        auto b = bytes(q.color);
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int i : order)
            quadVerts_.push_back(
                {q.corners[i].x, q.corners[i].y, 0, q.uvs[i].x, q.uvs[i].y, b[0], b[1], b[2], b[3]});
        quadBatches_.back().count += 6;
    }
}

// Clips to a list's viewport in pixels; a list without one covers the screen.
void GlBackend::clipToOverlayViewport(const float v[4]) {
    if (v[2] <= 0 || v[3] <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(v[0])), static_cast<GLint>(std::floor(v[1])),
              static_cast<GLsizei>(std::ceil(v[2])), static_cast<GLsizei>(std::ceil(v[3])));
}

}  // namespace gearbrawl::engine::gl
