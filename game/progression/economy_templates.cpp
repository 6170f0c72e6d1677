/*
 * Builds the object trees of the coin and gem fly-outs, their icons, the landing burst and the
 * received list, and registers a builder for each under its template name. A builder gets a root
 * object and adds children to it; where the root carries a component of its own, that component is
 * then given pointers to the children it drives. Trees refer to one another by template name: a
 * spread stores the name of its icon, and the received list the names of its two entry kinds. A
 * name has to be registered before something instantiates it.
 */
#include "game/progression/economy_templates.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "game/progression/receive.h"
#include "game/progression/resource_spread.h"
#include "game/ui/screen_kit.h"
#include "game/ui/vfx_base.h"
#include "game/ui/widget_skin.h"

namespace Game {

namespace {

using Engine::Color;
using Engine::UI::TextAnchor;
using Engine::UI::UINode;
using P = WidgetPalette;

constexpr float ICON_SIZE = 96;
// Shared by the entry cards and the cells of both grids, so a card fills its cell. Four columns
// with three gaps of 16 take 4 * 200 + 48 = 848 units, which fits the 900 wide list.
constexpr float RECEIVE_CELL = 200;

using Kit::Decor;

// The spawn points: a loose ring around the start, each a little off the circle so the burst
// does not look drawn with a compass.
void SpawnPoints(UINode root, std::vector<Engine::GameObject*>& out) {
    constexpr float PI = 3.14159265f;
    const float radii[EconomyTemplates::SPAWN_POINTS] = {118, 92, 132, 104, 86, 126, 98, 140, 110, 60};
    for (int i = 0; i < EconomyTemplates::SPAWN_POINTS; ++i) {
        // The divisor leaves out the last point, which has a fixed place, so the other nine are
        // spread over the full turn, 40 degrees apart. The 0.35 rad turns the ring by about 20
        // degrees: point 0, with radius 118, lands near (111, 34).
        const float angle = 2 * PI * static_cast<float>(i) / (EconomyTemplates::SPAWN_POINTS - 1) + 0.35f;
        const float r = radii[i];
        // The last point sits near the middle.
        const float x = i == EconomyTemplates::SPAWN_POINTS - 1 ? 14 : r * std::cos(angle);
        // The factor 0.85 flattens the ring, making it wider than it is high.
        const float y = i == EconomyTemplates::SPAWN_POINTS - 1 ? -10 : r * std::sin(angle) * 0.85f;
        // The nodes have no size and serve as positions. The pointers are handed out in index
        // order and stay owned by the tree under root.
        out.push_back(&root.Child("SpawnPoint" + std::to_string(i)).Size(0, 0).Pos(x, y).go());
    }
}

// Serves both currencies; the name of the icon template is the one thing that differs between
// them.
void BuildSpread(Engine::GameObject& rootObject, const char* iconTemplate) {
    UINode root(rootObject);
    root.Anchor({0.5f, 0.5f}).Size(0, 0);
    // Without this a layout group on the parent would treat the fly-out as one more element and
    // move it.
    root.Add<Engine::UI::LayoutElement>().setIgnoreLayout(true);
    // Dim over the canvas: ResourceSpread stretches it when it starts. Taps pass through.
    Engine::UI::Image& backdrop = Decor(root.Child("Backdrop").Size(1080, 1920), {}, P::PLUM.WithAlpha(0.42f));

    UINode points = root.Child("SpawnPoints").Size(0, 0);
    std::vector<Engine::GameObject*> spawn;
    SpawnPoints(points, spawn);

    UINode textGroup = root.Child("TextGroup").Size(360, 110);
    // Starts at alpha 0, so the placeholder "+0" stays unseen until the alpha is raised.
    Engine::UI::CanvasGroup& group = textGroup.AddGroup(0);
    group.setBlocksRaycasts(false);
    group.setInteractable(false);
    Engine::UI::Text& text = textGroup.Child("TxtCount").Stretch().AddText("+0", 84, P::GOLD, TextAnchor::MiddleCenter);
    text.setBold(true);
    // A long amount stays on one line even where it is wider than the 360 unit group.
    text.setWrap(false);
    text.setOutline(6, P::PLUM);

    ResourceSpread& spread = rootObject.AddComponent<ResourceSpread>();
    spread.setIconTemplate(iconTemplate);
    spread.setSpawnPoints(spawn);
    spread.setSpawnPointRoot(&points.go());
    spread.setTextCount(&text);
    spread.setTextGroup(&group);
    spread.setBackdrop(&backdrop);
}

// The shine is anchored at a fraction of the root, so it keeps its place at the upper right if the
// icon is resized, while its own size stays 34.
void BuildIcon(Engine::GameObject& rootObject, const Engine::Sprite& sprite) {
    UINode root(rootObject);
    root.Size(ICON_SIZE, ICON_SIZE);
    Decor(root.Child("Icon").Stretch(), sprite, Color::White()).setPreserveAspect(true);
    Decor(root.Child("Shine").Anchor({0.72f, 0.74f}).Size(34, 34), WidgetSkin::Sparkle(), Color::White());
}

void BuildLanding(Engine::GameObject& rootObject) {
    UINode fx(rootObject);
    fx.Size(120, 120);
    // Puts the ring and the sparkles under one alpha and keeps the burst from catching taps meant
    // for what lies beneath.
    fx.AddGroup(1).setBlocksRaycasts(false);
    Decor(fx.Child("Ring").Stretch(), WidgetSkin::Ring(), Color(1, 0.97f, 0.85f, 0.9f));
    struct Spark { float x, y, size; Color colour; };
    // One sparkle at the top and two lower down at the sides. The top one reaches 52 + 17 = 69
    // units from the centre, past the half size of 60, so the burst extends a little beyond its
    // own rect.
    const Spark sparks[] = {{0, 52, 34, P::GOLD}, {48, -20, 26, Color::White()}, {-44, -26, 30, P::PINK}};
    int i = 0;
    for (const Spark& s : sparks)
        Decor(fx.Child("Sparkle" + std::to_string(i++)).Size(s.size, s.size).Pos(s.x, s.y), WidgetSkin::Sparkle(), s.colour);
    rootObject.AddComponent<VFXPlayOnce>().setAnimation({0.35f, 0.5f, 1.25f, 40});
}

// The base of both entry kinds. It holds no Text, so the one the caller adds is the first that
// ReceiveItem finds; an entry with a second Text placed before it would get its count or name
// written to the wrong one.
UINode EntryCard(Engine::GameObject& rootObject) {
    UINode root(rootObject);
    root.Size(RECEIVE_CELL, RECEIVE_CELL);
    // The negative insets let the shadow reach past the edges of the card.
    Decor(root.Child("Shadow").Stretch(-10, -16, -10, -6), WidgetSkin::Shadow(), P::SHADOW);
    Decor(root.Child("Card").Stretch(), WidgetSkin::Card(), P::COUNTER);
    return root;
}

void BuildCoinEntry(Engine::GameObject& rootObject) {
    UINode root = EntryCard(rootObject);
    Decor(root.Child("Icon").Size(110, 110).Pos(0, 22), WidgetSkin::Coin(), Color::White()).setPreserveAspect(true);
    // Anchored along the bottom edge: the negative width means 16 less than the card, 184 of 200,
    // and the text spans the heights 10 to 70. "x0" stands there until ReceiveItem::Construct
    // writes the count.
    Engine::UI::Text& text =
        root.Child("TxtCount").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-16, 60).Pos(0, 10).AddText("x0", 40, P::PLUM);
    text.setBold(true);
    text.setBestFit(true, 22);
    rootObject.AddComponent<ReceiveItem>();
}

void BuildCostumeEntry(Engine::GameObject& rootObject) {
    UINode root = EntryCard(rootObject);
    // Empty until ReceiveItem::Construct either writes the item's name or hides this text in
    // favour of a picture.
    Engine::UI::Text& text = root.Child("TxtName").Stretch(12, 12, 12, 12).AddText("", 30, P::PLUM);
    text.setWrap(true);
    text.setBestFit(true, 16);
    rootObject.AddComponent<ReceiveItem>();
}

// Both containers cover the same area and use the same cell size, spacing and column count, so
// entries keep their arrangement when Receive::Check moves them from the grid to the scroll view.
void BuildReceive(Engine::GameObject& rootObject) {
    UINode root(rootObject);
    root.Size(900, 880);

    UINode grid = root.Child("ContentGrid").Stretch();
    UINode rootGrid = grid.Child("RootGrid").Stretch(10, 10, 10, 10);
    auto& gridLayout = rootGrid.Add<Engine::UI::GridLayoutGroup>();
    gridLayout.setCellSize({RECEIVE_CELL, RECEIVE_CELL});
    gridLayout.setSpacing({16, 16});
    gridLayout.setConstraint(Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount);
    gridLayout.setConstraintCount(4);
    gridLayout.setChildAlignment(TextAnchor::MiddleCenter);

    UINode scroll = root.Child("ContentScroll").Stretch();
    UINode viewport = scroll.Child("Viewport").Stretch();
    viewport.AddImage({}, Color::Clear());
    viewport.AddMask();
    // Anchored to the top edge with the pivot there too, so the content grows downwards from
    // height 0 as rows are added.
    UINode rootScroll = viewport.Child("RootScroll").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 0);
    auto& scrollLayout = rootScroll.Add<Engine::UI::GridLayoutGroup>();
    scrollLayout.setCellSize({RECEIVE_CELL, RECEIVE_CELL});
    scrollLayout.setSpacing({16, 16});
    scrollLayout.setConstraint(Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount);
    scrollLayout.setConstraintCount(4);
    scrollLayout.setChildAlignment(TextAnchor::UpperCenter);
    // Derives the content height from the rows; without it the height would stay 0 and there would
    // be nothing to scroll. Thirteen entries make 4 rows, 4 * 200 + 48 = 848 high, and a fifth row
    // brings it to 1064, more than the 880 of the list.
    rootScroll.Add<Engine::UI::ContentSizeFitter>().setVerticalFit(Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    auto& scrollRect = scroll.Add<Engine::UI::ScrollRect>();
    scrollRect.setContent(&rootScroll.rect());
    scrollRect.setViewport(&viewport.rect());
    scrollRect.setHorizontal(false);
    scrollRect.setVertical(true);
    // Matches the state of an empty list, for which Check also shows the grid.
    scroll.Active(false);

    Receive& receive = rootObject.AddComponent<Receive>();
    // The four arguments have the same type, so a swapped pair would still compile: each container
    // comes before the root that holds its entries.
    receive.setContainers(&grid.go(), &rootGrid.go(), &scroll.go(), &rootScroll.go());
    receive.setTemplates(EconomyTemplates::RECEIVE_COIN, EconomyTemplates::RECEIVE_COSTUME);
}

}  // namespace

// Builders that need a second argument are wrapped in lambdas that fix the coin or gem variant,
// with the sprite fetched each time the lambda runs; the others already take just the root.
void EconomyTemplates::Register() {
    Engine::Template::Register(SPREAD_COIN, [](Engine::GameObject& root) { BuildSpread(root, ICON_COIN); });
    Engine::Template::Register(SPREAD_GEM, [](Engine::GameObject& root) { BuildSpread(root, ICON_GEM); });
    Engine::Template::Register(ICON_COIN, [](Engine::GameObject& root) { BuildIcon(root, WidgetSkin::Coin()); });
    Engine::Template::Register(ICON_GEM, [](Engine::GameObject& root) { BuildIcon(root, WidgetSkin::Gem()); });
    Engine::Template::Register(LANDING, &BuildLanding);
    Engine::Template::Register(RECEIVE, &BuildReceive);
    Engine::Template::Register(RECEIVE_COIN, &BuildCoinEntry);
    Engine::Template::Register(RECEIVE_COSTUME, &BuildCostumeEntry);
}

}  // namespace Game
