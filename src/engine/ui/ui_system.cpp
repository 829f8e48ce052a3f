// Event dispatch: touches (the mouse is touch 0) go to the topmost control under them, shortcuts
// to buttons; and the console commands that press, slide and choose as a person would.
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/console/console.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"

namespace gearbrawl::engine::ui {

// Delivers touches and shortcut buttons to UI controls, and lets console commands work the same
// controls. afterInput drives the dispatch: a touch that begins gets a Pointer, which remembers
// the control found by topHit, so drags and the release go to that control wherever the finger
// moves. Canvases and event systems are held as Refs in order of registration, and dispatch needs
// a current event system with an active module. The calls press, slide and choose do no hit
// testing; reachable checks their target instead and gives a reason when it refuses.
struct UiSystem::Pointer {
    int id;
    Ref<Selectable> control;  // empty: the touch began on nothing it could use
    bool counted = false;
};

// The control may be null or not interactable, so controlAt and afterInput check both before using
// it. These are plain pointers, meant for use at once; a Pointer, which lasts over frames, keeps a
// Ref.
struct UiSystem::Hit {
    GameObject* object = nullptr;
    Selectable* control = nullptr;  // the first enabled control at or above the object
};

namespace {

// Drops references whose target is gone. The order of the rest is kept, which matters for ties
// between canvases and for which event system comes first.
template <class T>
void prune(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r.get(); }), list.end());
}

Selectable* enabledControl(const GameObject& o) {
    for (auto* s : o.getComponents<Selectable>())
        if (s->enabled()) return s;
    return nullptr;
}

// A control takes touches while it can be used and its look is on; a hidden or locked one lets
// them through to what lies beneath (the hidden fire buttons of empty slots lie over the stick
// in narrow windows).
bool isHitTarget(const Selectable& control) {
    if (!control.isInteractable()) return false;
    // A control without a graphic has no look to be switched off, so being interactable is enough.
    const Graphic* look = control.graphic();
    return !look || look->enabled();
}

// An enabled control decides alone: if it is no hit target, the graphics on the same object are
// not asked, so a locked button does not catch touches through its own picture. Graphics count
// only on objects without an enabled control.
bool catchesTouches(const GameObject& o) {
    if (const Selectable* control = enabledControl(o)) return isHitTarget(*control);
    for (auto* g : o.getComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) return true;
    return false;
}

// The id and screen position are set in every case. The node and local point keep their defaults
// when locate finds no node, and the local point also when a transform cannot be inverted.
PointerEvent eventFor(Selectable& control, int id, Vec2 pixel) {
    PointerEvent e;
    e.touchId = id;
    e.screen = pixel;
    if (auto node = locate(control.object())) {
        e.node = *node;
        // Outside the viewport the canvas point still follows the finger (drags run past edges).
        auto inv = node->canvas->canvasToScreen().inverse();
        if (inv)
            if (auto local = node->toLocal(inv->apply(pixel))) e.local = *local;
    }
    return e;
}

}  // namespace

// Listed after the input state, which takes each frame's input before dispatch reads it.
UiSystem::UiSystem(Engine& engine) : engine_(engine) { inputOf(engine); }
UiSystem::~UiSystem() = default;

UiSystem& uiSystemOf(Engine& engine) {
    if (UiSystem* ui = engine.subsystem<UiSystem>()) return *ui;
    return engine.addSubsystem<UiSystem>(engine);
}

Font& UiSystem::font() { return *sharedFont(); }

// The font is loaded on first use and kept, so later callers share one font and its atlas.
std::shared_ptr<Font> UiSystem::sharedFont() {
    if (!font_) font_ = Font::loadDefault();
    return font_;
}

// Adding a canvas again does nothing and keeps its place in the list, on which canvasesTopFirst
// relies to settle equal sorting orders.
void UiSystem::addCanvas(Canvas& canvas) {
    prune(canvases_);
    for (const auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(const Canvas& canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& r) { return !r.get() || r.get() == &canvas; }),
                    canvases_.end());
}

void UiSystem::addEventSystem(EventSystem& system) {
    prune(eventSystems_);
    for (const auto& e : eventSystems_)
        if (e.get() == &system) return;
    eventSystems_.emplace_back(&system);
}

void UiSystem::removeEventSystem(const EventSystem& system) {
    eventSystems_.erase(std::remove_if(eventSystems_.begin(), eventSystems_.end(),
                                       [&](const Ref<EventSystem>& r) { return !r.get() || r.get() == &system; }),
                        eventSystems_.end());
}

// The first usable system in registration order wins. With none, afterInput cancels the touches it
// holds and dispatches nothing.
EventSystem* UiSystem::currentEventSystem() const {
    for (const auto& e : eventSystems_)
        if (EventSystem* es = e.get(); es && es->isActiveAndEnabled() && !es->object().isBeingRemoved()) return es;
    return nullptr;
}

std::vector<Canvas*> UiSystem::canvasesTopFirst() const {
    std::vector<Canvas*> out;
    for (const auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isShown()) out.push_back(c);
    // Stable: among equal sorting orders, the canvas made later lies on top.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Reversing the ascending sort also turns ties round: A and B at order 0 and C at 1, added in
    // that order, come out as C, B, A. A stable descending sort would put A before B.
    std::reverse(out.begin(), out.end());
    return out;
}

// Searches canvases from the top and stops at the first one with something that catches touches at
// the pixel. A hit without a control is still returned, so a plain picture blocks the canvases
// beneath it.
std::optional<UiSystem::Hit> UiSystem::topHit(Vec2 pixel) {
    for (Canvas* canvas : canvasesTopFirst()) {
        auto point = canvas->screenToCanvas(pixel);
        if (!point) continue;
        GameObject* top = nullptr;
        walkCanvas(*canvas, [&](const UiNode& node) {
            // Each match replaces the one before, so the node visited last counts as the topmost.
            if (catchesTouches(*node.object) && node.contains(*point)) top = node.object;
        });
        if (!top) continue;
        Hit hit;
        hit.object = top;
        // Climbs from the object hit to its ancestors, so a touch on a label inside a button
        // reaches the button. The canvas's own object is the last one tried.
        for (GameObject* o = top; o; o = o->parent()) {
            if ((hit.control = enabledControl(*o))) break;
            if (o == &canvas->object()) break;
        }
        return hit;
    }
    return std::nullopt;
}

Selectable* UiSystem::controlAt(Vec2 pixel) {
    auto hit = topHit(pixel);
    return hit && hit->control && hit->control->isInteractable() ? hit->control : nullptr;
}

GameObject* UiSystem::hitAt(Vec2 pixel) {
    auto hit = topHit(pixel);
    return hit ? hit->object : nullptr;
}

// Ends a pointer's hold on its control, if that still exists. The press count drops on a cancel
// too, and before pointerUp runs. "Inside" needs an uncancelled touch over a control that is still
// usable and still topmost at the pixel.
void UiSystem::release(Pointer& p, Vec2 pixel, bool cancelled) {
    Selectable* control = p.control.get();
    if (!control) return;
    if (p.counted) control->pressCount_ = std::max(0, control->pressCount_ - 1);
    bool inside = !cancelled && control->isInteractable() && controlAt(pixel) == control;
    control->pointerUp(eventFor(*control, p.id, pixel), inside);
}

// Works in a fixed order: pointers whose touch is gone are released, then this frame's touches are
// dispatched, then shortcuts are pressed.
void UiSystem::afterInput() {
    EventSystem* es = currentEventSystem();
    BaseInputModule* module = es ? es->activeModule() : nullptr;
    const auto& touches = inputOf(engine_).touches();

    // Touches that vanished (or with no dispatcher at all) let go without a press.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // An id that shows up again as began is a new touch, so the pointer held under that id is
        // cancelled here before the new one is added below.
        bool alive = module && std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
                         return t.id == it->id && t.phase != TouchPhase::began;
                     });
        if (alive) {
            ++it;
            continue;
        }
        // Copied and erased first, so the pointer is off the list by the time pointerUp is called.
        Pointer p = *it;
        it = pointers_.erase(it);
        release(p, {-1e9f, -1e9f}, true);
    }
    if (!module) return;

    for (const Touch& t : touches) {
        // Looked up again for each touch, because push_back and erase below invalidate iterators
        // into the list.
        auto found = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == t.id; });
        switch (t.phase) {
            case TouchPhase::began: {
                // An open dropdown list takes the next touch wherever it lands.
                Dropdown* open = nullptr;
                for (Canvas* c : canvasesTopFirst()) {
                    walkCanvas(*c, [&](const UiNode& node) {
                        if (auto* d = node.object->getComponent<Dropdown>(); d && d->expanded() && d->isActiveAndEnabled())
                            open = d;
                    });
                    if (open) break;
                }
                if (open) {
                    auto node = locate(open->object());
                    auto inv = node ? node->canvas->canvasToScreen().inverse() : std::nullopt;
                    auto local = inv ? node->toLocal(inv->apply(t.position)) : std::nullopt;
                    // Any failure on the way, such as no node or no inverse, ends as -1, which
                    // closes the list without choosing.
                    int entry = local ? open->entryAt(*local, *node) : -1;
                    if (entry >= 0 && open->isInteractable())
                        open->chooseByPerson(entry);
                    else
                        open->hide();
                    // The pointer has no control, so the touch is used up: its drags and release
                    // reach nothing, and whatever lay under the finger is not pressed.
                    pointers_.push_back({t.id, nullptr});
                    break;
                }
                auto hit = topHit(t.position);
                Pointer p{t.id, nullptr};
                if (hit && hit->control && hit->control->isInteractable()) {
                    Selectable* control = hit->control;
                    p.control = Ref<Selectable>(control);
                    // Set together with the increment of pressCount_, so that release takes back
                    // just what this pointer added.
                    p.counted = true;
                    ++control->pressCount_;
                    // Stored before pointerDown is called, so the pointer and the press count are
                    // already in place while the control reacts.
                    pointers_.push_back(p);
                    control->pointerDown(eventFor(*control, t.id, t.position));
                } else {
                    pointers_.push_back(p);
                }
                break;
            }
            case TouchPhase::moved:
                // Drags go to the control the touch began on, even when the finger has left it.
                // While that control is not interactable they are skipped, but the pointer stays
                // and can resume.
                if (found != pointers_.end())
                    if (Selectable* control = found->control.get(); control && control->isInteractable())
                        control->pointerDrag(eventFor(*control, t.id, t.position));
                break;
            case TouchPhase::stationary:
                break;
            case TouchPhase::ended:
            case TouchPhase::cancelled:
                if (found != pointers_.end()) {
                    Pointer p = *found;
                    pointers_.erase(found);
                    release(p, t.position, t.phase == TouchPhase::cancelled);
                }
                break;
        }
    }

    // Shortcuts are virtual buttons going down: on frames where no key went down there is
    // nothing to look for, and the walk over every canvas is skipped.
    if (!module->takesShortcuts() || !inputOf(engine_).anyKeyDown()) return;
    // Buttons are gathered first and pressed after the walk, so no press happens while the
    // canvases are being walked. The Refs let a button that is gone by its turn be skipped. No hit
    // test is made, so a covered button still answers its shortcut.
    std::vector<Ref<Button>> pressed;
    const Input& input = inputOf(engine_);
    for (Canvas* c : canvasesTopFirst())
        walkCanvas(*c, [&](const UiNode& node) {
            for (auto* b : node.object->getComponents<Button>())
                if (!b->shortcut.empty() && b->isInteractable() && input.buttonDown(b->shortcut)) pressed.emplace_back(b);
        });
    for (auto& b : pressed)
        if (Button* button = b.get()) button->press();
}

// --- as a person would ---

Delivery UiSystem::reachable(const GameObject& object, const Selectable* control) const {
    std::string name = "\"" + object.path() + "\"";
    if (!control) return {false, name + " has no control to use"};
    if (!object.activeInHierarchy()) return {false, name + " is hidden"};
    if (!control->enabled()) return {false, name + "'s " + std::string(control->typeName()) + " is disabled"};
    if (!control->interactable) return {false, name + " is not interactable"};
    auto node = locate(const_cast<GameObject&>(object));
    if (!node || !node->canvas->isShown()) return {false, name + " is not on a shown canvas"};
    if (!currentEventSystem()) return {false, "no event dispatcher in the scene"};
    return {true, {}};
}

Delivery UiSystem::press(GameObject& object) {
    Selectable* control = enabledControl(object);
    // Falls back to a disabled control, so that reachable can report it as disabled rather than
    // say there is no control.
    if (!control) control = object.getComponent<Selectable>();
    if (auto d = reachable(object, control); !d.delivered) return d;
    if (auto* button = dynamic_cast<Button*>(control)) return {button->press(), {}};
    if (auto* dropdown = dynamic_cast<Dropdown*>(control)) {
        // Pressing a dropdown toggles its list: an open one closes and a closed one opens.
        dropdown->expanded() ? dropdown->hide() : dropdown->show();
        return {true, {}};
    }
    return {false, "\"" + object.path() + "\" is a " + std::string(control->typeName()) + ", not a button"};
}

Delivery UiSystem::slide(GameObject& object, float value) {
    auto* slider = object.getComponent<Slider>();
    if (!slider) return {false, "\"" + object.path() + "\" has no Slider"};
    if (auto d = reachable(object, slider); !d.delivered) return d;
    slider->setValueByPerson(value);
    return {true, {}};
}

Delivery UiSystem::choose(GameObject& object, int index) {
    auto* dropdown = object.getComponent<Dropdown>();
    if (!dropdown) return {false, "\"" + object.path() + "\" has no Dropdown"};
    if (auto d = reachable(object, dropdown); !d.delivered) return d;
    // Checked here so that a bad index gets a reason: with three options, 0 to 2 pass and 3 is
    // refused.
    if (index < 0 || index >= static_cast<int>(dropdown->options.size()))
        return {false, "\"" + object.path() + "\" has no option " + std::to_string(index)};
    dropdown->chooseByPerson(index);
    return {true, {}};
}

// The commands capture this system and the console by reference, so both must outlive them.
void UiSystem::registerConsoleCommands(Console& console) {
    console.addCommand("press", "press \"<object>\"", [this, &console](std::span<const std::string> a) {
        if (a.size() != 1) return Console::fail("usage: press \"<object>\"");
        std::string error;
        GameObject* o = console.resolve(a[0], error);
        if (!o) return Console::fail(error);
        Delivery d = press(*o);
        if (!d.delivered) return Console::fail(d.reason + ": the press was not delivered");
        return Console::ok("pressed \"" + o->path() + "\": delivered");
    });
    console.addCommand("slide", "slide \"<object>\" <value>", [this, &console](std::span<const std::string> a) {
        // A wrong argument count and an unreadable number both end as no value and get the same
        // usage text; a[1] is read only when there are two arguments.
        auto v = a.size() == 2 ? numbers::realAs<float>(a[1]) : std::nullopt;
        if (!v) return Console::fail("usage: slide \"<object>\" <value> (a finite number)");
        std::string error;
        GameObject* o = console.resolve(a[0], error);
        if (!o) return Console::fail(error);
        Delivery d = slide(*o, *v);
        if (!d.delivered) return Console::fail(d.reason + ": the change was not delivered");
        // The value is read back from the slider, so the reply shows what it holds now rather than
        // what was typed.
        return Console::ok("\"" + o->path() + "\" Slider.value = " + detail::formatFloat(o->getComponent<Slider>()->value));
    });
    console.addCommand("choose", "choose \"<object>\" <option index>", [this, &console](std::span<const std::string> a) {
        auto i = a.size() == 2 ? numbers::integerAs<int>(a[1]) : std::nullopt;
        if (!i) return Console::fail("usage: choose \"<object>\" <option index>");
        std::string error;
        GameObject* o = console.resolve(a[0], error);
        if (!o) return Console::fail(error);
        Delivery d = choose(*o, *i);
        if (!d.delivered) return Console::fail(d.reason + ": the choice was not delivered");
        return Console::ok("\"" + o->path() + "\" Dropdown.value = " + std::to_string(o->getComponent<Dropdown>()->value));
    });
}

}  // namespace gearbrawl::engine::ui
