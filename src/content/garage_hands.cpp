// The garage's controls found as a player finds them: the robot's slot selectors, the panel's
// entries (paged into view with the arrows), the sell, close and ready buttons.
#include "content/garage_hands.h"

#include <cmath>
#include <functional>
#include <vector>

#include "common/names.h"
#include "common/tags.h"
#include "content/garage_catalogue.h"
#include "engine/ui/ui.h"
#include "garage/ClosePanel.h"
#include "garage/Coins.h"
#include "garage/EquiptInfo.h"
#include "garage/EquiptWeapon.h"
#include "garage/SellWeapon.h"
#include "garage/SlotPanelOpener.h"

namespace gearbrawl::content::garageHands {

namespace {

// The index into this table is the slot number, and the same number indexes names::slots and
// names::slotSelectors, so the three must keep one order.
constexpr const char* slotWords[4] = {"front", "back", "top", "utility"};

// `slot` must be 0 ... 3, as nothing checks it here; slotIndex gives numbers in that range.
engine::GameObject* selectorButton(engine::GameObject& robot, int slot) {
    engine::GameObject* s = robot.findChild(names::slotSelectors[static_cast<std::size_t>(slot)]);
    return s ? s->findChild("Button") : nullptr;
}

// Asks for the base class, so it finds player 1's OpenSelection and player 2's OpenSelection2
// alike.
SlotPanelOpener* openerOf(engine::GameObject& robot, int slot) {
    engine::GameObject* b = selectorButton(robot, slot);
    return b ? b->getComponent<SlotPanelOpener>() : nullptr;
}

// Whether the player's panel stands open on this slot.
bool openOn(engine::GameObject& robot, int slot) {
    // The slots of a robot share one panel, so an active panel does not tell which slot it serves;
    // the spot held by the robot's EquiptInfo decides that.
    SlotPanelOpener* opener = openerOf(robot, slot);
    auto* info = robot.getComponent<EquiptInfo>();
    engine::GameObject* panel = opener ? opener->panel.get() : nullptr;
    return panel && panel->activeInHierarchy() && info &&
           info->equiptSpot.get() == robot.findChild(names::slots[static_cast<std::size_t>(slot)]);
}

// Goes through the slots because the panel is reached through a selector's opener. A missing
// selector is passed over and the next one tried.
engine::GameObject* closeOf(engine::GameObject& robot) {
    for (int slot = 0; slot < 4; ++slot) {
        SlotPanelOpener* opener = openerOf(robot, slot);
        engine::GameObject* panel = opener ? opener->panel.get() : nullptr;
        if (!panel || !panel->activeInHierarchy()) continue;
        if (auto* close = panel->getComponentInChildren<ClosePanel>()) return &close->object();
    }
    return nullptr;
}

// The way to the slot's open panel: the close button of a panel open for another slot, the
// slot's selector, or nullptr once the panel is open.
engine::GameObject* towardsPanel(engine::GameObject& robot, int slot, std::string& why, bool& open) {
    // `open` tells the two nullptr results apart: with true the panel is ready, with false there
    // is no way on and `why` holds the reason.
    open = openOn(robot, slot);
    if (open) return nullptr;
    if (engine::GameObject* close = closeOf(robot)) return close;
    engine::GameObject* b = selectorButton(robot, slot);
    if (!b) why = std::string("no selector for the ") + slotWords[slot] + " slot";
    return b;
}

engine::GameObject* entryFor(engine::Scene& scene, engine::GameObject& robot, std::string_view weapon) {
    // Built at the first call and kept, so the pointer from findGarageEntry stays good while the
    // name is compared.
    static const std::vector<GarageEntry> catalogue = garageCatalogue();
    const GarageEntry* known = findGarageEntry(catalogue, weapon);
    // A path such as "Weapons/SawGun" becomes the shown name here, since the entries carry names.
    // A word the catalogue does not know is compared as it stands.
    std::string_view name = known ? known->name : weapon;
    // Both players' panels hold an entry of the same name, so the robot must match too. The entry
    // found may be switched off; nextPressToBuy tests that.
    for (EquiptWeapon* w : scene.findAllOfType<EquiptWeapon>(true))
        if (w->robo.get() == &robot && w->name == name) return &w->object();
    return nullptr;
}

}  // namespace

// A number other than 1 is taken as player 2, here and in cameraOf.
engine::GameObject* robotOf(engine::Scene& scene, int player) {
    std::string_view tag = player == 1 ? tags::player1 : tags::player2;
    for (EquiptInfo* info : scene.findAllOfType<EquiptInfo>())
        if (info->object().hasTag(tag)) return &info->object();
    return nullptr;
}

engine::GameObject* cameraOf(engine::Scene& scene, int player) {
    return scene.find(player == 1 ? "Camera (Player 1)" : "Camera (Player 2)");
}

// The comparison is exact, so "Front" is not taken for "front".
std::optional<int> slotIndex(std::string_view word) {
    for (int i = 0; i < 4; ++i)
        if (word == slotWords[i] || word == names::slots[static_cast<std::size_t>(i)]) return i;
    return std::nullopt;
}

std::optional<int> purse(engine::Scene& scene, int player) {
    engine::GameObject* cam = cameraOf(scene, player);
    engine::GameObject* coins = cam ? cam->findChild("Canvas/Coins") : nullptr;
    auto* c = coins ? coins->getComponent<Coins>() : nullptr;
    if (!c) return std::nullopt;
    return c->currentMoney;
}

// Keeps no state between calls: it reads the scene, names one control and expects to be asked
// again after the press. That is how a panel open for another slot is first closed, then opened
// for this one, then paged.
engine::GameObject* nextPressToBuy(engine::Scene& scene, int player, int slot, std::string_view weapon,
                                   std::string& why) {
    engine::GameObject* robot = robotOf(scene, player);
    if (!robot) return why = "there is no garage robot of this player", nullptr;
    bool open = false;
    if (engine::GameObject* b = towardsPanel(*robot, slot, why, open); !open) return b;
    engine::GameObject* entry = entryFor(scene, *robot, weapon);
    if (!entry) return why = "the garage sells no \"" + std::string(weapon) + "\"", nullptr;
    // This test has to follow the opening of the panel, because under a closed panel no entry is
    // active in the hierarchy.
    if (!entry->activeInHierarchy())
        return why = "\"" + std::string(weapon) + "\" is not offered for the " + slotWords[slot] + " slot",
               nullptr;
    // PanelStrip draws entries outside the view at zero size, so the scale tells whether this one
    // can be pressed.
    if (entry->localScale().x > 0) return entry;
    // Out of view: the arrows page the row (entries stand 200 apart, running to the left).
    engine::GameObject* row = entry->parent();
    engine::GameObject* panel = row ? row->parent() : nullptr;
    // The 200 must equal PanelStrip::spacing. An entry at -800 has index 4; with the row at 200
    // the page is 1 and shows 1 to 3. As 4 >= 1 the left arrow is chosen, and page 2 then shows
    // the entry.
    long index = std::lround(-entry->localPosition().x / 200),
         page = std::lround(row->localPosition().x / 200);
    engine::GameObject* arrow =
        panel ? panel->findChild(index >= page ? "Left Arrow" : "Right Arrow") : nullptr;
    if (!arrow || !arrow->activeInHierarchy()) return why = "no arrow brings the entry into view", nullptr;
    return arrow;
}

engine::GameObject* nextPressToSell(engine::Scene& scene, int player, int slot, std::string& why) {
    engine::GameObject* robot = robotOf(scene, player);
    if (!robot) return why = "there is no garage robot of this player", nullptr;
    bool open = false;
    if (engine::GameObject* b = towardsPanel(*robot, slot, why, open); !open) return b;
    // The opener needs no null test here, since openOn reports an open panel only after it has
    // found that opener.
    engine::GameObject* sell = openerOf(*robot, slot)->sellButton.get();
    if (!sell || !sell->activeInHierarchy())
        return why = std::string("nothing to sell in the ") + slotWords[slot] + " slot", nullptr;
    return sell;
}

engine::GameObject* closeButton(engine::Scene& scene, int player) {
    engine::GameObject* robot = robotOf(scene, player);
    return robot ? closeOf(*robot) : nullptr;
}

engine::GameObject* readyButton(engine::Scene& scene, int player) {
    engine::GameObject* cam = cameraOf(scene, player);
    return cam ? cam->findChild("Canvas/ReadyButton") : nullptr;
}

bool press(engine::Engine& engine, engine::GameObject& control, std::string& why) {
    engine::ui::Delivery d = engine::ui::uiSystemOf(engine).press(control);
    if (!d.delivered) why = d.reason;
    return d.delivered;
}

namespace {

// Presses along `next` until `last` says the pressed control was the goal; a frame between presses.
bool pressAlong(engine::Engine& engine, const std::function<engine::GameObject*(std::string&)>& next,
                const std::function<bool(engine::GameObject&)>& last, const std::function<void()>& nextFrame,
                std::string& why) {
    // The limit ends the loop when the presses do not lead to the goal, as when a selector is
    // pressed and its panel stays shut.
    for (int presses = 0; presses < 32; ++presses) {
        engine::GameObject* control = next(why);
        if (!control) return false;
        // Judged before the press, because the press may change the control or the scene around
        // it.
        bool goal = last(*control);
        if (!press(engine, *control, why)) return false;
        if (goal) return true;
        // No frame passes after the goal's press; a caller that needs its effects must run one, as
        // sell does.
        nextFrame();
    }
    why = "too many presses";
    return false;
}

}  // namespace

// True means that the press on the entry was delivered. The trade itself is up to the entry's
// EquiptWeapon.
bool buy(engine::Engine& engine, int player, int slot, std::string_view weapon, std::string& why,
         const std::function<void()>& nextFrame) {
    return pressAlong(
        engine, [&](std::string& w) { return nextPressToBuy(engine.scene(), player, slot, weapon, w); },
        [](engine::GameObject& c) { return c.getComponent<EquiptWeapon>() != nullptr; }, nextFrame, why);
}

bool sell(engine::Engine& engine, int player, int slot, std::string& why,
          const std::function<void()>& nextFrame) {
    bool sold = pressAlong(
        engine, [&](std::string& w) { return nextPressToSell(engine.scene(), player, slot, w); },
        [&](engine::GameObject& c) { return c.getComponent<SellWeapon>() != nullptr; }, nextFrame, why);
    if (!sold) return false;
    // Lets the sale take effect before the close button is looked for. If the panel is already
    // gone there is nothing to close, and the sale counts as done.
    nextFrame();
    if (engine::GameObject* close = closeButton(engine.scene(), player)) return press(engine, *close, why);
    return true;
}

}  // namespace gearbrawl::content::garageHands
