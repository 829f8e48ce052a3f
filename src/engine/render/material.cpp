// Materials' named properties and the table of built-in shader programs.
#include "engine/render/material.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/builtin_shaders.h"

namespace gearbrawl::engine {

namespace {

// Looks shader programs up by name and keeps a material's settings in one string-keyed map per
// value type. The built-in programs sit in a single table; Shader::find asks the resources first,
// falls back to that table and registers what it finds there, while a material given no program
// takes Standard straight from the table. The codecs at the end turn field text into shared
// textures and shaders, and leave the field as it was when a name is unknown.
const std::map<std::string, std::shared_ptr<Shader>, std::less<>>& builtinTable() {
    // Built on the first call rather than at program start, so a material constructed during
    // another file's static initialisation still finds the table filled.
    static const auto table = [] {
        std::map<std::string, std::shared_ptr<Shader>, std::less<>> t;
        // The key comes from the shader itself, so the two agree. The name is still readable here
        // because std::move is only a cast; the pointer is taken inside the assignment.
        auto add = [&](std::shared_ptr<Shader> s) { t[s->name] = std::move(s); };
        add(std::make_shared<Shader>("Standard", Shader::Kind::standard));
        add(std::make_shared<Shader>("Unlit", Shader::Kind::unlit));
        add(std::make_shared<Shader>("Transparent", Shader::Kind::transparent));
        add(std::make_shared<Shader>("Additive", Shader::Kind::additive));
        add(std::make_shared<Shader>("Sprite", Shader::Kind::sprite));
        add(std::make_shared<Shader>("Skybox", Shader::Kind::sky));
        add(std::make_shared<Shader>("Shield", Shader::Kind::shield));
        add(std::make_shared<Shader>("Hidden/Blit", std::vector<std::string>{std::string(shaders::blitPass)}));
        // Two passes from one source, told apart by the define, which has to stand ahead of the
        // code that tests it.
        add(std::make_shared<Shader>(
            "Shaders/Ascii", std::vector<std::string>{"#define ASCII_LINEAR 0\n" + std::string(shaders::asciiPass),
                                                      "#define ASCII_LINEAR 1\n" + std::string(shaders::asciiPass)}));
        return t;
    }();
    return table;
}

}  // namespace

// Callers get the same Shader object for a name, so changing its fields would show in every
// material that uses it.
std::shared_ptr<Shader> Shader::builtin(std::string_view name) {
    const auto& t = builtinTable();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::find(Resources& resources, std::string_view path) {
    // The resources win: a program registered there under a built-in's name hides the built-in.
    if (auto s = resources.find<Shader>(path)) return s;
    auto s = builtin(path);
    if (s) resources.add<Shader>(std::string(path), s);
    return s;
}

Material::Material() : shader_(Shader::builtin("Standard")) {}

// A null argument becomes Standard, and setShader ignores null, so neither can leave the material
// without a program.
Material::Material(std::shared_ptr<Shader> shader) : shader_(shader ? std::move(shader) : Shader::builtin("Standard")) {}

std::shared_ptr<Material> Material::lit(Color color, std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>(Shader::builtin("Standard"));
    m->setColor(color);
    // Skipped without a texture: setTexture would store the null pointer, and hasProperty would
    // then report _MainTex as present.
    if (texture) m->setMainTexture(std::move(texture));
    return m;
}

std::shared_ptr<Material> Material::unlit(Color color, std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>(Shader::builtin("Unlit"));
    m->setColor(color);
    if (texture) m->setMainTexture(std::move(texture));
    return m;
}

void Material::setShader(std::shared_ptr<Shader> shader) {
    if (shader) shader_ = std::move(shader);
}

// Each value type has its own map, so a colour and a float may share a name, and setting one
// leaves the other in place.
void Material::setColor(std::string_view name, Color c) { colors_.insert_or_assign(std::string(name), c); }
void Material::setFloat(std::string_view name, float v) { floats_.insert_or_assign(std::string(name), v); }
void Material::setVector(std::string_view name, Vec4 v) { vectors_.insert_or_assign(std::string(name), v); }
void Material::setTexture(std::string_view name, std::shared_ptr<Texture> t) {
    textures_.insert_or_assign(std::string(name), std::move(t));
}

Color Material::getColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::white() : it->second;
}
float Material::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
Vec4 Material::getVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vec4{} : it->second;
}
std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}
bool Material::hasProperty(std::string_view name) const {
    return colors_.count(name) || floats_.count(name) || vectors_.count(name) || textures_.count(name);
}

bool FieldCodec<std::shared_ptr<Texture>>::parse(std::string_view s, std::shared_ptr<Texture>& v,
                                                  const FieldContext& ctx) {
    s = detail::trim(s);
    // Clearing the field counts as success; false is kept for names that cannot be resolved.
    if (s == "null" || s.empty()) return v.reset(), true;
    auto t = ctx.scene ? ctx.scene->engine().resources().find<Texture>(s) : nullptr;
    if (!t) return false;
    v = std::move(t);
    return true;
}

bool FieldCodec<std::shared_ptr<Shader>>::parse(std::string_view s, std::shared_ptr<Shader>& v, const FieldContext& ctx) {
    s = detail::trim(s);
    if (s == "null" || s.empty()) return v.reset(), true;
    // Without a scene there are no resources to ask, but built-in names still resolve. The texture
    // codec has no such fallback and fails there.
    auto found = ctx.scene ? Shader::find(ctx.scene->engine().resources(), s) : Shader::builtin(s);
    if (!found) return false;
    v = std::move(found);
    return true;
}

std::string FieldCodec<std::shared_ptr<Material>>::format(const std::shared_ptr<Material>& v) {
    if (!v) return "null";
    if (!v->name.empty()) return v->name;
    return v->shader() ? v->shader()->name : "material";
}

}  // namespace gearbrawl::engine
