// The preset switcher: the list wraps round, and an empty list changes nothing.
#include "paint/SwapCarTexture.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"

namespace gearbrawl {

// Finds the model by name once and keeps its material instance in mat, which show then retextures
// on each SwapTexture. Without a renderer mat stays empty, and presses advance counter with no
// visible change.
void SwapCarTexture::start() {
    materialLocation = engine::ObjectRef(scene().find("MainMesh"));
    auto* r = materialLocation ? materialLocation->getComponent<engine::MeshRenderer>() : nullptr;
    if (!r) {
        engine::log::warning("SwapCarTexture: there is no \"MainMesh\" with a renderer");
        return;
    }
    mat = r->materialInstance();
    show();
}

void SwapCarTexture::SwapTexture() {
    if (textures.empty()) return;
    counter = counter < static_cast<int>(textures.size()) - 1 ? counter + 1 : 0;
    show();
}

void SwapCarTexture::show() {
    if (!mat || textures.empty()) return;
    // The remainder keeps a counter set from outside within the list: 5 with three textures shows
    // index 2.
    mat->setMainTexture(textures[static_cast<std::size_t>(counter) % textures.size()]);
}

}  // namespace gearbrawl
