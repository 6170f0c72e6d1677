/*
 * Builds the game's main scene as one object tree and hands it to the engine in a single step.
 * BuildGameScene first readies texts, templates, pictures and theme, taking what the start-up made
 * ahead in the same application run and making the rest, then stacks the canvas layers and fills
 * them through the Build functions. Those share a GameSceneContext with the rig, the costumes, the
 * popup root and a picture lookup, and a GameSceneTheme with sprites drawn in code. Missing art,
 * rig or catalogue does not stop the build: plainer shapes stand in for pictures, and characters
 * or items are left out.
 */
#include "game/modes/game_scene.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/asset_cache.h"
#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "framework/audio/audio_config.h"
#include "framework/popup/popup_skin.h"
#include "framework/popup/popup_templates.h"
#include "framework/popup/ui_popup_helper.h"
#include "game/catalogue/costume_catalogue.h"
#include "game/catalogue/costume_manager.h"
#include "game/modes/coming_soon_screen.h"
#include "game/modes/free_coins.h"
#include "game/modes/game_bgm.h"
#include "game/modes/game_scene_startup.h"
#include "game/modes/home.h"
#include "game/modes/home_button_archive.h"
#include "game/modes/home_character.h"
#include "game/modes/home_character_interact.h"
#include "game/modes/home_start.h"
#include "game/modes/loading.h"
#include "game/modes/rating.h"
#include "game/progression/ui_art.h"
#include "game/progression/ui_top.h"
#include "game/progression/widget_templates.h"
#include "game/rig/background_manager.h"
#include "game/rig/character.h"
#include "game/rig/character_animation.h"
#include "game/rig/character_builder.h"
#include "game/rig/character_rig.h"
#include "game/rig/character_rig_config.h"
#include "game/ui/localization_manager.h"
#include "game/ui/localized_text.h"
#include "game/ui/save_failure_notice.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_group.h"
#include "game/ui/vfx_touch.h"
#include "game/ui/widget_skin.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/settings.h"
#include "platform/locale/localization.h"
#include "sdk/config/app_utils.h"
#include "sdk/core/sdk_scenes.h"

namespace Game {
namespace {

using namespace Engine::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Sprite;
using P = WidgetPalette;

constexpr float TOP_BAR_SPACE = 170;          // the top bar and its margin
constexpr float CARD_WIDTH = 470;
constexpr float CARD_HEIGHT = 300;
constexpr float CARD_GAP = 28;
constexpr float CARDS_BOTTOM = 175;           // room for the bottom banner
constexpr float HUB_BODY_HEIGHT = 540;        // feet to crown of the hub character
// Stacks the hub from the bottom up: 175 + 2 * 300 + 28 + 110 = 913 units, so the feet stand 110
// units above the top edge of the upper cards. Stage, tap area, hint and archive button are placed
// from this value and move with it.
constexpr float HUB_FEET_Y = CARDS_BOTTOM + 2 * CARD_HEIGHT + CARD_GAP + 110;
constexpr float LOADING_BODY_HEIGHT = 360;
constexpr float BAR_WIDTH = 820;
constexpr float BAR_HEIGHT = 72;
constexpr Color SOFT_WHITE = Color(1, 1, 1, 0.7f);

// Owns the scene's costume catalogue: built with the scene, destroyed with it.
class GameCatalogue final : public Engine::Component {
public:
    // Takes sole ownership of the manager. It may be null: BuildGameScene adds this component even
    // when the catalogue is missing.
    explicit GameCatalogue(std::unique_ptr<CostumeManager> manager) : _manager(std::move(manager)) {}
    GameCatalogue(const GameCatalogue&) = delete;
    // A borrowed pointer, null without a catalogue and valid only as long as this component lives.
    CostumeManager* manager() const { return _manager.get(); }

private:
    std::unique_ptr<CostumeManager> _manager;
};

// Starts the idle loop of the character on its object, unless a pose began before (the hub's
// greeting pose as it opens): that one plays out and returns to the idle loop by itself.
class IdleOnStart final : public Engine::Component {
public:

protected:
    void Start() override {
        // The character is looked up on the same object, and without one nothing happens. A
        // character whose anim() is null cannot be posing, so it goes straight on to PlayIdle.
        auto* c = gameObject().GetComponent<Character>();
        if (!c) return;
        if (CharacterAnimation* a = c->anim(); a && a->isPosing()) return;
        c->PlayIdle();
    }
};

}  // namespace

GameSceneTheme DrawGameSceneTheme() {
    // Without a renderer this goes back with all sprites empty. The loading cover and the
    // background test for that and use a flat colour or a widget sprite instead.
    GameSceneTheme t;
    Engine::Renderer* r = Engine::Renderer::Current();
    if (!r) return t;
    // Drawn at the frame's own size: the screens stretch it over the whole frame, which then
    // is a plain copy (a small picture would be scaled up every frame until a scaled copy is
    // made, which costs more than drawing it here once).
    const Engine::PixelSize frame = r->outputSize();
    // Before the frame has a size, a 27 by 48 gradient is drawn. That is the 9:16 shape of the
    // 1080 by 1920 reference canvas, so stretching it keeps the proportions.
    const bool framed = frame.w > 0 && frame.h > 0;
    t.background = ProceduralSprites::VerticalGradient(*r, framed ? frame.w : 27, framed ? frame.h : 48, Color::FromBytes(250, 236, 248),
                                                       P::BACKGROUND_LOW, 0, "game-scene/background");
    ProceduralSprites::Shape bar;
    // The fill is 24 units smaller than the bar both ways, 796 by 48, which matches the inset of
    // 12 on each side that BuildLoading gives ImgProgress. Change the two together, or the sprite
    // gets stretched.
    bar.width = static_cast<int>(BAR_WIDTH - 24);
    bar.height = static_cast<int>(BAR_HEIGHT - 24);
    bar.radius = bar.height / 2.0f;
    // Copied from the fill so that both shapes share their remaining settings. Size and radius are
    // then replaced: 820 by 72 with a radius of 36, half the height, which makes the ends full
    // half circles.
    ProceduralSprites::Shape back = bar;
    back.width = static_cast<int>(BAR_WIDTH);
    back.height = static_cast<int>(BAR_HEIGHT);
    back.radius = BAR_HEIGHT / 2;
    // Each job holds the address of a field of t, so t must stay in place until MakeAll has run.
    // The strings name the sprites.
    std::vector<ProceduralSprites::Job> jobs{
        ProceduralSprites::RoundedRectJob(bar, "game-scene/bar", &t.bar),
        ProceduralSprites::RoundedRectJob(back, "game-scene/bar-back", &t.barBack),
        ProceduralSprites::CircleJob(256, Color::White(), 0, Color::White(), "circle", &t.stage),
    };
    ProceduralSprites::MakeAll(*r, jobs);
    return t;
}

namespace {

// The generated picture, or an empty sprite while the art is missing.
Sprite Art(const GameSceneContext& context, const char* name) { return context.picture ? context.picture(name) : Sprite{}; }

using Kit::Decor;
using Kit::Label;

// A detached UI character of `bodyHeight` canvas units, feet at (x, y) from the bottom centre
// of its parent; null without a rig.
std::unique_ptr<GameObject> MakeCharacter(const GameSceneContext& context, const std::string& name, float bodyHeight, float x,
                                          float y) {
    // The height is the divisor of the scale below, so a rig without a positive body height is
    // treated like no rig at all. Callers must expect null.
    if (!context.rig || context.rig->boundsBody().height <= 0) return nullptr;
    // The last argument scales the rig to the wanted height: a body 1080 units high in the rig,
    // asked for at 540, gets 0.5. The costumes pointer may be null here when the catalogue is
    // missing.
    auto go = MakeUICharacter(*context.rig, context.costumes, name, bodyHeight / context.rig->boundsBody().height);
    UINode(*go).Anchor({0.5f, 0}).Pos(x, y);
    go->AddComponent<IdleOnStart>();
    return go;
}

// ---- hub ----

struct CardLook {
    // Name of the card's object under Cards. Like the other strings here it is a borrowed pointer,
    // which suits the literals that BuildHome passes.
    const char* name;
    // Name handed to the context's picture lookup; an empty result selects the drawn fallback.
    const char* art;
    // Localisation key of the label, not the text itself.
    const char* key;
    Color tint;
};

// Builds one card from back to front: shadow, darker base, tinted face, picture or fallback, then
// the label band. Children are drawn in the order they are made, so moving a block changes what
// covers what. The returned button belongs to the card's object; the caller only borrows it.
Button& ModeCard(UINode parent, const CardLook& look, float x, float y, const GameSceneContext& context) {
    UINode card = parent.Child(look.name).Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size(CARD_WIDTH, CARD_HEIGHT).Pos(x, y);
    card.AddImage({}, Color::Clear());   // the whole card takes the touch
    Decor(card.Child("Shadow").Stretch(-22, -30, -22, -8), WidgetSkin::Shadow(), P::SHADOW);
    Decor(card.Child("Base").Stretch(), WidgetSkin::Card(), P::Darker(look.tint, 0.86f));
    Image& face = Decor(card.Child("Face").Stretch(8, 14, 8, 6), WidgetSkin::Card(), look.tint);
    Button& button = card.AddButton();
    // The press tint goes to the face for now. If there is an illustration, it covers the face
    // completely and a tint there would go unseen, so the target is switched to the picture
    // further down.
    button.setTargetGraphic(&face);
    button.setColors(Kit::ButtonTints());
    const Sprite picture = Art(context, look.art);
    // Uses the same insets as the face, so the picture lies exactly over it.
    UINode pictureNode = card.Child("Picture").Stretch(8, 14, 8, 6);
    if (picture) {
        button.setTargetGraphic(&Decor(pictureNode, picture, Color::White()));
    } else {
        // No illustration yet: a soft disc with a sparkle, so the card still reads as a button.
        Decor(pictureNode.Child("Glow").Anchor({0.5f, 1}).Size(170, 170).Pos(0, -110), WidgetSkin::Circle(), SOFT_WHITE);
        Decor(pictureNode.Child("Sparkle").Anchor({0.5f, 1}).Size(120, 120).Pos(0, -110), WidgetSkin::Sparkle(), Color::White());
    }
    // Anchored to both bottom corners, so the width is relative to the card: 470 - 40 = 430 units
    // wide and 92 high, starting 28 above the card's lower edge.
    UINode band = card.Child("Label").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-40, 92).Pos(0, 28);
    Decor(band, WidgetSkin::Pill(), Color(1, 1, 1, 0.92f));
    Label(band.Child("Text").Stretch(20, 6, 20, 6), look.key, 50, P::PLUM);
    return button;
}

// Makes the hub screen under the screens root and wires its components to the parts they drive.
// The UIGroup is added first because Home is given a pointer to it below.
void BuildHome(GameObject& screens, const GameSceneContext& context, const GameSceneTheme& theme) {
    UINode home = UINode::Create(screens, "Home").Stretch();
    home.AddGroup();
    auto& group = home.Add<UIGroup>();
    auto& start = home.Add<HomeStart>();
    start.setRatingPopup(Rating::TEMPLATE);
    auto& homeCharacter = home.Add<HomeCharacter>();

    // Title under the top bar.
    UINode title = home.Child("Title").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size(660, 220).Pos(0, -TOP_BAR_SPACE + 10);
    if (const Sprite logo = Art(context, "logo_title")) {
        Decor(title, logo, Color::White()).setPreserveAspect(true);
    } else {
        Text& name = Label(title.Child("Text").Stretch(), "", 110, P::PINK, 7);
        name.setText(Zintra::Sdk::AppUtils::PRODUCT_NAME);
    }

    // The stage and the character on it.
    UINode stage = home.Child("Stage").Anchor({0.5f, 0}).Size(700, 160).Pos(0, HUB_FEET_Y - 10);
    if (const Sprite art = Art(context, "hub_stage")) {
        Decor(stage, art, Color::White()).setPreserveAspect(true);
    } else {
        Decor(stage.Child("Shadow").Size(600, 120).Pos(0, -8), theme.stage, Color::FromBytes(196, 174, 238, 140));
        Decor(stage.Child("Top").Size(560, 100), theme.stage, Color(1, 1, 1, 0.85f));
    }
    // Stays null without a rig. Both HomeCharacter and HomeCharacterInteract are still given the
    // pointer, so they have to cope with null.
    Character* character = nullptr;
    if (auto go = MakeCharacter(context, "Character", HUB_BODY_HEIGHT, 0, HUB_FEET_Y)) {
        // Fetched before the move below, which leaves go empty. The object itself does not move in
        // memory, so the pointer stays good while the home screen owns it.
        character = go->GetComponent<Character>();
        home.go().AddChild(std::move(go));
    } else {
        Platform::Log::Warning("Home: no character rig; the hub shows no character");
    }
    homeCharacter.setCharacter(character);

    // The tap area over the character.
    const float bodyWidth = context.rig && context.rig->boundsBody().height > 0
                                ? HUB_BODY_HEIGHT * context.rig->boundsBody().width / context.rig->boundsBody().height
                                : 360;
    // Reaches past the body on all sides: from 30 units below the feet (883) up 660 units to 1543,
    // while the crown is at 913 + 540 = 1453. The width follows the rig's proportions at hub
    // height plus 40, or 400 in total without a usable rig.
    UINode tap = home.Child("BtnCharacterInteract").Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size(bodyWidth + 40, HUB_BODY_HEIGHT + 120)
                     .Pos(0, HUB_FEET_Y - 30);
    tap.AddImage({}, Color::Clear());
    Button& tapButton = tap.AddButton();
    auto& interact = tap.Add<HomeCharacterInteract>();
    interact.setCharacter(character);
    interact.setBtnCharacterInteract(&tapButton);

    // Hint bubble beside the head.
    UINode hint = home.Child("Hint").Anchor({0.5f, 0}).Pivot({0, 0}).Size(340, 130).Pos(150, HUB_FEET_Y + HUB_BODY_HEIGHT - 170);
    Decor(hint.Child("Shadow").Stretch(-14, -20, -14, -6), WidgetSkin::Shadow(), P::SHADOW);
    Decor(hint.Child("Bubble").Stretch(), WidgetSkin::Card(), Color::White());
    Decor(hint.Child("Sparkle").Anchor({1, 1}).Size(56, 56).Pos(20, 20), WidgetSkin::Sparkle(), P::PINK);
    Label(hint.Child("Text").Stretch(24, 14, 30, 14), "home.hint.tapCharacter", 36, P::PLUM);

    // The four mode cards, two by two.
    UINode cards = home.Child("Cards").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 2 * CARD_HEIGHT + CARD_GAP).Pos(0, CARDS_BOTTOM);
    // Card centres lie 470 / 2 + 28 / 2 = 249 units either side of the middle. The inner edges are
    // then 14 units from it, which leaves the gap of 28 between the columns.
    const float dx = CARD_WIDTH / 2 + CARD_GAP / 2;
    // The lower row starts at 0 and the upper one at 300 + 28 = 328, so both gaps are equal.
    const float upper = CARD_HEIGHT + CARD_GAP;
    auto& screen = home.Add<Home>();
    screen.setUiGroup(&group);
    // The object names are stable paths for scripts and need not match what the card shows:
    // BtnDollMaker carries the wardrobe picture and label. Rename art or keys freely, but not
    // these names. The setters keep the buttons for Home, and the card objects own them.
    screen.setBtnPK(&ModeCard(cards, {"BtnPK", "card_battle", "home.btn.battle", P::PINK}, -dx, upper, context));
    screen.setBtnCosplay(&ModeCard(cards, {"BtnCosplay", "card_cosplay", "home.btn.cosplay", P::LILAC}, dx, upper, context));
    screen.setBtnDollMaker(&ModeCard(cards, {"BtnDollMaker", "card_wardrobe", "home.btn.wardrobe", P::TEAL}, -dx, 0, context));
    screen.setBtnGacha(&ModeCard(cards, {"BtnGacha", "card_gacha", "home.btn.gacha", P::GOLD}, dx, 0, context));

    // The archive: a round icon button at the left side.
    UINode archive = home.Child("BtnArchive").Anchor({0, 0}).Size(150, 150).Pos(110, HUB_FEET_Y + 240);
    archive.AddImage({}, Color::Clear());
    Decor(archive.Child("Shadow").Stretch(-12, -18, -12, -4), WidgetSkin::Shadow(), P::SHADOW);
    Image& disc = Decor(archive.Child("Disc").Stretch(), WidgetSkin::RoundButton(), P::LILAC);
    Button& archiveButton = archive.AddButton();
    // The clear image on the button's own object only takes the touch. The press tint has to go to
    // the visible disc.
    archiveButton.setTargetGraphic(&disc);
    archiveButton.setColors(Kit::ButtonTints());
    if (const Sprite icon = Art(context, "icon_archive")) {
        Decor(archive.Child("Icon").Stretch(14, 14, 14, 14), icon, Color::White()).setPreserveAspect(true);
    } else {
        Decor(archive.Child("Icon").Size(84, 84), WidgetSkin::Card(), Color::White());
        Decor(archive.Child("Icon2").Size(56, 56).Pos(0, 2), WidgetSkin::Sparkle(), P::PINK);
    }
    UINode archiveLabel = archive.Child("Label").Anchor({0.5f, 0}).Pivot({0.5f, 1}).Size(220, 60).Pos(0, -4);
    Label(archiveLabel, "home.btn.archive", 36, Color::White(), 4);
    archive.Add<HomeButtonArchive>();
}

// ---- coming soon ----

template <class E>
void BuildComingSoon(GameObject& screens, const char* name, const char* key) {
    // E reaches only the ComingSoonScreen component at the end; the layout is the same for each
    // event type. BuildGameScene uses this once for cosplay and once for the archive, with
    // different names and text keys.
    UINode screen = UINode::Create(screens, name).Stretch();
    screen.AddGroup();
    auto& group = screen.Add<UIGroup>();
    UINode card = screen.Child("Card").Size(880, 820).Pos(0, 40);
    card.AddImage({}, Color::Clear());   // a miss on the card does not reach the screens behind
    Decor(card.Child("Shadow").Stretch(-28, -40, -28, -16), WidgetSkin::Shadow(), P::SHADOW);
    Decor(card.Child("Panel").Stretch(), WidgetSkin::Card(), Color::White());
    UINode header = card.Child("Header").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 190);
    Decor(header, WidgetSkin::Card(), P::ACTIVE_TAB);
    // A strip without a sprite, in the header's own colour, covers the lowest 60 of its 190 units.
    // The header thus ends in a straight edge across the card, whatever outline the card sprite
    // has at its lower corners.
    Decor(header.Child("Fill").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 60), {}, P::ACTIVE_TAB);
    Label(header.Child("Title").Stretch(140, 10, 140, 10), "comingSoon.title", 68, Color::White(), 4);
    Decor(header.Child("Sparkle1").Anchor({0, 0.5f}).Size(56, 56).Pos(70, 20), WidgetSkin::Sparkle(), Color::White());
    Decor(header.Child("Sparkle2").Anchor({0, 0.5f}).Size(34, 34).Pos(118, -30), WidgetSkin::Sparkle(), Color(1, 1, 1, 0.8f));
    Decor(header.Child("Sparkle3").Anchor({1, 0.5f}).Size(56, 56).Pos(-70, -16), WidgetSkin::Sparkle(), Color::White());
    // The insets leave 880 - 160 = 720 by 820 - 510 = 310 units for the message, between the
    // header and the home button. A longer translation has to fit in there.
    Label(card.Child("Text").Stretch(80, 260, 80, 250), key, 50, P::PLUM).setLineSpacing(1.15f);
    UINode home = card.Child("BtnHome").Anchor({0.5f, 0}).Size(400, 150).Pos(0, 70);
    Image& face = home.AddImage(WidgetSkin::Pill(), P::PINK);
    Button& button = home.AddButton();
    button.setTargetGraphic(&face);
    button.setColors(Kit::ButtonTints());
    Label(home.Child("Text").Stretch(20, 10, 20, 10), "common.btn.home", 56, Color::White(), 4);
    auto& soon = screen.Add<ComingSoonScreen<E>>();
    soon.setUiGroup(&group);
    soon.setBtnHome(&button);
}

// ---- loading ----

void BuildLoading(UINode loading, const GameSceneContext& context, const GameSceneTheme& theme) {
    // Components go straight onto the node passed in, not onto a new child, because BuildGameScene
    // has already made the Loading layer to fix its place in the draw order.
    loading.AddGroup();
    auto& group = loading.Add<UIGroup>();
    // The cover takes every touch while it shows.
    Decor(loading.Child("Backdrop").Stretch(), theme.background, theme.background ? Color::White() : P::BACKGROUND).setRaycastTarget(true);
    for (int i = 0; i < 7; ++i) {
        // A few soft sparkles scattered over the cover.
        const float xs[7] = {140, 930, 220, 860, 120, 960, 540};
        const float ys[7] = {1650, 1560, 1180, 1240, 560, 640, 1760};
        // Cycles through 50, 68 and 86 units as i runs, so neighbours in the list differ in size.
        const float size = 50.0f + 18.0f * static_cast<float>(i % 3);
        Decor(loading.Child("Sparkle" + std::to_string(i)).Anchor({0, 0}).Size(size, size).Pos(xs[i], ys[i]), WidgetSkin::Sparkle(),
              i % 2 ? Color(1, 1, 1, 0.9f) : Color::FromBytes(255, 128, 170, 170));
    }
    UINode title = loading.Child("Title").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size(860, 290).Pos(0, -250);
    if (const Sprite logo = Art(context, "logo_title")) {
        Decor(title, logo, Color::White()).setPreserveAspect(true);
    } else {
        Text& name = Label(title.Child("Text").Stretch(), "", 120, P::PINK, 8);
        name.setText(Zintra::Sdk::AppUtils::PRODUCT_NAME);
    }

    auto& screen = loading.Add<Loading>();
    screen.setUiGroup(&group);
    // Read from the settings once, while the scene is built; a later change of the setting shows
    // only in the next build.
    screen.setDuration(static_cast<float>(Platform::Settings::GetSeconds("loading.duration", Loading::DEFAULT_DURATION)));
    // The row of dressed characters on a soft floor.
    UINode row = loading.Child("Characters").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 600).Pos(0, 700);
    Decor(row.Child("Floor").Anchor({0.5f, 0}).Size(980, 120).Pos(0, 0), theme.stage, Color(1, 1, 1, 0.75f));
    // Horizontal offsets from the middle of the row. Together with the heights below they put the
    // centre character 10 units lower than its neighbours, and it is made 8% taller (388.8 instead
    // of 360), so it seems to stand in front.
    const float xs[3] = {-300, 0, 300};
    const float ys[3] = {40, 30, 40};
    for (int i = 0; i < 3; ++i) {
        auto go = MakeCharacter(context, "Character" + std::to_string(i), i == 1 ? LOADING_BODY_HEIGHT * 1.08f : LOADING_BODY_HEIGHT, xs[i],
                                ys[i]);
        // MakeCharacter returns null only because of the rig, which is the same for all three, so
        // the others would fail too.
        if (!go) break;
        // As in the hub, the pointer is taken before ownership passes to the row. The Loading
        // component only borrows the character.
        Character* c = go->GetComponent<Character>();
        row.go().AddChild(std::move(go));
        screen.AddCharacter(c);
    }
    // Costumes are null when the catalogue is missing; the loading screen then gets no costume
    // list and the characters still stand there.
    if (context.costumes) screen.setCostumeCharacters(context.costumes->costumeCharacters());

    UINode texts = loading.Child("Texts").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 220).Pos(0, 430);
    Label(texts.Child("TxtTitle").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-160, 100), "loading.title", 68, P::PLUM);
    Label(texts.Child("TxtSubtitle").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-160, 90).Pos(0, 20), "loading.subtitle", 42,
          P::SOFT_PLUM);

    UINode bar = loading.Child("Bar").Anchor({0.5f, 0}).Size(BAR_WIDTH, BAR_HEIGHT).Pos(0, 330);
    Decor(bar.Child("Shadow").Stretch(-16, -22, -16, -6), WidgetSkin::Shadow(), P::SHADOW);
    Decor(bar.Child("Back").Stretch(), theme.barBack ? theme.barBack : WidgetSkin::Pill(), Color::White());
    // The inset of 12 on each side turns the 820 by 72 back into the 796 by 48 for which the
    // theme's bar sprite was drawn.
    UINode fill = bar.Child("ImgProgress").Stretch(12, 12, 12, 12);
    Image& progress = Decor(fill, theme.bar ? theme.bar : WidgetSkin::Pill(), P::PINK);
    // As a filled image, the sprite keeps its full size and only a part of it is shown. Resizing
    // the node instead would squash the round ends at low progress.
    progress.setType(Image::Type::Filled);
    progress.setFillMethod(Engine::FillMethod::Horizontal);
    progress.setFillOrigin(0);
    // Starts empty; from here on the Loading component drives the amount through the pointer it is
    // given below.
    progress.setFillAmount(0);
    screen.setImgProgress(&progress);
}

// ---- the scene ----

// The "+" badge of the coin counter offers free coins for an advert; the gem shop comes later.
TopBarOptions TopBarOptionsOfGame() {
    TopBarOptions options;
    options.coinPopup = FreeCoins::TEMPLATE;
    return options;
}

// Runs on each scene build, so the button texts are read from the localisation tables again each
// time. It must come before the top bar is built and before any popup is opened by its template
// name.
void RegisterTemplates() {
    WidgetTemplates::Register(TopBarOptionsOfGame());
    Zintra::Framework::PopupTemplateTexts texts;
    Platform::Localization& l = Platform::Localization::Main();
    texts.yes = l.Get("common.btn.yes");
    texts.no = l.Get("common.btn.no");
    texts.ok = l.Get("common.btn.ok");
    Zintra::Framework::PopupTemplates::RegisterDefaults(texts);
    Rating::RegisterTemplate();
    FreeCoins::RegisterTemplate();
}

}  // namespace

void GameSceneScreens::Add(Builder builder) {
    // An empty function is dropped here because BuildGameScene calls each entry unchecked, and
    // calling an empty std::function throws. Duplicates are kept and would build their screen
    // twice.
    if (builder) list().push_back(std::move(builder));
}
// Affects later builds only; screens already in a scene stay.
void GameSceneScreens::Clear() { list().clear(); }
// Hands out the live list, not a copy. BuildGameScene walks it while calling the builders, so a
// builder must not call Add or Clear: either could invalidate the loop's iterators.
const std::vector<GameSceneScreens::Builder>& GameSceneScreens::builders() { return list(); }
std::vector<GameSceneScreens::Builder>& GameSceneScreens::list() {
    // Created on the first call, so Add also works from static initialisers in other source files,
    // whatever order they run in.
    static std::vector<Builder> s_builders;
    return s_builders;
}

void BuildGameScene(Engine::Scene& scene) {
    // The texts must be there before the templates take their labels.
    LocalizationManager::instance();
    SaveFailureNotice::Install();
    RegisterTemplates();
    // What the start-up made ahead in this run is taken; the rest is made here. The pictures
    // every screen below asks for come first, decoded side by side.
    if (!GameSceneStartup::TakeUiTexturesMade()) UiArt::PreloadAll();
    InstallAvatarPictures();
    std::optional<GameSceneTheme> ahead = GameSceneStartup::TakeTheme();
    // TakeTheme gives a theme only if it was drawn in the current application run, and gives it
    // once. A second build of the scene in the same run therefore draws its own.
    const GameSceneTheme theme = ahead ? std::move(*ahead) : DrawGameSceneTheme();

    auto root = GameObject::Create("Game");
    std::unique_ptr<CostumeManager> manager = GameSceneStartup::TakeCostumeManager();
    if (!manager) Platform::Log::Error("Game: the costume catalogue is missing; the screens open without items");
    // Kept before the move below empties the unique_ptr. The address stays valid because
    // GameCatalogue on the root owns the manager from then on, as long as the scene's tree lives.
    CostumeManager* costumes = manager.get();
    root->AddComponent<GameCatalogue>(std::move(manager));
    auto& bgm = root->AddComponent<GameBGM>();
    // A clip set that cannot be loaded may come back null, which is why the main one is tested
    // before its path is used.
    bgm.setBgmMain(Zintra::Framework::AudioConfig::Load("bgm_hub"));
    bgm.setBgmPK(Zintra::Framework::AudioConfig::Load("bgm_battle"));
    // The hub's music starts on the hub's first frame: decoded meanwhile, beside the building.
    if (bgm.bgmMain()) Engine::AudioClips::LoadAhead(bgm.bgmMain()->clipPath());

    UINode canvas = UINode::Create(*root, "Canvas");
    canvas.Add<Canvas>();

    // Lives only for the length of this call. Builders get it by reference, so one that needs a
    // part of it later, in a callback for instance, must copy that part out.
    GameSceneContext context;
    context.rig = CharacterRig::Shared();
    context.costumes = costumes;
    context.canvas = &canvas.go();
    context.picture = [](const std::string& name) { return UiArt::Get(name); };

    // Back to front: background, screens, top bar, loading cover, popups, touch effects. The
    // later layers are made first so the screens can be given the popup root.
    UINode background = canvas.Child("Background").Stretch();
    UINode screens = canvas.Child("Screens").Stretch();
    UINode top = canvas.Child("Top").Stretch();
    UINode loading = canvas.Child("Loading").Stretch();
    UINode popups = canvas.Child("Popups").Stretch();
    popups.Add<Zintra::Framework::UIPopupRootSetter>();
    // Set before the first builder runs, so each of them finds a popup root.
    context.popupRoot = &popups.go();

    background.AddMask();
    // White leaves the sprite's own colours as they are. Without a sprite the image is a flat
    // area, so it takes the background colour itself.
    Image& picture = Decor(background.Child("Picture"), {}, theme.background ? Color::White() : P::BACKGROUND);
    auto& backgrounds = background.Add<BackgroundManager>();
    backgrounds.setImgBackground(&picture);
    // Home and game share one picture for now, so switching between the two shows no change.
    backgrounds.setTxrHome(theme.background);
    backgrounds.setTxrGame(theme.background);

    // The order of these calls is the draw order within Screens: the hub lies at the back, the
    // coming-soon cards above it and the added screens on top.
    BuildHome(screens.go(), context, theme);
    BuildComingSoon<EventCosplaySelectionStart>(screens.go(), "CosplaySelection", "comingSoon.cosplay");
    BuildComingSoon<EventArchiveStart>(screens.go(), "Archive", "comingSoon.archive");
    // ---- extension point: screens of other libraries (the costume choice, ...) ----
    for (const GameSceneScreens::Builder& build : GameSceneScreens::builders()) build(screens.go(), context);

    // Uses the same options as the registered template, so the coin counter here opens the
    // free-coins popup as well.
    UITop& ui = WidgetTemplates::BuildTop(top.go(), TopBarOptionsOfGame());
    ui.setObjParent(&top.go());
    ui.SetBack(true);

    // Filled after the screens, yet its place above them was settled when the layer was made.
    BuildLoading(loading, context, theme);

    // Made last, so it is the front layer and touch effects show over popups too.
    UINode touch = canvas.Child("TouchVFX").Stretch();
    auto& vfx = touch.Add<VFXTouch>();
    vfx.setEffectTemplate(WidgetTemplates::TOUCH_EFFECT);
    vfx.setCanvas(canvas.Get<Canvas>());

    // The tree is handed over only once it is complete, so the scene never holds it half wired.
    // The pointers set above stay valid, since only ownership moves and not the objects.
    scene.AddRoot(std::move(root));
}

void RegisterGameScene() {
    Engine::SceneManager::Register(Zintra::Sdk::GAME_SCENE, GAME_SCENE_BUILD_INDEX, &BuildGameScene);
}

}  // namespace Game
