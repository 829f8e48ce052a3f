// Field lists: one list per behaviour class names its readable fields and public operations.
// The console reads and writes fields and calls operations by name, one behaviour's values are
// copied onto another through it, and bound controls and messages call operations through it.
// (Template copies redirect references without it: see Scene::instantiate.)
#pragma once
#include <charconv>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/binding.h"
#include "engine/core/numbers.h"

namespace gearbrawl::engine {

// What a field's text form is resolved against (object paths for references).
struct FieldContext {
    Scene* scene = nullptr;
    GameObject* resolve(std::string_view path) const;
};

// --- text forms of field values ---
template <class T, class = void>
struct FieldCodec;

namespace detail {
std::string formatFloat(double v);
// Finite numbers and whole numbers, through the checked parser (numbers.h).
bool parseDouble(std::string_view s, double& out);
bool parseLong(std::string_view s, long long& out);
std::string_view trim(std::string_view s);
std::vector<std::string_view> splitWords(std::string_view s);
std::string objectPath(const GameObject* o);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static std::string format(bool v) { return v ? "true" : "false"; }
    static bool parse(std::string_view s, bool& v, const FieldContext&) {
        s = detail::trim(s);
        if (s == "true" || s == "1") return v = true, true;
        if (s == "false" || s == "0") return v = false, true;
        return false;
    }
};

// Integers and enumerations (as their number), within the range of their type: nothing wraps.
template <class T>
struct FieldCodec<T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>> {
    using Number = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    static std::string format(T v) { return std::to_string(static_cast<long long>(v)); }
    static bool parse(std::string_view s, T& v, const FieldContext&) {
        auto x = numbers::integerAs<Number>(s);
        if (!x) return false;
        v = static_cast<T>(*x);
        return true;
    }
};

// Finite and within the type's range: a NaN health could never reach zero.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string format(T v) { return detail::formatFloat(v); }
    static bool parse(std::string_view s, T& v, const FieldContext&) {
        auto x = numbers::realAs<T>(s);
        if (!x) return false;
        v = *x;
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string format(const std::string& v) { return v; }
    static bool parse(std::string_view s, std::string& v, const FieldContext&) {
        v = std::string(s);
        return true;
    }
};

// Vectors, quaternions and colours read and print as space-separated numbers.
template <class T>
struct FloatTupleCodec {
    static constexpr int count = sizeof(T) / sizeof(float);
    static std::string format(const T& v) {
        const float* f = reinterpret_cast<const float*>(&v);
        std::string out;
        for (int i = 0; i < count; ++i) out += (i ? " " : "") + detail::formatFloat(f[i]);
        return out;
    }
    static bool parse(std::string_view s, T& v, const FieldContext&) {
        auto words = detail::splitWords(s);
        if (static_cast<int>(words.size()) != count) return false;
        T tmp = v;
        float* f = reinterpret_cast<float*>(&tmp);
        for (int i = 0; i < count; ++i) {
            auto x = numbers::realAs<float>(words[i]);
            if (!x) return false;
            f[i] = *x;
        }
        v = tmp;
        return true;
    }
};
template <>
struct FieldCodec<Vec2> : FloatTupleCodec<Vec2> {};
template <>
struct FieldCodec<Vec3> : FloatTupleCodec<Vec3> {};
template <>
struct FieldCodec<Vec4> : FloatTupleCodec<Vec4> {};
template <>
struct FieldCodec<Quat> : FloatTupleCodec<Quat> {};
template <>
struct FieldCodec<Color> : FloatTupleCodec<Color> {};

template <>
struct FieldCodec<ObjectRef> {
    static std::string format(const ObjectRef& v) { return detail::objectPath(v.get()); }
    static bool parse(std::string_view s, ObjectRef& v, const FieldContext& ctx) {
        s = detail::trim(s);
        if (s == "null" || s.empty()) return v.reset(), true;
        GameObject* o = ctx.resolve(s);
        if (!o) return false;
        v = ObjectRef(o);
        return true;
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string format(const Ref<T>& v) {
        T* c = v.get();
        return c ? detail::objectPath(&c->object()) : "null";
    }
    static bool parse(std::string_view s, Ref<T>& v, const FieldContext& ctx) {
        s = detail::trim(s);
        if (s == "null" || s.empty()) return v.reset(), true;
        GameObject* o = ctx.resolve(s);
        T* c = o ? o->template getComponent<T>() : nullptr;
        if (!c) return false;
        v = Ref<T>(c);
        return true;
    }
};

template <>
struct FieldCodec<Binding> {
    static std::string format(const Binding& b) { return b.describe(); }
    static bool parse(std::string_view, Binding&, const FieldContext&) { return false; }
};

// Lists print as "[a, b, c]" and parse from the same form.
template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string format(const std::vector<T>& v) {
        std::string out = "[";
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + FieldCodec<T>::format(v[i]);
        return out + "]";
    }
    static bool parse(std::string_view s, std::vector<T>& v, const FieldContext& ctx) {
        s = detail::trim(s);
        if (s.size() < 2 || s.front() != '[' || s.back() != ']') return false;
        s = detail::trim(s.substr(1, s.size() - 2));
        std::vector<T> out;
        while (!s.empty()) {
            auto comma = s.find(',');
            T item{};
            if (!FieldCodec<T>::parse(detail::trim(s.substr(0, comma)), item, ctx)) return false;
            out.push_back(std::move(item));
            if (comma == std::string_view::npos) break;
            s = s.substr(comma + 1);
        }
        v = std::move(out);
        return true;
    }
};

// --- declaring a field list ---
template <class C, class M>
struct FieldDecl {
    std::string_view name;
    M C::*member;
};
template <class C, class F>
struct OperationDecl {
    std::string_view name;
    F C::*fn;
};

// A property: read, and written when it has a setter, through the class's own member functions,
// so that a write runs the class's rule. It stores nothing of its own, so copying one behaviour's
// field values onto another leaves properties out.
template <class C, class V>
struct PropertyDecl {
    std::string_view name;
    V (C::*get)() const;
    void (C::*set)(V);
};

template <class C, class M>
constexpr FieldDecl<C, M> field(std::string_view name, M C::*member) {
    return {name, member};
}
// A getter and a setter may share one overloaded name: each parameter picks its own overload.
template <class C, class V>
constexpr PropertyDecl<C, V> property(std::string_view name, V (C::*get)() const, void (C::*set)(V)) {
    return {name, get, set};
}
// Read-only: writing it through the console is refused.
template <class C, class V>
constexpr PropertyDecl<C, V> property(std::string_view name, V (C::*get)() const) {
    return {name, get, nullptr};
}
template <class C, class F>
    requires std::is_function_v<F>
constexpr OperationDecl<C, F> operation(std::string_view name, F C::*fn) {
    return {name, fn};
}
template <class... E>
constexpr std::tuple<E...> fieldList(E... entries) {
    return std::tuple<E...>{entries...};
}
// An entry named as its member: a field for a data member, an operation for a member function.
template <class C, class M>
constexpr auto member(std::string_view name, M C::*m) {
    if constexpr (std::is_function_v<M>)
        return OperationDecl<C, M>{name, m};
    else
        return FieldDecl<C, M>{name, m};
}

// GB_FIELDS(BeaconLamp, blinkPeriod, lamp, reached, reset) declares the class's field list by
// member names, each entry named as its member: the same list as fieldList(field("blinkPeriod",
// &BeaconLamp::blinkPeriod), ..., operation("reset", &BeaconLamp::reset)). Members are listed
// after they are declared; an overloaded operation needs operation() with its exact type.
#define GB_FIELDS(Class, ...) \
    static constexpr auto fields = ::gearbrawl::engine::fieldList(GB_FIELDS_EACH_(Class, __VA_ARGS__))

// The repetition behind GB_FIELDS: up to 256 members, one expansion pass each.
#define GB_FIELDS_EACH_(Class, ...) __VA_OPT__(GB_FIELDS_EXPAND4_(GB_FIELDS_STEP_(Class, __VA_ARGS__)))
#define GB_FIELDS_STEP_(Class, m, ...) \
    ::gearbrawl::engine::member(#m, &Class::m) __VA_OPT__(, GB_FIELDS_AGAIN_ GB_FIELDS_PARENS_(Class, __VA_ARGS__))
#define GB_FIELDS_AGAIN_() GB_FIELDS_STEP_
#define GB_FIELDS_PARENS_ ()
#define GB_FIELDS_EXPAND4_(...) GB_FIELDS_EXPAND3_(GB_FIELDS_EXPAND3_(GB_FIELDS_EXPAND3_(GB_FIELDS_EXPAND3_(__VA_ARGS__))))
#define GB_FIELDS_EXPAND3_(...) GB_FIELDS_EXPAND2_(GB_FIELDS_EXPAND2_(GB_FIELDS_EXPAND2_(GB_FIELDS_EXPAND2_(__VA_ARGS__))))
#define GB_FIELDS_EXPAND2_(...) GB_FIELDS_EXPAND1_(GB_FIELDS_EXPAND1_(GB_FIELDS_EXPAND1_(GB_FIELDS_EXPAND1_(__VA_ARGS__))))
#define GB_FIELDS_EXPAND1_(...) __VA_ARGS__

// --- what the engine builds from a field list ---
struct FieldInfo {
    std::string_view name;
    std::function<std::string(const Behaviour&)> get;
    std::function<bool(Behaviour&, std::string_view, const FieldContext&)> set;
    std::function<void(const Behaviour&, Behaviour&)> copy;  // empty for properties
};

struct OperationInfo {
    std::string_view name;
    int arity = 0;
    // Parses the arguments from text and calls; false when they do not parse. A result, when the
    // operation returns one, is written as text into `result`.
    std::function<bool(Behaviour&, std::span<const std::string>, const FieldContext&, std::string*)> invoke;
    bool call(Behaviour& b, std::span<const std::string> args, const FieldContext& ctx,
              std::string* result = nullptr) const {
        return invoke(b, args, ctx, result);
    }
};

struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::function<std::shared_ptr<Behaviour>(const Behaviour&)> clone;
    bool hasFixedUpdate = false, hasUpdate = false, hasLateUpdate = false;
    // Whether this class is a T, for each class T that is not final and has been asked about
    // (keyed by detail::classTag<T>): a cast answers the first time, this list from then on.
    // Components are looked up on the game's thread only.
    mutable std::vector<std::pair<const void*, bool>> isA;

    const FieldInfo* field(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OperationInfo* operation(std::string_view n) const {
        for (const auto& o : operations)
            if (o.name == n) return &o;
        return nullptr;
    }
};

namespace detail {

std::string shortTypeName(std::string_view prettyFunction);

template <class T>
std::string typeNameOf() {
    return shortTypeName(__PRETTY_FUNCTION__);
}

// Argument storage for an operation parameter: text-like parameters keep a std::string.
template <class A>
using ArgStorage = std::conditional_t<std::is_same_v<std::decay_t<A>, std::string_view> ||
                                          std::is_same_v<std::decay_t<A>, const char*>,
                                      std::string, std::decay_t<A>>;

// Parses each argument from text into its own storage, then calls `invoke(target, args...)`.
template <class T, class... A, class Invoke>
OperationInfo makeOperationWith(std::string_view name, Invoke invoke) {
    OperationInfo info;
    info.name = name;
    info.arity = sizeof...(A);
    info.invoke = [invoke](Behaviour& b, std::span<const std::string> args, const FieldContext& ctx,
                           std::string* result) -> bool {
        if (args.size() != sizeof...(A)) return false;
        std::tuple<ArgStorage<A>...> values;
        bool ok = true;
        std::size_t i = 0;
        std::apply([&](auto&... v) { ((ok = ok && FieldCodec<std::decay_t<decltype(v)>>::parse(args[i++], v, ctx)), ...); },
                   values);
        if (!ok) return false;
        std::apply(
            [&](auto&... v) {
                using R = decltype(invoke(static_cast<T&>(b), v...));
                if constexpr (std::is_void_v<R>) {
                    invoke(static_cast<T&>(b), v...);
                } else {
                    auto r = invoke(static_cast<T&>(b), v...);
                    if constexpr (requires { FieldCodec<std::decay_t<R>>::format(r); })
                        if (result) *result = FieldCodec<std::decay_t<R>>::format(r);
                }
            },
            values);
        return true;
    };
    return info;
}

template <class T, class C, class R, class... A>
OperationInfo makeOperation(std::string_view name, R (C::*fn)(A...)) {
    return makeOperationWith<T, A...>(name, [fn](T& t, auto&... v) { return (t.*fn)(v...); });
}

// Const operations (getters) are called the same way.
template <class T, class C, class R, class... A>
OperationInfo makeOperation(std::string_view name, R (C::*fn)(A...) const) {
    return makeOperationWith<T, A...>(name, [fn](T& t, auto&... v) { return (t.*fn)(v...); });
}

template <class T, class C, class M>
void addEntry(TypeInfo& info, const FieldDecl<C, M>& d) {
    FieldInfo f;
    f.name = d.name;
    auto member = d.member;
    f.get = [member](const Behaviour& b) { return FieldCodec<M>::format(static_cast<const T&>(b).*member); };
    f.set = [member](Behaviour& b, std::string_view text, const FieldContext& ctx) {
        return FieldCodec<M>::parse(text, static_cast<T&>(b).*member, ctx);
    };
    f.copy = [member](const Behaviour& from, Behaviour& to) {
        static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
    };
    info.fields.push_back(std::move(f));
}

template <class T, class C, class V>
void addEntry(TypeInfo& info, const PropertyDecl<C, V>& d) {
    using Value = std::decay_t<V>;
    FieldInfo f;
    f.name = d.name;
    auto get = d.get;
    auto set = d.set;
    f.get = [get](const Behaviour& b) { return FieldCodec<Value>::format((static_cast<const T&>(b).*get)()); };
    f.set = [set](Behaviour& b, std::string_view text, const FieldContext& ctx) {
        if (!set) return false;
        Value v{};
        if (!FieldCodec<Value>::parse(text, v, ctx)) return false;
        (static_cast<T&>(b).*set)(v);
        return true;
    };
    info.fields.push_back(std::move(f));
}

template <class T, class C, class F>
void addEntry(TypeInfo& info, const OperationDecl<C, F>& d) {
    info.operations.push_back(makeOperation<T>(d.name, d.fn));
}

template <class T>
TypeInfo buildTypeInfo() {
    TypeInfo info;
    info.name = typeNameOf<T>();
    if constexpr (requires { T::fields; }) {
        std::apply([&](const auto&... e) { (addEntry<T>(info, e), ...); }, T::fields);
    }
    if constexpr (std::is_copy_constructible_v<T>) {
        info.clone = [](const Behaviour& b) -> std::shared_ptr<Behaviour> {
            return std::make_shared<T>(static_cast<const T&>(b));
        };
    }
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>;
    info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>;
    return info;
}

}  // namespace detail

// The type information of a behaviour class, built once from its field list.
template <class T>
const TypeInfo& typeInfoOf() {
    static const TypeInfo info = detail::buildTypeInfo<T>();
    return info;
}

// --- components on objects (declared in object.h) ---
template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "components derive from engine::Behaviour");
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), typeInfoOf<T>());
    return ref;
}

namespace detail {
template <class T>
inline constexpr char classTag = 0;

// A final class is matched by its type information alone, and another class by what the
// component's class remembers about it: both much cheaper than a cast.
template <class T>
T* componentAs(Behaviour* c) {
    if constexpr (std::is_final_v<T>) {
        return &c->type() == &typeInfoOf<T>() ? static_cast<T*>(c) : nullptr;
    } else if constexpr (std::is_base_of_v<Behaviour, T>) {
        const TypeInfo& type = c->type();
        for (const auto& [tag, yes] : type.isA)
            if (tag == &classTag<T>) return yes ? static_cast<T*>(c) : nullptr;
        T* t = dynamic_cast<T*>(c);
        type.isA.emplace_back(&classTag<T>, t != nullptr);
        return t;
    } else {
        return dynamic_cast<T*>(c);
    }
}
}  // namespace detail

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
void GameObject::forEachComponent(F&& f) const {
    for (std::size_t i = 0, n = components_.size(); i < n; ++i)
        if (auto* t = detail::componentAs<T>(components_[i].get())) f(*t);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && scene_) return out;
    auto mine = getComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (const auto& child : children_) {
        auto theirs = child->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), theirs.begin(), theirs.end());
    }
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInParent() const {
    std::vector<T*> out;
    for (const GameObject* o = this; o; o = o->parent_) {
        auto mine = o->getComponents<T>();
        out.insert(out.end(), mine.begin(), mine.end());
    }
    return out;
}

template <class T>
T* Ref<T>::get() const {
    // The owner keeps the component alive until the end of the frame in which it is removed.
    return static_cast<T*>(ref_.get());
}

}  // namespace gearbrawl::engine
