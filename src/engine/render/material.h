// Shaders (programs found by resource path, with passes) and materials (a shader plus named
// properties: colours, floats, vectors, textures). CPU data only; the null renderer keeps them too.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace gearbrawl::engine {

class Resources;

// A shader program. Built-in programs (below) are drawn by the renderer's own code; a custom
// program brings GLSL for full-screen passes (camera effects) in the shared GLSL ES 3.00 dialect
// without the #version line: inputs `in vec2 vUV;`, output `out vec4 fragColor;`, the source
// image `uniform sampler2D _MainTex;`, and uniforms named like the material's properties.
class Shader {
public:
    enum class Kind {
        standard,     // lit: _Color, _MainTex, _Glossiness (0..1), _Emission; shadows and fog; _Cutoff discards low alpha
        unlit,        // _Color x _MainTex, fog
        transparent,  // unlit, alpha blended, no depth writes
        additive,     // unlit, added to the picture (glows)
        sprite,       // _Color x _MainTex, alpha blended, both sides
        sky,          // sky gradient: _SkyTint (top), _HorizonColor, _GroundColor, _SunSize; or a _MainTex panorama
        shield,       // glowing force field, added to the picture: _Color, _Properties (strength, rim power, base, pulse)
        fullscreen,   // custom full-screen passes (camera effects, blits)
    };

    Shader(std::string shaderName, Kind k) : name(std::move(shaderName)), kind(k) {}
    Shader(std::string shaderName, std::vector<std::string> fragmentPasses)
        : name(std::move(shaderName)), kind(Kind::fullscreen), passes(std::move(fragmentPasses)) {}

    std::string name;
    Kind kind;
    std::vector<std::string> passes;  // fragment sources, one per pass (full-screen kind)
    int passCount() const { return kind == Kind::fullscreen ? static_cast<int>(passes.size()) : 1; }

    // The program registered under `path` in the resources, else a built-in one registered there
    // on first use ("Standard", "Unlit", "Transparent", "Additive", "Sprite", "Skybox", "Shield",
    // "Shaders/Ascii", "Hidden/Blit"); nullptr (no log line) when neither exists.
    static std::shared_ptr<Shader> find(Resources& resources, std::string_view path);
    // The built-in programs only (no registry); nullptr for an unknown name.
    static std::shared_ptr<Shader> builtin(std::string_view name);
};

// A shader with named properties. Copying a material makes an independent instance.
class Material {
public:
    Material();  // the built-in "Standard" program
    explicit Material(std::shared_ptr<Shader> shader);
    static std::shared_ptr<Material> create(std::shared_ptr<Shader> shader) {
        return std::make_shared<Material>(std::move(shader));
    }
    // A lit material with a colour and an optional texture (the everyday case).
    static std::shared_ptr<Material> lit(Color color, std::shared_ptr<Texture> texture = nullptr);
    static std::shared_ptr<Material> unlit(Color color, std::shared_ptr<Texture> texture = nullptr);

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void setShader(std::shared_ptr<Shader> shader);

    // --- named properties ---
    void setColor(std::string_view name, Color c);
    void setFloat(std::string_view name, float v);
    void setInt(std::string_view name, int v) { setFloat(name, static_cast<float>(v)); }
    void setVector(std::string_view name, Vec4 v);
    void setTexture(std::string_view name, std::shared_ptr<Texture> t);
    // Missing properties read as white, 0, zero vector and nullptr.
    Color getColor(std::string_view name) const;
    float getFloat(std::string_view name) const;
    Vec4 getVector(std::string_view name) const;
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    bool hasProperty(std::string_view name) const;

    // "_Color", "_MainTex" and the four-component "_Properties" (shininess, metallic, emission, rim).
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
    Vec2 mainTextureScale = {1, 1};
    Vec2 mainTextureOffset = {0, 0};

    std::string name;
    int renderQueue = -1;  // -1: from the shader (opaque before sky before transparent)

    // Every property as stored, for the renderer.
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Vec4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

// --- field text forms: textures and shaders by resource path, materials by name (not writable) ---
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static std::string format(const std::shared_ptr<Texture>& v) { return v ? v->name : "null"; }
    static bool parse(std::string_view s, std::shared_ptr<Texture>& v, const FieldContext& ctx);
};
template <>
struct FieldCodec<std::shared_ptr<Shader>> {
    static std::string format(const std::shared_ptr<Shader>& v) { return v ? v->name : "null"; }
    static bool parse(std::string_view s, std::shared_ptr<Shader>& v, const FieldContext& ctx);
};
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static std::string format(const std::shared_ptr<Material>& v);
    static bool parse(std::string_view, std::shared_ptr<Material>&, const FieldContext&) { return false; }
};

}  // namespace gearbrawl::engine
