// The arena choice (scene 1): the setup object "GameSetup", a slowly circling view of each arena
// under its own sky, the arena's title (twice: the second faces Player 2 across a table), a card
// per arena that previews it, and on each card the button that chooses it.
#include "content/arena_choice.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/names.h"
#include "content/arenas.h"
#include "content/menu.h"
#include "content/session.h"
#include "content/texture_jobs.h"
#include "content/texture_noise.h"
#include "content/widget_kit.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "garage/MapImages.h"
#include "garage/MapSelect.h"
#include "match/GameSetup.h"
#include "menu/levelLoadingScreen.h"

namespace gearbrawl::content {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

struct Arena {
    std::string_view title;  // also its scene name
    ArenaLook (*look)(engine::Engine&);
    void (*buildSet)(ArenaKit&);
    float orbitRadius, orbitHeight;
    Color accent;
};

const Arena arenaList[4] = {
    {MapImages::titles[0], rooftopLook, buildRooftopSet, 34, 27, {0.98f, 0.62f, 0.30f, 1}},
    {MapImages::titles[1], oilSlickLook, buildOilSlickSet, 40, 25, {0.55f, 0.42f, 0.85f, 1}},
    {MapImages::titles[2], pyramidPanicLook, buildPyramidPanicSet, 38, 26, {0.96f, 0.78f, 0.36f, 1}},
    {MapImages::titles[3], strandedIslandLook, buildStrandedIslandSet, 38, 24, {0.25f, 0.80f, 0.85f, 1}},
};

constexpr float orbitDegreesPerSecond = 7;
// The top of the screen stays clear for the banner advert (50 pixels at the top centre).
constexpr float headerY = -112, farTitleY = -100;
constexpr Vec2 cardSize{262, 178};
constexpr float cardGap = 16;

// On a preview's root: while the preview is shown, the scene has its arena's air and light, and
// the preview camera circles at its distance.
class PreviewLook final : public engine::Behaviour {
public:
    Color ambient;
    bool fog = false;
    Color fogColour;
    float fogDensity = 0;
    float orbitRadius = 45, orbitHeight = 26;
    GB_FIELDS(PreviewLook, ambient, fog, fogColour, fogDensity, orbitRadius, orbitHeight);

    void onEnable() override {
        auto& rs = engine::rendererOf(engine()).settings();
        rs.ambientLight = ambient;
        rs.fog = fog;
        rs.fogColor = fogColour;
        rs.fogDensity = fogDensity;
        rs.shadowAreaCentre = {0, 0, 0};
        rs.shadowAreaRadius = orbitRadius * 0.75f;
    }
};

// Circles the shown preview, looking down at its middle.
class PreviewOrbit final : public engine::Behaviour {
public:
    float angle = 200;  // degrees round the arena, 0 from the north
    GB_FIELDS(PreviewOrbit, angle);

    void lateUpdate() override {
        angle = std::fmod(angle + orbitDegreesPerSecond * deltaTime(), 360.0f);
        float radius = 45, height = 26;
        if (auto* shown = scene().findFirstOfType<PreviewLook>()) {
            radius = shown->orbitRadius;
            height = shown->orbitHeight;
        }
        float a = angle * engine::degToRad;
        object().setPosition({std::sin(a) * radius, height, std::cos(a) * radius});
        object().lookAt({0, -2, 0});
    }
};

// Outlines a card while its arena is the one shown.
class CardHighlight final : public engine::Behaviour {
public:
    engine::ObjectRef preview, frame;
    GB_FIELDS(CardHighlight, preview, frame);

    void lateUpdate() override {
        GameObject* p = preview.get();
        GameObject* f = frame.get();
        if (p && f && f->activeSelf() != p->activeSelf()) f->setActive(p->activeSelf());
    }
};

// Places the titles and cards for the canvas's shape: a row of four cards, or two rows of two in
// a narrow window; in the table layout the second title faces the far side.
class ChoiceLayout final : public engine::Behaviour {
public:
    engine::Ref<ui::Canvas> canvas;
    engine::ObjectRef header, plaque, title2;
    std::vector<engine::ObjectRef> cards;
    bool table = false;
    GB_FIELDS(ChoiceLayout, canvas, header, plaque, title2, cards, table);

    void start() override { apply(); }
    void lateUpdate() override { apply(); }

    void apply() {
        ui::Canvas* c = canvas.get();
        if (!c || c->size() == laidOutFor_) return;
        laidOutFor_ = c->size();
        const float rowWidth = 4 * cardSize.x + 3 * cardGap;
        const bool oneRow = laidOutFor_.x >= rowWidth + 2 * cardGap;
        const int perRow = oneRow ? 4 : 2;
        const float k =
            std::min(1.0f, (laidOutFor_.x - 2 * cardGap) / (perRow * cardSize.x + (perRow - 1) * cardGap));
        for (std::size_t i = 0; i < cards.size(); ++i) {
            auto* r = rectOf(cards[i]);
            if (!r) continue;
            int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
            int rows = (static_cast<int>(cards.size()) + perRow - 1) / perRow;
            float x = (col - (perRow - 1) * 0.5f) * (cardSize.x + cardGap) * k;
            float y = cardGap + ((rows - 1 - row) * (cardSize.y + cardGap) + cardSize.y * 0.5f) * k;
            r->place({0.5f, 0}, {x, y}, cardSize);
            cards[i].get()->setLocalScale({k, k, 1});
        }
        const int rows = (static_cast<int>(cards.size()) + perRow - 1) / perRow;
        const float cardsTop = cardGap + rows * (cardSize.y + cardGap) * k;
        // The header sits at the top for Player 1; across a table it moves down above the cards so
        // the top edge is left to the second title, turned to Player 2.
        if (auto* h = rectOf(header))
            h->place(table ? Vec2{0.5f, 0} : Vec2{0.5f, 1}, table ? Vec2{0, cardsTop + 60} : Vec2{0, headerY},
                     {900, 120});
        if (auto* p = rectOf(plaque)) {
            p->place({1, 0}, {-cardGap, cardsTop + 8}, {360, 64}, {1, 0});
            plaque.get()->setActive(!table);
        }
        if (auto* t = rectOf(title2)) {
            t->place({0.5f, 1}, {0, farTitleY}, {900, 90});
            title2.get()->setLocalEulerAngles({0, 0, 180});
            title2.get()->setActive(table);
        }
    }

private:
    static ui::RectTransform* rectOf(const engine::ObjectRef& r) {
        GameObject* o = r.get();
        return o ? o->getComponent<ui::RectTransform>() : nullptr;
    }
    Vec2 laidOutFor_{-1, -1};
};

// --- the card pictures: a little painted scene of each arena ---

Color iconPixel(int arena, float u, float v) {
    auto sky = [&](Color top, Color horizon, float at) {
        return engine::lerp(horizon, top, engine::clamp01((v - at) / (1 - at)));
    };
    switch (arena) {
        case 0: {  // a roof at sunset among towers
            Color c = sky({0.30f, 0.45f, 0.78f, 1}, {0.99f, 0.70f, 0.45f, 1}, 0.3f);
            float tower = textures::hash(static_cast<int>(u * 14), 0, 3);
            if (v < 0.35f + 0.45f * tower && v > 0.3f) {
                bool window = (static_cast<int>(u * 140) % 3 == 0) && (static_cast<int>(v * 90) % 3 == 0) &&
                              textures::hash(static_cast<int>(u * 140), static_cast<int>(v * 90), 5) > 0.5f;
                c = window ? Color{1.0f, 0.85f, 0.5f, 1} : Color{0.24f, 0.22f, 0.28f, 1};
            }
            if (v < 0.3f)
                c = engine::lerp(Color{0.55f, 0.53f, 0.5f, 1}, Color{0.7f, 0.68f, 0.64f, 1}, v / 0.3f);
            if (v > 0.27f && v < 0.31f)
                c = ((static_cast<int>(u * 30) % 2) ? Color{0.95f, 0.75f, 0.1f, 1}
                                                    : Color{0.1f, 0.1f, 0.1f, 1});
            return c;
        }
        case 1: {  // a tank and the flare over black oil on the deck
            Color c = sky({0.18f, 0.15f, 0.28f, 1}, {0.93f, 0.50f, 0.25f, 1}, 0.35f);
            if (std::abs(u - 0.82f) < 0.012f && v > 0.35f && v < 0.88f) c = Color{0.12f, 0.1f, 0.1f, 1};
            float fx = (u - 0.82f) / 0.03f, fy = (v - 0.92f) / 0.06f;
            if (fx * fx + fy * fy < 1) c = Color{1.0f, 0.75f, 0.3f, 1};
            float tx = (u - 0.3f) / 0.2f;
            if (std::abs(tx) < 1 && v > 0.35f && v < 0.62f + 0.03f * std::sqrt(1 - tx * tx))
                c = Color{0.82f, 0.80f, 0.76f, 1};
            if (v < 0.35f) c = Color{0.30f, 0.31f, 0.33f, 1};
            float ox = (u - 0.6f) / 0.3f, oy = (v - 0.17f) / 0.1f;
            float oil = ox * ox + oy * oy;
            if (oil < 1) {
                float hue = textures::fractal(u, v, 81) * 6.28f * 2;
                Color sheen{0.5f + 0.5f * std::cos(hue), 0.5f + 0.5f * std::cos(hue + 2.1f),
                            0.5f + 0.5f * std::cos(hue + 4.2f), 1};
                c = engine::lerp(Color{0.02f, 0.02f, 0.03f, 1}, sheen, 0.35f * (1 - oil));
            }
            return c;
        }
        case 2: {  // the stepped pyramid in the sun
            Color c = sky({0.2f, 0.45f, 0.88f, 1}, {0.97f, 0.88f, 0.66f, 1}, 0.32f);
            float sx = (u - 0.82f) / 0.06f, sy = (v - 0.82f) / 0.1f;
            if (sx * sx + sy * sy < 1) c = Color{1.0f, 0.98f, 0.85f, 1};
            if (v < 0.32f) c = Color{0.93f, 0.80f, 0.56f, 1};
            float half = 0.34f - (v - 0.25f) * 0.62f;
            if (v > 0.25f && v < 0.80f && std::abs(u - 0.45f) < half) {
                bool step = static_cast<int>((v - 0.25f) * 16) % 2 == 0;
                c = u < 0.45f ? Color{0.90f, 0.72f, 0.46f, 1} : Color{0.70f, 0.53f, 0.33f, 1};
                if (step) c = textures::shade(c, 0.9f);
            }
            if (v > 0.74f && v < 0.80f && std::abs(u - 0.45f) < half) c = Color{1.0f, 0.80f, 0.3f, 1};
            return c;
        }
        default: {  // an island with a palm in a turquoise sea
            Color c = sky({0.1f, 0.42f, 0.86f, 1}, {0.8f, 0.93f, 1.0f, 1}, 0.42f);
            if (v < 0.42f)
                c = engine::lerp(Color{0.05f, 0.35f, 0.55f, 1}, Color{0.2f, 0.7f, 0.8f, 1}, v / 0.42f);
            float ix = (u - 0.5f) / 0.34f, iy = (v - 0.3f) / 0.12f;
            float island = ix * ix + iy * iy;
            if (island < 1.35f && v > 0.18f) c = Color{0.6f, 0.9f, 0.9f, 1};
            if (island < 1 && v > 0.22f) c = Color{0.95f, 0.84f, 0.60f, 1};
            float trunk = u - (0.5f + (v - 0.3f) * 0.35f);
            if (std::abs(trunk) < 0.012f && v > 0.3f && v < 0.72f) c = Color{0.45f, 0.32f, 0.2f, 1};
            for (int f = 0; f < 5; ++f) {
                float a = -0.4f + f * 0.8f;
                float cx = 0.64f + std::cos(a + 1.2f) * 0.11f,
                      cy = 0.72f + std::sin(a + 1.2f) * 0.04f - 0.02f;
                float lx = (u - cx) / 0.09f, ly = (v - cy) / 0.025f;
                if (lx * lx + ly * ly < 1) c = Color{0.2f, 0.55f, 0.2f, 1};
            }
            return c;
        }
    }
}

std::shared_ptr<engine::Texture> arenaIcon(engine::Engine& e, int arena) {
    return textures::cached(e, "Textures/ArenaIcon" + std::to_string(arena), [arena] {
        const int w = 256, h = 128;
        engine::Image img(w, h, 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.set(x, y, iconPixel(arena, (x + 0.5f) / w, (y + 0.5f) / h));
        return img;
    });
}

// --- building the scene ---

GameObject& buildPreview(engine::Scene& scene, int index) {
    auto& e = scene.engine();
    const Arena& a = arenaList[index];
    GameObject& root = scene.createObject("Preview " + std::string(a.title));
    ArenaLook look = a.look(e);
    auto& air = root.addComponent<PreviewLook>();
    air.ambient = look.ambient;
    air.fog = look.fog;
    air.fogColour = look.fogColour;
    air.fogDensity = look.fogDensity;
    air.orbitRadius = a.orbitRadius;
    air.orbitHeight = a.orbitHeight;
    addSun(scene, look, &root);
    ArenaKit kit{scene, &root, false};
    a.buildSet(kit);
    return root;
}

// A card: the picture and name preview the arena; the button on it chooses it.
GameObject& buildCard(engine::Scene& scene, GameObject& parent, int index, GameObject& interfaceRoot,
                      GameObject& preview) {
    auto& e = scene.engine();
    const Arena& a = arenaList[index];
    const std::string title(a.title);
    GameObject& card = kit::widget(scene, parent, "Card " + title, {0.5f, 0}, {0, 0}, cardSize);
    GameObject& frame = kit::widget(scene, card, "Highlight", {0.5f, 0.5f}, {0, 0}, cardSize + Vec2{10, 10});
    kit::panel(frame, kit::accentColour).raycastTarget = false;

    GameObject& face = kit::stretched(scene, card, "Preview " + title);
    kit::panel(face, Color{0.08f, 0.09f, 0.12f, 0.94f});
    auto& show = face.addComponent<ui::Button>();
    show.onClick.push_back(
        engine::Binding{engine::ObjectRef(interfaceRoot), "MapImages", "setNewImage", std::to_string(index)});
    kit::addClick(scene, show);

    GameObject& picture =
        kit::widget(scene, face, "Picture", {0.5f, 1}, {0, -8}, {cardSize.x - 16, 92}, {0.5f, 1});
    auto& img = picture.addComponent<ui::Image>();
    img.sprite = engine::Sprite::create(arenaIcon(e, index));
    img.raycastTarget = false;
    GameObject& band =
        kit::widget(scene, face, "Band", {0.5f, 1}, {0, -100}, {cardSize.x - 16, 4}, {0.5f, 1});
    kit::panel(band, a.accent, false).raycastTarget = false;
    GameObject& name = kit::widget(scene, face, "Name", {0, 0}, {12, 62}, {cardSize.x - 24, 30}, {0, 0.5f});
    kit::label(name, "<b>" + title + "</b>", 20, ui::TextAnchor::middleLeft);

    kit::button(scene, face, "Choose " + title, {0.5f, 0}, {0, 26}, {cardSize.x - 24, 40}, "FIGHT HERE",
                engine::Binding{engine::ObjectRef(interfaceRoot), "MapSelect", "setMap", title},
                Color{0.86f, 0.52f, 0.12f, 1}, 18);

    auto& light = card.addComponent<CardHighlight>();
    light.preview = engine::ObjectRef(preview);
    light.frame = engine::ObjectRef(frame);
    frame.setActive(preview.activeSelf());
    return card;
}

ui::Text& title(engine::Scene& scene, GameObject& parent, const std::string& name, int size) {
    GameObject& o = kit::widget(scene, parent, name, {0.5f, 1}, {0, farTitleY}, {900, 90});
    auto& t = kit::label(o, std::string(MapImages::titles[0]), size, ui::TextAnchor::middleCenter);
    t.bold = true;
    return t;
}

// The setup object, the preview camera and the interface over the previews.
void buildInterface(engine::Scene& scene, const std::vector<GameObject*>& previews) {
    auto& e = scene.engine();
    ui::ensureEventSystem(scene);

    // Made here, a root of its own (the choice's interface is hidden when an arena is chosen).
    GameObject& setupObject = scene.createObject(std::string(names::gameSetup));
    setupObject.addComponent<GameSetup>();
    setupObject.addComponent<levelLoadingScreen>().fadeColorAnimationClip = colourFadeClip(e);

    GameObject& cam = scene.createObject("Preview Camera");
    auto& c = cam.addComponent<engine::Camera>();
    c.fieldOfView = 50;
    c.farClipPlane = 600;
    cam.addComponent<PreviewOrbit>();

    GameObject& root = scene.createObject("Arena Choice");
    auto& canvas = root.addComponent<ui::Canvas>();
    canvas.referenceResolution = {1280, 720};
    auto& select = root.addComponent<MapSelect>();
    select.GameSetup = engine::ObjectRef(setupObject);
    auto& images = root.addComponent<MapImages>();
    for (int i = 0; i < 4; ++i) {
        images.maps.push_back(engine::ObjectRef(previews[static_cast<std::size_t>(i)]));
        images.skyboxes.push_back(arenaList[i].look(e).sky);
    }

    // The top of the screen: what to do and the arena's title.
    GameObject& header = kit::widget(scene, root, "Header", {0.5f, 1}, {0, headerY}, {900, 120});
    // A soft dark plate keeps the title readable over a bright sky.
    kit::panel(kit::widget(scene, header, "Plate", {0.5f, 0.5f}, {0, -4}, {780, 132}),
               Color{0.03f, 0.04f, 0.06f, 0.45f})
        .raycastTarget = false;
    GameObject& prompt = kit::widget(scene, header, "Prompt", {0.5f, 1}, {0, 0}, {900, 36}, {0.5f, 1});
    kit::label(prompt, "<b>CHOOSE YOUR ARENA</b>", 22, ui::TextAnchor::middleCenter, kit::accentColour);
    auto& text1 = kit::label(kit::widget(scene, header, "Title", {0.5f, 0}, {0, 0}, {900, 84}, {0.5f, 0}),
                             std::string(MapImages::titles[0]), 64, ui::TextAnchor::middleCenter);
    text1.bold = true;
    // The second title: on a plaque above the cards side by side, turned to the far side at a table.
    GameObject& plaque = kit::widget(scene, root, "Plaque", {1, 0}, {-16, 200}, {360, 64}, {1, 0});
    kit::panel(plaque, kit::panelColour);
    kit::label(kit::widget(scene, plaque, "Caption", {0, 1}, {16, -6}, {200, 20}, {0, 1}), "NOW SHOWING", 13,
               ui::TextAnchor::upperLeft, kit::mutedText);
    GameObject& plaqueTitle = kit::widget(scene, plaque, "Title", {0, 0}, {16, 6}, {330, 36}, {0, 0});
    auto& plaqueText =
        kit::label(plaqueTitle, std::string(MapImages::titles[0]), 26, ui::TextAnchor::lowerLeft);
    plaqueText.bold = true;
    ui::Text& farTitle = title(scene, root, "Title (Player 2)", 52);
    images.text1 = engine::Ref<ui::Text>(&text1);
    images.text2 =
        engine::Ref<ui::Text>(session(e).layout == engine::ScreenLayout::table ? &farTitle : &plaqueText);

    GameObject& strip = kit::stretched(scene, root, "Cards");
    auto& layout = root.addComponent<ChoiceLayout>();
    layout.canvas = engine::Ref<ui::Canvas>(&canvas);
    layout.header = engine::ObjectRef(header);
    layout.plaque = engine::ObjectRef(plaque);
    layout.title2 = engine::ObjectRef(farTitle.object());
    layout.table = session(e).layout == engine::ScreenLayout::table;
    for (int i = 0; i < 4; ++i)
        layout.cards.push_back(
            engine::ObjectRef(buildCard(scene, strip, i, root, *previews[static_cast<std::size_t>(i)])));

    images.setNewImage(0);
    layout.apply();
}

}  // namespace

void planArenaChoice(engine::SceneBuild& plan) {
    // A preview a frame, its pictures drawn on workers, so the fade in front of the load never stalls.
    auto previews = std::make_shared<std::vector<GameObject*>>(4, nullptr);
    for (int i = 0; i < 4; ++i)
        plan.step("preview of " + std::string(arenaList[i].title), [&plan, previews, i] {
            textureJobs::Deferred onWorkers(plan.engine());
            (*previews)[static_cast<std::size_t>(i)] = &buildPreview(plan.scene(), i);
        });
    plan.step("choice", [&plan, previews] {
        textureJobs::Deferred onWorkers(plan.engine());
        buildInterface(plan.scene(), *previews);
    });
    plan.waitUntil("pictures", [&plan] { return textureJobs::finish(plan.engine()); });
    plan.onActivate([&plan] { textureJobs::finishAll(plan.engine()); });  // a load run at once
}

}  // namespace gearbrawl::content
