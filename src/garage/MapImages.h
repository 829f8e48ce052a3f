// The arena choice's preview: one preview object and sky per arena, and the arena's title twice.
#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/material.h"
#include "engine/ui/widgets.h"

namespace gearbrawl {

class MapImages final : public engine::Behaviour {
public:
    std::vector<engine::ObjectRef> maps;                      // preview objects, in title order
    std::vector<std::shared_ptr<engine::Material>> skyboxes;  // one sky per arena, same order
    engine::Ref<engine::ui::Text> text1;                      // the title
    engine::Ref<engine::ui::Text> text2;                      // the title a second time

    static constexpr std::array<std::string_view, 4> titles = {"Rooftop Rumble", "Oil Slick", "Pyramid Panic",
                                                               "Stranded Island"};

    void setNewImage(int num);

    GB_FIELDS(MapImages, maps, skyboxes, text1, text2, setNewImage);
};

}  // namespace gearbrawl
