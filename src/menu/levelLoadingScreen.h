// The loading screen of the arena choice and the garage: fades the picture out, loads the next
// scene behind the held fade with "cog" showing progress, and fades the new scene in.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/behaviour.h"

namespace gearbrawl {

class levelLoadingScreen final : public engine::Behaviour {
public:
    engine::ObjectRef cog;  // found by name when this starts
    std::shared_ptr<engine::AnimationClip> fadeColorAnimationClip;  // its length Lc times the fade
    engine::Ref<engine::Animator> animColorFade;  // found on "FadeImage" when this starts

    void start() override;

    // The chosen arena, by the name the setup object on this object holds.
    void Load();
    // The garage (scene 2).
    void Load2();

    GB_FIELDS(levelLoadingScreen, cog, fadeColorAnimationClip, animColorFade, Load, Load2);

private:
    engine::Routine Loader();
    engine::Routine Loader2();
    // A scene by name, or by index when no name is given.
    engine::Routine fadeAndLoad(std::optional<std::string> name, int index);
    void release();
    bool pending_ = false;  // a request is being served: further ones are ignored until it is done
};

}  // namespace gearbrawl
