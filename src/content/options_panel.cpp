// The options panel's controls: graphics quality, match time, the computer's level and the two
// volume sliders.
#include <string>
#include <vector>

#include "common/play_mode.h"
#include "content/menu_parts.h"
#include "content/widget_kit.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "garage/OptionsMenu.h"

namespace gearbrawl::content {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;

namespace {

// The mixer's levels in decibels: -80 is silence, 0 the full level.
constexpr float quietestLevel = -80, loudestLevel = 0;

constexpr Vec2 rowSize{560, 56};
constexpr float rowGap = 14;
constexpr int rows = 5;
constexpr float captionWidth = 190;

// One row: a caption on the left, the control's rectangle on the right.
GameObject& row(engine::Scene& scene, GameObject& parent, int index, const std::string& caption) {
    float y = -index * (rowSize.y + rowGap);
    GameObject& r = kit::widget(scene, parent, caption + " Row", {0.5f, 1}, {0, y}, rowSize, {0.5f, 1});
    GameObject& text =
        kit::widget(scene, r, "Caption", {0, 0.5f}, {0, 0}, {captionWidth, rowSize.y}, {0, 0.5f});
    kit::label(text, caption, 24, ui::TextAnchor::middleLeft, kit::mutedText);
    return r;
}

Vec2 controlAt() {
    return {captionWidth, 0};
}
Vec2 controlSize() {
    return {rowSize.x - captionWidth, rowSize.y - 8};
}

// The object that carries the audio levels: the panel or the nearest of its parents that has them
// (the menu puts them next to the sliders); the panel when none does yet.
GameObject& audioLevelsOf(GameObject& panel) {
    for (GameObject* o = &panel; o; o = o->parent())
        if (o->componentByTypeName("SetAudioLevels")) return *o;
    return panel;
}

// The slider feeds its mixer level, in decibels, to the audio levels.
ui::Slider& volumeSlider(engine::Scene& scene, GameObject& r, std::string name, GameObject& target,
                         std::string operation) {
    auto& s = kit::slider(scene, r, std::move(name), {0, 0.5f}, controlAt() + Vec2{controlSize().x * 0.5f, 0},
                          {controlSize().x - 12, 36}, quietestLevel, loudestLevel, loudestLevel);
    s.onValueChanged.push_back(
        engine::Binding{engine::ObjectRef(target), "SetAudioLevels", std::move(operation), {}});
    return s;
}

}  // namespace

void buildOptionsPanel(engine::Scene& scene, GameObject& panel) {
    GameObject& controls = kit::widget(scene, panel, "Options Controls", {0.5f, 0.5f}, {0, 0},
                                       {rowSize.x, rows * rowSize.y + (rows - 1) * rowGap});

    // The behaviour sits beside the panel, on an object that is active from the menu's start, so the
    // stored quality is applied at every start of the game, not only once the panel is opened.
    GameObject& ui = panel.root();
    GameObject& settings = scene.createObject("Options Settings", &ui);
    auto& options = settings.addComponent<OptionsMenu>();
    const engine::ObjectRef self(settings);

    Vec2 at = controlAt() + Vec2{controlSize().x * 0.5f, 0};
    // Each entry is named after the preset it applies.
    std::vector<std::string> presets;
    for (int i = 0; i < 3; ++i)
        presets.push_back(
            engine::Renderer::qualityPresets()[static_cast<std::size_t>(OptionsMenu::qualityFor(i))].name);
    auto& quality = kit::dropdown(scene, row(scene, controls, 0, "Graphics"), "Quality Dropdown", {0, 0.5f},
                                  at, controlSize(), std::move(presets));
    quality.onValueChanged.push_back(engine::Binding{self, "OptionsMenu", "SetQuality", {}});
    auto& time = kit::dropdown(scene, row(scene, controls, 1, "Match time"), "Time Dropdown", {0, 0.5f}, at,
                               controlSize(), {"5 minutes", "3 minutes", "2 minutes", "1 minute"});
    time.onValueChanged.push_back(engine::Binding{self, "OptionsMenu", "setTimeLimit", {}});
    std::vector<std::string> levelNames(playMode::levelNames.begin(), playMode::levelNames.end());
    auto& level = kit::dropdown(scene, row(scene, controls, 2, "Computer"), "Level Dropdown", {0, 0.5f}, at,
                                controlSize(), std::move(levelNames));
    level.onValueChanged.push_back(engine::Binding{self, "OptionsMenu", "setLevel", {}});
    options.drop = engine::Ref<ui::Dropdown>(&quality);
    options.timeDrop = engine::Ref<ui::Dropdown>(&time);
    options.levelDrop = engine::Ref<ui::Dropdown>(&level);

    GameObject& levels = audioLevelsOf(panel);
    volumeSlider(scene, row(scene, controls, 3, "Music"), "Music Volume", levels, "SetMusicLevel");
    volumeSlider(scene, row(scene, controls, 4, "Effects"), "Effects Volume", levels, "SetSfxLevel");
}

}  // namespace gearbrawl::content
