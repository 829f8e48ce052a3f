// The purse: every change shows the new amount at once.
#include "garage/Coins.h"

#include <string>

namespace gearbrawl {

void Coins::start() {
    coins = engine::Ref<engine::ui::Text>(object().getComponent<engine::ui::Text>());
    currentMoney = startingMoney;
    show();
}

void Coins::AddMoney(int amount) {
    currentMoney += amount;
    show();
}

void Coins::SubtractMoney(int amount) {
    currentMoney -= amount;
    show();
}

void Coins::show() {
    if (auto* t = coins.get()) t->text = std::to_string(currentMoney);
}

}  // namespace gearbrawl
