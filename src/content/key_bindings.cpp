// Key bindings: the defaults, the rules of a rebind (swap, refuse) and how they are stored.
#include "content/key_bindings.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "engine/core/log.h"

namespace gearbrawl::content {

namespace {

// Holds each player's keys as names in a KeyBindings value that starts from the defaults and is
// changed one action at a time. rebind first asks whyNotBindable, then either takes a free key or
// exchanges keys with the action that holds it, so keys that were distinct stay distinct across
// both players. saveBindings stores each key as a number hashed from its name, and loadBindings
// finds the name again by hashing the bindable keys. Loading is all or nothing: one missing,
// unknown or doubled entry brings back the whole default set.
constexpr std::array<std::string_view, actionCount> captions = {
    "FORWARD", "BACK", "LEFT", "RIGHT", "FIRE FRONT", "FIRE BACK", "FIRE TOP", "FIRE UTILITY", "HIGH VIEW", "CHASE VIEW"};
// Indexed by the Action's value, like the captions. These words are part of the stored setting
// names, so renaming one makes saved bindings count as incomplete and fall back to the defaults.
constexpr std::array<std::string_view, actionCount> names = {
    "forward", "back", "left", "right", "fireFront", "fireBack", "fireTop", "fireUtility", "highView", "chaseView"};

// Keys with a job of their own elsewhere, and the job.
struct Reserved {
    std::string_view key, job;
};
// Each job completes a sentence that starts with the key's caption, as in "F11 toggles fullscreen:
// choose another key".
constexpr Reserved reserved[] = {
    {"escape", "pauses and goes back"},
    {"f11", "toggles fullscreen"},
    {"f3", "shows the trail outlines"},
    {"page down", "tilts the device"},
    {"1", "also fires Player 1's front weapon"},
    {"2", "also fires Player 1's back weapon"},
    {"3", "also fires Player 1's top weapon"},
    {"4", "also fires Player 1's utility weapon"},
    {"keypad 1", "also fires Player 2's front weapon"},
    {"keypad 2", "also fires Player 2's back weapon"},
    {"keypad 3", "also fires Player 2's top weapon"},
    {"keypad 4", "also fires Player 2's utility weapon"},
};

// Every key a player may bind, by its input name. Stored numbers are worked out from the names,
// so this list may grow in any order.
const std::vector<std::string_view>& bindableKeys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> k;
        // These three strings are static because the list keeps one-character views into them; as
        // plain locals they would be gone once the lambda returned.
        static const std::string letters = "abcdefghijklmnopqrstuvwxyz";
        static const std::string digits = "567890";
        static const std::string marks = ",./;'[]\\-=`";
        for (const std::string* set : {&letters, &digits, &marks})
            for (std::size_t i = 0; i < set->size(); ++i) k.push_back(std::string_view(*set).substr(i, 1));
        for (std::string_view named :
             {"up", "down", "left", "right", "space", "return", "tab", "backspace", "insert", "delete", "home", "end",
              "page up", "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
              "keypad 0", "keypad 5", "keypad 6", "keypad 7", "keypad 8", "keypad 9", "keypad +", "keypad -",
              "keypad *", "keypad /", "keypad .", "keypad enter", "f1", "f2", "f4", "f5", "f6", "f7", "f8", "f9",
              "f10", "f12"})
            k.push_back(named);
        return k;
    }();
    return keys;
}

bool isBindable(std::string_view key) {
    const auto& keys = bindableKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// FNV-1a of the name, kept positive: stable across builds and list orders.
int codeOf(std::string_view key) {
    std::uint32_t h = 2166136261u;
    for (char c : key) {
        // The cast keeps the hash the same whether char is signed or not, and the unsigned
        // multiplication wraps by design.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Dropping the top bit makes the value fit a non-negative int.
    return static_cast<int>(h & 0x7fffffffu);
}

std::string who(int player, Action action) {
    return "PLAYER " + std::to_string(player) + " " + std::string(actionCaption(action));
}

// Any number but 2 means Player 1, so an odd player number cannot index past the two rows.
std::size_t index(int player) { return player == 2 ? 1 : 0; }

}  // namespace

std::string_view actionCaption(Action a) { return captions[static_cast<std::size_t>(a)]; }
std::string_view actionName(Action a) { return names[static_cast<std::size_t>(a)]; }

std::string keyCaption(std::string_view key) {
    std::string out(key);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// One line of help: the driving keys, then the four fire keys; the view keys are left out. Player
// 1's defaults give W A S D and Q E R F, Player 2's give ARROWS and CTRL SHIFT RETURN /.
std::string keyHelp(const KeyBindings& b, int player) {
    auto brief = [](const std::string& key) {
        // Shortens "right ctrl" to CTRL. The arrows "left" and "right" keep their names, having
        // nothing after the side.
        for (std::string_view side : {"right ", "left "})
            if (key.starts_with(side) && key.size() > side.size() && key != "left" && key != "right")
                return keyCaption(std::string_view(key).substr(side.size()));
        return keyCaption(key);
    };
    std::string drive;
    // The short word is used only if every arrow drives its own direction; with two of them
    // swapped, the keys are listed one by one.
    if (b.key(player, Action::forward) == "up" && b.key(player, Action::left) == "left" &&
        b.key(player, Action::back) == "down" && b.key(player, Action::right) == "right")
        drive = "ARROWS";
    else
        for (Action a : {Action::forward, Action::left, Action::back, Action::right})
            drive += (drive.empty() ? "" : " ") + brief(b.key(player, a));
    std::string fire;
    for (Action a : {Action::fireFront, Action::fireBack, Action::fireTop, Action::fireUtility})
        fire += (fire.empty() ? "" : " ") + brief(b.key(player, a));
    return drive + "  \xC2\xB7  " + fire;
}

std::string viewButtonName(int player, bool high) {
    return std::string(player == 2 ? "P2" : "P1") + (high ? " High View" : " Chase View");
}

KeyBindings KeyBindings::defaults() {
    // Each row follows the order of the captions. All twenty keys must differ and be bindable, or
    // a saved default set would not load again.
    return {{{{"w", "s", "a", "d", "q", "e", "r", "f", "t", "g"},
              {"up", "down", "left", "right", "right ctrl", "right shift", "return", "/", "home", "end"}}}};
}

const std::string& KeyBindings::key(int player, Action a) const { return keys[index(player)][static_cast<std::size_t>(a)]; }
std::string& KeyBindings::key(int player, Action a) { return keys[index(player)][static_cast<std::size_t>(a)]; }

// An empty result means the key may be bound. The reserved keys come first so that the player
// reads the particular reason, not the general one.
std::string whyNotBindable(std::string_view key) {
    for (const Reserved& r : reserved)
        if (r.key == key) return keyCaption(key) + " " + std::string(r.job) + ": choose another key";
    // Keys such as "keypad 5" pass this test, since they begin with "key".
    if (key.starts_with("pad")) return "controller buttons stay as they are: press a key";
    if (!isBindable(key)) return keyCaption(key) + " cannot be bound: choose another key";
    return {};
}

Rebinding rebind(KeyBindings& b, int player, Action action, std::string_view key) {
    if (std::string why = whyNotBindable(key); !why.empty()) return {false, why};
    std::string& mine = b.key(player, action);
    // Without this check the search below would find the action's own slot and report a swap with
    // itself.
    if (mine == key) return {false, keyCaption(key) + " is already " + who(player, action)};
    for (int p = 1; p <= 2; ++p)
        for (Action other : allActions) {
            std::string& theirs = b.key(p, other);
            if (theirs != key) continue;
            // The message is built before the exchange because it needs the old key. With the
            // defaults, giving E to Player 1's front weapon leaves Q to the back weapon.
            std::string line = who(player, action) + " is now " + keyCaption(key) + "; " + who(p, other) +
                               " takes " + keyCaption(mine) + " (swapped)";
            theirs = mine;
            mine = std::string(key);
            return {true, line};
        }
    mine = std::string(key);
    return {true, who(player, action) + " is now " + keyCaption(key)};
}

std::string settingKey(int player, Action action) {
    return "keys.p" + std::to_string(player == 2 ? 2 : 1) + "." + std::string(actionName(action));
}

std::optional<int> keyCode(std::string_view key) {
    if (!isBindable(key) || !whyNotBindable(key).empty()) return std::nullopt;
    return codeOf(key);
}

std::optional<std::string> keyOfCode(int code) {
    // The hash cannot be reversed, so each bindable name is hashed until one matches; an unknown
    // number gives nothing.
    for (std::string_view k : bindableKeys())
        if (codeOf(k) == code && whyNotBindable(k).empty()) return std::string(k);
    return std::nullopt;
}

KeyBindings loadBindings(const engine::Settings& settings) {
    KeyBindings b = KeyBindings::defaults();
    bool anyStored = false;
    std::string problem;
    // One set for both players, so a key shared between them counts as bound twice.
    std::set<std::string> used;
    for (int p = 1; p <= 2; ++p)
        for (Action a : allActions) {
            auto stored = settings.find(settingKey(p, a));
            if (!stored) {
                if (problem.empty()) problem = settingKey(p, a) + " is missing";
                continue;
            }
            anyStored = true;
            auto key = keyOfCode(*stored);
            if (!key) {
                if (problem.empty()) problem = settingKey(p, a) + " holds " + std::to_string(*stored) + ", no key that can be bound";
                continue;
            }
            b.key(p, a) = *key;
            if (!used.insert(*key).second && problem.empty()) problem = keyCaption(*key) + " is bound twice";
        }
    // Must come before the problem test: with nothing stored, the first entry has already been
    // noted as missing.
    if (!anyStored) return KeyBindings::defaults();  // never changed: nothing to warn about
    if (!problem.empty()) {
        engine::log::warning("the stored key bindings are unusable (" + problem + "): using the default keys");
        // Keeping the good entries could double a key: a stored "up" for Player 1 would meet
        // Player 2's default "up".
        return KeyBindings::defaults();
    }
    return b;
}

void saveBindings(engine::Settings& settings, const KeyBindings& b) {
    for (int p = 1; p <= 2; ++p)
        for (Action a : allActions) {
            auto code = keyCode(b.key(p, a));
            std::string why;
            // The first refused write ends the save, so the player's log gets one warning and not
            // one per action.
            if (code && !settings.setInt(settingKey(p, a), *code, &why)) {
                engine::log::warning("cannot keep the key bindings: " + why);
                return;
            }
        }
}

}  // namespace gearbrawl::content
