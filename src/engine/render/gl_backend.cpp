// The GL backend (OpenGL ES 3.0 feature set through libepoxy): instanced meshes with a shadowed
// sun, fog and sky; sprites, lines and billboards; camera effects; render textures. The sun's
// shadow maps live in gl_shadows.cpp, screen overlays in gl_overlays.cpp.
#include "engine/render/gl_backend.h"

#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/overlay.h"

namespace gearbrawl::engine {

namespace gl {

// Lets a render texture fetch its own pixels without knowing the backend; targetFor hands the
// reader to each texture whose target it makes. The result is false when the texture has no
// framebuffer yet.
bool PictureReader::read(const RenderTexture& texture, Image& rgba) { return backend.readTarget(texture, rgba); }

// Builds a program from two sources and returns its id, or 0 after logging the driver's message.
// Callers test for 0 and skip the drawing, so a broken shader costs its own objects and not the
// frame.
GLuint GlBackend::compile(std::string_view vs, std::string_view fs, const std::string& name) {
    auto stage = [&](GLenum type, std::string_view src) -> GLuint {
        // The header holds the #version line, which GLSL wants before everything else. That is why
        // the defines of a variant are part of src and follow the header.
        std::string full = header() + std::string(src);
        GLuint s = glCreateShader(type);
        const char* p = full.c_str();
        glShaderSource(s, 1, &p, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char logText[2048];
            glGetShaderInfoLog(s, sizeof logText, nullptr, logText);
            log::error("shader '" + name + "' does not compile: " + logText);
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint v = stage(GL_VERTEX_SHADER, vs);
    GLuint f = stage(GL_FRAGMENT_SHADER, fs);
    // Both stages are compiled before this test, so one run logs the errors of both. Whichever
    // stage did succeed has to be deleted here, as no program will own it.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion and frees it together with the program, so the
    // stages can be given up before the link result is known.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char logText[2048];
        glGetProgramInfoLog(p, sizeof logText, nullptr, logText);
        log::error("shader '" + name + "' does not link: " + logText);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Compiles a program the first time its key is asked for and returns the cached one afterwards. A
// failed compile is cached too, with id 0, so its error is logged once instead of every frame.
// References into a std::map stay valid while it grows, so callers may hold on to the result.
GlBackend::Program& GlBackend::variant(std::map<int, Program>& cache, int key, std::string_view vs, std::string_view fs,
                                       const std::string& defines, const char* name) {
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Program p;
    std::string v = defines + std::string(vs), f = defines + std::string(fs);
    p.id = compile(v, f, name);
    return cache[key] = std::move(p);
}

GlBackend::Program& GlBackend::meshProgram(int lit, int shadows, int points, int fog, bool cutoff) {
    // Each option has its own bits: lit 0-1, shadows 2-3, points 4-6, fog 7-8, cutoff 9. Lit 1,
    // soft shadows 2, 4 points, linear fog 1 and cutoff give 1 + 8 + 64 + 128 + 512 = 713. A value
    // too large for its bits would collide with another variant, so widen the key along with the
    // range.
    int key = lit | shadows << 2 | points << 4 | fog << 7 | (cutoff ? 1 : 0) << 9;
    std::string d = "#define LIT " + std::to_string(lit) + "\n#define SHADOWS " + std::to_string(shadows) +
                    "\n#define POINTS " + std::to_string(points) + "\n#define FOG " + std::to_string(fog) +
                    "\n#define CUTOFF " + (cutoff ? "1" : "0") + "\n";
    return variant(meshProgs_, key, shaders::meshVertex, shaders::meshFragment, d, "mesh");
}

// Uploads the values shared by a whole pass, once per program and pass: a matching stamp means
// this program already has them. The program must be in use, because glUniform writes to the
// current one. Uniforms that a variant compiled out have location -1, which GL ignores.
void GlBackend::applyPass(Program& p) {
    if (p.stamp == pass_.stamp) return;
    p.stamp = pass_.stamp;
    const Pass& a = pass_;
    glUniformMatrix4fv(p.loc("uViewProj"), 1, GL_FALSE, a.viewProj.m);
    glUniformMatrix4fv(p.loc("uLightViewProj"), 1, GL_FALSE, a.lightVP.m);
    glUniform1i(p.loc("uTexture"), 0);
    // Unit 1 is where drawCamera binds the shadow map, while unit 0 takes the texture of each
    // batch. The two places have to agree.
    glUniform1i(p.loc("uShadowMap"), 1);
    glUniform1f(p.loc("uShadowStrength"), a.shadowStrength);
    glUniform1f(p.loc("uShadowTexel"), a.shadowTexel);
    glUniform3f(p.loc("uSunDirection"), a.sunDir.x, a.sunDir.y, a.sunDir.z);
    glUniform3f(p.loc("uSunColor"), a.sunColor.r, a.sunColor.g, a.sunColor.b);
    glUniform3f(p.loc("uAmbientSky"), a.ambientSky.r, a.ambientSky.g, a.ambientSky.b);
    glUniform3f(p.loc("uAmbientGround"), a.ambientGround.r, a.ambientGround.g, a.ambientGround.b);
    glUniform3f(p.loc("uCameraPosition"), a.camPos.x, a.camPos.y, a.camPos.z);
    glUniform4f(p.loc("uFogParams"), a.fogParams.x, a.fogParams.y, a.fogParams.z, a.fogParams.w);
    glUniform3f(p.loc("uFogColor"), a.fogColor.r, a.fogColor.g, a.fogColor.b);
    for (int i = 0; i < a.points; ++i) {
        std::string idx = "[" + std::to_string(i) + "]";
        const Vec4& lp = a.pointPosition[i];
        glUniform4f(p.loc("uPointPosition" + idx), lp.x, lp.y, lp.z, lp.w);
        glUniform3f(p.loc("uPointColor" + idx), a.pointColor[i].r, a.pointColor[i].g, a.pointColor[i].b);
    }
}

// Creates what every frame relies on. It has to succeed before the first drawFrame; on false the
// factories at the end drop the backend and return nullptr.
bool GlBackend::init() {
    makeCurrent();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_ = std::string(version ? version : "?") + " on " + (gpu ? gpu : "?");
    std::string_view g = gpu ? gpu : "";
    // These names belong to rasterizers that run on the CPU. ensureScreen uses the flag to refuse
    // multisampling there.
    softwareGl_ = g.find("llvmpipe") != g.npos || g.find("softpipe") != g.npos || g.find("SwiftShader") != g.npos;
    shadowProg_.id = compile(shaders::shadowVertex, shaders::shadowFragment, "shadow");
    // Compiling the shadow program and the plainest lit mesh program now shows early whether this
    // GL takes the shaders at all. Other variants are compiled when first needed, and a failure
    // there does not stop the backend.
    if (!shadowProg_.id || !meshProgram(1, 0, 0, 0, false).id) return false;

    // Core GL draws nothing without a vertex array bound, even when the vertex shader reads no
    // attributes. blitTexture binds this empty one for its full-screen triangle.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    // QuadVertex is packed as three position floats (12 bytes), two UV floats (8 bytes) and four
    // colour bytes, so UV starts at 12 and colour at 20. These offsets and those in drawQuads must
    // follow a change of the struct.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), reinterpret_cast<void*>(20));
    glBindVertexArray(0);

    // Stands in wherever a texture is missing: the shaders multiply by the sample, and white
    // leaves the colour as it was. That saves a separate untextured program.
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    reader_ = std::make_shared<PictureReader>(*this);
    // A round glow for the sun: bright core, soft falloff.
    constexpr int sunSize = 64;
    sunTexture_ = std::make_shared<Texture>(sunSize, sunSize, 4);
    sunTexture_->mipmaps = false;  // a soft glow: nothing to alias, and the first scene drawn need make none
    Image& sun = sunTexture_->editImage();
    for (int y = 0; y < sunSize; ++y)
        for (int x = 0; x < sunSize; ++x) {
            // Takes the pixel's centre and maps the picture to -1 ... 1, so d is 0 in the middle
            // and 1 at the edge of the inscribed circle.
            float dx = (static_cast<float>(x) + 0.5f) / sunSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / sunSize * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // The core is full up to d = 0.26 and fades out by 0.32. At d = 0.29 it gives 0.5, the
            // glow adds 0.71³ * 0.45, about 0.16, and alpha is about 0.66. From d = 1 outward both
            // are 0, so the quad's corners do not show.
            float core = std::clamp((0.32f - d) / 0.06f, 0.0f, 1.0f);
            float glow = std::pow(std::max(0.0f, 1 - d), 3.0f) * 0.45f;
            float a = std::min(1.0f, core + glow);
            sun.set(x, y, {1, 1, 1, a});
        }
    constexpr int puff = 32;
    particleTexture_ = std::make_shared<Texture>(puff, puff, 4);
    Image& disc = particleTexture_->editImage();
    for (int y = 0; y < puff; ++y)
        for (int x = 0; x < puff; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / puff * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / puff * 2 - 1;
            // The limit of 1 matters in the corners, where the distance reaches about 1.4: the
            // squared falloff below would climb again there and give the round puff bright
            // corners.
            float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            float a = (1 - d * d) * (1 - d * d);
            disc.set(x, y, {1, 1, 1, a});
        }
    return true;
}

GlBackend::~GlBackend() {
    // GL deletes names in whichever context is current, so this backend's own context has to be
    // current before anything is released.
    makeCurrent();
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    auto dropTarget = [](Target& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    };
    for (auto& [k, t] : targets_) dropTarget(t);
    dropTarget(screen_);
    if (screenMsFbo_) glDeleteFramebuffers(1, &screenMsFbo_);
    if (screenMsColor_) glDeleteRenderbuffers(1, &screenMsColor_);
    if (screenMsDepth_) glDeleteRenderbuffers(1, &screenMsDepth_);
    dropShadowMaps();
    // Programs that failed to compile are stored with id 0, which glDeleteProgram ignores.
    for (auto& [k, p] : effectProgs_) glDeleteProgram(p.id);
    for (auto* cache : {&meshProgs_, &quadProgs_, &skyProgs_})
        for (auto& [k, p] : *cache)
            if (p.id) glDeleteProgram(p.id);
    if (shadowProg_.id) glDeleteProgram(shadowProg_.id);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteTextures(1, &whiteTex_);
}

// --- resources ---

GlBackend::GpuMesh* GlBackend::gpuMesh(const std::shared_ptr<Mesh>& m) {
    // The cache is keyed by address, and a new mesh can land where a deleted one was. The expired
    // weak pointer gives that away; the entry is then bound to the new mesh and its version reset,
    // while the GL names are kept and refilled.
    auto& g = meshes_[m.get()];
    if (g.mesh.expired() || g.key != m.get()) {
        g.version = 0;
        g.mesh = m;
        g.key = m.get();
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // The common case ends here: an unchanged mesh costs one map lookup. The upload below runs
    // when the mesh's version differs from the one last sent.
    if (g.version == m->version()) return &g;
    g.version = m->version();
    struct V {
        float p[3], n[3], uv[2];
        std::uint8_t c[4];
    };
    const auto& vs = m->vertices();
    const auto& ns = m->normals();
    const auto& uvs = m->uv();
    const auto& cs = m->colors();
    std::vector<V> data(vs.size());
    for (std::size_t i = 0; i < vs.size(); ++i) {
        V& v = data[i];
        v.p[0] = vs[i].x;
        v.p[1] = vs[i].y;
        v.p[2] = vs[i].z;
        // Normals, UVs and colours may be shorter than the vertex list or absent. The gaps are
        // filled with an upward normal, UV zero and white, so the vertex layout is the same for
        // each mesh and white leaves the material's colour alone.
        Vec3 n = i < ns.size() ? ns[i] : Vec3::up();
        v.n[0] = n.x;
        v.n[1] = n.y;
        v.n[2] = n.z;
        Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        auto c = bytes(i < cs.size() ? cs[i] : Color::white());
        std::memcpy(v.c, c.data(), 4);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(V)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, p)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, n)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), reinterpret_cast<void*>(offsetof(V, c)));
    // The index buffer binding is stored in the bound vertex array, so this must happen while
    // g.vao is bound. Drawing later needs to bind nothing but the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const auto& tris = m->triangles();
    std::vector<GLuint> idx(tris.begin(), tris.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(),
                 GL_STATIC_DRAW);
    g.indexCount = static_cast<int>(idx.size());
    // Instance attributes come from the shared instance buffer, pointed per batch.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(4 + i);
        // A divisor of 1 moves attributes 4 to 9 on once per instance instead of once per vertex:
        // four matrix columns, the tint and the parameters. Their pointers are left to drawMeshes,
        // because the offset differs from batch to batch.
        glVertexAttribDivisor(4 + i, 1);
    }
    // The vertex array is released so that later buffer bindings cannot change this mesh's setup
    // by accident.
    glBindVertexArray(0);
    return &g;
}

// Gives the GL name to sample for a texture and uploads its picture if the version changed. A
// missing or empty texture becomes the white one, and a render texture gives the colour picture of
// its target. An upload binds the texture on the active unit, so callers select the unit first and
// bind the result themselves.
GLuint GlBackend::textureId(const std::shared_ptr<Texture>& t) {
    if (!t) return whiteTex_;
    if (auto rt = std::dynamic_pointer_cast<RenderTexture>(t)) return target(rt).color;
    if (t->width() <= 0 || t->height() <= 0) return whiteTex_;
    auto& g = textures_[t.get()];
    // As with meshes, an expired weak pointer means either a new entry or another texture at a
    // reused address; in both cases the old version number says nothing about this picture.
    if (g.texture.expired()) {
        g.texture = t;
        g.version = 0;
    }
    if (!g.id) glGenTextures(1, &g.id);
    if (g.version == t->version()) return g.id;
    g.version = t->version();
    const Image& img = t->image();
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Rows are tightly packed, while GL assumes by default that they start at multiples of 4
    // bytes. An RGB picture 5 pixels wide has rows of 15 bytes, and GL would step 16 and skew it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool rgb = img.channels == 3;
    glTexImage2D(GL_TEXTURE_2D, 0, rgb ? GL_RGB8 : GL_RGBA8, img.width, img.height, 0, rgb ? GL_RGB : GL_RGBA,
                 GL_UNSIGNED_BYTE, img.pixels.data());
    // Mipmaps are made when the texture asks for them, is filtered and is larger than 4 pixels
    // both ways. The minifying filter below has to follow the same answer: a mipmap filter on a
    // texture without mipmaps makes it incomplete, and it would not sample properly.
    bool mip = t->mipmaps && t->linearFilter && img.width > 4 && img.height > 4;
    if (mip) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    t->linearFilter ? (mip ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR) : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->linearFilter ? GL_LINEAR : GL_NEAREST);
    // Filter and wrap mode are sent along with the pixels, so changing them on a texture takes
    // effect with its next version, not by itself.
    GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.id;
}

void GlBackend::clearTarget(Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A target can be created in the middle of a pass, when textureId first meets a render
    // texture. Drawing must then go on in the framebuffer that was bound before, which currentFbo_
    // remembers.
    glBindFramebuffer(GL_FRAMEBUFFER, currentFbo_);
}

// Finds or creates the framebuffer of a render texture, and rebuilds it, contents lost, when the
// size has changed. It has just a reference and so cannot record the owner's weak pointer. Use
// target() where a shared pointer is at hand, or the entry counts as gone at the next cleanup.
GlBackend::Target& GlBackend::targetFor(RenderTexture& t) {
    auto& g = targets_[&t];
    bool stale = g.fbo && (g.w != t.width() || g.h != t.height());
    if (stale) {
        glDeleteFramebuffers(1, &g.fbo);
        glDeleteTextures(1, &g.color);
        if (g.depth) glDeleteRenderbuffers(1, &g.depth);
        g = {};
    }
    if (g.fbo) return g;
    // GL refuses to complete a framebuffer with no pixels, so each side is at least 1.
    g.w = std::max(1, t.width());
    g.h = std::max(1, t.height());
    glGenTextures(1, &g.color);
    glBindTexture(GL_TEXTURE_2D, g.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.w, g.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.linearFilter ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.linearFilter ? GL_LINEAR : GL_NEAREST);
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glGenFramebuffers(1, &g.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
    if (t.depthBuffer) {
        glGenRenderbuffers(1, &g.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.w, g.h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    }
    // An incomplete target is reported but still kept, so the error is logged once at creation
    // rather than at each use.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::error("render texture " + std::to_string(g.w) + "x" + std::to_string(g.h) + " is not complete");
    clearTarget(g);  // a render texture starts cleared
    // From here on the texture can read its picture back through readTarget.
    t.gpuPicture = reader_;
    return g;
}

GlBackend::Target& GlBackend::target(const std::shared_ptr<RenderTexture>& t) {
    auto it = targets_.find(t.get());
    if (it != targets_.end() && it->second.texture.expired()) {
        // A new render texture at the address of a gone one: start afresh.
        glDeleteFramebuffers(1, &it->second.fbo);
        glDeleteTextures(1, &it->second.color);
        if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
        targets_.erase(it);
    }
    Target& g = targetFor(*t);
    // The weak pointer ties the entry to its owner's lifetime. It is what the expiry test above
    // and forgetGoneResources go by.
    g.texture = t;
    return g;
}

// Keeps the screen picture at the wanted size and sample count, rebuilding everything when either
// changes. screen_ is the plain picture that overlays, present and readScreen use. With
// multisampling the cameras draw into a second framebuffer that drawFrame resolves into screen_.
void GlBackend::ensureScreen(int w, int h, int samples) {
    // Compared with what was asked, not what was granted: a refused multisampled screen is not
    // rebuilt (and warned about) every frame.
    if (screen_.fbo && screen_.w == w && screen_.h == h && screenAskedSamples_ == samples) return;
    screenAskedSamples_ = samples;
    if (screen_.fbo) {
        glDeleteFramebuffers(1, &screen_.fbo);
        glDeleteTextures(1, &screen_.color);
        glDeleteRenderbuffers(1, &screen_.depth);
        screen_ = {};
    }
    if (screenMsFbo_) {
        glDeleteFramebuffers(1, &screenMsFbo_);
        glDeleteRenderbuffers(1, &screenMsColor_);
        glDeleteRenderbuffers(1, &screenMsDepth_);
        screenMsFbo_ = screenMsColor_ = screenMsDepth_ = 0;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for more samples than the driver offers would be a GL error, so the request is
    // lowered to its maximum.
    samples = std::min(samples, static_cast<int>(maxSamples));
    // A rasterizer on the CPU pays for every sample: with four, the arena's split screen took 2.5
    // times as long as without (a filter over the finished picture cost as much: there, every
    // full-screen pass is paid in memory traffic and a wait between the passes). Such a GL draws
    // every preset without multisampling; everything else of the preset stays.
    if (softwareGl_ && samples > 1) {
        log::message("software GL: drawing without multisampling, which would cost more than the rest of the frame");
        samples = 0;
    }
    screenSamples_ = samples;
    screen_.w = w;
    screen_.h = h;
    glGenTextures(1, &screen_.color);
    glBindTexture(GL_TEXTURE_2D, screen_.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &screen_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, screen_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &screen_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screen_.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screen_.depth);
    if (samples > 1) {
        glGenRenderbuffers(1, &screenMsColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, screenMsColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &screenMsDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, screenMsDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &screenMsFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, screenMsFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screenMsColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screenMsDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log::warning("multisampled screen is not available; drawing without anti-aliasing");
            glDeleteFramebuffers(1, &screenMsFbo_);
            // A zero name sends the cameras to the plain screen: drawFrame and drawCamera both
            // choose the multisampled framebuffer only if its name is not zero.
            screenMsFbo_ = 0;
            screenSamples_ = 0;
        }
    }
}

// --- the frame ---

void GlBackend::gather(Renderer& r) {
    // Collects once what all cameras of the frame share: meshes with world bounds, lights,
    // sprites, lines and billboards. Layer masks and visibility differ by camera and are tested
    // later in drawScene.
    Scene& scene = r.engine().scene();
    items_.clear();
    for (MeshRenderer* mr : scene.findAllOfType<MeshRenderer>()) {
        if (!mr->enabled() || mr->isRemoved() || !mr->object().activeInHierarchy()) continue;
        auto* filter = mr->object().getComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->triangles().empty()) continue;
        const Material* mat = mr->sharedMaterial().get();
        // Static, because items keep a plain pointer to their material and it has to outlive this
        // call.
        static const Material fallback;
        if (!mat) mat = &fallback;
        MeshItem it;
        // Shares ownership of the mesh, so replacing or dropping it in the scene cannot free it
        // while items still point to it.
        it.hold = filter->mesh;
        it.mesh = filter->mesh.get();
        it.material = mat;
        it.kind = mat->shader() ? mat->shader()->kind : Shader::Kind::standard;
        // Sky and full-screen shaders make no sense on a mesh, so such an object is drawn unlit
        // instead.
        if (it.kind == Shader::Kind::sky || it.kind == Shader::Kind::fullscreen) it.kind = Shader::Kind::unlit;
        it.model = mr->object().localToWorld();
        const Bounds& b = it.mesh->bounds();
        it.centre = it.model.transformPoint(b.center);
        Vec3 s = mr->object().lossyScale();
        // The largest scale makes the sphere big enough for every direction, at worst too big, so
        // culling never drops a visible mesh. Extents (1, 1, 1) with scale (2, 1, 1) give 1.73 * 2
        // = 3.46. The absolute value covers mirrored objects with a negative scale.
        float maxScale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        it.radius = b.extents.length() * maxScale;
        it.extents = worldExtents(it.model, b.extents);
        it.layer = mr->object().layer();
        it.castShadows = mr->castShadows && isOpaque(it.kind);
        it.receiveShadows = mr->receiveShadows;
        // An occluder is trusted to fill its area. A blended material lets the background through
        // and a cutoff punches holes, so neither qualifies.
        it.occluder = mr->occluder && isOpaque(it.kind) && mat->getFloat("_Cutoff") <= 0;
        items_.push_back(std::move(it));
    }
    sun_ = nullptr;
    points_.clear();
    for (Light* l : scene.findAllOfType<Light>()) {
        if (!l->enabled() || l->isRemoved() || !l->object().activeInHierarchy()) continue;
        if (l->type == LightType::directional) {
            // The first live directional light becomes the sun and further ones are ignored, since
            // the shaders know a single sun.
            if (!sun_) sun_ = l;
        } else if (points_.size() < 4) {
            points_.push_back(l);
        }
    }
    sprites_.clear();
    for (SpriteRenderer* s : scene.findAllOfType<SpriteRenderer>())
        if (s->enabled() && !s->isRemoved() && s->sprite && s->object().activeInHierarchy()) sprites_.push_back(s);
    lines_.clear();
    for (LineRenderer* l : scene.findAllOfType<LineRenderer>())
        if (l->enabled() && !l->isRemoved() && l->object().activeInHierarchy()) lines_.push_back(l);
    billboardSets_.clear();
    if (auto* sources = r.engine().subsystem<RenderSources>()) {
        for (BillboardSource* src : sources->billboards()) {
            BillboardSet set;
            // Each source fills a set of its own with its texture and blend mode; empty sets are
            // dropped so that they cost no work per camera.
            src->collectBillboards(set.billboards, set.texture, set.additive);
            if (!set.billboards.empty()) billboardSets_.push_back(std::move(set));
        }
    }
}

// Whether the screen cameras that draw a sky cover every pixel of a w x h screen between them.
bool GlBackend::skiesTileScreen(const std::vector<Camera*>& cameras, int w, int h) {
    // The edges of all sky viewports cut the screen into a grid, and no cell is split by an edge,
    // so testing whole cells is exact. With halves 0-640 and 640-1280 both cells are covered and
    // the answer is true; with one half alone the other cell fails. Without any sky camera the
    // whole screen is one uncovered cell.
    std::vector<std::array<int, 4>> rects;  // x0, y0, x1, y1
    std::vector<int> xs{0, w}, ys{0, h};
    for (const Camera* c : cameras) {
        if (c->targetTexture || c->clearFlags != ClearFlags::skybox) continue;
        Rect pr = c->pixelRect();
        // Rounded just as drawCamera rounds its viewport. Any other rounding could call a column
        // covered that no sky draws, and old pixels would show there.
        int x0 = static_cast<int>(std::lround(pr.x)), y0 = static_cast<int>(std::lround(pr.y));
        int x1 = x0 + static_cast<int>(std::lround(pr.width)), y1 = y0 + static_cast<int>(std::lround(pr.height));
        rects.push_back({x0, y0, x1, y1});
        xs.insert(xs.end(), {x0, x1});
        ys.insert(ys.end(), {y0, y1});
    }
    // Every cell of the grid the rectangles' edges make must lie in one of them.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            // Shared edges appear twice in the sorted lists and make cells of no width, and a
            // viewport may reach past the screen. Neither kind of cell holds a visible pixel.
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1] || xs[i] >= w || ys[j] >= h || xs[i + 1] <= 0 ||
                ys[j + 1] <= 0)
                continue;
            bool covered = std::any_of(rects.begin(), rects.end(), [&](const std::array<int, 4>& r) {
                return r[0] <= xs[i] && xs[i + 1] <= r[2] && r[1] <= ys[j] && ys[j + 1] <= r[3];
            });
            if (!covered) return false;
        }
    return true;
}

// Draws one frame into the screen picture; present shows it later. The order matters: gather fills
// the lists that the shadow choice and the cameras read, the screen is cleared before any camera
// draws to it, and overlays come last, on top of the resolved picture.
void GlBackend::drawFrame(Renderer& r, RenderStats& stats) {
    makeCurrent();
    engine_ = &r.engine();
    ++frame_;
    Vec2 size = screenSize();
    int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    ensureScreen(w, h, r.quality().antiAliasing);
    auto cameras = Camera::allInDrawOrder(r.engine().scene());
    // While a scene loads behind a fade held at full colour, the cameras that draw to the screen
    // are not seen: skipped, they leave the frame's time to the load, and the fade itself is the
    // screen's clear colour rather than a blended quad over every pixel. (The arriving scene's
    // first frames still draw under the fade, so their first-use costs stay hidden.)
    std::vector<OverlayList> overlays = collectOverlays();
    std::optional<ScreenCover> cover;
    if (r.engine().isLoading()) cover = screenCover(overlays, w, h);
    if (cover) {
        // Render-texture cameras stay: their pictures are not hidden by the cover and may be
        // needed once it lifts.
        std::erase_if(cameras, [](const Camera* c) { return !c->targetTexture; });
        stats.screenHidden = true;
    }
    gather(r);
    chooseSharedShadow(r, cameras);
    drawSharedShadow(r, cameras, stats);

    // The screen is cleared after the shared shadow map is drawn: software GL then takes the clear
    // and the cameras as one batch, and clears each screen tile just before drawing into it.
    GLuint drawFbo = screenMsFbo_ ? screenMsFbo_ : screen_.fbo;
    currentFbo_ = drawFbo;
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    // Skies that tile the screen write every pixel of it: then only depth needs clearing, which
    // halves the clear (a quarter of a frame's memory traffic with multisampling).
    screenCleared_ = cover || !skiesTileScreen(cameras, w, h);
    if (cover) glClearColor(cover->color.r, cover->color.g, cover->color.b, 1);
    glClear(GL_DEPTH_BUFFER_BIT | (screenCleared_ ? GL_COLOR_BUFFER_BIT : 0));
    // Tracks which parts of the screen cameras have drawn this frame, so it has to start empty
    // each time.
    screenRects_.clear();
    for (Camera* cam : cameras) {
        drawCamera(r, *cam, stats);
        ++stats.cameras;
    }
    if (screenMsFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screenMsFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen_.fbo);
        // Copying from a multisampled framebuffer averages its samples. GL requires source and
        // destination rectangles to match for this, so any scaling is left to present.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Overlays after the resolve: flat quads with soft-edged pictures gain nothing from samples,
    // and software GL would blend each of them once per sample.
    currentFbo_ = screen_.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.fbo);
    glViewport(0, 0, w, h);
    if (cover)
        drawOverlays(overlays, cover->list, cover->quad + 1, stats);
    else
        drawOverlays(overlays, 0, 0, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The sweep walks all three caches, so it runs every 120 frames. Waiting does no harm, as
    // reused addresses are recognised where the entries are looked up.
    if (frame_ % 120 == 0) forgetGoneResources();
    items_.clear();  // drop mesh holds until the next frame
}

// Forgets GPU copies of meshes, textures and render textures that no longer exist.
void GlBackend::forgetGoneResources() {
    // The caches hold weak pointers and do not keep anything alive, so an expired one means the
    // owner is gone and the GL objects can go as well. erase returns the next entry, which is why
    // the loops advance in the other branch only.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.texture.expired()) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteTextures(1, &it->second.color);
            if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

bool GlBackend::drawCameraNow(Renderer& r, Camera& cam) {
    makeCurrent();
    engine_ = &r.engine();
    // The frame empties its mesh list when it ends, so a draw outside the frame has to gather
    // again. The counts go into a local object and stay out of the frame's statistics.
    gather(r);
    RenderStats stats;
    drawCamera(r, cam, stats);
    return true;
}

void GlBackend::drawCamera(Renderer& r, Camera& cam, RenderStats& stats) {
    // Draws one camera completely: shadow map, clear, scene, then effects. With effects, the scene
    // goes into an image of its own and the last result is copied to the camera's viewport;
    // without them it is drawn there directly.
    Rect pr = cam.pixelRect();
    int vx = static_cast<int>(std::lround(pr.x)), vy = static_cast<int>(std::lround(pr.y));
    int vw = static_cast<int>(std::lround(pr.width)), vh = static_cast<int>(std::lround(pr.height));
    // A viewport that rounds to no pixels ends here, before an effect image of size 0 could be
    // made.
    if (vw <= 0 || vh <= 0) return;
    GLuint finalFbo = cam.targetTexture ? target(cam.targetTexture).fbo : (screenMsFbo_ ? screenMsFbo_ : screen_.fbo);

    auto effects = cam.effects();
    std::shared_ptr<RenderTexture> image, other;
    if (!effects.empty()) {
        // The camera draws into an image of its viewport's size; the effects chain from there.
        auto& pair = effectImages_[{vw, vh}];
        // The pair is kept by size and shared between cameras with equal viewports, such as the
        // two halves of a split screen. That works because each camera finishes its effect chain
        // before the next one begins.
        if (!pair.first) {
            pair.first = std::make_shared<RenderTexture>(vw, vh);
            pair.second = std::make_shared<RenderTexture>(vw, vh);
        }
        image = pair.first;
        other = pair.second;
    }
    Mat4 lightVP;
    // A camera that shows no layers (one that only places a player's canvases) needs no map.
    bool shadows = cam.cullingMask != 0 && renderShadows(r, cam, lightVP, stats);

    // Bound after renderShadows, which draws into the shadow map's framebuffer and would otherwise
    // leave the scene going there.
    GLuint fbo = image ? target(image).fbo : finalFbo;
    // An effect image holds nothing but this viewport, so drawing starts at its corner; the
    // viewport's place on the target is applied in the final copy.
    int ox = image ? 0 : vx, oy = image ? 0 : vy;
    currentFbo_ = fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(ox, oy, vw, vh);
    glScissor(ox, oy, vw, vh);
    // Starts without an occluder band and with the full viewport, which is the scissor box that
    // drawMeshes and drawScene return to after narrowing it.
    band_ = {};
    band_.viewport[0] = ox;
    band_.viewport[1] = oy;
    band_.viewport[2] = vw;
    band_.viewport[3] = vh;
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    Color bg = cam.backgroundColor;
    // Scissored clears are slow on software GL. The frame starts with the whole screen cleared,
    // so a screen camera drawing where no other camera drew this frame needs no clear of its own
    // when its sky covers every pixel; a viewport covering its whole target clears unscissored.
    bool onScreen = !image && !cam.targetTexture;
    Rect drawn{static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw), static_cast<float>(vh)};
    // True when this viewport overlaps none drawn earlier in the frame. Two side-by-side halves
    // are both fresh, since touching edges do not count as overlap; a camera layered over another
    // is not and must clear depth itself.
    bool fresh = onScreen && std::none_of(screenRects_.begin(), screenRects_.end(), [&](const Rect& o) {
        return drawn.x < o.xMax() && o.x < drawn.xMax() && drawn.y < o.yMax() && o.y < drawn.yMax();
    });
    if (onScreen) screenRects_.push_back(drawn);
    Vec2 targetSize = cam.targetSize();
    bool whole = image || (vx == 0 && vy == 0 && vw >= static_cast<int>(targetSize.x) && vh >= static_cast<int>(targetSize.y));
    if (whole) glDisable(GL_SCISSOR_TEST);
    // The sky dome covers every pixel the scene leaves, so a sky camera clears depth only.
    bool clearColor = cam.clearFlags == ClearFlags::solidColor && !(fresh && screenCleared_ && bg == Color::black());
    bool clearDepth = cam.clearFlags != ClearFlags::nothing && !fresh;
    if (clearColor) glClearColor(bg.r, bg.g, bg.b, bg.a);
    if (clearColor || clearDepth) glClear((clearColor ? GL_COLOR_BUFFER_BIT : 0) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
    glEnable(GL_SCISSOR_TEST);

    Mat4 view = cam.worldToCameraMatrix();
    Mat4 proj = cam.drawProjectionMatrix();
    Vec3 camPos = cam.object().position();

    // Opaque meshes, sky in the gaps, then blended things back to front.
    glBindTexture(GL_TEXTURE_2D, 0);
    if (shadows) {
        glActiveTexture(GL_TEXTURE1);
        // The mesh programs look for the shadow map on unit 1. Unit 0 is made active again
        // straight away, because the code after this binds textures without choosing a unit.
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glActiveTexture(GL_TEXTURE0);
    }
    pass_.lightVP = lightVP;
    pass_.lightPlanes = frustumPlanes(lightVP);
    pass_.shadows = shadows ? (shadowSoft_ ? 2 : 1) : 0;
    pass_.shadowStrength = sun_ ? std::clamp(sun_->shadowStrength, 0.0f, 1.0f) : 0.0f;
    pass_.shadowTexel = shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f;
    drawScene(r, cam, view, proj, camPos, stats);
    if (shadows) {
        // Unbound before the next camera draws into the shadow map again.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }

    glDisable(GL_SCISSOR_TEST);
    if (image) {
        // Chain the effects, each one's destination the next one's source.
        RenderTexture* src = image.get();
        RenderTexture* dst = other.get();
        // Effects reach this image by plain reference, which records no owner. Going through
        // target() first stores the weak pointer, so cleanup does not take the image for a gone
        // one.
        target(other);
        for (CameraEffect* e : effects) {
            e->onRenderImage(*src, *dst);
            // After the swap src is always the picture written last, whether the number of effects
            // is odd or even. With one effect it goes from image to other, and src ends up as
            // other.
            std::swap(src, dst);
        }
        // Effects run code from outside the backend, so the context is made current again before
        // the final copy.
        makeCurrent();
        Target& last = targetFor(*src);
        blitTexture(last.color, vw, vh, finalFbo, {static_cast<float>(vx), static_cast<float>(vy),
                                                    static_cast<float>(vw), static_cast<float>(vh)},
                    nullptr, 0);
    }
}

void GlBackend::drawMeshes(const std::vector<const MeshItem*>& items, Program& prog, bool shadowPass,
                           RenderStats& stats) {
    // Draws the items with one instanced call per batch. A normal pass picks a program for each
    // batch; the shadow pass stays with prog, which therefore has to be in use already.
    if (items.empty()) return;
    // Batches: same mesh, texture and shader mode; colour and parameters travel per instance.
    struct Key {
        const Mesh* mesh;
        const Texture* texture;
        int mode;
        float uv[4];
        float cutoff;
        bool shadowed;
        bool narrowed;  // beyond the pass's occluder: kept out of its band
        bool operator<(const Key& o) const {
            return std::tie(mesh, texture, mode, uv[0], uv[1], uv[2], uv[3], cutoff, shadowed, narrowed) <
                   std::tie(o.mesh, o.texture, o.mode, o.uv[0], o.uv[1], o.uv[2], o.uv[3], o.cutoff, o.shadowed,
                            o.narrowed);
        }
    };
    std::map<Key, std::vector<const MeshItem*>> batches;
    std::map<Key, std::size_t> firstSeen;  // items come near first; batches keep that order
    for (const MeshItem* it : items) {
        const Material& m = *it->material;
        // In a shadow pass just the mesh matters, so the rest of the key stays at fixed values and
        // all copies of a mesh share one draw whatever their materials.
        Key k{it->mesh, nullptr, 0, {1, 1, 0, 0}, 0, false, false};
        if (!shadowPass) {
            k.texture = m.mainTexture().get();
            // The numbers are the LIT values of the mesh shader: 1 lit, 2 force field, 0 unlit.
            // The mode goes straight into meshProgram.
            k.mode = it->kind == Shader::Kind::standard ? 1 : it->kind == Shader::Kind::shield ? 2 : 0;
            k.uv[0] = m.mainTextureScale.x;
            k.uv[1] = m.mainTextureScale.y;
            k.uv[2] = m.mainTextureOffset.x;
            k.uv[3] = m.mainTextureOffset.y;
            k.cutoff = m.getFloat("_Cutoff");
            // Items outside the shadow's reach get a batch without shadows, which spares their
            // pixels the shadow-map lookup.
            k.shadowed = k.mode == 1 && receivesShadow(*it);
            k.narrowed = beyondBand(*it);
        }
        batches[k].push_back(it);
        // emplace leaves an existing entry alone, so each key keeps the number of its first
        // appearance. The batch map itself is sorted by key, mostly by address, and would lose the
        // near-to-far order.
        firstSeen.emplace(k, firstSeen.size());
    }
    instanceData_.clear();
    struct Run {
        Key key;
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Texture> texture;
        std::size_t first, count;
    };
    std::vector<Run> runs;
    for (auto& [key, list] : batches) {
        Run run{key, list.front()->hold, shadowPass ? nullptr : list.front()->material->mainTexture(),
                instanceData_.size() / instanceFloats, list.size()};
        for (const MeshItem* it : list) {
            // Each instance adds 24 floats: 16 for the matrix, 4 for the colour and 4 for the
            // parameters. instanceFloats and the six attribute pointers below depend on this order
            // and size.
            instanceData_.insert(instanceData_.end(), it->model.m, it->model.m + 16);
            const Material& m = *it->material;
            Color c = m.color();
            instanceData_.insert(instanceData_.end(), {c.r, c.g, c.b, c.a});
            // The force-field shader reads the four parameters in its own way, so its material's
            // vector is passed on whole. Other kinds get glossiness, emission and a 1 or 0 that
            // switches received shadows.
            if (it->kind == Shader::Kind::shield) {
                Vec4 p = m.getVector("_Properties");
                instanceData_.insert(instanceData_.end(), {p.x, p.y, p.z, p.w});
            } else {
                float gloss = m.hasProperty("_Glossiness") ? m.getFloat("_Glossiness") : 0.25f;
                instanceData_.insert(instanceData_.end(),
                                     {std::clamp(gloss, 0.0f, 1.0f), m.getFloat("_Emission"), it->receiveShadows ? 1.0f : 0.0f, 0});
            }
        }
        runs.push_back(std::move(run));
    }
    std::vector<std::size_t> order(runs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::size_t> rank;
    for (const Run& run : runs) rank.push_back(firstSeen[run.key]);
    // Sorts indices rather than the runs, because each run's offset into the instance data was
    // fixed when the data was packed.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rank[a] < rank[b]; });
    GLuint instances = instanceVbo_;
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // All batches go up in a single upload before the first draw, and each batch then reads its
    // own part of the buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
    GLuint current = prog.id;
    for (std::size_t ri : order) {
        const Run& run = runs[ri];
        GpuMesh* g = gpuMesh(run.mesh);
        if (!g || g->indexCount == 0) continue;
        glBindVertexArray(g->vao);
        // gpuMesh may have bound another buffer while uploading, and glVertexAttribPointer stores
        // whichever array buffer is bound at the time, so the instance buffer is bound again.
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        // OpenGL ES 3.0 cannot start instancing at a given instance, so the attribute pointers are
        // moved instead. A run whose first instance is 3 starts at 3 * 24 * 4 = 288 bytes.
        std::size_t base = run.first * instanceFloats * sizeof(float);
        for (int i = 0; i < 6; ++i)
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, instanceFloats * sizeof(float),
                                  reinterpret_cast<void*>(base + static_cast<std::size_t>(i) * 4 * sizeof(float)));
        if (!shadowPass) {
            bool lit = run.key.mode == 1;
            // Options without effect on a batch are set to 0, since unlit and force-field meshes
            // use no point lights. This keeps the number of compiled variants down.
            Program& mp = meshProgram(run.key.mode, run.key.shadowed ? pass_.shadows : 0, lit ? pass_.points : 0, pass_.fog,
                                      run.key.cutoff > 0);
            if (!mp.id) continue;
            if (mp.id != current) {
                glUseProgram(mp.id);
                current = mp.id;
            }
            applyPass(mp);
            glBindTexture(GL_TEXTURE_2D, textureId(run.texture));
            glUniform4f(mp.loc("uUVTransform"), run.key.uv[0], run.key.uv[1], run.key.uv[2], run.key.uv[3]);
            glUniform1f(mp.loc("uAlphaCutoff"), run.key.cutoff);
        }
        const GLint* box = band_.beyond;
        // These items lie wholly behind the occluder, so pixels inside its band would be shaded
        // for nothing. The full viewport has to come back after the draw, or the next batch would
        // be cut off too.
        if (run.key.narrowed) glScissor(box[0], box[1], box[2], box[3]);
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
        if (run.key.narrowed) {
            box = band_.viewport;
            glScissor(box[0], box[1], box[2], box[3]);
            ++stats.narrowed;
        }
        ++stats.drawCalls;
        stats.triangles += g->indexCount / 3 * static_cast<int>(run.count);
    }
    glBindVertexArray(0);
}

void GlBackend::drawScene(Renderer& r, Camera& cam, const Mat4& view, const Mat4& proj, Vec3 camPos,
                          RenderStats& stats) {
    const RenderSettings& s = r.settings();
    Mat4 viewProj = proj * view;
    auto planes = frustumPlanes(viewProj);
    std::vector<const MeshItem*> opaque;
    std::vector<const MeshItem*> blended;
    for (const MeshItem& it : items_) {
        // Layers number 0 to 31, one for each bit of the mask; the & 31 keeps the shift within the
        // int.
        if (!(cam.cullingMask & (1 << (it.layer & 31)))) continue;
        if (!sphereVisible(planes, it.centre, it.radius)) continue;
        (isOpaque(it.kind) ? opaque : blended).push_back(&it);
    }
    stats.objects += static_cast<int>(opaque.size() + blended.size());

    glEnable(GL_DEPTH_TEST);
    // The sky dome is drawn at exactly the far depth, which equals the cleared depth. A strict
    // less-than would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Front faces are clockwise on screen here, the reverse of GL's default. A turned camera needs
    // no change, because a half turn does not mirror the picture.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // Everything the mesh programs of this pass share; each program takes it on first use.
    pass_.stamp = ++passStamp_;
    pass_.viewProj = viewProj;
    pass_.camPos = camPos;
    // A light shines along its forward axis while the shaders want the direction toward the sun,
    // hence the minus. Without a sun the colour is black, and the fixed direction just keeps the
    // vector valid.
    Vec3 sunDir = sun_ ? -sun_->object().forward().normalized() : Vec3{0.3f, 0.8f, 0.2f}.normalized();
    Color sc = sun_ ? sun_->color * sun_->intensity : Color::black();
    pass_.sunDir = sunDir;
    pass_.sunColor = sc;
    Color amb = s.ambientLight;
    // One ambient colour becomes a brighter, bluer light from above and a darker, warmer one from
    // below. For grey 0.4 that is (0.46, 0.46, 0.48) and (0.22, 0.20, 0.18).
    pass_.ambientSky = {amb.r * 1.15f, amb.g * 1.15f, amb.b * 1.2f, 1};
    pass_.ambientGround = {amb.r * 0.55f, amb.g * 0.5f, amb.b * 0.45f, 1};
    pass_.points = std::min<int>(static_cast<int>(points_.size()), r.quality().pointLights);
    for (int i = 0; i < pass_.points; ++i) {
        Vec3 lp = points_[i]->object().position();
        // The shader divides by the range, so a light with range 0 gets a tiny one instead.
        pass_.pointPosition[i] = {lp.x, lp.y, lp.z, std::max(points_[i]->range, 0.01f)};
        pass_.pointColor[i] = points_[i]->color * points_[i]->intensity;
    }
    // The enum's number becomes the FOG define, so its values have to stay 1 linear, 2 exp and 3
    // exp2.
    pass_.fog = s.fog ? static_cast<int>(s.fogMode) : 0;
    pass_.fogParams = {s.fogDensity, s.fogStartDistance, s.fogEndDistance, 0};
    pass_.fogColor = s.fogColor;
    Program& p = meshProgram(1, 0, 0, 0, false);
    glUseProgram(p.id);
    // Near first, so hidden pixels are not shaded; big things (floors) by their far side, so late.
    std::sort(opaque.begin(), opaque.end(), [&](const MeshItem* a, const MeshItem* b) {
        // A floor 10 away with radius 50 sorts at 60, behind a crate 20 away with radius 1 at 21.
        // The crate is drawn first and the floor skips the pixels under it.
        return distance(a->centre, camPos) + a->radius < distance(b->centre, camPos) + b->radius;
    });
    findBand(opaque, viewProj, camPos);
    drawMeshes(opaque, p, false, stats);

    // Sky in the pixels nothing covered: none of them in an occluder's band.
    if (cam.clearFlags == ClearFlags::skybox) {
        const GLint* box = band_.found ? band_.beyond : band_.viewport;
        glScissor(box[0], box[1], box[2], box[3]);
        drawSky(s, cam, view, proj, sunDir, sc, stats);
        glScissor(band_.viewport[0], band_.viewport[1], band_.viewport[2], band_.viewport[3]);
    }

    // Blended meshes, far first.
    if (!blended.empty()) {
        // Blending depends on order, so far meshes must be down before nearer ones mix over them.
        // The order goes by centres.
        std::sort(blended.begin(), blended.end(), [&](const MeshItem* a, const MeshItem* b) {
            return (a->centre - camPos).lengthSquared() > (b->centre - camPos).lengthSquared();
        });
        glEnable(GL_BLEND);
        // Blended meshes are still tested against the opaque depth but do not write their own, so
        // one of them cannot hide another.
        glDepthMask(GL_FALSE);
        for (const MeshItem* it : blended) {
            bool add = it->kind == Shader::Kind::additive || it->kind == Shader::Kind::shield;
            if (add)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // The force-field shader has already multiplied its colour by its strength, so it is
            // added as it is; weighting by alpha again would dim it twice.
            if (it->kind == Shader::Kind::shield) glBlendFunc(GL_ONE, GL_ONE);
            // Sprites and force fields are seen from both sides, so culling is off for them and
            // goes back on for the next item.
            if (it->kind == Shader::Kind::sprite || it->kind == Shader::Kind::shield) glDisable(GL_CULL_FACE);
            // Drawn one at a time on purpose: batching equal meshes together would break the
            // far-to-near order.
            drawMeshes({it}, p, false, stats);
            glEnable(GL_CULL_FACE);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Sprites, lines and billboards: quads built here, camera facing where they should be.
    quadVerts_.clear();
    quadBatches_.clear();
    auto addQuad = [&](const Vec3 c[4], const Vec2 uv[4], Color col, GLuint tex, bool additive, bool mask) {
        // A quad joins the last batch or starts a new one, never an earlier one with the same
        // state, because quads are blended and must keep the order they were added in.
        if (quadBatches_.empty() || quadBatches_.back().texture != tex || quadBatches_.back().additive != additive ||
            quadBatches_.back().alphaMask != mask)
            quadBatches_.push_back({tex, mask, additive, static_cast<int>(quadVerts_.size()), 0});
        auto b = bytes(col);
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int i : order) quadVerts_.push_back({c[i].x, c[i].y, c[i].z, uv[i].x, uv[i].y, b[0], b[1], b[2], b[3]});
        quadBatches_.back().count += 6;
    };
    struct SpriteDraw {
        SpriteRenderer* s;
        float dist;
    };
    std::vector<SpriteDraw> sorted;
    for (SpriteRenderer* sp : sprites_) {
        if (!(cam.cullingMask & (1 << (sp->object().layer() & 31)))) continue;
        sorted.push_back({sp, (sp->object().position() - camPos).lengthSquared()});
    }
    // The sorting order decides first, and distance, far first, only among equals. The stable sort
    // keeps remaining ties from changing places between frames and flickering.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
        if (a.s->sortingOrder != b.s->sortingOrder) return a.s->sortingOrder < b.s->sortingOrder;
        return a.dist > b.dist;
    });
    for (const SpriteDraw& d : sorted) {
        const Sprite& spr = *d.s->sprite;
        Vec2 size = spr.sizeInUnits();
        // The pivot is the point of the sprite that sits at the object's origin, as a fraction of
        // its size. For a 2 x 1 sprite, pivot (0.5, 0.5) gives x from -1 to 1, and pivot (0, 0)
        // puts the lower left corner at the origin.
        float x0 = -spr.pivot.x * size.x, x1 = x0 + size.x, y0 = -spr.pivot.y * size.y, y1 = y0 + size.y;
        const Mat4& m = d.s->object().localToWorld();
        Vec3 c[4] = {m.transformPoint({x0, y0, 0}), m.transformPoint({x1, y0, 0}), m.transformPoint({x1, y1, 0}),
                     m.transformPoint({x0, y1, 0})};
        float tw = spr.texture ? static_cast<float>(spr.texture->width()) : 1;
        float th = spr.texture ? static_cast<float>(spr.texture->height()) : 1;
        // An empty rectangle means the whole texture. Otherwise it is in texels: x 32 and width 16
        // in a texture 128 wide give u from 0.25 to 0.375.
        Rect rr = spr.rect.width > 0 && spr.rect.height > 0 ? spr.rect : Rect{0, 0, tw, th};
        float u0 = rr.x / tw, u1 = rr.xMax() / tw, v0 = rr.y / th, v1 = rr.yMax() / th;
        if (d.s->flipX) std::swap(u0, u1);
        if (d.s->flipY) std::swap(v0, v1);
        Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        addQuad(c, uv, d.s->color, textureId(spr.texture), d.s->additive, false);
    }
    Quat camRot = cam.object().rotation();
    Vec3 right = camRot * Vec3::right(), up = camRot * Vec3::up();
    for (LineRenderer* l : lines_) {
        if (!(cam.cullingMask & (1 << (l->object().layer() & 31)))) continue;
        Vec3 a = l->useWorldSpace ? l->start : l->object().transformPoint(l->start);
        Vec3 b = l->useWorldSpace ? l->end : l->object().transformPoint(l->end);
        Vec3 dir = b - a;
        // The side vector is perpendicular to both the line and the view toward its middle, so the
        // flat strip turns its broad face to the camera.
        Vec3 side = cross(dir, ((a + b) * 0.5f) - camPos).normalized() * (l->width * 0.5f);
        // A line pointing straight at the camera has no such perpendicular, and neither has one of
        // zero length. The camera's right axis then keeps the quad from collapsing.
        if (side.lengthSquared() == 0) side = right * (l->width * 0.5f);
        Vec3 c[4] = {a - side, b - side, b + side, a + side};
        Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        addQuad(c, uv, l->color, whiteTex_, l->additive, false);
    }
    for (const BillboardSet& set : billboardSets_) {
        GLuint tex = textureId(set.texture ? set.texture : particleTexture_);
        for (const Billboard& bb : set.billboards) {
            float h = bb.size * 0.5f;
            float cs = std::cos(bb.rotationDegrees * degToRad), sn = std::sin(bb.rotationDegrees * degToRad);
            // Turns the camera's right and up axes within the picture plane, so the quad faces the
            // camera at any angle. At 90° rx becomes up and ry becomes minus right.
            Vec3 rx = (right * cs + up * sn) * h, ry = (up * cs - right * sn) * h;
            Vec3 c[4] = {bb.position - rx - ry, bb.position + rx - ry, bb.position + rx + ry, bb.position - rx + ry};
            Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            addQuad(c, uv, bb.color, tex, set.additive, false);
        }
    }
    if (!quadVerts_.empty()) drawQuads(quadVerts_, quadBatches_, viewProj, camPos, true, stats);
    (void)s;
}

void GlBackend::drawSky(const RenderSettings& s, Camera& cam, const Mat4& view, const Mat4& proj, Vec3 sunDir,
                        Color sunColor, RenderStats& stats) {
    const Material* sky = s.skybox.get();
    auto pano = sky ? sky->mainTexture() : nullptr;
    Program& k = variant(skyProgs_, pano ? 1 : 0, shaders::skyVertex, shaders::skyFragment,
                         pano ? "#define PANORAMA 1\n" : "#define PANORAMA 0\n", "sky");
    GpuMesh* dome = gpuMesh(skyDome_);
    if (!k.id || !dome) return;
    glUseProgram(k.id);
    Mat4 rotOnly = view;
    // Elements 12 to 14 hold the view's translation. Without it the dome stays centred on the
    // camera, so the sky does not shift as the camera moves.
    rotOnly.m[12] = rotOnly.m[13] = rotOnly.m[14] = 0;
    Mat4 vp = proj * rotOnly;
    glUniformMatrix4fv(k.loc("uViewProj"), 1, GL_FALSE, vp.m);
    // Each colour falls back to a built-in value on its own, so a skybox material may set some of
    // them, and a scene without one still gets a sky.
    Color top = sky && sky->hasProperty("_SkyTint") ? sky->getColor("_SkyTint") : Color{0.25f, 0.45f, 0.78f, 1};
    Color hor = sky && sky->hasProperty("_HorizonColor") ? sky->getColor("_HorizonColor") : Color{0.72f, 0.80f, 0.88f, 1};
    Color gnd = sky && sky->hasProperty("_GroundColor") ? sky->getColor("_GroundColor") : Color{0.33f, 0.31f, 0.29f, 1};
    float sunSize = sky && sky->hasProperty("_SunSize") ? sky->getFloat("_SunSize") : 1.0f;
    glUniform3f(k.loc("uSkyTop"), top.r, top.g, top.b);
    glUniform3f(k.loc("uSkyHorizon"), hor.r, hor.g, hor.b);
    glUniform3f(k.loc("uSkyGround"), gnd.r, gnd.g, gnd.b);
    glUniform3f(k.loc("uSunDirection"), sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(k.loc("uSunColor"), sunColor.r, sunColor.g, sunColor.b);
    Color tint = sky ? sky->color() : Color::white();
    glUniform3f(k.loc("uTint"), tint.r, tint.g, tint.b);
    glUniform1i(k.loc("uTexture"), 0);
    glBindTexture(GL_TEXTURE_2D, textureId(pano));
    // The sky must leave the depth buffer as it is, so that later quads are tested against the
    // scene alone. Culling is off because the dome is seen from inside.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(dome->vao);
    glDrawElements(GL_TRIANGLES, dome->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The sun's disc: a glow far out along its direction, hidden by whatever stands in front.
    if (pano || sunSize <= 0 || sunColor.r + sunColor.g + sunColor.b <= 0.01f) return;
    Vec3 camPos = cam.object().position();
    // Kept at 0.9 of the far distance so that the far plane does not clip it.
    float far = cam.farClipPlane * 0.9f;
    Vec3 centre = camPos + sunDir * far;
    Quat camRot = cam.object().rotation();
    // Growing with the distance, the disc looks equally large whatever the far plane. With a far
    // plane of 1000 it stands 900 away with a half side of 40.5, about 5° across.
    float half = far * 0.045f * sunSize;
    Vec3 rx = camRot * Vec3::right() * half, ry = camRot * Vec3::up() * half;
    Color c{std::min(1.0f, sunColor.r * 1.1f), std::min(1.0f, sunColor.g * 1.05f), sunColor.b, 1};
    quadVerts_.clear();
    quadBatches_.clear();
    Vec3 corners[4] = {centre - rx - ry, centre + rx - ry, centre + rx + ry, centre - rx + ry};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto b = bytes(c);
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) quadVerts_.push_back({corners[i].x, corners[i].y, corners[i].z, uv[i].x, uv[i].y, b[0], b[1], b[2], b[3]});
    quadBatches_.push_back({textureId(sunTexture_), false, true, 0, 6});
    // Unlike the dome, the disc has a real world position and needs the full view matrix. Fog is
    // off, as at this distance it would swallow the glow.
    drawQuads(quadVerts_, quadBatches_, proj * view, camPos, false, stats);
}

void GlBackend::drawQuads(std::vector<QuadVertex>& verts, std::vector<QuadBatch>& batches, const Mat4& viewProj,
                          Vec3 camPos, bool fog, RenderStats& stats) {
    const RenderSettings* settings = engine_ ? &rendererOf(*engine_).settings() : nullptr;
    // Without fog the mode is 0, which selects a program that works out none. The sun's disc
    // relies on this even in a foggy scene.
    int fogMode = fog && settings && settings->fog ? static_cast<int>(settings->fogMode) : 0;
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(QuadVertex)), verts.data(),
                 GL_STREAM_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), reinterpret_cast<void*>(20));
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    GLuint current = 0;
    for (const QuadBatch& b : batches) {
        // Fog takes the low two bits of the key and the mask the third: exp fog (2) with a mask
        // gives 6.
        Program& p = variant(quadProgs_, fogMode | (b.alphaMask ? 4 : 0), shaders::quadVertex, shaders::quadFragment,
                             "#define FOG " + std::to_string(fogMode) + "\n#define MASK " + (b.alphaMask ? "1" : "0") + "\n",
                             "quad");
        if (!p.id) continue;
        // These values are the same for the whole call, so they are sent when the program changes
        // and not for every batch.
        if (p.id != current) {
            glUseProgram(p.id);
            current = p.id;
            glUniformMatrix4fv(p.loc("uViewProj"), 1, GL_FALSE, viewProj.m);
            glUniform1i(p.loc("uTexture"), 0);
            glUniform3f(p.loc("uCameraPosition"), camPos.x, camPos.y, camPos.z);
            if (settings) {
                glUniform4f(p.loc("uFogParams"), settings->fogDensity, settings->fogStartDistance, settings->fogEndDistance, 0);
                glUniform3f(p.loc("uFogColor"), settings->fogColor.r, settings->fogColor.g, settings->fogColor.b);
            }
        }
        glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats.drawCalls;
        stats.triangles += b.count / 3;
    }
    // Puts back the state that mesh drawing expects: depth writes and culling on, blending off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// --- effects and copies ---

GlBackend::Program* GlBackend::effectProgram(const Shader& shader, int pass) {
    auto key = std::make_pair(&shader, pass);
    auto it = effectProgs_.find(key);
    // A pass that failed before is remembered with id 0 and reported as nullptr, so neither the
    // compile nor its error repeats on each frame.
    if (it != effectProgs_.end()) return it->second.id ? &it->second : nullptr;
    Program p;
    if (pass >= 0 && pass < static_cast<int>(shader.passes.size()))
        p.id = compile(shaders::fullscreenVertex, shader.passes[static_cast<std::size_t>(pass)],
                       shader.name + " pass " + std::to_string(pass));
    else
        log::error("shader '" + shader.name + "' has no pass " + std::to_string(pass));
    auto& stored = effectProgs_[key] = std::move(p);
    return stored.id ? &stored : nullptr;
}

void GlBackend::blitTexture(GLuint srcTexture, int srcW, int srcH, GLuint dstFbo, Rect viewport, Material* material,
                            int pass) {
    Program* prog = nullptr;
    static const auto copyShader = Shader::builtin("Hidden/Blit");
    // A material counts only if its shader is a full-screen one; a mesh shader could not run here,
    // and the plain copy is used instead.
    const Shader* shader = material && material->shader() && material->shader()->kind == Shader::Kind::fullscreen
                               ? material->shader().get()
                               : copyShader.get();
    prog = effectProgram(*shader, material ? pass : 0);
    // If the effect's program is broken or the pass does not exist, the picture is copied
    // unchanged, so a faulty effect does not blank the camera.
    if (!prog) prog = effectProgram(*copyShader, 0);
    if (!prog) return;
    currentFbo_ = dstFbo;
    glBindFramebuffer(GL_FRAMEBUFFER, dstFbo);
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(prog->id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, srcTexture);
    glUniform1i(prog->loc("_MainTex"), 0);
    glUniform4f(prog->loc("_MainTex_TexelSize"), 1.0f / srcW, 1.0f / srcH, static_cast<float>(srcW), static_cast<float>(srcH));
    glUniform4f(prog->loc("_ScreenParams"), viewport.width, viewport.height, 1 + 1 / viewport.width,
                1 + 1 / viewport.height);
    if (material) {
        // Every value of the material is offered by name. Those the shader does not declare have
        // no location and are ignored by GL.
        for (const auto& [name, v] : material->floats()) glUniform1f(prog->loc(name), v);
        for (const auto& [name, c] : material->colors()) glUniform4f(prog->loc(name), c.r, c.g, c.b, c.a);
        for (const auto& [name, v] : material->vectors()) glUniform4f(prog->loc(name), v.x, v.y, v.z, v.w);
        // Unit 0 holds the source picture, so the material's own textures start at 1. Only
        // textures the shader declares take a unit, and the unit is made active before textureId,
        // which may bind while uploading.
        int unit = 1;
        for (const auto& [name, t] : material->textures()) {
            if (name == "_MainTex") continue;
            GLint loc = prog->loc(name);
            if (loc < 0) continue;
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, textureId(t));
            glUniform1i(loc, unit);
            ++unit;
        }
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(emptyVao_);
    // The vertex shader builds one triangle from the vertex numbers 0 to 2, large enough to cover
    // the viewport, so no buffer is needed.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

void GlBackend::blit(RenderTexture& source, RenderTexture& destination, Material* material, int pass) {
    makeCurrent();
    GLuint prev = currentFbo_;
    // Source and destination must be different textures, as GL leaves the result undefined when a
    // picture is read while being drawn into. Both get their framebuffers here if they had none.
    Target& s = targetFor(source);
    GLuint srcTex = s.color;
    int sw = s.w, sh = s.h;
    Target& d = targetFor(destination);
    blitTexture(srcTex, sw, sh, d.fbo, {0, 0, static_cast<float>(d.w), static_cast<float>(d.h)}, material, pass);
    currentFbo_ = prev;
}

void GlBackend::finish() {
    makeCurrent();
    glFinish();
}

void GlBackend::present() {
    if (!window_) return;
    makeCurrent();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The window may have been resized since the frame was drawn. The copy then stretches the old
    // picture to the new size, until the next frame rebuilds the screen.
    Vec2 s = window_->drawableSize();
    glBlitFramebuffer(0, 0, screen_.w, screen_.h, 0, 0, static_cast<GLint>(s.x), static_cast<GLint>(s.y),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_->swap();
}

Image GlBackend::readScreen() {
    makeCurrent();
    // Before the first frame there is no screen picture, and the caller gets an empty image.
    if (!screen_.fbo) return {};
    Image img(screen_.w, screen_.h, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen_.w, screen_.h, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Image rgb(img.width, img.height, 3);
    // Read as RGBA, a format GL is sure to support for this framebuffer, then packed down to three
    // bytes a pixel by dropping alpha.
    for (std::size_t i = 0, n = static_cast<std::size_t>(img.width) * img.height; i < n; ++i)
        std::memcpy(&rgb.pixels[i * 3], &img.pixels[i * 4], 3);
    return rgb;
}

bool GlBackend::readTarget(const RenderTexture& t, Image& out) {
    auto it = targets_.find(&t);
    // Looks the target up without creating one: a texture never drawn into has nothing to read,
    // and the image passed in stays untouched.
    if (it == targets_.end() || !it->second.fbo) return false;
    makeCurrent();
    Target& g = it->second;
    out = Image(g.w, g.h, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g.w, g.h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    // Reading may happen while a camera is being drawn, so its framebuffer is bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, currentFbo_);
    return true;
}

}  // namespace gl

using gl::GlBackend;

// The backend takes over the window. If init fails, both are destroyed here and the caller gets
// nullptr.
std::unique_ptr<RenderBackend> makeWindowBackend(std::unique_ptr<Window> window) {
    auto b = std::make_unique<GlBackend>(std::move(window));
    if (!b->init()) return nullptr;
    return b;
}

std::unique_ptr<RenderBackend> makeOffscreenBackend(std::unique_ptr<OffscreenContext> context, int width, int height) {
    auto b = std::make_unique<GlBackend>(std::move(context), width, height);
    if (!b->init()) return nullptr;
    return b;
}

}  // namespace gearbrawl::engine
