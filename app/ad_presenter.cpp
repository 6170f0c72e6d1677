/*
 * Draws the simulated network's adverts with the engine's UI and reports the player's taps back
 * through callbacks. AdOverlayPresenter keeps no data of its own: it looks up two named root
 * objects in the persistent scene, builds them on a show when they are absent, and passes the
 * request to the component found there. AdOverlayScreen runs the full-screen countdown and decides
 * when closing is allowed, while AdBannerStrip lays out one banner. Hiding and querying look
 * without building, so before the first show they change nothing and report no advert.
 */
#include "app/ad_presenter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

namespace App {
namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Sprite;
using Engine::UI::UINode;
using Platform::AdFormat;

// These are lookup keys as well as names: FindRoot searches for the same text that the build
// functions give to the roots.
constexpr const char* OVERLAY_ROOT = "AdOverlay";
constexpr const char* BANNER_ROOT = "AdBanners";

constexpr Color DIM = Color::FromBytes(24, 14, 34, 214);
constexpr Color PLUM = Color::FromBytes(70, 40, 90);
constexpr Color SOFT_PLUM = Color::FromBytes(70, 40, 90, 170);
constexpr Color CLOSE = Color::FromBytes(120, 96, 140);
// Creatives take one of these, chosen by the network's name, so each network looks its own.
constexpr Color CREATIVE_COLOURS[] = {
    Color::FromBytes(255, 128, 170), Color::FromBytes(64, 200, 210), Color::FromBytes(255, 180, 64),
    Color::FromBytes(150, 120, 230), Color::FromBytes(96, 200, 120),
};

// A countdown this close to 0 counts as finished: frame steps do not add up to whole seconds
// exactly in floating point.
constexpr double FINISHED_EPSILON = 1e-3;

// Takes the name's hash modulo the five colours, so a network keeps its colour for the whole run;
// a hash of 12 gives index 2. Two networks can share a colour.
Color CreativeColour(const std::string& network) {
    size_t h = std::hash<std::string>{}(network);
    return CREATIVE_COLOURS[h % std::size(CREATIVE_COLOURS)];
}

struct Sprites {
    Sprite card, pill, circle;
};

// Drawn once per renderer (side by side) and kept: the first banner shows as the hub opens.
Sprites MakeSprites() {
    static Sprites s_made;
    Engine::Renderer* r = Engine::Renderer::Current();
    if (!r) return {};   // no drawing: plain colours
    // The cached set belongs to the renderer that made its textures. If another renderer is
    // current, the test fails and the pictures are drawn again for it.
    if (s_made.card.texture && s_made.card.texture->renderer() == r) return s_made;
    Sprites s;
    Engine::UI::ProceduralSprites::Shape card;
    card.width = card.height = 128;
    card.radius = 48;
    Engine::UI::ProceduralSprites::Shape pill;
    pill.width = pill.height = 96;
    pill.radius = 28;
    std::vector<Engine::UI::ProceduralSprites::Job> jobs{
        Engine::UI::ProceduralSprites::RoundedRectJob(card, "ads/card", &s.card),
        Engine::UI::ProceduralSprites::RoundedRectJob(pill, "ads/creative", &s.pill),
        Engine::UI::ProceduralSprites::CircleJob(128, Color::White(), 0, {}, "ads/close", &s.circle),
    };
    // The jobs write through pointers into `s`, so it is copied to the cache only after MakeAll
    // has filled it.
    Engine::UI::ProceduralSprites::MakeAll(*r, jobs);
    s_made = s;
    return s;
}

// The full-screen advert on its canvas: the countdown, the close rules and the callbacks.
class AdOverlayScreen final : public Engine::Component {
public:
    // Filled in by BuildOverlay. The methods below test Get() before use, so the screen keeps
    // working if one of these objects is gone.
    Ref<Engine::GameObject> fullscreen;
    Ref<Engine::UI::Text> network, countdown, hint;
    Ref<Engine::UI::Button> close, creative;
    Ref<Engine::UI::Text> creativeLabel;
    Ref<Engine::UI::Image> creativeImage;

    void Present(const Platform::AdOverlay& ad, Platform::AdOverlayCallbacks callbacks) {
        _format = ad.format;
        // A negative countdown is treated as 0, which makes the advert closable at once.
        _countdown = std::max(0.0f, ad.countdownSeconds);
        _start = Engine::Time::unscaledTimeAsDouble();
        _callbacks = std::move(callbacks);
        _showing = true;
        if (auto* t = network.Get()) t->setText(ad.networkName.empty() ? "Sponsored" : ad.networkName);
        if (auto* t = creativeLabel.Get())
            t->setText(ad.format == AdFormat::Rewarded ? "Watch and win!" : "Something new to try!");
        if (auto* i = creativeImage.Get()) i->setColor(CreativeColour(ad.networkName));
        if (auto* f = fullscreen.Get()) f->SetActive(true);
        // Sets the countdown, hint and close button now, so the first frame does not show what the
        // previous advert left there.
        Refresh();
    }

    // Dropping the callbacks also releases whatever they captured, and a click that arrives
    // afterwards is ignored because _showing is false.
    void Dismiss() {
        _showing = false;
        _callbacks = {};
        if (auto* f = fullscreen.Get()) f->SetActive(false);
    }

    bool showing() const { return _showing; }

    // Works from the clock instead of summing frame times, so a long frame cannot make it drift.
    // With a countdown of 5 that started at 10.0, the time 12.5 gives 2.5; at 14.9995 the 0.0005
    // left is within the tolerance and gives 0.
    float remaining() const {
        if (!_showing) return 0;
        double left = _countdown - (Engine::Time::unscaledTimeAsDouble() - _start);
        return left <= FINISHED_EPSILON ? 0.0f : static_cast<float>(left);
    }

    // Tells the network whether the countdown had finished, which decides if a rewarded advert
    // counts as watched. Closing a 30 second rewarded advert after 12 seconds calls
    // onClose(false); an interstitial at that point ignores the click.
    void OnCloseClicked() {
        if (!_showing) return;
        const bool finished = remaining() <= 0;
        if (!finished && _format != AdFormat::Rewarded) return;   // the button is off; a click from code
        // The network hides the overlay from inside onClose: keep the callback alive past it.
        auto onClose = _callbacks.onClose;
        // With a callback, hiding is left to the network; without one the screen has to dismiss
        // itself or it would stay up.
        if (onClose) onClose(finished);
        else Dismiss();
    }

    void OnCreativeClicked() {
        if (!_showing) return;
        // Copied for the same reason as onClose: the handler may hide the overlay, which clears
        // _callbacks while the call is still running.
        auto onClick = _callbacks.onClick;
        if (onClick) onClick();
    }

    // Format and remaining time are written only while an advert shows, so a reader should test
    // adShowing first.
    void WriteState(nlohmann::json& out) const override {
        out["adShowing"] = _showing;
        if (_showing) {
            out["adFormat"] = Platform::ToString(_format);
            out["remaining"] = remaining();
        }
    }

protected:
    void Update() override {
        if (_showing) Refresh();
    }
    void OnDestroy() override { _callbacks = {}; }

private:
    // Brings the widgets in line with the time left. It runs on Present and then each frame while
    // showing, and it keeps no state of its own.
    void Refresh() {
        const float left = remaining();
        const bool finished = left <= 0;
        if (auto* t = countdown.Get()) {
            t->gameObject().SetActive(!finished);
            // Rounding up keeps a "1" on screen through the last second: 2.5 shows as 3 and 0.2 as
            // 1. At 0 the label is already hidden.
            t->setText(std::to_string(static_cast<int>(std::ceil(left))));
        }
        // Must agree with the rule in OnCloseClicked: a rewarded advert can be given up at any
        // time, the other formats wait for the countdown.
        if (auto* b = close.Get()) b->setInteractable(finished || _format == AdFormat::Rewarded);
        if (auto* t = hint.Get()) {
            if (_format == AdFormat::Rewarded)
                t->setText(finished ? "Reward earned! Close the advert to collect it"
                                    : "Watch to the end to earn your reward");
            else
                t->setText(finished ? "You can close the advert now" : "The advert can be closed when the countdown ends");
        }
    }

    AdFormat _format = AdFormat::Interstitial;
    float _countdown = 0;
    double _start = 0;
    bool _showing = false;
    Platform::AdOverlayCallbacks _callbacks;
};

// One banner: its strip, its creative and the click of the banner shown now.
class AdBannerStrip final : public Engine::Component {
public:
    Ref<Engine::UI::Image> strip, creativeImage;
    Ref<Engine::UI::Text> networkLabel;
    std::function<void()> onClick;

    // Can be called again on an existing strip: it sets position, size, colours, label and click
    // from the view, so one object serves later banners of the same unit.
    void Apply(const Platform::AdBannerView& view) {
        auto* rect = gameObject().GetComponent<Engine::UI::RectTransform>();
        // Converts dp to canvas units: a banner of 320 by 50 dp becomes 960 by 150.
        const float h = view.size.height * AdOverlayPresenter::UNITS_PER_DP;
        const bool top = view.position == Platform::AdBannerPosition::TopCenter;
        // Anchoring from x 0 to 1 with a width delta of 0 spans the whole screen. Anchor and pivot
        // share the top or bottom edge, so the height grows inward from that edge.
        rect->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
        rect->setPivot({0.5f, top ? 1.0f : 0.0f});
        rect->setSizeDelta({0, h});
        rect->setAnchoredPosition({0, 0});
        if (auto* s = strip.Get()) {
            s->setColor({view.background.r, view.background.g, view.background.b, view.background.a});
            s->setRaycastTarget(view.background.a > 0);   // an invisible strip lets touches through
        }
        if (auto* c = creativeImage.Get()) {
            c->rectTransform()->setSizeDelta({view.size.width * AdOverlayPresenter::UNITS_PER_DP, h});
            c->setColor(CreativeColour(view.networkName));
        }
        if (auto* t = networkLabel.Get()) t->setText(view.networkName);
        onClick = view.onClick;
    }

    void Click() {
        // A copy, because the handler may hide this banner, and HideBanner clears onClick while it
        // would still be running.
        auto click = onClick;
        if (click) click();
    }

};

// A root already marked for destruction counts as absent, so callers build a new one instead of
// filling an object that is about to vanish.
Engine::GameObject* FindRoot(const char* name) {
    Engine::Scene& persistent = Engine::SceneManager::PersistentScene();
    Engine::GameObject* root = persistent.Find(name);
    return root && !root->isDestroyRequested() ? root : nullptr;
}

// Builds the whole tree once and leaves it hidden; Present fills in the texts and switches it on.
// The labels do not take raycasts, so a tap on a text reaches the button or image behind it.
AdOverlayScreen& BuildOverlay() {
    const Sprites sprites = MakeSprites();
    UINode root(Engine::SceneManager::PersistentScene().CreateRoot(OVERLAY_ROOT));
    root.Add<Engine::UI::Canvas>().setSortingOrder(AdOverlayPresenter::SORTING_ORDER);
    auto& screen = root.Add<AdOverlayScreen>();

    UINode full = root.Child("Fullscreen").Stretch();
    screen.fullscreen = &full.go();
    full.Child("Dim").Stretch().AddImage({}, DIM);

    UINode card = full.Child("Card").Size(900, 1240).Pos(0, 40);
    card.AddImage(sprites.card, Color::White());
    Engine::UI::Text& title =
        card.Child("Title").Anchor({0.5f, 1}).Size(780, 110).Pos(0, -48).AddText("Advertisement", 66, PLUM);
    title.setBold(true);
    title.setRaycastTarget(false);
    Engine::UI::Text& network = card.Child("Network").Anchor({0.5f, 1}).Size(780, 60).Pos(0, -150).AddText("", 36, SOFT_PLUM);
    network.setRaycastTarget(false);
    screen.network = &network;

    UINode creative = card.Child("Creative").Anchor({0.5f, 0.5f}).Size(780, 560).Pos(0, 90);
    screen.creativeImage = &creative.AddImage(sprites.pill, CREATIVE_COLOURS[0]);
    auto& creativeButton = creative.AddButton();
    // The listener refers to the screen component, which sits on the root above this button, so
    // both belong to the same tree.
    creativeButton.onClick.AddListener(&screen, "creative", [&screen] { screen.OnCreativeClicked(); });
    screen.creative = &creativeButton;
    Engine::UI::Text& label = creative.Child("Label").Stretch(30, 30, 30, 30).AddText("", 60, Color::White());
    label.setBold(true);
    label.setOutline(4, PLUM);
    label.setRaycastTarget(false);
    screen.creativeLabel = &label;

    Engine::UI::Text& countdown =
        card.Child("Countdown").Anchor({0.5f, 0}).Size(320, 200).Pos(0, 230).AddText("", 150, PLUM);
    countdown.setBold(true);
    countdown.setRaycastTarget(false);
    screen.countdown = &countdown;
    Engine::UI::Text& hint = card.Child("Hint").Anchor({0.5f, 0}).Size(840, 90).Pos(0, 110).AddText("", 34, SOFT_PLUM);
    hint.setWrap(true);
    hint.setRaycastTarget(false);
    screen.hint = &hint;

    UINode btn = card.Child("BtnClose").Anchor({1, 1}).Pivot({1, 1}).Size(120, 120).Pos(-28, -28);
    btn.AddImage(sprites.circle, CLOSE);
    auto& closeButton = btn.AddButton();
    closeButton.onClick.AddListener(&screen, "close", [&screen] { screen.OnCloseClicked(); });
    screen.close = &closeButton;
    Engine::UI::Text& cross = btn.Child("Label").Stretch().AddText("\u00D7", 84, Color::White());
    cross.setBold(true);
    cross.setRaycastTarget(false);

    // Hides only the child. The root stays active, so the component on it can still be found and
    // updated.
    full.go().SetActive(false);
    return screen;
}

AdOverlayScreen* FindScreen() {
    Engine::GameObject* root = FindRoot(OVERLAY_ROOT);
    return root ? root->GetComponent<AdOverlayScreen>() : nullptr;
}

// Used when showing, where building is wanted; hiding and queries go through FindScreen so that
// they do not create an overlay just to look at it.
AdOverlayScreen& Screen() {
    if (AdOverlayScreen* s = FindScreen()) return *s;
    return BuildOverlay();
}

Engine::GameObject& BannerRoot() {
    if (Engine::GameObject* root = FindRoot(BANNER_ROOT)) return *root;
    UINode root(Engine::SceneManager::PersistentScene().CreateRoot(BANNER_ROOT));
    // One below the overlay, 29999 against 30000, so a full-screen advert covers the banners.
    root.Add<Engine::UI::Canvas>().setSortingOrder(AdOverlayPresenter::SORTING_ORDER - 1);
    return root.go();
}

// Creates the objects of one banner with placeholder size and colours; Apply must follow, as it
// places the strip and sets its label and click.
AdBannerStrip& BuildBanner(Engine::GameObject& parent, const std::string& name) {
    const Sprites sprites = MakeSprites();
    UINode node = UINode::Create(parent, name);
    auto& banner = node.Add<AdBannerStrip>();
    // The strip starts transparent, and Apply gives it the background colour of the view.
    banner.strip = &node.AddImage({}, Color::Clear());
    UINode creative = node.Child("Creative").Anchor({0.5f, 0.5f}).Size(960, 150);
    banner.creativeImage = &creative.AddImage(sprites.pill, CREATIVE_COLOURS[0]);
    creative.AddButton().onClick.AddListener(&banner, "banner", [&banner] { banner.Click(); });
    Engine::UI::Text& badge =
        creative.Child("Badge").Anchor({0, 0.5f}).Pivot({0, 0.5f}).Size(120, 80).Pos(24, 0).AddText("Ad", 52, Color::White());
    badge.setBold(true);
    badge.setOutline(3, PLUM);
    badge.setRaycastTarget(false);
    Engine::UI::Text& network = creative.Child("Network").Stretch(160, 10, 24, 10).AddText("", 40, Color::White());
    network.setOutline(3, PLUM);
    network.setRaycastTarget(false);
    banner.networkLabel = &network;
    return banner;
}

}  // namespace

// Uses FindRoot, so roots that were not built or are already being destroyed are skipped. The
// objects live in the persistent scene and would otherwise outlast the presenter.
AdOverlayPresenter::~AdOverlayPresenter() {
    for (const char* name : {OVERLAY_ROOT, BANNER_ROOT})
        if (Engine::GameObject* root = FindRoot(name)) Engine::DestroyImmediate(*root);
}

void AdOverlayPresenter::Show(const Platform::AdOverlay& ad, Platform::AdOverlayCallbacks callbacks) {
    Screen().Present(ad, std::move(callbacks));
}

void AdOverlayPresenter::Hide() {
    if (AdOverlayScreen* s = FindScreen()) s->Dismiss();
}

// Finds the unit's strip by name and builds it only if it is absent, so showing the same unit
// again updates one object instead of stacking a second.
void AdOverlayPresenter::ShowBanner(const Platform::AdBannerView& banner) {
    Engine::GameObject& root = BannerRoot();
    const std::string name = BannerName(banner.adUnitId);
    Engine::GameObject* node = root.Find(name);
    AdBannerStrip* strip = node ? node->GetComponent<AdBannerStrip>() : nullptr;
    if (!strip) strip = &BuildBanner(root, name);
    // Needed for a strip that HideBanner switched off earlier.
    strip->gameObject().SetActive(true);
    strip->Apply(banner);
}

void AdOverlayPresenter::HideBanner(const std::string& adUnitId) {
    Engine::GameObject* root = FindRoot(BANNER_ROOT);
    if (!root) return;
    if (Engine::GameObject* node = root->Find(BannerName(adUnitId))) {
        // The object is kept for the next show, but its click handler is dropped so that nothing
        // captured by it is held while the banner is hidden.
        if (auto* strip = node->GetComponent<AdBannerStrip>()) strip->onClick = nullptr;
        node->SetActive(false);
    }
}

bool AdOverlayPresenter::isShowing() const {
    AdOverlayScreen* s = FindScreen();
    return s && s->showing();
}

float AdOverlayPresenter::remainingSeconds() const {
    AdOverlayScreen* s = FindScreen();
    return s ? s->remaining() : 0;
}

void AdOverlayPresenter::PrepareSprites() { MakeSprites(); }

// ShowBanner and HideBanner both go through this function, so they agree on the object: the unit
// "home/top" becomes "Banner_home_top".
std::string AdOverlayPresenter::BannerName(const std::string& adUnitId) {
    std::string name = "Banner_" + adUnitId;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

}  // namespace App
