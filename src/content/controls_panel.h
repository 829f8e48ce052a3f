// The CONTROLS panel, opened from the options: each player's actions and their keys. A press on a
// key listens for the next key pressed; DEFAULTS puts the default keys back. Every change is kept
// in the settings store and drives the players at once.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/key_bindings.h"
#include "engine/core/behaviour.h"

namespace gearbrawl::content {

class ControlsPanel final : public engine::Behaviour {
public:
    engine::ObjectRef card;          // the controls card
    engine::ObjectRef optionsPanel;  // the options card it opens from and goes back to
    engine::ObjectRef status;        // the line under the keys
    std::vector<engine::ObjectRef> keyButtons;  // Player 1's actions in order, then Player 2's

    // State, readable from the console.
    int listeningPlayer = 0;  // 0: not listening
    int listeningAction = -1;
    std::string line;         // what the status line says

    void Open();
    void Close();
    // "<player> <action index>": the next key pressed is bound to that action.
    void Listen(std::string_view which);
    void Defaults();

    GB_FIELDS(ControlsPanel, card, optionsPanel, status, keyButtons, listeningPlayer, listeningAction, line, Open,
              Close, Listen, Defaults);

    void start() override;
    void update() override;

    const KeyBindings& bindings() const { return bindings_; }

private:
    void take(const std::string& key);
    void keep(const KeyBindings& b);
    void refresh();
    void say(std::string words);
    KeyBindings bindings_ = KeyBindings::defaults();
    std::uint64_t listenedAt_ = 0;
};

// Adds the CONTROLS button to the options card and the controls card beside it on the canvas.
void addControlsPanel(engine::GameObject& canvas, engine::GameObject& optionsCard);

}  // namespace gearbrawl::content
