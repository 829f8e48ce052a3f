// Firing, sounds and loaded children of the reloading launchers.
#include "weapons/launchers/launch.h"

#include <string>

#include "engine/core/scene.h"

namespace gearbrawl::launch {

engine::GameObject* fire(engine::Scene& scene, const engine::ObjectRef& projectile, engine::Vec3 at,
                         engine::Quat rotation, std::string_view ownerTag) {
    engine::GameObject* t = projectile.get();
    if (!t) return nullptr;
    engine::GameObject& copy = scene.instantiate(*t, at, rotation);
    copy.setTag(std::string(ownerTag));
    return &copy;
}

engine::AudioSource* ownSource(engine::Behaviour& launcher, engine::Ref<engine::AudioSource>& kept) {
    if (kept.unset())
        kept = engine::Ref<engine::AudioSource>(launcher.object().getComponent<engine::AudioSource>());
    // A source switched off silences its weapon (the garage's display copies): nothing plays on it.
    engine::AudioSource* s = kept.get();
    return s && s->isActiveAndEnabled() ? s : nullptr;
}

void showLoaded(engine::GameObject& launcher, std::string_view child, bool shown) {
    if (engine::GameObject* c = launcher.findChild(child)) c->setActive(shown);
}

}  // namespace gearbrawl::launch
