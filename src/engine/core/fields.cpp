// Text forms of field values, type names, and bound operations.
#include "engine/core/fields.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace gearbrawl::engine {

// Live objects come before templates, so an object hides a template of the same name. Without a
// scene nothing resolves, templates included, since the resources are reached through the scene's
// engine.
GameObject* FieldContext::resolve(std::string_view path) const {
    if (!scene) return nullptr;
    if (GameObject* o = scene->find(path)) return o;
    // References may point at inactive objects too.
    auto slash = path.find('/');
    // For "Crane/Hook" this tries each object named "Crane" until one has the child "Hook", so a
    // namesake without that child is passed over. Without a slash the first match wins.
    for (GameObject* o : scene->findAllNamed(path.substr(0, slash))) {
        if (slash == std::string_view::npos) return o;
        if (GameObject* c = o->findChild(path.substr(slash + 1))) return c;
    }
    // Then an object template by its resource path ("Weapons/SawGun") or, as a reference to one reads
    // back, by its name: the setup's slots hold templates.
    const Resources& r = scene->engine().resources();
    if (GameObject* t = r.findTemplate(path)) return t;
    return r.findTemplateNamed(path);
}

namespace detail {

std::string formatFloat(double v) {
    // Shortest text that reads back to the same float: 20 stays "20", 0.1f prints "0.1".
    char buf[64];
    // Narrowing comes first: to_chars on the double nearest 0.1f would print 0.10000000149011612.
    // A double field therefore prints with float precision.
    float f = static_cast<float>(v);
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// On failure `out` keeps its old value.
bool parseDouble(std::string_view s, double& out) {
    auto v = numbers::real(s);
    if (v) out = *v;
    return v.has_value();
}

bool parseLong(std::string_view s, long long& out) {
    auto v = numbers::integer(s);
    if (v) out = *v;
    return v.has_value();
}

// Runs of spaces and commas count as one separator, so "1, 2,,3" gives three words and none is
// empty. The words are views into `s`, whose text must outlive them.
std::vector<std::string_view> splitWords(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',')) ++i;
        std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != ',') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::string objectPath(const GameObject* o) { return o ? o->path() : "null"; }

std::string shortTypeName(std::string_view pretty) {
    // "... [with T = gearbrawl::Health; ...]" -> "Health"
    auto at = pretty.find("T = ");
    if (at == std::string_view::npos) return std::string(pretty);
    auto name = pretty.substr(at + 4);
    auto end = name.find_first_of(";]");
    name = name.substr(0, end);
    // Strip namespaces outside template arguments.
    int depth = 0;
    std::size_t cut = 0;
    // For "gearbrawl::Ref<gearbrawl::Health>" the first "::" sets cut to 11; the second lies at
    // depth 1 and is ignored, leaving "Ref<gearbrawl::Health>".
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return std::string(name.substr(cut));
}

}  // namespace detail

bool Binding::invoke(std::string_view valueArgument) const {
    GameObject* o = target.get();
    if (!o) {
        log::error("bound call " + behaviour + "." + operation + " has no target");
        return false;
    }
    Behaviour* b = o->componentByTypeName(behaviour);
    // A missing component also yields a null operation, so the check below covers both cases.
    const OperationInfo* op = b ? b->type().operation(operation) : nullptr;
    if (!op) {
        log::error("bound call: " + o->name() + " has no " + behaviour + "." + operation);
        return false;
    }
    // An argument stored in the binding wins over the value passed by the caller.
    std::string arg = argument.empty() ? std::string(valueArgument) : argument;
    FieldContext ctx{o->scene()};
    // An operation without parameters gets an empty span and ignores the value. One with two or
    // more still gets a single argument, so its count check fails and the error below is logged.
    std::span<const std::string> args(&arg, op->arity >= 1 ? 1 : 0);
    if (!op->call(*b, args, ctx)) {
        log::error("bound call " + behaviour + "." + operation + " could not use argument \"" + arg + "\"");
        return false;
    }
    return true;
}

// Shows only the stored argument, as in "Door Lamp.dim(2)"; a missing target prints as "null".
std::string Binding::describe() const {
    std::string out = detail::objectPath(target.get()) + " " + behaviour + "." + operation;
    if (!argument.empty()) out += "(" + argument + ")";
    return out;
}

}  // namespace gearbrawl::engine
