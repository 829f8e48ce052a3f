// A split screen drawn with GL alone, as the reference an arena frame is measured against: the
// least a game would write itself for a picture of the same size with the same number of draw calls
// and triangles. Each half is cleared, then covered once by a grid of lit patches, one draw call per
// patch, with depth testing; one directional light in the fragment shader; no shadows, no effects.
// Needs the current GL context (the engine's offscreen one) and draws into a framebuffer of its own,
// so its frames can be interleaved with the engine's.
#pragma once
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bare {

class SplitScreen {
public:
    SplitScreen(int width, int height, int draws, int triangles)
        : width_(width), height_(height), draws_(std::max(2, draws)) {
        buildTarget();
        buildProgram();
        buildPatch(std::max(2, triangles / draws_));
    }
    ~SplitScreen() {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteProgram(program_);
        glDeleteRenderbuffers(2, buffers_);
        glDeleteFramebuffers(1, &fbo_);
    }
    SplitScreen(const SplitScreen&) = delete;
    SplitScreen& operator=(const SplitScreen&) = delete;

    // One frame; the GL state it changes is put back after it, so the engine's frames, drawn in the
    // same context between these, find theirs as they left it.
    void frame() {
        GLint framebuffer = 0, program = 0, viewport[4] = {0, 0, 0, 0};
        GLfloat clear[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        const bool depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND);
        draw();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glUseProgram(static_cast<GLuint>(program));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        if (!depth) glDisable(GL_DEPTH_TEST);
        if (blend) glEnable(GL_BLEND);
    }

private:
    void draw() {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glUseProgram(program_);
        glBindVertexArray(vao_);
        const int perHalf = draws_ / 2, columns = static_cast<int>(std::ceil(std::sqrt(perHalf)));
        const int rows = (perHalf + columns - 1) / columns;
        for (int half = 0; half < 2; ++half) {
            glViewport(half * width_ / 2, 0, width_ / 2, height_);
            glClearColor(0.4f, 0.6f, 0.9f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            for (int i = 0; i < perHalf; ++i) {
                // Patch i covers its cell of the half, so the half is covered once.
                float w = 2.0f / static_cast<float>(columns), h = 2.0f / static_cast<float>(rows);
                glUniform4f(placeAt_, -1 + w * static_cast<float>(i % columns), -1 + h * static_cast<float>(i / columns), w, h);
                glUniform3f(colourAt_, 0.3f + 0.1f * static_cast<float>(i % 5), 0.5f, 0.4f);
                glDrawArrays(GL_TRIANGLES, 0, vertices_);
            }
        }
        glBindVertexArray(0);
    }

public:
    // Waits for every frame asked for (one pixel read back); true when the patches were drawn there
    // (not the clear colour: a program that did not build would draw nothing, and fast).
    bool finish() {
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        unsigned char pixel[4] = {0, 0, 0, 0};
        glReadPixels(width_ / 4, height_ / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        return !(pixel[0] == 102 && pixel[1] == 153 && pixel[2] == 229);
    }

private:
    void buildTarget() {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void buildProgram() {
        const char* header = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
        const char* vs =
            "layout(location = 0) in vec3 position;\n"
            "layout(location = 1) in vec3 normal;\n"
            "uniform vec4 place;\n"
            "out vec3 n;\n"
            "void main() {\n"
            "  n = normal;\n"
            "  gl_Position = vec4(place.xy + position.xy * place.zw, position.z, 1.0);\n"
            "}\n";
        const char* fs =
            "in vec3 n;\n"
            "uniform vec3 colour;\n"
            "out vec4 fragment;\n"
            "void main() {\n"
            "  float light = max(dot(normalize(n), normalize(vec3(0.3, 0.8, 0.5))), 0.0);\n"
            "  fragment = vec4(colour * (0.3 + 0.7 * light), 1.0);\n"
            "}\n";
        program_ = glCreateProgram();
        for (auto [kind, body] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
            GLuint s = glCreateShader(kind);
            const char* parts[] = {header, body};
            glShaderSource(s, 2, parts, nullptr);
            glCompileShader(s);
            glAttachShader(program_, s);
            glDeleteShader(s);
        }
        glLinkProgram(program_);
        placeAt_ = glGetUniformLocation(program_, "place");
        colourAt_ = glGetUniformLocation(program_, "colour");
    }

    // A unit patch of about `triangles` triangles in a grid, gently bent so the normals vary.
    void buildPatch(int triangles) {
        const int side = std::max(1, static_cast<int>(std::sqrt(triangles / 2.0)));
        std::vector<float> data;
        auto vertex = [&](int x, int y) {
            float u = static_cast<float>(x) / static_cast<float>(side), v = static_cast<float>(y) / static_cast<float>(side);
            float bend = 0.2f * std::sin(u * 3.14159f);
            data.insert(data.end(), {u, v, 0.5f * bend, -std::cos(u * 3.14159f) * 0.6f, 0.8f, 0.3f});
        };
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) vertex(x + dx, y + dy);
        vertices_ = static_cast<GLsizei>(data.size() / 6);
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    int width_, height_, draws_;
    GLuint fbo_ = 0, buffers_[2] = {0, 0}, program_ = 0, vao_ = 0, vbo_ = 0;
    GLint placeAt_ = -1, colourAt_ = -1;
    GLsizei vertices_ = 0;
};

}  // namespace bare
