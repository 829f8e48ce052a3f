// The copy stands at the holder's pose under the holder and bears its template's name.
#include "garage/InstantiateThings.h"

#include <string>

#include "engine/core/scene.h"

namespace gearbrawl {

namespace {
// What the engine appends to the name of a copy: " (copy)".
constexpr std::size_t copySuffixLength = 7;
}  // namespace

void InstantiateThings::awake() {
    counter = 0;
    showModel();
}

void InstantiateThings::Change() {
    if (Things.empty()) return;
    if (engine::GameObject* shown = newgo.get()) scene().destroy(*shown);
    counter = counter + 1 == static_cast<int>(Things.size()) ? 0 : counter + 1;
    showModel();
}

void InstantiateThings::showModel() {
    if (counter < 0 || counter >= static_cast<int>(Things.size())) return;
    engine::GameObject* model = Things[static_cast<std::size_t>(counter)].get();
    if (!model) return;
    engine::GameObject& copy = scene().instantiate(*model, object().position(), object().rotation());
    copy.setParent(&object(), true);
    std::string name = copy.name();
    copy.setName(name.size() >= copySuffixLength ? name.substr(0, name.size() - copySuffixLength) : std::string());
    newgo = engine::ObjectRef(&copy);
}

}  // namespace gearbrawl
