// Opening a panel: the interface switches, the robot learns the slot and its stat box, the slot's
// entries line up, the sell button follows the slot, the camera turns and the panel shows.
#include "garage/SlotPanelOpener.h"

#include <array>
#include <string>

#include "engine/core/scene.h"
#include "garage/EquiptInfo.h"
#include "garage/LocationControl.h"
#include "garage/MenuScroll.h"
#include "garage/OpenSelection.h"
#include "garage/OpenSelection2.h"
#include "garage/RotateCamera.h"
#include "garage/ToggleUIComponents.h"

namespace gearbrawl {

namespace {

// Maps a slot selector's name to the robot child that carries the weapon and to the location its
// entries are filtered by. OpenPanel finds the row, records slot and stat box in the robot's
// EquiptInfo for the purchase and the sale to read, and passes the location to SetButtons. The two
// subclasses differ only in which player's list entries() returns.
struct SlotRow {
    std::string_view selector, slotChild, location;
};
// Tested in this order.
constexpr std::array<SlotRow, 4> slotRows = {{
    {"Front Weapon Select", "Equipt", "front"},
    {"Back Weapon Select", "BackEquipt", "back"},
    {"Top Weapon Select", "TopEquipt", "top"},
    {"Utility Weapon Select", "UtilityEquipt", "utility"},
}};

// An unknown location is offered nothing, so SetButtons would leave every entry hidden.
bool offeredFor(const LocationControl& flags, std::string_view location) {
    if (location == "front") return flags.front;
    if (location == "back") return flags.back;
    if (location == "top") return flags.top;
    if (location == "utility") return flags.utility;
    return false;
}

template <class T>
T* componentOn(const engine::ObjectRef& ref) {
    engine::GameObject* o = ref.get();
    return o ? o->getComponent<T>() : nullptr;
}

// Points into the component's own vector instead of copying it, so the result must not outlive
// that component.
const std::vector<engine::Ref<engine::ui::Button>>* listOn(const engine::Scene& scene, bool second) {
    engine::GameObject* controller = scene.find("EquiptController");
    if (!controller) return nullptr;
    if (second) {
        auto* l = controller->getComponent<MenuScroll2>();
        return l ? &l->button : nullptr;
    }
    auto* l = controller->getComponent<MenuScroll1>();
    return l ? &l->button : nullptr;
}

}  // namespace

// The slot is recorded before the sell button is set, because that button depends on it.
void SlotPanelOpener::OpenPanel() {
    if (auto* toggle = componentOn<ToggleUIComponents>(myCam)) toggle->ToggleUI();
    engine::GameObject* selector = object().parent();
    EquiptInfo* info = componentOn<EquiptInfo>(robo);
    if (selector && info) {
        info->statBox = engine::ObjectRef(selector);
        for (const SlotRow& row : slotRows) {
            if (selector->name() != row.selector) continue;
            engine::GameObject* robot = selector->parent();
            // The slot is a child of the selector's parent, so it is searched from there and not
            // from robo.
            info->equiptSpot = engine::ObjectRef(robot ? robot->findChild(row.slotChild) : nullptr);
            SetButtons(row.location);
            break;
        }
    }
    // No open slot yet: nothing to sell.
    engine::GameObject* spot = info ? info->equiptSpot.get() : nullptr;
    // A purchase parents its copy to the slot, so a child there means there is something to sell.
    if (engine::GameObject* sell = sellButton.get()) sell->setActive(spot && spot->childCount() > 0);
    if (auto* cam = componentOn<RotateCamera>(myCam)) cam->RotateCam();
    // Shown last, once its entries are already lined up.
    if (engine::GameObject* p = panel.get()) p->setActive(true);
}

void SlotPanelOpener::SetButtons(std::string_view location) {
    const auto* list = entries();
    if (!list) return;
    // Clears what an earlier slot left showing, since the panel is shared by all of a player's
    // slots.
    for (const auto& entry : *list)
        if (engine::ui::Button* b = entry.get()) b->object().setActive(false);
    float x = 0;
    for (const auto& entry : *list) {
        engine::ui::Button* b = entry.get();
        auto* flags = b ? b->object().getComponent<LocationControl>() : nullptr;
        // Skipped entries stay hidden and do not advance x, so the row has no gaps.
        if (!flags || !offeredFor(*flags, location)) continue;
        b->object().setLocalPosition({x, 0, 0});
        b->object().setActive(true);
        // Moves only past a placed entry: with a spacing of s, three offered entries stand at 0,
        // -s and -2s.
        x -= entrySpacing;
    }
}

// Each override fixes the player: false picks MenuScroll1, true MenuScroll2.
const std::vector<engine::Ref<engine::ui::Button>>* OpenSelection::entries() const { return listOn(scene(), false); }
const std::vector<engine::Ref<engine::ui::Button>>* OpenSelection2::entries() const { return listOn(scene(), true); }

}  // namespace gearbrawl
