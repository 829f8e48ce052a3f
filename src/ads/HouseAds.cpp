// The house advertising service: its record of calls, the interstitial's background load, and the
// banner and interstitial drawn on a canvas of their own above every other.
#include "ads/HouseAds.h"

#include <algorithm>
#include <cmath>

#include "engine/console/console.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/input/devices.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace gearbrawl {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Above every canvas of the game, the fade and the loading indicator included.
constexpr int overlayOrder = 1000;
// Used both to lay the card out and to fit it to the screen. The positions inside the card are
// fixed numbers in showInterstitial(), so a change here means moving them too.
constexpr Vec2 cardSize{760, 430};
constexpr float bannerRotationSeconds = 8;  // wall seconds each house banner shows before the next

// Copies the view into a string so that it can be joined with +; no quotation marks are added.
std::string quoted(std::string_view s) { return std::string(s); }

// Position is the offset of the pivot from the anchor. Callers that pin something to a corner or
// edge pass the same value for both: with {1, 1} twice and a position of {-24, -24}, the widget's
// top right corner sits 24 units in from the parent's.
GameObject& widget(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject& o = parent.scene()->createObject(std::move(name), &parent);
    o.addComponent<ui::RectTransform>().place(anchor, position, size, pivot);
    return o;
}

// Images let touches through unless catches is set, so a banner's pictures do not block the game's
// controls under them. Only the interstitial's backdrop sets it.
ui::Image& paint(GameObject& o, Color colour, std::shared_ptr<engine::Sprite> sprite = nullptr, bool catches = false) {
    auto& img = o.addComponent<ui::Image>();
    img.color = colour;
    img.sprite = std::move(sprite);
    img.raycastTarget = catches;
    return img;
}

ui::Text& write(GameObject& o, std::string text, int size, ui::TextAnchor align, Color colour, bool bold = false) {
    auto& t = o.addComponent<ui::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = align;
    t.color = colour;
    t.bold = bold;
    t.wrap = false;
    return t;
}

// Scales the three colour channels and leaves alpha alone; a factor of 1 gives the colour back
// unchanged.
Color darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The box function is optional: without one the result is null and the image gets no sprite. Sizes
// are cut to whole numbers, so a 52.5 x 25 button asks for a 52 x 25 box.
std::shared_ptr<engine::Sprite> boxOf(const HouseCreative& c, Vec2 size, float radius) {
    return c.box ? c.box(static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(radius)) : nullptr;
}

// The small yellow mark every advert carries.
void adBadge(GameObject& parent, const HouseCreative& c, Vec2 anchor, Vec2 position, Vec2 size, int fontSize) {
    GameObject& badge = widget(parent, "Ad Badge", anchor, position, size, anchor);
    paint(badge, Color{0.99f, 0.82f, 0.2f, 1}, boxOf(c, size, size.y * 0.25f));
    GameObject& label = widget(badge, "Label", {0.5f, 0.5f}, {0, 0}, size);
    write(label, "Ad", fontSize, ui::TextAnchor::middleCenter, Color{0.1f, 0.08f, 0.02f, 1}, true);
}

// Cycles a shown banner through the house creatives, in wall time, as served banners do.
class BannerView final : public engine::Behaviour {
public:
    std::vector<HouseCreative> creatives;
    int showing = 0;
    float shownFor = 0;
    GB_FIELDS(BannerView, showing, shownFor);

    void update() override {
        // With one creative there is nothing to change to, and with none apply() would have no
        // entry to read.
        if (creatives.size() < 2) return;
        shownFor += clock().unscaledDeltaTime();
        if (shownFor < bannerRotationSeconds) return;
        shownFor = 0;
        // Wraps round at the end of the list: with three creatives, 2 is followed by 0.
        showing = (showing + 1) % static_cast<int>(creatives.size());
        apply();
    }
    // Finds the banner's children by the names showBanner() gave them and skips those that are
    // absent. Only the two texts and the icon's tint change; the rest of the banner keeps the look
    // of the creative it was built with.
    void apply() {
        const HouseCreative& c = creatives[static_cast<std::size_t>(showing)];
        auto set = [&](std::string_view path, const std::string& text) {
            if (GameObject* o = object().findChild(path))
                if (auto* t = o->getComponent<ui::Text>()) t->text = text;
        };
        set("Headline", c.headline);
        set("Tagline", c.tagline);
        if (GameObject* icon = object().findChild("Icon"))
            if (auto* img = icon->getComponent<ui::Image>()) img->color = c.accent;
    }
};

// Closes the interstitial on the back key, turns its emblem, and fits its card to the screen.
class InterstitialView final : public engine::Behaviour {
public:
    engine::ObjectRef card, emblem;
    HouseAds* service = nullptr;
    GB_FIELDS(InterstitialView, card, emblem);

    void update() override {
        if (engine::inputOf(engine()).buttonDown(engine::cancelButton) && service) {
            service->closeInterstitial();
            // The advert has just been hidden and marked for removal, so its emblem needs no
            // further turn.
            return;
        }
        // Wall time keeps the emblem turning while game time stands still.
        if (GameObject* e = emblem.get()) e->rotate(engine::Vec3{0, 0, -20 * clock().unscaledDeltaTime()});
    }
    void lateUpdate() override {
        GameObject* c = card.get();
        auto node = c && c->parent() ? ui::locate(*c->parent()) : std::nullopt;
        if (!node) return;
        // Leaves 32 units of the parent's width and 150 of its height free, and never enlarges the
        // card. A parent 640 wide and tall enough gives (640 - 32) / 760 = 0.8. It is worked out
        // anew each time, so the card follows a change of window size.
        float fit = std::min({1.0f, (node->rect.width - 32) / cardSize.x, (node->rect.height - 150) / cardSize.y});
        c->setLocalScale({fit, fit, 1});
    }
};

}  // namespace

// Accepts the words random, ready and fail, or a number of seconds from 0 to 3600; other text
// gives nullopt. The result starts from the defaults, so assigning it to a service also puts its
// delay range and failure chance back to them.
std::optional<AdsBehaviour> AdsBehaviour::parse(std::string_view text) {
    AdsBehaviour b;
    if (text == "random") return b;
    if (text == "ready") {
        b.kind = Kind::ready;
        return b;
    }
    if (text == "fail") {
        b.kind = Kind::fail;
        return b;
    }
    auto seconds = engine::numbers::realAs<double>(text);
    if (!seconds || *seconds < 0 || *seconds > 3600) return std::nullopt;
    b.kind = Kind::delay;
    b.delaySeconds = *seconds;
    return b;
}

std::string AdsBehaviour::describe() const {
    switch (kind) {
        case Kind::ready: return "ready";
        case Kind::fail: return "fail";
        case Kind::delay: return engine::detail::formatFloat(delaySeconds) + " s";
        // Leaves the switch to share the return below, which also serves as the answer for a value
        // outside the enum.
        case Kind::random: break;
    }
    return "random";
}

HouseAds::HouseAds(engine::Engine& engine, std::uint64_t seed) : engine_(engine), random_(seed) {}

HouseAds::~HouseAds() = default;

AdvertisingSdk* advertisingOf(engine::Engine& engine) { return engine.subsystem<AdvertisingSdk>(); }

HouseAds& installHouseAds(engine::Engine& engine, std::uint64_t seed) {
    // A second install returns the service already there and ignores the new seed.
    if (HouseAds* h = engine.subsystem<HouseAds>()) return *h;
    return engine.addSubsystem<HouseAds>(engine, seed);
}

const HouseCreative& HouseAds::creative(std::size_t i) {
    // Puts a built-in creative in an empty list, so the remainder below never divides by zero and
    // callers always get one. The result refers into the list, so it must not be held across a
    // change to it.
    if (creatives.empty()) creatives.push_back({"GEARBRAWL", "Two robots. One screen.", {"Four arenas", "Eight weapon slots"}, {}, {}, {}, {}, {}, {}});
    return creatives[i % creatives.size()];
}

// --- the service's operations ---

void HouseAds::initialise(std::string_view bannerId, std::string_view videoId) {
    record("initialise(" + quoted(bannerId) + ", " + quoted(videoId) + ")");
    initialised_ = true;
}

void HouseAds::setTestMode(bool on) {
    record(std::string("setTestMode(") + (on ? "true" : "false") + ")");
    testMode_ = on;
}

void HouseAds::showBanner(BannerSize size, BannerPosition position, float verticalOffset, std::string_view name) {
    record("showBanner(" + std::to_string(size.width) + "x" + std::to_string(size.height) + ", " +
           (position == BannerPosition::topCentre ? "top centre" : "bottom centre") + ", " +
           engine::detail::formatFloat(verticalOffset) + ", " + quoted(name) + ")");
    // Calls are recorded before they are checked, so the record also shows those that had no
    // effect, like a banner asked for before initialise().
    if (!initialised_) return;
    dropBanner(name);
    bool top = position == BannerPosition::topCentre;
    const HouseCreative& c = creative(0);
    Vec2 anchor{0.5f, top ? 1.0f : 0.0f};
    Vec2 box{static_cast<float>(size.width), static_cast<float>(size.height)};
    // The offset moves the banner inwards from its edge: 10 becomes y = -10 at the top and +10 at
    // the bottom. The object carries the banner's name, which dropBanner() and bannerObject()
    // search for.
    GameObject& banner = widget(overlay(), std::string(name), anchor, {0, top ? -verticalOffset : verticalOffset}, box, anchor);
    paint(banner, c.background, boxOf(c, box, 6));
    GameObject& strip = widget(banner, "Accent", {0.5f, 0}, {0, 1}, {box.x - 8, 2}, {0.5f, 0});
    paint(strip, c.accent);
    // Inner sizes are fractions of the banner's height, so they scale with it: at a height of 50
    // the icon is 37 square and the headline's font size is 15.
    float h = box.y;
    // BannerView looks up Icon, Headline and Tagline by these names. If one is renamed here alone,
    // that part stops changing with the rotation, without an error.
    GameObject& icon = widget(banner, "Icon", {0, 0.5f}, {h * 0.56f, 0}, {h * 0.74f, h * 0.74f});
    paint(icon, c.accent, c.icon);
    GameObject& headline = widget(banner, "Headline", {0, 1}, {h * 1.1f, -h * 0.12f}, {box.x - h * 2.5f, h * 0.42f}, {0, 1});
    write(headline, c.headline, static_cast<int>(h * 0.3f), ui::TextAnchor::middleLeft, Color::white(), true);
    GameObject& tagline = widget(banner, "Tagline", {0, 0}, {h * 1.1f, h * 0.12f}, {box.x - h * 2.5f, h * 0.36f}, {0, 0});
    write(tagline, c.tagline, static_cast<int>(h * 0.22f), ui::TextAnchor::middleLeft, Color{0.72f, 0.77f, 0.86f, 1});
    GameObject& play = widget(banner, "Play", {1, 0.5f}, {-h * 0.7f, 0}, {h * 1.05f, h * 0.5f});
    paint(play, c.accent, boxOf(c, {h * 1.05f, h * 0.5f}, h * 0.16f));
    GameObject& playLabel = widget(play, "Label", {0.5f, 0.5f}, {0, 0}, {h * 1.05f, h * 0.5f});
    write(playLabel, "PLAY", static_cast<int>(h * 0.24f), ui::TextAnchor::middleCenter, darker(c.background, 1), true);
    adBadge(banner, c, {0, 1}, {3, -3}, {h * 0.38f, h * 0.24f}, static_cast<int>(h * 0.17f));
    auto& view = banner.addComponent<BannerView>();
    // The view gets its own copy of the list, so later changes to the service's creatives do not
    // reach a banner already shown. Its index starts at 0, which matches the creative drawn above.
    view.creatives = creatives;
    banners_.emplace_back(banner);
}

void HouseAds::removeBanner(std::string_view name) {
    record("removeBanner(" + quoted(name) + ")");
    dropBanner(name);
}

void HouseAds::loadInterstitial() {
    record("loadInterstitial()");
    // A load starts only from none or failed. Asking again during a load does not restart its
    // countdown, a ready advert is not thrown away, and a failed load can be tried again.
    if (!initialised_ || state_ == Interstitial::loading || state_ == Interstitial::ready ||
        state_ == Interstitial::showing)
        return;
    state_ = Interstitial::loading;
    willFail_ = false;
    switch (behaviour.kind) {
        case AdsBehaviour::Kind::ready: remaining_ = 0; break;
        case AdsBehaviour::Kind::delay: remaining_ = behaviour.delaySeconds; break;
        case AdsBehaviour::Kind::fail:
            remaining_ = behaviour.minDelay;
            willFail_ = true;
            break;
        case AdsBehaviour::Kind::random:
            // The delay is drawn before the failure, both from the seeded generator. Swapping or
            // adding draws changes the outcomes a given seed leads to.
            remaining_ = random_.range(static_cast<float>(behaviour.minDelay), static_cast<float>(behaviour.maxDelay));
            willFail_ = random_.value() < behaviour.failChance;
            break;
    }
    // A load without delay ends within this call, so the advert can be ready as soon as the caller
    // asks; otherwise afterUpdate() counts the rest down.
    if (remaining_ <= 0) finishLoad();
}

bool HouseAds::isInterstitialReady() {
    bool ready = initialised_ && state_ == Interstitial::ready;
    // The answer goes into the record too, which tells a refused advert from one that was never
    // asked about.
    record(std::string("isInterstitialReady() -> ") + (ready ? "true" : "false"));
    return ready;
}

void HouseAds::showInterstitial() {
    record("showInterstitial()");
    if (!initialised_ || state_ != Interstitial::ready) return;
    state_ = Interstitial::showing;
    // Each advert shown moves on to the next creative, and creative() wraps the growing count.
    // Calls refused above use up no turn.
    const HouseCreative& c = creative(nextCreative_++);

    GameObject& root = widget(overlay(), "Interstitial", {0.5f, 0.5f}, {0, 0}, {100, 100});
    root.getComponent<ui::RectTransform>()->stretch();
    // The backdrop catches every touch: a tap anywhere closes the advert and nothing beneath hears it.
    auto& backdrop = paint(root, c.background, c.backdrop, true);
    auto& close = root.addComponent<ui::Button>();
    close.targetGraphic = engine::Ref<ui::Graphic>(&backdrop);
    close.pressedColor = Color{0.9f, 0.9f, 0.9f, 1};
    // The listener holds a plain pointer to the service, as the view below does, so the service
    // must outlive the advert's object.
    close.clickListeners.push_back([this] { closeInterstitial(); });

    GameObject& card = widget(root, "Card", {0.5f, 0.5f}, {0, 10}, cardSize);
    // The card is a lightened form of the background: a red channel of 0.1 becomes 0.1 * 1.9 +
    // 0.03 = 0.22.
    paint(card, Color{c.background.r * 1.9f + 0.03f, c.background.g * 1.9f + 0.03f, c.background.b * 1.9f + 0.05f, 0.96f},
          boxOf(c, cardSize, 22));
    GameObject& band = widget(card, "Accent", {0.5f, 1}, {0, -14}, {cardSize.x - 60, 5}, {0.5f, 1});
    paint(band, c.accent, boxOf(c, {cardSize.x - 60, 5}, 2));
    GameObject& halo = widget(card, "Halo", {0, 0.5f}, {180, -8}, {330, 330});
    paint(halo, Color{c.accent.r, c.accent.g, c.accent.b, 0.35f}, c.glow);
    GameObject& emblem = widget(card, "Emblem", {0, 0.5f}, {180, -8}, {200, 200});
    paint(emblem, c.accent, c.icon);
    GameObject& title = widget(card, "Title", {0, 1}, {330, -46}, {400, 70}, {0, 1});
    auto& titleText = write(title, c.headline, 40, ui::TextAnchor::middleLeft, Color::white(), true);
    // A long headline shrinks to fit its box, down to size 22 at the least.
    titleText.bestFit = true;
    titleText.minSize = 22;
    titleText.maxSize = 40;
    // Rows start 134 below the card's top and follow every 46 units: -134, -180, -226, -272. Four
    // fit, the last ending at 308, since the call button's top edge lies 430 - 44 - 60 = 326 below
    // the card's top.
    float y = -134;
    for (const auto& point : c.points) {
        GameObject& line = widget(card, "Point", {0, 1}, {348, y}, {390, 36}, {0, 1});
        auto& t = write(line, point, 21, ui::TextAnchor::middleLeft, Color{0.86f, 0.89f, 0.95f, 1});
        t.bestFit = true;
        t.minSize = 14;
        t.maxSize = 21;
        // The bullet is a child of its row, so it moves with it; the negative x puts it left of
        // the text.
        GameObject& dot = widget(line, "Bullet", {0, 0.5f}, {-14, 0}, {9, 9});
        paint(dot, c.accent, boxOf(c, {9, 9}, 4));
        y -= 46;
    }
    GameObject& call = widget(card, "Call", {0, 0}, {334, 44}, {240, 60}, {0, 0});
    paint(call, c.accent, boxOf(c, {240, 60}, 14));
    GameObject& callLabel = widget(call, "Label", {0.5f, 0.5f}, {0, 1}, {240, 60});
    write(callLabel, "PLAY NOW", 24, ui::TextAnchor::middleCenter, darker(c.background, 1), true);

    adBadge(root, c, {0, 1}, {18, -18}, {46, 26}, 16);
    // The cross has no button of its own. Closing is the work of the button on the root.
    GameObject& cross = widget(root, "Close", {1, 1}, {-24, -24}, {48, 48}, {1, 1});
    paint(cross, Color{1, 1, 1, 0.16f}, boxOf(c, {48, 48}, 24));
    GameObject& crossLabel = widget(cross, "Label", {0.5f, 0.5f}, {0, 1}, {48, 48});
    write(crossLabel, "\xE2\x9C\x95", 24, ui::TextAnchor::middleCenter, Color::white(), true);
    GameObject& hint = widget(root, "Hint", {0.5f, 0}, {0, 34}, {700, 30}, {0.5f, 0});
    write(hint, "Tap anywhere or press Back to close", 18, ui::TextAnchor::middleCenter, Color{0.7f, 0.74f, 0.82f, 1});

    auto& view = root.addComponent<InterstitialView>();
    view.card = engine::ObjectRef(card);
    view.emblem = engine::ObjectRef(emblem);
    view.service = this;
    interstitial_ = engine::ObjectRef(root);
}

void HouseAds::closeInterstitial() {
    // The button, the back key and the console all lead here, so a second call for the same advert
    // must do nothing. Going back to none also lets the next load begin.
    if (state_ != Interstitial::showing) return;
    state_ = Interstitial::none;
    if (GameObject* o = interstitial_.get()) {
        // Hidden at once, so the closing tap's release finds nothing of it; removed at the end of the frame.
        o->setActive(false);
        o->scene()->destroy(*o);
    }
    interstitial_.reset();
}

void HouseAds::dropBanner(std::string_view name) {
    for (auto& b : banners_)
        if (GameObject* o = b.get(); o && o->name() == name) {
            // Hiding comes first so that bannersShown() and bannerObject() leave the banner out at
            // once, without waiting for its removal.
            o->setActive(false);
            o->scene()->destroy(*o);
            b.reset();
        }
    // Clears the references emptied above, and those whose object went away by another route.
    std::erase_if(banners_, [](const engine::ObjectRef& r) { return !r.get(); });
}

void HouseAds::finishLoad() {
    // A failed load leaves nothing to show: isInterstitialReady() answers false until a later load
    // succeeds.
    state_ = willFail_ ? Interstitial::failed : Interstitial::ready;
    remaining_ = 0;
    if (willFail_) engine::log::message("house adverts: the interstitial failed to load");
}

// --- what is shown ---

GameObject& HouseAds::overlay() {
    // The canvas is made on first need and made again if the old one is gone or on its way out, so
    // nothing new is attached to an object about to vanish.
    if (GameObject* o = overlay_.get(); o && !o->isBeingRemoved()) return *o;
    GameObject& root = engine_.scene().createObject("Adverts");
    // Without this a scene change would take the canvas away, and with it a banner meant to stay
    // until removeBanner().
    root.keepAcrossSceneLoads();
    auto& canvas = root.addComponent<ui::Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 1;  // banners keep their size in points on any window shape
    canvas.sortingOrder = overlayOrder;
    overlay_ = engine::ObjectRef(root);
    return root;
}

std::vector<std::string> HouseAds::bannersShown() const {
    std::vector<std::string> out;
    for (const auto& b : banners_)
        if (GameObject* o = b.get(); o && o->activeInHierarchy()) out.push_back(o->name());
    return out;
}

GameObject* HouseAds::bannerObject(std::string_view name) const {
    for (const auto& b : banners_)
        if (GameObject* o = b.get(); o && o->activeInHierarchy() && o->name() == name) return o;
    return nullptr;
}

GameObject* HouseAds::interstitialObject() const {
    GameObject* o = interstitial_.get();
    return o && o->activeInHierarchy() ? o : nullptr;
}

std::string HouseAds::status() const {
    // Indexed by the state's numeric value, so the names must stand in the order of the
    // Interstitial enum; a new state needs its name at the matching place.
    const char* states[] = {"none", "loading", "ready", "failed", "showing"};
    std::string out = std::string("interstitial ") + states[static_cast<int>(state_)];
    if (state_ == Interstitial::loading) out += " (" + engine::detail::formatFloat(remaining_) + " s to go)";
    out += ", banners [";
    auto shown = bannersShown();
    for (std::size_t i = 0; i < shown.size(); ++i) out += (i ? ", " : "") + shown[i];
    // A full line reads, for example: interstitial none, banners [defaultBanner], loads random.
    out += "], loads " + behaviour.describe() + (initialised_ ? "" : ", not initialised") + (testMode_ ? ", test mode" : "");
    return out;
}

void HouseAds::afterUpdate(float) {
    // The service loads on its own clock: wall time, paused game or not.
    if (state_ != Interstitial::loading) return;
    remaining_ -= engine_.clock().unscaledDeltaTime();
    if (remaining_ <= 0) finishLoad();
}

void HouseAds::registerConsoleCommands(engine::Console& console) {
    using engine::Console;
    // The handler keeps a pointer to this service, so the service must still exist whenever the
    // command is run.
    console.addCommand("ads", "ads [calls | close | ready | fail | random | <seconds>]",
                       [this](std::span<const std::string> a) {
                           if (a.empty()) return Console::ok(status());
                           if (a[0] == "calls") {
                               std::string out = std::to_string(calls_.size()) + " calls";
                               for (const auto& c : calls_) out += " | " + c;
                               return Console::ok(out);
                           }
                           if (a[0] == "close") {
                               closeInterstitial();
                               return Console::ok(status());
                           }
                           auto b = AdsBehaviour::parse(a[0]);
                           if (!b) return Console::fail("usage: ads [calls | close | ready | fail | random | <seconds>]");
                           // Later loads follow the new behaviour as well; an advert already ready
                           // or showing is left as it is.
                           behaviour = *b;
                           // A load under way ends as now asked.
                           if (state_ == Interstitial::loading) {
                               // loadInterstitial() refuses while a load is under way, so the
                               // state is cleared first. The new delay counts from now: with 2
                               // seconds left, "ads 5" makes it 5.
                               state_ = Interstitial::none;
                               loadInterstitial();
                               // Relies on loadInterstitial() having just added its own entry at
                               // the end of the record; another recorded call in between would
                               // make this remove the wrong one.
                               calls_.pop_back();  // the service's own restart is not a call of the game's
                           }
                           return Console::ok(status());
                       });
}

}  // namespace gearbrawl
