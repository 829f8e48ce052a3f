// Behaviour helpers: enabling, engine access, routines and delayed calls.
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace gearbrawl::engine {

// Ties a behaviour to its scene and engine through object_, and hands routines and delayed calls
// to the engine, which lists them with this behaviour as the key. The calls that use those lists
// first check that object and scene exist. The plain accessors follow both pointers unchecked, so
// they need a live object.
std::string_view Behaviour::typeName() const { return type_ ? std::string_view(type_->name) : "Behaviour"; }

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a scene only the flag is stored.
    if (!object_ || !object_->scene_) return;
    if (enabled)
        object_->scene_->activate(*this);
    else
        object_->scene_->deactivate(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->scene_ && object_->activeInHierarchy_ && !removed_;
}

Engine& Behaviour::engine() const { return object_->scene_->engine(); }
Scene& Behaviour::scene() const { return *object_->scene_; }
const Clock& Behaviour::clock() const { return engine().clock(); }
Random& Behaviour::random() const { return engine().random(); }
double Behaviour::time() const { return engine().clock().time(); }
float Behaviour::deltaTime() const {
    const Engine& e = engine();
    return e.inFixedStep() ? e.clock().fixedDeltaTime() : e.clock().deltaTime();
}

RoutineId Behaviour::startRoutine(Routine routine) {
    if (!object_ || !object_->scene_) {
        log::error("cannot start a routine on " + std::string(typeName()) + ": it is not live");
        return {};
    }
    return engine().startRoutine(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) {
    if (id && object_ && object_->scene_) engine().stopRoutine(*this, id);
}

void Behaviour::stopAllRoutines() {
    if (object_ && object_->scene_) engine().stopAllRoutines(*this);
}

void Behaviour::invoke(std::string_view operation, float delay) {
    // Looked up now, so a bad name is logged at the call and not after the delay.
    const OperationInfo* op = type_ ? type_->operation(operation) : nullptr;
    if (!op || op->arity != 0) {
        log::error("Trying to invoke " + std::string(operation) + " on " + std::string(typeName()) +
                   ", which has no such operation without arguments");
        return;
    }
    if (!object_ || !object_->scene_) return;
    // The name lets cancelInvoke and isInvoking find the call. The bare this is valid when it
    // runs, because the engine locks the owner first and drops the call if it is gone.
    engine().invokeLater(*this, std::string(operation), delay, [this, op] {
        FieldContext ctx{object_->scene_};
        op->call(*this, {}, ctx);
    });
}

void Behaviour::invokeLater(float delay, std::function<void()> call) {
    // Queued without a name, so only cancelInvoke() with no argument cancels it.
    if (object_ && object_->scene_) engine().invokeLater(*this, {}, delay, std::move(call));
}

void Behaviour::cancelInvoke() {
    if (object_ && object_->scene_) engine().cancelInvoke(*this, {});
}

void Behaviour::cancelInvoke(std::string_view operation) {
    // The engine takes an empty name to mean every call of this owner, so it is refused here.
    if (object_ && object_->scene_ && !operation.empty()) engine().cancelInvoke(*this, operation);
}

bool Behaviour::isInvoking(std::string_view operation) const {
    // An empty name matches any pending call, unnamed ones included.
    return object_ && object_->scene_ && engine().isInvoking(*this, operation);
}

bool Behaviour::copyFieldsFrom(const Behaviour& other) {
    if (!type_ || other.type_ != type_) {
        log::error("cannot copy fields from " + std::string(other.typeName()) + " onto " + std::string(typeName()));
        return false;
    }
    // Fields without a copy function are skipped, and the result is still true.
    for (const auto& f : type_->fields)
        if (f.copy) f.copy(other, *this);
    return true;
}

}  // namespace gearbrawl::engine
