// The UI server: the canvases, the font, event dispatch in step 1 of the frame (touches and the
// mouse to widgets, shortcuts to buttons) and the console commands that act as a person would.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"

namespace gearbrawl::engine::ui {

class Selectable;
class Button;
class Slider;
class Dropdown;
class EventSystem;

// What became of a press, a slide or a choice made as a person would.
struct Delivery {
    bool delivered = false;
    std::string reason;  // why not, when not delivered
};

class UiSystem final : public Subsystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Engine& engine() const { return engine_; }
    Font& font();
    std::shared_ptr<Font> sharedFont();

    // Canvases in the order they take touches (highest sorting order first).
    std::vector<Canvas*> canvasesTopFirst() const;
    void addCanvas(Canvas& canvas);
    void removeCanvas(const Canvas& canvas);
    // Dispatchers register while enabled; the first registered one still enabled delivers.
    void addEventSystem(EventSystem& system);
    void removeEventSystem(const EventSystem& system);
    EventSystem* currentEventSystem() const;

    // The control that a touch at this screen pixel would reach (nullptr: none, or it is blocked).
    Selectable* controlAt(Vec2 pixel);
    // The topmost object that catches a touch at this pixel.
    GameObject* hitAt(Vec2 pixel);

    // --- as a person would (the console; tests) ---
    Delivery press(GameObject& object);
    Delivery slide(GameObject& object, float value);
    Delivery choose(GameObject& object, int index);

    // --- Subsystem ---
    void afterInput() override;
    void registerConsoleCommands(Console& console) override;

private:
    struct Pointer;
    struct Hit;
    std::optional<Hit> topHit(Vec2 pixel);
    Delivery reachable(const GameObject& object, const Selectable* control) const;
    void release(Pointer& p, Vec2 pixel, bool cancelled);

    Engine& engine_;
    std::shared_ptr<Font> font_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<EventSystem>> eventSystems_;
    std::vector<Pointer> pointers_;
};

// The engine's UI server, added when there is none yet.
UiSystem& uiSystemOf(Engine& engine);

}  // namespace gearbrawl::engine::ui
