#include "game/progression/ui_button_top_home.h"
#include "game/progression/widget_templates.h"

#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "framework/popup/ui_button_open_popup.h"
#include "game/progression/economy_templates.h"
#include "game/progression/resource_bar.h"
#include "game/progression/resource_bar_spread.h"
#include "game/progression/ui_top.h"
#include "game/ui/ui_button_sfx.h"
#include "game/ui/ui_layout_controller.h"
#include "game/ui/ui_templates.h"
#include "game/ui/screen_kit.h"
#include "game/ui/widget_skin.h"

namespace Game {

namespace {

using Engine::Color;
using Engine::UI::TextAnchor;
using Engine::UI::UINode;
using P = WidgetPalette;

// Canvas units of the 1080 x 1920 reference.
constexpr float TOP_HEIGHT = 140;
constexpr float TOP_MARGIN = 16;
constexpr float ROUND_BUTTON = 120;   // touch target of the round buttons
constexpr float BAR_HEIGHT = 76;
constexpr float BAR_ICON = 84;
constexpr float BAR_ICON_OVERHANG = 0.58f;   // share of the icon outside the pill's left end

using Kit::Decor;

// A round button: a darker base disc under the face, a glyph on the face. Answers the node.
UINode RoundButton(UINode parent, std::string name, Color tint, const Engine::Sprite& glyph, float x) {
    UINode node = parent.Child(std::move(name)).Anchor({0, 0.5f}).Size(ROUND_BUTTON, ROUND_BUTTON).Pos(x, 0);
    node.AddImage({}, Color::Clear());   // the whole square takes the touch
    Decor(node.Child("Base").Size(104, 104).Pos(0, -5), WidgetSkin::Circle(), P::Darker(tint, 0.8f));
    UINode face = node.Child("Face").Size(104, 104).Pos(0, 2);
    Engine::UI::Image& faceImage = Decor(face, WidgetSkin::RoundButton(), tint);
    Decor(face.Child("Glyph").Size(72, 72), glyph, Color::White()).setPreserveAspect(true);
    Engine::UI::Button& button = node.AddButton();
    button.setTargetGraphic(&faceImage);
    button.setColors(Kit::BarTints());
    node.Add<UIButtonSfx>();
    return node;
}

ResourceBar& Counter(UINode parent, std::string name, ResourceType type, const Engine::Sprite& icon,
                     const std::string& popup) {
    UINode bar = parent.Child(std::move(name)).Anchor({0, 0.5f}).Size(ResourceBar::WIDTH_WITH_PLUS, BAR_HEIGHT);
    Decor(bar.Child("Pill").Stretch(), WidgetSkin::Pill(), P::COUNTER);
    // The icon overhangs the pill's left end, as a coin held against it.
    Decor(bar.Child("Icon").Anchor({0, 0.5f}).Size(BAR_ICON, BAR_ICON).Pos(-BAR_ICON * BAR_ICON_OVERHANG, 0), icon,
          Color::White())
        .setPreserveAspect(true);
    const float textLeft = BAR_ICON * (1 - BAR_ICON_OVERHANG) + 2;
    UINode count = bar.Child("TxtCount").Stretch(textLeft, 4, -ResourceBar::TEXT_RIGHT_WITH_PLUS, 4);
    Engine::UI::Text& text = count.AddText("0", 34, P::PLUM, TextAnchor::MiddleCenter);
    text.setBold(true);
    text.setWrap(false);
    text.setBestFit(true, 22);

    // The "+" badge: a small pink disc, with a touch area the size of a finger.
    UINode plus = bar.Child("ObjPlus").Anchor({1, 0.5f}).Size(96, 96).Pos(30, 0);
    plus.AddImage({}, Color::Clear());
    Decor(plus.Child("Badge").Size(56, 56), WidgetSkin::PlusBadge(), Color::White());
    Engine::UI::Button& button = plus.AddButton();
    button.setColors(Kit::BarTints());
    button.setTargetGraphic(plus.go().Find("Badge")->GetComponent<Engine::UI::Image>());
    plus.Add<Zintra::Framework::UIButtonOpenPopup>().setPopup(popup);
    plus.Add<UIButtonSfx>();

    ResourceBar& resource = bar.Add<ResourceBar>();
    resource.setType(type);
    resource.setTxtCount(&text);
    resource.setObjPlus(&plus.go());
    if (popup.empty()) resource.SetPlusEnabled(false);
    // Rewards of this currency fly into the bar's icon.
    ResourceBarSpread& spread = bar.Add<ResourceBarSpread>();
    spread.setTarget(bar.go().Find("Icon"));
    spread.setSpreadTemplate(type == ResourceType::Gem ? EconomyTemplates::SPREAD_GEM : EconomyTemplates::SPREAD_COIN);
    return resource;
}

}  // namespace

UITop& WidgetTemplates::BuildTop(Engine::GameObject& root, const TopBarOptions& options) {
    UINode top(root);
    top.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-2 * TOP_MARGIN, TOP_HEIGHT).Pos(0, -TOP_MARGIN);
    Decor(top.Child("Shadow").Stretch(-18, -28, -18, -10), WidgetSkin::Shadow(), P::SHADOW);
    Decor(top.Child("Panel").Stretch(), WidgetSkin::Card(), P::PANEL);

    UINode home = RoundButton(top, "BtnHome", P::PINK, WidgetSkin::Home(), 22);
    home.Add<UIButtonTopHome>();
    UINode back = RoundButton(top, "BtnBack", P::LILAC, WidgetSkin::Back(), 22);
    back.Active(false);
    UINode settings = RoundButton(top, "BtnSettings", P::LILAC, WidgetSkin::Gear(), 0);
    settings.Anchor({1, 0.5f}).Pos(-22, 0);
    // Hidden until the settings screen it opens exists.
    settings.Active(false);

    // The counters sit in a row that the layout measures once and then freezes.
    UINode resources = top.Child("Resources").Anchor({1, 0.5f}).Size(620, TOP_HEIGHT).Pos(-176, 0);
    auto& row = resources.Add<Engine::UI::HorizontalLayoutGroup>();
    row.setChildAlignment(TextAnchor::MiddleRight);
    row.setSpacing(72);
    row.setChildControlSize(false, false);
    row.setChildForceExpand(false, false);
    ResourceBar& coin = Counter(resources, "ResourceBarCoin", ResourceType::Coin, WidgetSkin::Coin(), options.coinPopup);
    ResourceBar& gem = Counter(resources, "ResourceBarGem", ResourceType::Gem, WidgetSkin::Gem(), options.gemPopup);

    top.Add<UILayoutController>();
    UITop& ui = top.Add<UITop>();
    ui.setResourceBarCoin(&coin);
    ui.setResourceBarGem(&gem);
    ui.setObjHome(&home.go());
    ui.setObjBack(&back.go());
    return ui;
}

void WidgetTemplates::Register(TopBarOptions options) {
    UITemplates::Register();
    Engine::Template::Register(TOP, [options](Engine::GameObject& root) { BuildTop(root, options); });
    EconomyTemplates::Register();
}

}  // namespace Game
