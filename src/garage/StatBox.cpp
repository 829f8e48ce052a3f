// The stat box's parts are found by name under its "Button" each time they are written.
#include "garage/StatBox.h"

#include "engine/audio/audio.h"
#include "engine/ui/widgets.h"
#include "garage/StatBar.h"

namespace gearbrawl {

namespace {
// A null object is ignored, so a missing part needs no check in the setters. The object is
// activated even when it has no Text component.
void setText(engine::GameObject* o, std::string text) {
    if (!o) return;
    o->setActive(true);
    if (auto* t = o->getComponent<engine::ui::Text>()) t->text = std::move(text);
}
// Activating here undoes reset, so a bar shows again with its next figure. A damage of 20 gives
// the "StatBar" child a scale of 0.8.
void showBar(engine::GameObject* background, int figure) {
    if (!background) return;
    background->setActive(true);
    statBar::show(*background, figure);
}
void hide(engine::GameObject* o) {
    if (o) o->setActive(false);
}
}  // namespace

// Looks "Button" up again only while the stored reference is empty. Without a "Button" the result
// is nullptr, and the helpers above then do nothing.
engine::GameObject* StatBox::part(std::string_view name) {
    if (!box.get()) box = engine::ObjectRef(object().findChild("Button"));
    engine::GameObject* b = box.get();
    return b ? b->findChild(name) : nullptr;
}

void StatBox::RemoveEmptyText() {
    box = engine::ObjectRef(object().findChild("Button"));
    hide(part("EmptyText"));
    if (auto* sound = object().getComponent<engine::AudioSource>()) sound->play();
}

void StatBox::SetName(std::string name) { setText(part("WeaponNameText"), std::move(name)); }
void StatBox::SetDamageBar(int damage) { showBar(part("DamageBackground"), damage); }
void StatBox::SetFireRateBar(int fireRate) { showBar(part("FireRateBackground"), fireRate); }
// Lower-case here, while an entry's own label says "Price: ".
void StatBox::SetCost(int cost) { setText(part("Price"), "price: " + std::to_string(cost)); }

// Hides the parts without clearing them: old texts and scales stay until the next setter call,
// which also shows its part again.
void StatBox::reset() {
    if (engine::GameObject* empty = part("EmptyText")) empty->setActive(true);
    for (std::string_view name : {"WeaponNameText", "Price", "FireRateBackground", "DamageBackground"})
        hide(part(name));
}

}  // namespace gearbrawl
