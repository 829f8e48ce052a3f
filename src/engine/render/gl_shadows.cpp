// The GL backend's shadows of the sun: the map's area, drawing the casters' depth, and which
// meshes look the map up.
#include <algorithm>
#include <cmath>

#include "engine/render/gl_backend.h"

namespace gearbrawl::engine::gl {

// One shadow map for all screen cameras: over the scene's shadow area when it has one, else when
// the cameras' views overlap enough to share it.
void GlBackend::chooseSharedShadow(Renderer& r, const std::vector<Camera*>& cameras) {
    shadowDrawn_ = false;
    sharedShadow_ = {};
    if (!sun_ || r.quality().shadowMapSize <= 0) return;
    if (r.settings().shadowAreaRadius > 0) {
        sharedShadow_ = {r.settings().shadowAreaCentre, r.settings().shadowAreaRadius};
        return;
    }
    std::vector<ShadowFit> fits;
    for (Camera* c : cameras)
        if (!c->targetTexture && !c->orthographic && c->cullingMask != 0)
            fits.push_back(shadowFit(*c, r.quality()));
    if (fits.size() < 2) return;
    ShadowFit u = fits[0];
    float largest = u.radius;
    for (std::size_t i = 1; i < fits.size(); ++i) {
        largest = std::max(largest, fits[i].radius);
        u = enclosing(u, fits[i]);
    }
    if (u.radius <= largest * 1.35f) sharedShadow_ = u;
}

// Draws the shared map ahead of the cameras that will use it.
void GlBackend::drawSharedShadow(Renderer& r, const std::vector<Camera*>& cameras, RenderStats& stats) {
    const QualityPreset& q = r.quality();
    if (sharedShadow_.radius <= 0 || !sun_ || sun_->shadows == LightShadows::none) return;
    if (std::none_of(cameras.begin(), cameras.end(),
                     [](const Camera* c) { return !c->orthographic && c->cullingMask != 0; }))
        return;
    ensureShadowMap(q.shadowMapSize, q.softShadows && sun_->shadows == LightShadows::soft);
    shadowVP_ = sunViewProjection(sharedShadow_, q.shadowMapSize);
    shadowDrawn_ = true;
    drawShadowMap(shadowVP_, stats);
}

// The smallest sphere around two spheres.
GlBackend::ShadowFit GlBackend::enclosing(const ShadowFit& a, const ShadowFit& b) {
    float d = distance(a.centre, b.centre);
    if (d + b.radius <= a.radius) return a;
    if (d + a.radius <= b.radius) return b;
    float r = (d + a.radius + b.radius) * 0.5f;
    return {a.centre + (b.centre - a.centre) * ((r - a.radius) / std::max(d, 1e-4f)), r};
}

void GlBackend::dropShadowMaps() {
    if (!shadowTex_) return;
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTex_);
    shadowFbo_ = shadowTex_ = 0;
}

void GlBackend::ensureShadowMap(int size, bool soft) {
    if (shadowTex_ && shadowSize_ == size && shadowSoft_ == soft) return;
    dropShadowMaps();
    shadowSoft_ = soft;
    shadowSize_ = size;
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // 16-bit depth: half the memory of 24 to clear, draw and read, and still steps of a few
    // millimetres over the sun's depth range, far finer than the shadow bias.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    GLint filter = soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Soft: the sampler compares and blends 2 x 2 texels. Hard: one plain texel compared in the
    // shader, which is much cheaper on software GL.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, soft ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, currentFbo_);
}

// Bounding sphere of the slice of a camera's view the shadow map must cover.
GlBackend::ShadowFit GlBackend::shadowFit(const Camera& cam, const QualityPreset& q) const {
    float dist = std::min(q.shadowDistance, cam.farClipPlane);
    float t = std::tan(cam.fieldOfView * degToRad * 0.5f);
    float a = cam.aspect();
    float farHalfDiag = dist * t * std::sqrt(1 + a * a);
    float zc = std::min(dist, std::max(dist * 0.5f, (dist * dist + farHalfDiag * farHalfDiag) / (2 * dist)));
    float radius = std::max(zc, std::sqrt((dist - zc) * (dist - zc) + farHalfDiag * farHalfDiag));
    return {cam.object().position() + cam.object().forward() * zc, radius};
}

bool GlBackend::renderShadows(Renderer& r, Camera& cam, Mat4& lightVP, RenderStats& stats) {
    const QualityPreset& q = r.quality();
    if (!sun_ || sun_->shadows == LightShadows::none || q.shadowMapSize <= 0 || cam.orthographic)
        return false;
    ensureShadowMap(q.shadowMapSize, q.softShadows && sun_->shadows == LightShadows::soft);
    ShadowFit fit = r.settings().shadowAreaRadius > 0 ? sharedShadow_ : shadowFit(cam, q);
    // Cameras close together (split screen over one arena) share one map drawn once a frame.
    bool inShared = distance(fit.centre, sharedShadow_.centre) + fit.radius <= sharedShadow_.radius * 1.001f;
    if (shadowDrawn_ && inShared) {
        lightVP = shadowVP_;
        return true;
    }
    if (!shadowDrawn_ && sharedShadow_.radius > 0 && inShared) fit = sharedShadow_;
    lightVP = sunViewProjection(fit, q.shadowMapSize);
    shadowVP_ = lightVP;
    shadowDrawn_ = fit.radius == sharedShadow_.radius && fit.centre == sharedShadow_.centre;
    drawShadowMap(lightVP, stats);
    return true;
}

// The sun's orthographic view over a sphere, its centre snapped to whole map texels so that shadow
// edges do not crawl as the camera moves.
Mat4 GlBackend::sunViewProjection(const ShadowFit& fit, int mapSize) const {
    Vec3 sunDir = sun_->object().forward().normalized();  // direction the light travels
    Quat lightRot = Quat::lookRotation(sunDir, std::abs(sunDir.y) > 0.99f ? Vec3::forward() : Vec3::up());
    Vec3 local = lightRot.inverse() * fit.centre;
    float radius = fit.radius;
    float texel = 2 * radius / static_cast<float>(mapSize);
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    Vec3 centre = lightRot * local;
    float back = radius + 60;  // casters up to 60 units toward the sun still cast
    Vec3 eye = centre - sunDir * back;
    Mat4 view = Mat4::trs(eye, lightRot, {1, 1, -1}).inverse();
    Mat4 proj = Mat4::orthographic(-radius, radius, -radius, radius, 0.1f, back + radius);
    return proj * view;
}

// The casters' depth as the sun sees them.
void GlBackend::drawShadowMap(const Mat4& lightVP, RenderStats& stats) {
    auto planes = frustumPlanes(lightVP);
    std::vector<const MeshItem*> casters;
    for (const MeshItem& it : items_)
        if (it.castShadows && sphereVisible(planes, it.centre, it.radius)) casters.push_back(&it);

    currentFbo_ = shadowFbo_;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Casters leave the border texels alone: clamped look-ups beyond the map then find no shadow.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, shadowSize_ - 2, shadowSize_ - 2);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProg_.id);
    glUniformMatrix4fv(shadowProg_.loc("uViewProj"), 1, GL_FALSE, lightVP.m);
    drawMeshes(casters, shadowProg_, true, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
}

// Whether a mesh gets the shadow look-ups of this pass. Software GL pays for them on every pixel,
// and a mesh wholly beside the shadow map's box (the city around an arena) would only read its
// border, which is never shadowed. Its box, not its sphere, is tested: a tall tower's sphere
// reaches far beside it.
bool GlBackend::receivesShadow(const MeshItem& item) const {
    if (pass_.shadows == 0 || !item.receiveShadows) return false;
    for (int i = 0; i < 4; ++i)
        if (boxOutside(pass_.lightPlanes[static_cast<std::size_t>(i)], item.centre, item.extents))
            return false;
    return true;
}

}  // namespace gearbrawl::engine::gl
