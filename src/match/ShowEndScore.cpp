// Reads the kill counts back from their texts and compares them as numbers.
#include "match/ShowEndScore.h"

#include <charconv>

#include "common/names.h"
#include "common/widgets.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "match/Deathmatch.h"

namespace gearbrawl {

namespace {
// ShowScore puts the two kill-count texts into the score lines, parses the same texts to choose
// the verdict, and lastly hides the controls. If either text fails to parse, both numbers come
// from the Deathmatch component, so the two sides are compared from one source. Empty references
// are skipped, so a missing widget does not stop the rest.
std::string textOf(const engine::ObjectRef& r) { return r ? widgets::text(*r.get()) : std::string(); }
void show(const engine::ObjectRef& r, std::string_view text) {
    if (engine::GameObject* o = r.get()) widgets::setText(*o, text);
}
bool parseCount(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // Parsing stops at the first character that is not part of the number, so the end check is
    // what rejects a text such as "7 kills".
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}
}  // namespace

void ShowEndScore::ShowScore() {
    std::string s1 = textOf(player1CurrentScore), s2 = textOf(player2CurrentScore);
    show(player1Score, s1 + " - " + s2);
    show(player2Score, s2 + " - " + s1);

    int k1 = 0, k2 = 0;
    if (!parseCount(s1, k1) || !parseCount(s2, k2)) {
        // A kill-count text that is not a plain integer must not stop the end screen halfway.
        engine::GameObject* control = scene().find(names::gamemodeControl);
        auto* match = control ? control->getComponent<Deathmatch>() : nullptr;
        engine::log::warning("the kill counts \"" + s1 + "\" and \"" + s2 + "\" are not plain integers; using the scores");
        // Both are overwritten, as one may already hold a parsed count; without a match both are
        // 0, a draw.
        k1 = match ? match->player1Score : 0;
        k2 = match ? match->player2Score : 0;
    }
    if (k1 > k2) {
        show(player1Text, "Winner");
        show(player2Text, "Loser");
    } else if (k1 == k2) {
        show(player1Text, "Draw");
        show(player2Text, "Draw");
    } else {
        show(player1Text, "Loser");
        show(player2Text, "Winner");
    }
    if (engine::GameObject* controls = scene().find(names::controls)) controls->setActive(false);
}

}  // namespace gearbrawl
