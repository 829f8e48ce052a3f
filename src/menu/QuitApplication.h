// The quit button: ends the game on a desktop; a phone's app is left with its home key, so there
// it does nothing.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl {

class QuitApplication final : public engine::Behaviour {
public:
    void Quit();
    GB_FIELDS(QuitApplication, Quit);
};

}  // namespace gearbrawl
