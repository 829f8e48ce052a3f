// Resource registry lookups.
#include "engine/core/resources.h"

namespace gearbrawl::engine {

// Stores templates by path and hands out plain references and pointers to them; registering under
// a path already in use replaces the entry and drops the registry's share of the former template.
GameObject& Resources::addTemplate(std::string path, std::shared_ptr<GameObject> root) {
    GameObject& ref = *root;
    templates_[std::move(path)] = std::move(root);
    return ref;
}

GameObject& Resources::createTemplate(std::string path, std::string name) {
    return addTemplate(std::move(path), GameObject::createTemplate(std::move(name)));
}

GameObject* Resources::findTemplate(std::string_view path) const {
    // The map's std::less<> comparator accepts the string_view directly, without building a
    // string.
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second.get();
}

GameObject* Resources::findTemplateNamed(std::string_view name) const {
    for (const auto& [path, root] : templates_)
        if (root->name() == name) return root.get();
    return nullptr;
}

void Resources::clear() {
    templates_.clear();
    assets_.clear();
}

}  // namespace gearbrawl::engine
