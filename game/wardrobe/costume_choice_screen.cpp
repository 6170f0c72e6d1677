/*
 * Builds the whole costume-choice screen in code: the stage with the character, the dressing view
 * with its tab and item panel, the confirm view and the colour options. Template builders for
 * tabs, cells and pop-ups are registered first and run later, reading their art from one shared
 * Look. The screen's builders return small structs of nodes and pointers, and
 * BuildCostumeChoiceScreen uses these to wire the components on an inactive root. It activates the
 * root last, so the wiring must be complete by then. Child order matters throughout, since later
 * siblings draw over earlier ones.
 */
#include "game/wardrobe/costume_choice_screen.h"

#include <vector>

#include "engine/core/template.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/virtual_grid.h"
#include "framework/popup/popup_skin.h"
#include "framework/popup/ui_button_close_popup.h"
#include "framework/popup/ui_popup_helper.h"
#include "framework/popup/ui_popup_message.h"
#include "framework/popup/ui_popup_transition.h"
#include "game/catalogue/costume_manager.h"
#include "game/progression/ui_art.h"
#include "game/progression/ui_button_ad_reward.h"
#include "game/progression/ui_button_coin.h"
#include "game/rig/character.h"
#include "game/rig/character_builder.h"
#include "game/rig/character_rig.h"
#include "game/rig/character_scaler.h"
#include "game/rig/character_skin.h"
#include "game/ui/localized_text.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_button_interactable.h"
#include "game/ui/ui_group.h"
#include "game/ui/ui_group_open_popup.h"
#include "game/ui/widget_skin.h"
#include "game/wardrobe/costume_choice.h"
#include "game/wardrobe/costume_choice_archive.h"
#include "game/wardrobe/costume_choice_back.h"
#include "game/wardrobe/costume_choice_button_character.h"
#include "game/wardrobe/costume_choice_button_confirm.h"
#include "game/wardrobe/costume_choice_button_home.h"
#include "game/wardrobe/costume_choice_character.h"
#include "game/wardrobe/costume_choice_character_scaler.h"
#include "game/wardrobe/costume_choice_coin_short.h"
#include "game/wardrobe/costume_choice_color_option.h"
#include "game/wardrobe/costume_choice_config.h"
#include "game/wardrobe/costume_choice_confirm.h"
#include "game/wardrobe/costume_choice_item.h"
#include "game/wardrobe/costume_choice_item_equip.h"
#include "game/wardrobe/costume_choice_item_manager.h"
#include "game/wardrobe/costume_choice_item_none.h"
#include "game/wardrobe/costume_choice_pk.h"
#include "game/wardrobe/costume_choice_scroll_rect.h"
#include "game/wardrobe/costume_choice_tab.h"
#include "game/wardrobe/costume_choice_tab_item.h"
#include "game/wardrobe/costume_choice_tab_recommend.h"
#include "game/wardrobe/costume_choice_unlock.h"
#include "game/wardrobe/costume_choice_unlock_preview.h"
#include "platform/core/log.h"

namespace Game {
namespace {

using namespace Engine::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Sprite;
using P = WidgetPalette;
using Zintra::Framework::PopupSkin;

// Sizes in canvas units (1080 x 1920).
constexpr float TOP_BAR = 140;
// The panel's top lies 150 + 12 + 700 = 862 above the screen's bottom, which is 1058 below its
// top. RectNormal ends at 140 + 900 = 1040, leaving 18 units between the character and the panel.
// A taller panel needs RectNormal moved up as well.
constexpr float PANEL_HEIGHT = 700;
// Kept free at the bottom for the advert banner the hub asks for (it stays while dressing).
constexpr float BANNER_SPACE = 150;
// The panel's bottom edge sits this far above the banner's space.
constexpr float PANEL_LIFT = 12;
// The item area starts 24 below the strip, so it is 700 - 150 - 24 - 8 = 518 high: room for two
// full rows, 2 x 236 + 16 = 488.
constexpr float TAB_STRIP = 150;
// Used both by the cell templates and by the grid, which must agree. Four cells and three gaps
// take 4 x 236 + 3 x 16 = 992 of the panel's 1080 - 24 = 1056 units, and the grid's padding has to
// fit in the rest.
constexpr float CELL = 236;
constexpr float SIDE_W = 176, SIDE_H = 196, SIDE_DISC = 150;
constexpr Color CELL_FILL = Color::FromBytes(248, 244, 253);
constexpr Color CELL_SELECTED = Color::FromBytes(236, 226, 252);
constexpr Color WHITE_PANEL = Color(1, 1, 1, 0.96f);

// The art used by the builders: pictures by name, tab pictures by slot, and the backdrop. An unset
// function or an empty sprite is allowed.
struct Look {
    std::function<Sprite(const std::string&)> picture;
    std::function<Sprite(CostumeType)> tabPicture;
    Sprite backdrop;
};

// Static because a template builder receives nothing but its root object and may run long after
// registration, so it cannot be handed the art as an argument.
Look& CurrentLook() {
    static Look look;
    return look;
}

Sprite Pic(const std::string& name, const Sprite& fallback) {
    // The fallback serves two cases: no picture source is set, or the source has no sprite of that
    // name. Callers thus need no check of their own, though a fallback may itself be empty.
    if (const Look& l = CurrentLook(); l.picture)
        if (Sprite s = l.picture(name)) return s;
    return fallback;
}

using Kit::FaceOf;
using Kit::PillButton;
using Kit::Decor;
using Kit::Label;

// A round side button: a tinted disc with an icon, a label under it, a badge place.
struct Side {
    UINode node;
    UINode disc;
    Button* button;
};

Side SideButton(UINode parent, const std::string& name, const std::string& labelKey, const std::string& icon,
                const Sprite& fallbackIcon, Color tint, bool left, float y) {
    // The side picks both the screen edge and the sign of the inset: 22 from the left edge or -22
    // from the right. y is negative downwards from the parent's top.
    UINode node = parent.Child(name).Anchor({left ? 0.0f : 1.0f, 1}).Size(SIDE_W, SIDE_H).Pos(left ? 22 : -22, y);
    node.AddImage({}, Color::Clear());   // the whole cell takes the touch
    // Made before the disc so that it draws under it.
    UINode shadow = node.Child("Shadow").Anchor({0.5f, 1}).Size(SIDE_DISC + 16, SIDE_DISC + 16).Pos(0, -2);
    Decor(shadow, WidgetSkin::Circle(), P::SHADOW);
    UINode disc = node.Child("Disc").Anchor({0.5f, 1}).Size(SIDE_DISC, SIDE_DISC).Pos(0, -4);
    Image& discImage = Decor(disc, WidgetSkin::RoundButton(), tint);
    Decor(disc.Child("Icon").Stretch(32, 32, 32, 32), Pic(icon, fallbackIcon), Color::White()).setPreserveAspect(true);
    Label(node.Child("Label").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(16, 46).Pos(0, -4), labelKey, 32, Color::White(), Kit::Outline());
    Button& b = node.AddButton();
    // Press tints go to the disc, because the image on the node itself is clear and would show no
    // tint.
    b.setTargetGraphic(&discImage);
    b.setColors(Kit::ButtonTints());
    // The struct holds a pointer into the scene object and does not own it, so it is good only
    // while the button's object lives.
    return {node, disc, &b};
}

// The count badge and the advert badge of the reset and shuffle buttons.
void CountBadges(Side& side, CostumeChoiceButtonCharacter& button) {
    // Both badges sit in the same top right corner. The button component is given the two objects
    // and the text so that it can switch between them.
    UINode count = side.node.Child("ObjCount").Anchor({1, 1}).Size(62, 62).Pos(-4, 0);
    Decor(count, WidgetSkin::RoundButton(), P::PINK);
    Text& txt = count.Child("TxtCount").Stretch(4, 6, 4, 4).AddText("0", 34, Color::White());
    txt.setBold(true);
    txt.setOutline(3, P::PLUM);
    // The number must not take the touch meant for the button beneath it.
    txt.setRaycastTarget(false);
    UINode ads = side.node.Child("ObjAds").Anchor({1, 1}).Size(70, 56).Pos(0, 0);
    Decor(ads, WidgetSkin::Pill(), P::TEAL);
    Decor(ads.Child("Icon").Stretch(14, 10, 14, 10), Pic("icon_video", WidgetSkin::Sparkle()), Color::White()).setPreserveAspect(true);
    button.setParts(&txt, &count.go(), &ads.go());
}

// ---- templates: tabs and list entries ----

void BuildTab(GameObject& root) {
    UINode tab(root);
    // The width of 150 counts towards the scrolling row's length, and the height of 132 plus the
    // row's 9 above and 9 below fills the strip's 150.
    tab.Size(150, 132);
    Image& bg = tab.AddImage(WidgetSkin::Card(), CostumeChoiceTabItem::s_colorDeactive);
    Button& b = tab.AddButton();
    b.setColors(Kit::ButtonTints());
    UINode icon = tab.Child("Icon").Anchors({0, 0}, {1, 1}).Stretch(30, 44, 30, 10);
    Image& iconImage = Decor(icon, {}, Color::White());
    UINode labelNode = tab.Child("Label").Stretch(8, 6, 8, 6);
    // The text is empty here because one template serves all slots; the LocalizedText added below
    // carries the tab's own wording.
    Text& label = Label(labelNode, "", 28, P::PLUM);
    // Long translations shrink from 28 down to 16 at the least instead of running out of the tab.
    label.setBestFit(true, 16);
    labelNode.Add<LocalizedText>();
    tab.Add<CostumeChoiceTabItem>().setImages(&bg, &iconImage);
}

void BuildSeparator(GameObject& root) {
    UINode sep(root);
    // Narrow and lower than a tab, so it reads as a line between two of them; the row layout
    // leaves this size as it is.
    sep.Size(4, 84);
    Decor(sep, WidgetSkin::Pill(), Color::FromBytes(70, 40, 90, 40));
}

struct CellParts {
    UINode bgNormal, bgSelected, selected;
};

// The body shared by item and none cells. It builds both backgrounds and the mark but sets none of
// them inactive; the component that receives them decides which show.
CellParts BuildCell(UINode cell) {
    cell.Size(CELL, CELL);
    // A clear image over the full square lets the whole cell take a press, its transparent corners
    // included.
    cell.AddImage({}, Color::Clear());
    Button& b = cell.AddButton();
    b.setColors(Kit::ButtonTints());
    UINode shadow = cell.Child("Shadow").Stretch(-6, -10, -6, -2);
    Decor(shadow, WidgetSkin::Shadow(), P::SHADOW);
    UINode normal = cell.Child("BGNormal").Stretch();
    Decor(normal, WidgetSkin::Card(), CELL_FILL);
    UINode selectedBg = cell.Child("BGSelected").Stretch();
    Decor(selectedBg, WidgetSkin::Card(), P::ACTIVE_TAB);
    // The inner card is inset by 8 on each side, so the coloured card behind it shows as an 8-unit
    // frame.
    Decor(selectedBg.Child("Inner").Stretch(8, 8, 8, 8), WidgetSkin::Card(), CELL_SELECTED);
    b.setTargetGraphic(normal.Get<Image>());
    UINode mark = cell.Child("ObjSelected").Anchor({1, 1}).Size(64, 64).Pos(-6, -6);
    Decor(mark, WidgetSkin::RoundButton(), P::PINK);
    Decor(mark.Child("Star").Stretch(14, 14, 14, 14), PopupSkin::Star(), Color::White());
    return {normal, selectedBg, mark};
}

void BuildItem(GameObject& root) {
    UINode cell(root);
    CellParts parts = BuildCell(cell);
    // An inset of 22 on each side leaves 236 - 44 = 192 units for the picture. Root is a separate
    // child, so pictures can be put in and taken out without touching ObjRender.
    UINode render = cell.Child("ObjRender").Stretch(22, 22, 22, 22);
    UINode pictureRoot = render.Child("Root").Stretch();
    // The selection mark draws over the picture.
    parts.selected.go().SetAsLastSibling();
    // The badges are made after the mark was moved to the end, so they draw over both the picture
    // and the mark. Moving that call below them would put the mark on top.
    UINode recommend = cell.Child("ObjRecommend").Anchor({0, 1}).Size(56, 56).Pos(8, -8);
    Decor(recommend, PopupSkin::Star(), P::GOLD);
    UINode ad = cell.Child("ObjUnlockAd").Anchor({1, 0}).Size(88, 58).Pos(-8, 8);
    Decor(ad, WidgetSkin::Pill(), P::TEAL);
    Decor(ad.Child("Icon").Stretch(18, 10, 18, 10), Pic("icon_video", WidgetSkin::Sparkle()), Color::White()).setPreserveAspect(true);
    UINode coin = cell.Child("ObjUnlockCoin").Anchor({0.5f, 0}).Size(150, 56).Pos(0, 8);
    Decor(coin, WidgetSkin::Pill(), Color::FromBytes(255, 244, 214));
    Decor(coin.Child("Icon").Anchor({0, 0.5f}).Size(44, 44).Pos(8, 0), WidgetSkin::Coin(), Color::White());
    Text& price = coin.Child("Text").Stretch(54, 4, 10, 4).AddText("0", 32, P::PLUM);
    price.setBold(true);
    price.setRaycastTarget(false);
    auto& item = root.AddComponent<CostumeChoiceItem>();
    // Passed as named fields because most parts are plain GameObject pointers, which would be easy
    // to swap in a long argument list.
    CostumeChoiceItem::Parts p;
    p.root = &pictureRoot.go();
    p.bgNormal = &parts.bgNormal.go();
    p.bgSelected = &parts.bgSelected.go();
    p.selected = &parts.selected.go();
    p.recommend = &recommend.go();
    p.unlockAd = &ad.go();
    p.unlockCoin = &coin.go();
    p.coinText = &price;
    p.render = &render.go();
    item.setParts(p);
}

void BuildItemNone(GameObject& root) {
    UINode cell(root);
    CellParts parts = BuildCell(cell);
    // The insets give a square: 236 - 58 - 58 = 120 wide and 236 - 78 - 38 = 120 high, the length
    // of the slash. The larger bottom inset lifts the ring clear of the label, which ends at 16 +
    // 56 = 72.
    UINode ring = cell.Child("Ring").Stretch(58, 78, 58, 38);
    Decor(ring, WidgetSkin::Ring(), Color::FromBytes(179, 146, 227, 200));
    Decor(ring.Child("Slash").Size(120, 12).Rotation(45), PopupSkin::Bar(), Color::FromBytes(179, 146, 227, 200));
    Label(cell.Child("Label").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-20, 56).Pos(0, 16), "wardrobe.item.none", 32, P::PLUM);
    // Without this the mark, made inside BuildCell, would lie under the ring and label added
    // since.
    parts.selected.go().SetAsLastSibling();
    root.AddComponent<CostumeChoiceItemNone>().setParts(&parts.bgNormal.go(), &parts.bgSelected.go(), &parts.selected.go());
}

// ---- pop-ups ----

// A rounded white card with a lavender header band holding a title; answers the card.
UINode Card(GameObject& root, float height, const std::string& titleKey, bool closable = true) {
    UINode popup(root);
    popup.Stretch();
    Kit::PopupTransitions(root);
    Kit::Card card = Kit::PopupCard(popup, 880, height);
    Label(card.header.Child("TxtHeader").Stretch(175, 10, 175, 10), titleKey, 56, Color::White(), Kit::Outline());
    // The close art has no fallback here, so Kit::CloseControl may receive an empty sprite.
    if (closable) Kit::CloseControl(card.header, Kit::ScreenLook(), Pic("icon_close", {}));
    return card.panel;
}

// The item over a halo that turns (equip pop-up, unlock preview).
template <class T>
void BuildHaloPopup(GameObject& root, const std::string& titleKey, bool withButton) {
    // Without a button the card ends a margin below the halo, leaving no empty band.
    UINode panel = Card(root, withButton ? 980 : 820, titleKey);
    // T has to offer setHalo and setRoot; both pop-up types built through this template do.
    auto& popup = root.AddComponent<T>();
    // The stage ends 200 + 560 = 760 below the card's top and the halo reaches 40 further, to 800.
    // That fits the 820 card without a button, and leaves 180 for the button in the 980 one.
    UINode stage = panel.Child("Stage").Anchor({0.5f, 1}).Size(560, 560).Pos(0, -200);
    UINode halo = stage.Child("Halo").Stretch(-40, -40, -40, -40);
    // With no halo art, a sparkle and a ring are drawn instead, under the same Halo node, so the
    // component gets one object to turn in either case.
    if (Sprite h = Pic("halo", {})) {
        Decor(halo, h, Color::White());
    } else {
        Decor(halo, WidgetSkin::Sparkle(), Color::FromBytes(255, 214, 120, 170));
        Decor(halo.Child("Ring").Stretch(70, 70, 70, 70), WidgetSkin::Ring(), Color::FromBytes(255, 200, 230, 220));
    }
    Decor(stage.Child("Glow").Stretch(90, 90, 90, 90), WidgetSkin::Circle(), Color::FromBytes(255, 255, 255, 230));
    // Left empty here: the item's picture is placed in it once the pop-up knows its item.
    UINode pictureRoot = stage.Child("Root").Stretch(110, 110, 110, 110);
    popup.setHalo(&halo.go());
    popup.setRoot(&pictureRoot.go());
    if (withButton) Kit::LargeButton(panel, "BtnOk", "unlock.preview.btn", P::PINK, 0).gameObject().AddComponent<Zintra::Framework::UIButtonClosePopup>();
}

void BuildRecommend(GameObject& root) {
    UINode panel = Card(root, 980, "wardrobe.recommend.title");
    auto& popup = root.AddComponent<CostumeChoiceTabRecommend>();
    UINode tab = panel.Child("ImgTab").Anchor({0.5f, 1}).Size(150, 150).Pos(0, -200);
    Image& tabImage = Decor(tab, {}, Color::White());
    std::vector<Engine::Ref<GameObject>> places;
    for (int i = 0; i < 6; ++i) {
        // Fills two rows of three from the left. For i = 4 the column is 1 and the row 1, so x =
        // -260 + 260 = 0 and y = -400 - 260 = -660.
        const float x = -260 + static_cast<float>(i % 3) * 260, y = -400 - static_cast<float>(i / 3) * 260;
        UINode place = panel.Child("Item" + std::to_string(i)).Anchor({0.5f, 1}).Size(230, 230).Pos(x, y);
        Decor(place, WidgetSkin::Card(), CELL_FILL);
        places.emplace_back(&place.go());
    }
    popup.setImgTab(&tabImage);
    // The places are handed over in reading order, and there can be more of them than items to
    // show.
    popup.setItemRoots(std::move(places));
}

void BuildCoinShort(GameObject& root) {
    UINode panel = Card(root, 760, "popup.notEnoughCoin.title");
    auto& popup = root.AddComponent<CostumeChoiceCoinShort>();
    Decor(panel.Child("Coin").Anchor({0.5f, 1}).Size(130, 130).Pos(0, -200), WidgetSkin::Coin(), Color::White());
    Label(panel.Child("TxtContent").Stretch(70, 230, 70, 350), "popup.notEnoughCoin.message", 46, P::PLUM);
    // The two buttons stand at -200 and 200, either side of the card's middle, and get their
    // actions from the component, not from here.
    Button& gacha = Kit::LargeButton(panel, "BtnGacha", "popup.notEnoughCoin.btn.gacha", P::LILAC, -200);
    Button& shop = Kit::LargeButton(panel, "BtnShop", "popup.notEnoughCoin.btn.shop", P::PINK, 200);
    popup.setButtons(&gacha, &shop);
}

void BuildComingSoon(GameObject& root, const std::string& messageKey) {
    // The title is fixed and the message is the caller's, so the gacha and shop pop-ups share this
    // one layout.
    UINode panel = Card(root, 640, "comingSoon.title");
    root.AddComponent<Zintra::Framework::UIPopupMessage>();
    Decor(panel.Child("Star").Anchor({0.5f, 1}).Size(110, 110).Pos(0, -190), PopupSkin::Star(), P::GOLD);
    Label(panel.Child("TxtContent").Stretch(70, 230, 70, 310), messageKey, 44, P::PLUM);
    Kit::LargeButton(panel, "BtnOk", "common.btn.ok", P::PINK, 0).gameObject().AddComponent<Zintra::Framework::UIButtonClosePopup>();
}

// ---- the screen ----

std::vector<CostumeChoiceTab::Config> TabConfigs() {
    std::vector<CostumeChoiceTab::Config> configs;
    for (CostumeType type : CostumeChoiceConfig::Get().tabs()) {
        CostumeChoiceTab::Config c;
        c._costumeType = type;
        // Without a picture source the icon stays empty and the tab is still listed. The order of
        // the tabs is that of the configuration.
        if (const Look& l = CurrentLook(); l.tabPicture) c._icon = l.tabPicture(type);
        configs.push_back(c);
    }
    return configs;
}

// ---- the screen's parts ----

// The stage: background items and the character (without a rig, none), below the top bar, with
// the three areas the character is fitted to.
struct StageParts {
    // Nodes for the three areas exist with or without a character; the two pointers below stay
    // null when there is no rig, and users of them must allow for that.
    UINode rectNormal, rectUpper, rectConfirm;
    Character* character = nullptr;
    CharacterScaler* scaler = nullptr;
};

StageParts BuildStage(UINode screen, const std::shared_ptr<const CharacterRig>& rig,
                      const std::shared_ptr<const CostumePictures>& pictures, const Sprite& backdrop) {
    UINode stage = screen.Child("Stage").Stretch(0, 0, 0, TOP_BAR);
    // Clips the character and the background items to the stage, so neither draws over the top
    // bar.
    stage.AddMask();
    // The character stands clear of the panel's top edge while dressing, and above the "Love
    // this look?" card in the confirm view (its feet included).
    UINode rectNormal = stage.Child("RectNormal").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 0}).Size(-420, 640).Pos(0, -900);
    // Ends 200 units higher than the normal area and is 400 high instead of 640, so a character
    // fitted to it stands smaller and further up.
    UINode rectUpper = stage.Child("RectUpper").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 0}).Size(-420, 400).Pos(0, -700);
    // Its bottom is 140 + 1150 = 1290 below the screen's top. The confirm card's top is 150 + 30 +
    // 430 = 610 above the bottom, or 1310 below the top, which leaves 20 units for the feet.
    UINode rectConfirm = stage.Child("RectConfirm").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 0}).Size(-300, 860).Pos(0, -1150);
    Character* character = nullptr;
    CharacterScaler* scaler = nullptr;
    if (rig) {
        auto characterObject = MakeUICharacter(*rig, CostumeManager::instance(), "Character", 1);
        // These pointers are taken while the object is still held here. Handing it to RectNormal
        // below moves its ownership and not the object, so they stay good.
        character = characterObject->GetComponent<Character>();
        scaler = characterObject->GetComponent<CharacterScaler>();
        CharacterSkin* skin = characterObject->GetComponent<CharacterSkin>();
        MakeCharacterBackground(stage.go(), *skin, pictures, backdrop);
        // The background was added after the three areas and would draw over them. Moving them to
        // the end puts the character, a child of RectNormal, in front of it.
        rectNormal.go().SetAsLastSibling();
        rectConfirm.go().SetAsLastSibling();
        rectUpper.go().SetAsLastSibling();
        rectNormal.go().AddChild(std::move(characterObject));
    } else {
        Platform::Log::Warning("CostumeChoice: no character rig; the screen has no character");
    }
    return {rectNormal, rectUpper, rectConfirm, character, scaler};
}

// The panel under the dressing view: the tab strip over the item grid, and the unlock panel in
// place of the grid while an item waits to be unlocked.
struct PanelParts {
    // Six nodes of one type in a row: the return statement of BuildPanel fills them by position,
    // so a changed order compiles and silently mixes them up.
    UINode tabs, tabContent, items, itemContent, unlock, cancel;
    ScrollRect* tabScroll = nullptr;
    ScrollRect* itemScroll = nullptr;
    UIButtonAdReward* adButton = nullptr;
    UIButtonCoin* coinButton = nullptr;
};

PanelParts BuildPanel(UINode dressing) {
    // Shadows are siblings drawn before their cards (a child would draw over its parent).
    Decor(dressing.Child("PanelShadow").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(16, PANEL_HEIGHT + 30).Pos(0, PANEL_LIFT - 20),
         WidgetSkin::Shadow(), P::SHADOW);
    UINode panel = dressing.Child("Panel").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-24, PANEL_HEIGHT).Pos(0, PANEL_LIFT);
    panel.AddImage(WidgetSkin::Card(), WHITE_PANEL);

    UINode tabs = panel.Child("Tabs").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-24, TAB_STRIP).Pos(0, -12);
    UINode tabViewport = tabs.Child("Viewport").Stretch();
    tabViewport.AddMask();
    // Gives the gaps between the tabs something to touch, so a drag can start there too.
    tabViewport.AddImage({}, Color::Clear());
    auto& tabScroll = tabViewport.Add<ScrollRect>();
    tabScroll.setHorizontal(true);
    tabScroll.setVertical(false);
    // Pinned to the left edge and growing to the right. The width of 100 is a starting value that
    // the size fitter replaces with the row's own width.
    UINode tabContent = tabViewport.Child("Content").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size(100, 0);
    auto& tabRow = tabContent.Add<HorizontalLayoutGroup>();
    tabRow.setSpacing(10);
    tabRow.setPadding(Padding{8, 8, 9, 9});
    tabRow.setChildAlignment(TextAnchor::MiddleLeft);
    // Tabs and separators keep the sizes their templates gave them; otherwise the row would
    // stretch them to equal shares.
    tabRow.setChildControlSize(false, false);
    tabRow.setChildForceExpand(false, false);
    tabContent.Add<ContentSizeFitter>().setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    tabScroll.setContent(&tabContent.rect());
    tabScroll.setViewport(&tabViewport.rect());
    // The line starts 166 below the panel's top and is 4 high, so it ends at 170, just before the
    // item area at 174.
    Decor(panel.Child("Rule").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-60, 4).Pos(0, -12 - TAB_STRIP - 4), WidgetSkin::Pill(),
         Color::FromBytes(179, 146, 227, 90));

    UINode items = panel.Child("Items").Stretch(0, 8, 0, TAB_STRIP + 24);
    UINode itemViewport = items.Child("Viewport").Stretch();
    itemViewport.AddMask();
    itemViewport.AddImage({}, Color::Clear());
    auto& itemScroll = itemViewport.Add<ScrollRect>();
    itemScroll.setHorizontal(false);
    itemScroll.setVertical(true);
    // Pinned to the viewport's top with its pivot there, so a change of height extends the list
    // downwards and leaves the first row in place.
    UINode itemContent = itemViewport.Child("Content").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 100);
    // Four columns of cells; only the cells in view hold entries (the item manager binds them).
    auto& grid = itemContent.Add<Engine::UI::VirtualGrid>();
    grid.setCellSize({CELL, CELL});
    grid.setSpacing({16, 16});
    grid.setPadding(Padding{12, 12, 14, 20});
    grid.setColumns(4);
    // The grid needs the viewport to tell which cells are in view; the scroll rectangle gets the
    // same one below.
    grid.setViewport(&itemViewport.rect());
    itemScroll.setContent(&itemContent.rect());
    itemScroll.setViewport(&itemViewport.rect());

    // The unlock panel, in place of the list while it waits.
    UINode unlockNode = panel.Child("Unlock").Stretch(24, 24, 24, TAB_STRIP + 36);
    // The unlock card is 700 - 24 - 186 = 490 high. The message ends 280 above its bottom and the
    // upper buttons reach 136 + 130 = 266, so the texts and buttons do not meet.
    Decor(unlockNode, WidgetSkin::Card(), CELL_FILL);
    Decor(unlockNode.Child("Lock").Anchor({0.5f, 1}).Size(72, 72).Pos(0, -14), Pic("icon_lock", PopupSkin::Star()), P::GOLD)
        .setPreserveAspect(true);
    Label(unlockNode.Child("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-80, 60).Pos(0, -90), "unlock.title", 48, P::PLUM);
    Label(unlockNode.Child("Message").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-120, 60).Pos(0, -150), "unlock.message", 34,
          P::SOFT_PLUM);
    // The advert and coin buttons are 400 wide and centred at -215 and 215, which leaves a gap of
    // 30 between them.
    UINode adNode = unlockNode.Child("BtnAdReward").Anchor({0.5f, 0}).Size(400, 130).Pos(-215, 136);
    PillButton(adNode, P::PINK);
    Decor(FaceOf(adNode).Child("Icon").Anchor({0, 0.5f}).Size(80, 80).Pos(34, 2), Pic("icon_video", WidgetSkin::Sparkle()),
         Color::White())
        .setPreserveAspect(true);
    Label(FaceOf(adNode).Child("Text").Stretch(120, 12, 20, 8), "ads.btn.watch", 50, Color::White(), Kit::Outline());
    auto& adButton = adNode.Add<UIButtonAdReward>();
    adButton.setPlacement(AdsRewardPlacement::Costume_Choice_Button_Unlock);
    UINode coinNode = unlockNode.Child("BtnCoin").Anchor({0.5f, 0}).Size(400, 130).Pos(215, 136);
    PillButton(coinNode, P::GOLD);
    Decor(FaceOf(coinNode).Child("Icon").Anchor({0, 0.5f}).Size(80, 80).Pos(34, 2), WidgetSkin::Coin(), Color::White());
    Text& coinText = coinNode.Child("Text").Stretch(120, 21, 20, 8).AddText("0", 54, Color::White());
    coinText.setBold(true);
    coinText.setOutline(4, P::PLUM);
    coinText.setRaycastTarget(false);
    auto& coinButton = coinNode.Add<UIButtonCoin>();
    coinButton.setTxtCount(&coinText);
    UINode cancelNode = unlockNode.Child("BtnCancel").Anchor({0.5f, 0}).Size(360, 100).Pos(0, 22);
    PillButton(cancelNode, P::LILAC);
    Label(FaceOf(cancelNode).Child("Text").Stretch(18, 8, 18, 6), "common.btn.cancel", 44, Color::White(), Kit::Outline());
    // Positional, so it has to follow the field order of PanelParts. The addresses are those of
    // components owned by their scene objects, not of locals.
    return {tabs, tabContent, items, itemContent, unlockNode, cancelNode, &tabScroll, &itemScroll, &adButton, &coinButton};
}

// The dressing view: the side buttons (reset, shuffle, photo, confirm, home; the battle's own
// confirm under "PK") and the panel.
struct DressingParts {
    UINode view, photoHolder, pk;
    Side photo, confirm, pkConfirm;
    std::vector<UIButtonInteractable*> interactables;
    PanelParts panel;
};

DressingParts BuildDressing(UINode screen) {
    // Ends above the banner, so positions inside this view are measured from there and need no
    // BANNER_SPACE of their own.
    UINode dressing = screen.Child("Dressing").Stretch(0, BANNER_SPACE, 0, 0);
    std::vector<UIButtonInteractable*> interactables;
    // The left column steps down by a button and a gap of 20: reset at -170, shuffle at -170 - 216
    // = -386 and the photo holder at -602.
    Side reset = SideButton(dressing, "BtnReset", "wardrobe.btn.reset", "icon_reset", WidgetSkin::Ring(), P::LILAC, true, -TOP_BAR - 30);
    auto& resetButton = reset.node.Add<CostumeChoiceButtonCharacterReset>();
    CountBadges(reset, resetButton);
    Side shuffle = SideButton(dressing, "BtnShuffle", "wardrobe.btn.shuffle", "icon_shuffle", WidgetSkin::Sparkle(), P::LILAC, true,
                              -TOP_BAR - 30 - SIDE_H - 20);
    auto& shuffleButton = shuffle.node.Add<CostumeChoiceButtonCharacterShuffle>();
    CountBadges(shuffle, shuffleButton);
    // A holder of its own lets the photo button be hidden as a unit. It is 44 wider than the
    // button, which keeps the button's inset of 22 on both sides.
    UINode photoHolder = dressing.Child("PhotoHolder").Anchor({0, 1}).Size(SIDE_W + 44, SIDE_H).Pos(0, -TOP_BAR - 30 - 2 * (SIDE_H + 20));
    Side photo = SideButton(photoHolder, "BtnPhoto", "wardrobe.btn.photo", "icon_photo", PopupSkin::Star(), P::LILAC, true, 0);
    Side confirm = SideButton(dressing, "BtnConfirm", "wardrobe.btn.confirm", "icon_confirm", PopupSkin::Star(), P::PINK, false, -TOP_BAR - 30);
    confirm.node.Add<CostumeChoiceButtonConfirm>();
    Side home = SideButton(dressing, "BtnHome", "wardrobe.btn.home", "icon_home", WidgetSkin::Home(), P::LILAC, false,
                           -TOP_BAR - 30 - SIDE_H - 20);
    home.node.Add<CostumeChoiceButtonHome>();
    // Covers the whole view, so the battle's confirm button, built with the same position, lands
    // exactly on the plain one. The two share a name and differ by path.
    UINode pk = dressing.Child("PK").Stretch();
    Side pkConfirm = SideButton(pk, "BtnConfirm", "wardrobe.btn.confirm", "icon_confirm", PopupSkin::Star(), P::PINK, false, -TOP_BAR - 30);
    // Covers the hidden buttons too, since which ones show depends on the mode, while this list is
    // made once. The unlock component receives it.
    for (Side* s : {&reset, &shuffle, &photo, &confirm, &home, &pkConfirm}) interactables.push_back(&s->node.Add<UIButtonInteractable>());
    PanelParts panel = BuildPanel(dressing);
    return {dressing, photoHolder, pk, photo, confirm, pkConfirm, interactables, panel};
}

// The confirm view: the question card and its cancel and OK buttons (one OK label per mode).
struct ConfirmParts {
    UINode view, okCosplay, okPK, okWardrobe;
    Button* ok = nullptr;
    Button* cancel = nullptr;
};

ConfirmParts BuildConfirmView(UINode screen) {
    UINode confirmView = screen.Child("Confirm").Stretch(0, BANNER_SPACE, 0, 0);
    Decor(confirmView.Child("CardShadow").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-20, 470).Pos(0, 10), WidgetSkin::Shadow(),
         P::SHADOW);
    // The buttons below are siblings added after the card and so draw on it: they span 90 to 250
    // above the view's bottom, inside the card's 30 to 460.
    UINode confirmCard = confirmView.Child("Card").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-60, 430).Pos(0, 30);
    Decor(confirmCard, WidgetSkin::Card(), WHITE_PANEL);
    Label(confirmCard.Child("Question").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-80, 120).Pos(0, -40), "wardrobe.confirm.question",
          60, P::PLUM);
    UINode cancelConfirm = confirmView.Child("BtnCancel").Anchor({0.5f, 0}).Size(420, 160).Pos(-230, 90);
    Button& btnCancel = PillButton(cancelConfirm, P::LILAC);
    Label(FaceOf(cancelConfirm).Child("Text").Stretch(18, 12, 18, 8), "wardrobe.confirm.cancel", 50, Color::White(), Kit::Outline());
    UINode okNode = confirmView.Child("BtnOK").Anchor({0.5f, 0}).Size(420, 160).Pos(230, 90);
    Button& btnOK = PillButton(okNode, P::PINK);
    // The three labels take the same place on the button's face and are all active as built;
    // CostumeChoiceConfirm gets them as separate objects to show the one for the mode.
    UINode okCosplay = FaceOf(okNode).Child("OKCosplay").Stretch(18, 12, 18, 8);
    Label(okCosplay, "wardrobe.confirm.cosplay", 50, Color::White(), Kit::Outline());
    UINode okPK = FaceOf(okNode).Child("OKPK").Stretch(18, 12, 18, 8);
    Label(okPK, "wardrobe.confirm.pk", 50, Color::White(), Kit::Outline());
    UINode okWardrobe = FaceOf(okNode).Child("OKWardrobe").Stretch(18, 12, 18, 8);
    Label(okWardrobe, "common.btn.ok", 54, Color::White(), Kit::Outline());
    return {confirmView, okCosplay, okPK, okWardrobe, &btnOK, &btnCancel};
}

// The colour-option panel (opens only when variants are offered).
void BuildColorOption(UINode screen, const std::shared_ptr<const CostumePictures>& pictures) {
    // A child of the screen and not of the dressing view, so the banner's space is counted here:
    // 150 + 12 + 700 + 20 = 882, which is 20 above the panel.
    UINode colorNode = screen.Child("ColorOption").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-40, 330).Pos(0, BANNER_SPACE + PANEL_LIFT + PANEL_HEIGHT + 20);
    Decor(colorNode, WidgetSkin::Card(), WHITE_PANEL);
    std::vector<CostumeChoiceColorOptionItem*> colorItems;
    std::vector<RectTransform*> colorRects;
    for (int i = 0; i < 5; ++i) {
        // Steps of 190 for cards 170 wide leave gaps of 20 and centre the row: -380, -190, 0, 190,
        // 380. With five places, a longer list of variants has no further cell here.
        UINode option = colorNode.Child("Option" + std::to_string(i)).Anchor({0.5f, 0.5f}).Size(170, 170).Pos(-380 + 190.0f * i, 0);
        option.AddImage(WidgetSkin::Card(), CELL_FILL);
        option.AddButton().setColors(Kit::ButtonTints());
        UINode sel = option.Child("ObjSelected").Stretch(-6, -6, -6, -6);
        Decor(sel, WidgetSkin::Ring(), P::PINK);
        UINode lock = option.Child("ObjNotUnlocked").Anchor({1, 0}).Size(60, 50).Pos(-6, 6);
        Decor(lock, WidgetSkin::Pill(), P::TEAL);
        auto& item = option.Add<CostumeChoiceColorOptionItem>();
        item.setParts(&sel.go(), &lock.go());
        // The two lists are filled together, so index i means the same option for the panel and
        // for its animation.
        colorItems.push_back(&item);
        colorRects.push_back(&option.rect());
    }
    auto& colorAnim = colorNode.Add<CostumeChoiceColorOptionAnimation>();
    colorAnim.setParts(&colorNode.rect(), colorRects);
    auto& colorOption = colorNode.Add<CostumeChoiceColorOption>();
    colorOption.setItems(colorItems);
    colorOption.setAnimation(&colorAnim);
    colorOption.setPictures(pictures);
}


}  // namespace

void CostumeChoiceScreen::RegisterTemplates(const CostumeChoiceScreenOptions& options) {
    Look& look = CurrentLook();
    // A given source replaces the default art as a whole: a name it does not know goes to the
    // fallback in Pic and not to UiArt.
    look.picture = options.picture ? options.picture : [](const std::string& name) { return UiArt::Get(name); };
    look.tabPicture = options.tabPicture ? options.tabPicture : [](CostumeType type) { return UiArt::Tab(type); };
    // Cleared first, so that without a renderer the backdrop is empty and not a sprite left from
    // an earlier call.
    look.backdrop = {};
    if (Engine::Renderer* r = Engine::Renderer::Current())
        look.backdrop = ProceduralSprites::VerticalGradient(*r, 27, 48, P::BACKGROUND, P::BACKGROUND_LOW, 0, "costume-choice/backdrop");
    // These calls only store the builders. A builder runs when its template is first needed and
    // reads the Look as it is then, so the Look is filled above.
    Engine::Template::Register(CostumeChoiceTab::TAB_TEMPLATE, BuildTab);
    Engine::Template::Register(CostumeChoiceTab::SEPARATOR_TEMPLATE, BuildSeparator);
    Engine::Template::Register(CostumeChoiceItemManager::ITEM_TEMPLATE, BuildItem);
    Engine::Template::Register(CostumeChoiceItemManager::ITEM_NONE_TEMPLATE, BuildItemNone);
    Engine::Template::Register(CostumeChoiceTabItem::RECOMMEND_POPUP, BuildRecommend);
    // The lambdas fix the arguments a template builder cannot take: no button for the equip
    // pop-up, a button for the unlock preview.
    Engine::Template::Register(CostumeChoiceItem::EQUIP_POPUP,
                               [](GameObject& root) { BuildHaloPopup<CostumeChoiceItemEquip>(root, "wardrobe.equip.title", false); });
    Engine::Template::Register(CostumeChoiceUnlock::PREVIEW_POPUP,
                               [](GameObject& root) { BuildHaloPopup<CostumeChoiceUnlockPreview>(root, "unlock.preview.title", true); });
    Engine::Template::Register(CostumeChoiceUnlock::SHORT_COIN_POPUP, BuildCoinShort);
    Engine::Template::Register(CostumeChoiceCoinShort::GACHA_POPUP, [](GameObject& root) { BuildComingSoon(root, "comingSoon.gacha"); });
    Engine::Template::Register(CostumeChoiceCoinShort::SHOP_POPUP, [](GameObject& root) { BuildComingSoon(root, "comingSoon.shop"); });
}

GameObject& BuildCostumeChoiceScreen(GameObject& parent, const CostumeChoiceScreenOptions& options) {
    // One registered template stands for the whole set. Once it exists, the art in these options
    // is not used; a caller wanting other art has to call RegisterTemplates itself beforehand.
    if (!Engine::Template::Has(CostumeChoiceItemManager::ITEM_TEMPLATE)) CostumeChoiceScreen::RegisterTemplates(options);
    const Look& look = CurrentLook();
    std::shared_ptr<const CharacterRig> rig = options.rig ? options.rig : CharacterRig::Shared();
    // Without a rig the pictures are null as well, and that null is passed on to the components
    // below.
    std::shared_ptr<const CostumePictures> pictures = rig ? std::shared_ptr<const CostumePictures>(rig->pictures()) : nullptr;

    // Built inactive: every component is in place before anything wakes.
    auto detached = GameObject::Create("CostumeChoice");
    GameObject& rootObject = parent.AddChild(std::move(detached));
    rootObject.SetActive(false);
    UINode screen(rootObject);
    screen.Stretch();
    UIGroup& group = screen.Add<UIGroup>();
    screen.Add<UIGroupOpenPopup>();

    // White leaves the gradient's own colours as they are; without a gradient the same image is
    // filled with the plain background colour.
    Decor(screen.Child("Backdrop").Stretch(), look.backdrop, look.backdrop ? Color::White() : P::BACKGROUND);

    // The order of these builders is the drawing order: backdrop, stage, dressing view, confirm
    // view, colour options on top.
    StageParts stage = BuildStage(screen, rig, pictures, look.backdrop);
    Character* character = stage.character;
    DressingParts dressing = BuildDressing(screen);
    PanelParts& panel = dressing.panel;
    ConfirmParts confirmView = BuildConfirmView(screen);
    BuildColorOption(screen, pictures);

    // The components of the root.
    auto& back = screen.Add<CostumeChoiceBack>();
    auto& itemManager = screen.Add<CostumeChoiceItemManager>();
    itemManager.setItemRoot(&panel.itemContent.rect());
    itemManager.setPictures(pictures);
    auto& unlock = screen.Add<CostumeChoiceUnlock>();
    CostumeChoiceUnlock::Parts up;
    // The panel and the list are both handed over, so the unlock component can show one in place
    // of the other. btnCancel is the object, while the two paying buttons are passed as
    // components.
    up.root = &panel.unlock.go();
    up.btnAdReward = panel.adButton;
    up.btnCoin = panel.coinButton;
    up.btnCancel = &panel.cancel.go();
    up.scrollRect = &panel.items.go();
    up.interactables = dressing.interactables;
    up.groupOpenPopup = screen.Get<UIGroupOpenPopup>();
    up.back = &back;
    up.itemManager = &itemManager;
    unlock.setParts(up);
    unlock.setPictures(pictures);
    auto& choiceCharacter = screen.Add<CostumeChoiceCharacter>();
    choiceCharacter.setCharacter(character);
    choiceCharacter.setUnlock(&unlock);
    choiceCharacter.setItemManager(&itemManager);
    // The two components refer to each other, so this half of the link has to wait until both
    // exist.
    itemManager.setCharacter(&choiceCharacter);

    // Sits on the strip's node and not on the root, so it is looked up by the path of Tabs.
    auto& tabBar = panel.tabs.Add<CostumeChoiceTab>();
    tabBar.setContent(&panel.tabContent.rect());
    tabBar.setConfigs(TabConfigs());
    tabBar.setWardrobeOnly(CostumeChoiceConfig::Get().wardrobeOnly());
    tabBar.setPictures(pictures);
    auto& scrolls = screen.Add<CostumeChoiceScrollRect>();
    scrolls.setItemScrollRect(panel.itemScroll);
    scrolls.setTabScrollRect(panel.tabScroll);
    auto& characterScaler = screen.Add<CostumeChoiceCharacterScaler>();
    characterScaler.setCharacterScaler(stage.scaler);
    // The order here is normal, confirm, upper, unlike the fields of StageParts. The three have
    // one type, so a mix-up would compile and fit the character to the wrong area.
    characterScaler.setRects(&stage.rectNormal.rect(), &stage.rectConfirm.rect(), &stage.rectUpper.rect());
    auto& confirmComponent = screen.Add<CostumeChoiceConfirm>();
    CostumeChoiceConfirm::Parts cp;
    cp.objCostume = &dressing.view.go();
    cp.objConfirm = &confirmView.view.go();
    cp.objOKCosplay = &confirmView.okCosplay.go();
    cp.objOKPK = &confirmView.okPK.go();
    cp.objOKWardrobe = &confirmView.okWardrobe.go();
    cp.btnOK = confirmView.ok;
    cp.btnCancel = confirmView.cancel;
    cp.character = character;
    confirmComponent.setParts(cp);
    // Takes the holder as well as the button, so the whole photo place can be hidden and not just
    // the button in it.
    screen.Add<CostumeChoiceArchive>().setParts(&dressing.photoHolder.go(), dressing.photo.button, character);
    auto& pkPart = screen.Add<CostumeChoicePK>();
    pkPart.setParts(&dressing.pk.go(), dressing.pkConfirm.button, character);
    // Gives the battle part the plain confirm button, which it hides whenever its own is shown.
    pkPart.setReplaced(&dressing.confirm.node.go());
    pkPart.setTypeRequired(CostumeChoiceConfig::Get().pkRequired());
    screen.Add<CostumeChoice>().setParts(&group, &itemManager, &choiceCharacter, &unlock);

    // Done while the root is inactive, so neither the confirm view nor the battle part can appear
    // when the screen first wakes.
    confirmView.view.Active(false);
    dressing.pk.Active(false);
    // Active, so that everything wakes with the scene; CostumeChoice hides the screen on its first
    // frame unless it was asked for by then.
    rootObject.SetActive(true);
    // Without a root in the options, the pop-up root already set stays in force.
    if (GameObject* popups = options.popupRoot.Get()) Zintra::Framework::UIPopupHelper::setPopupRoot(popups);
    return rootObject;
}

}  // namespace Game
