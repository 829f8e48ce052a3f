// Steps the model "MainMesh" through preset textures, one per press of the button beside it.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/material.h"

namespace gearbrawl {

class SwapCarTexture final : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Texture>> textures;
    engine::ObjectRef materialLocation;
    std::shared_ptr<engine::Material> mat;
    int counter = 0;

    void start() override;
    void SwapTexture();

    GB_FIELDS(SwapCarTexture, textures, materialLocation, counter, SwapTexture);

private:
    void show();
};

}  // namespace gearbrawl
