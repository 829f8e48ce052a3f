// Counts the front entries first, then fills a list of exactly that length in child order.
#include "garage/ButtonArrays.h"

#include "garage/LocationControl.h"

namespace gearbrawl {

namespace {
bool offeredAtFront(const engine::GameObject& o) {
    const auto* flags = o.getComponent<LocationControl>();
    return flags && flags->front;
}
}  // namespace

std::vector<engine::Ref<engine::ui::Button>> ButtonArrays::GetArray(std::string_view) {
    buttonsArray.clear();
    engine::GameObject* from = frontSelection.get();
    if (!from) return buttonsArray;
    std::size_t count = 0;
    for (const auto& c : from->children()) count += offeredAtFront(*c) ? 1 : 0;
    buttonsArray.reserve(count);
    for (const auto& c : from->children())
        if (offeredAtFront(*c)) buttonsArray.emplace_back(c->getComponent<engine::ui::Button>());
    return buttonsArray;
}

}  // namespace gearbrawl
