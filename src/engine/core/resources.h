// The resource registry: object templates, textures, shaders and other assets by path
// ("TexturePainter-Instances/BrushEntity"). Templates live here, outlive every scene and are never live.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/object.h"

namespace gearbrawl::engine {

class Resources {
public:
    // Registers a template under a path; the registry owns it from now on.
    GameObject& addTemplate(std::string path, std::shared_ptr<GameObject> root);
    // Builds a fresh template object, registers it, and returns it for the caller to fill in.
    GameObject& createTemplate(std::string path, std::string name);
    // nullptr when nothing is registered under the path ("nothing", not a failure).
    GameObject* findTemplate(std::string_view path) const;
    // The first template (in path order) whose root is named `name`; nullptr when none is.
    GameObject* findTemplateNamed(std::string_view name) const;

    // Any other asset kind (textures, shaders, clips) by type and path.
    template <class T>
    void add(std::string path, std::shared_ptr<T> asset) {
        assets_[{std::type_index(typeid(T)), std::move(path)}] = std::move(asset);
    }
    template <class T>
    std::shared_ptr<T> find(std::string_view path) const {
        auto it = assets_.find({std::type_index(typeid(T)), std::string(path)});
        return it == assets_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    void clear();

private:
    std::map<std::string, std::shared_ptr<GameObject>, std::less<>> templates_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
};

}  // namespace gearbrawl::engine
