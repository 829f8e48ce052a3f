// Shows one arena's preview, sky and title.
#include "garage/MapImages.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace gearbrawl {

void MapImages::setNewImage(int num) {
    for (const auto& m : maps)
        if (engine::GameObject* o = m.get()) o->setActive(false);
    // A position past either list changes nothing there, rather than reading past its end.
    const bool hasMap = num >= 0 && num < static_cast<int>(maps.size());
    const bool hasSky = num >= 0 && num < static_cast<int>(skyboxes.size());
    if (!hasMap || !hasSky)
        engine::log::warning("MapImages: no " + std::string(!hasMap ? "preview" : "sky") + " at position " +
                             std::to_string(num));
    if (hasMap)
        if (engine::GameObject* o = maps[static_cast<std::size_t>(num)].get()) o->setActive(true);
    if (hasSky) engine::rendererOf(engine()).settings().skybox = skyboxes[static_cast<std::size_t>(num)];

    if (num < 0 || num >= static_cast<int>(titles.size())) return;
    const std::string_view title = titles[static_cast<std::size_t>(num)];
    for (const auto* t : {&text1, &text2})
        if (engine::ui::Text* label = t->get()) label->text = std::string(title);
}

}  // namespace gearbrawl
