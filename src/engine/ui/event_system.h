// The UI event dispatcher and its input modules, as components. Without an active dispatcher the
// UI takes no input; with several, only the current one (the first active, enabled dispatcher)
// delivers, through exactly one of its modules, so every press is delivered once.
#pragma once
#include "engine/core/behaviour.h"

namespace gearbrawl::engine::ui {

class BaseInputModule;

class EventSystem final : public Behaviour {
public:
    // The dispatcher that delivers this frame; nullptr when none is active.
    static EventSystem* current(const Scene& scene);
    // The module that delivers: the first enabled one on this object that is forced active,
    // else the first enabled one; nullptr when it has none.
    BaseInputModule* activeModule() const;

    void onEnable() override;
    void onDisable() override;
};

class BaseInputModule : public Behaviour {
public:
    // Whether keyboard and controller shortcuts of buttons go through this module.
    virtual bool takesShortcuts() const { return false; }
    virtual bool forcedActive() const { return false; }
};

// Touches, the mouse (as touch 0) and the keyboard and controller shortcuts of buttons.
class StandaloneInputModule final : public BaseInputModule {
public:
    bool forceModuleActive = false;
    GB_FIELDS(StandaloneInputModule, forceModuleActive);
    bool takesShortcuts() const override { return true; }
    bool forcedActive() const override { return forceModuleActive; }
};

// Touches only.
class TouchInputModule final : public BaseInputModule {};

// Makes sure a scene has a dispatcher: when none is active, creates the object "EventSystem"
// with a dispatcher, a standalone module forced active, and a touch module. Returns the one in use.
EventSystem& ensureEventSystem(Scene& scene);

}  // namespace gearbrawl::engine::ui
