// The console's garage commands, so a script can shop: "buy 1 front Saw Gun", "sell 2 top",
// "purse". Each press goes through the interface, a frame passing between presses.
#include <string>

#include "content/garage_hands.h"
#include "engine/console/console.h"
#include "engine/core/subsystem.h"

namespace gearbrawl::content::garageHands {

namespace {

using engine::Console;

// Comes back empty when either purse cannot be read. The purse command turns that into a failure,
// while buy and sell append the text as it is.
std::string purses(engine::Scene& scene) {
    auto one = purse(scene, 1), two = purse(scene, 2);
    if (!one || !two) return {};
    return "player 1: " + std::to_string(*one) + ", player 2: " + std::to_string(*two);
}

// "1 front" -> player and slot; false with a reason.
bool playerAndSlot(std::span<const std::string> a, int& player, int& slot, std::string& why) {
    // The size is tested before a[1] is read, and again before a[0] below, so an empty list ends
    // in the reason text and not in a read past the end.
    auto s = a.size() >= 2 ? slotIndex(a[1]) : std::nullopt;
    if (a.size() < 2 || (a[0] != "1" && a[0] != "2") || !s)
        return why = "player 1 or 2, then front|back|top|utility", false;
    player = a[0] == "1" ? 1 : 2;
    slot = *s;
    return true;
}

// Keeps the engine and asks it for the scene at the time of a command, so the commands also answer
// after the scene has changed.
class GarageConsole final : public engine::Subsystem {
public:
    explicit GarageConsole(engine::Engine& e) : engine_(e) {}

    void registerConsoleCommands(Console& console) override {
        // The handlers hold `this`, and two of them the console by reference, so both objects must
        // outlive the commands.
        console.addCommand("purse", "purse: both players' coins in the garage",
                           [this](std::span<const std::string>) {
                               std::string p = purses(engine_.scene());
                               return p.empty() ? Console::fail("not in the garage") : Console::ok(p);
                           });
        console.addCommand(
            "buy", "buy <1|2> <front|back|top|utility> <weapon name>",
            [this, &console](std::span<const std::string> a) { return buyCommand(console, a); });
        console.addCommand(
            "sell", "sell <1|2> <front|back|top|utility>",
            [this, &console](std::span<const std::string> a) { return sellCommand(console, a); });
    }

private:
    std::string buyCommand(Console& console, std::span<const std::string> a) {
        int player = 0, slot = 0;
        std::string why;
        // The usage line replaces the reason playerAndSlot wrote; `why` is then used again for
        // what stops the purchase.
        if (a.size() < 3 || !playerAndSlot(a, player, slot, why))
            return Console::fail("usage: buy <1|2> <front|back|top|utility> <weapon name>");
        std::string weapon = a[2];
        // The console splits at spaces, so "buy 1 front Saw Gun" arrives as four words and the
        // last two are joined again to "Saw Gun".
        for (std::size_t i = 3; i < a.size(); ++i) weapon += " " + a[i];
        if (!buy(engine_, player, slot, weapon, why, frame(console))) return Console::fail(why);
        // A refused purchase leaves its panel open with the notice.
        bool refused = closeButton(engine_.scene(), player) != nullptr;
        return Console::ok(std::string(refused ? "refused, not enough coins; " : "bought; ") +
                           purses(engine_.scene()));
    }

    std::string sellCommand(Console& console, std::span<const std::string> a) {
        int player = 0, slot = 0;
        std::string why;
        if (a.size() != 2 || !playerAndSlot(a, player, slot, why))
            return Console::fail("usage: sell <1|2> <front|back|top|utility>");
        if (!sell(engine_, player, slot, why, frame(console))) return Console::fail(why);
        return Console::ok("sold; " + purses(engine_.scene()));
    }

    // Runs one engine frame inside the command, so a panel opened by one press is there when the
    // next control is looked for.
    std::function<void()> frame(Console& console) {
        return [this, &console] { engine_.stepFrames(1, console.frameSeconds()); };
    }

    engine::Engine& engine_;
};

}  // namespace

void installConsoleCommands(engine::Engine& engine) {
    // The subsystem is looked up first, so a repeated call adds no second one.
    if (!engine.subsystem<GarageConsole>()) engine.addSubsystem<GarageConsole>(engine);
}

}  // namespace gearbrawl::content::garageHands
