/*
 * Builds three small widgets in code and registers each builder by name with Engine::Template. A
 * builder gets the root object, lays out its children through UINode and then adds the component
 * that drives them. The two effect builders put a CanvasGroup on the root beside VFXPlayOnce,
 * which fades that group and deactivates the object at the end.
 */
#include "game/ui/ui_templates.h"

#include "engine/core/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_notification_text.h"
#include "game/ui/vfx_base.h"
#include "game/ui/widget_skin.h"

namespace Game {

namespace {

using Engine::Color;
using Engine::UI::TextAnchor;
using Engine::UI::UINode;
using P = WidgetPalette;

using Kit::Decor;

void BuildNotificationText(Engine::GameObject& root) {
    UINode line(root);
    line.Anchors({0, 0.5f}, {1, 0.5f}).Pivot({0.5f, 0.5f}).Size(0, 160).Pos(0, 180);
    Engine::UI::CanvasGroup& group = line.AddGroup(0);
    group.setBlocksRaycasts(false);   // a message never takes a touch meant for the screen
    group.setInteractable(false);

    // Later children draw over earlier ones, so shadow, pill, sparkle and label must be made in
    // this order.
    UINode body = line.Child("Body").Size(900, 132);
    // Negative insets let the shadow reach past the body, by 26 units at the left and right.
    Decor(body.Child("Shadow").Stretch(-26, -34, -26, -18), WidgetSkin::Shadow(), P::SHADOW);
    Decor(body.Child("Pill").Stretch(), WidgetSkin::Pill(), P::TOAST);
    Decor(body.Child("Sparkle").Anchor({0, 0.5f}).Size(44, 44).Pos(34, 14), WidgetSkin::Sparkle(), P::GOLD);
    // The side insets leave 900 - 2 * 84 = 732 units for the text, clear of the sparkle at the
    // left edge.
    UINode label = body.Child("TxtMain").Stretch(84, 10, 84, 10);
    Engine::UI::Text& text = label.AddText("", 46, Color::White(), TextAnchor::MiddleCenter);
    text.setBold(true);
    text.setWrap(true);
    text.setBestFit(true, 28);

    auto& notification = root.AddComponent<UINotificationText>();
    notification.setTxtMain(&text);
}

void BuildTouchEffect(Engine::GameObject& root) {
    UINode fx(root);
    fx.Size(150, 150);
    fx.AddGroup(1).setBlocksRaycasts(false);
    Decor(fx.Child("Ring").Stretch(), WidgetSkin::Ring(), P::ACTIVE_TAB);
    Decor(fx.Child("Sparkle").Size(70, 70), WidgetSkin::Sparkle(), P::PINK);
    // Duration, start scale, end scale, spin: it grows from 0.3 to full size in 0.4 s while
    // turning 45 degrees, and fades from 0.2 s on.
    root.AddComponent<VFXPlayOnce>().setAnimation({0.4f, 0.3f, 1.0f, 45});
}

void BuildSelectCostumeEffect(Engine::GameObject& root) {
    UINode fx(root);
    fx.Size(360, 360);
    fx.AddGroup(1).setBlocksRaycasts(false);
    struct Spark { float x, y, size; Color colour; };
    // Each row is an offset from the centre, a size and a colour.
    const Spark sparks[] = {{0, 120, 90, P::GOLD},     {110, 40, 64, P::PINK},   {70, -100, 76, P::TEAL},
                            {-80, -90, 60, P::GOLD},   {-120, 50, 80, P::PINK},  {20, -10, 46, Color::White()}};
    // The index keeps the child names distinct, Sparkle0 to Sparkle5.
    int i = 0;
    for (const Spark& s : sparks)
        Decor(fx.Child("Sparkle" + std::to_string(i++)).Size(s.size, s.size).Pos(s.x, s.y), WidgetSkin::Sparkle(), s.colour);
    root.AddComponent<VFXPlayOnce>().setAnimation({0.6f, 0.4f, 1.2f, 30});
}

}  // namespace

void UITemplates::RegisterNotificationText(const std::string& name) {
    Engine::Template::Register(name, &BuildNotificationText);
}

// Has to run before an effect is requested: VFXBase::GetPoolObject returns nullptr for a name that
// is not registered.
void UITemplates::Register() {
    RegisterNotificationText(UINotificationText::s_templateName);
    Engine::Template::Register(TOUCH_EFFECT, &BuildTouchEffect);
    Engine::Template::Register(SELECT_COSTUME_EFFECT, &BuildSelectCostumeEffect);
}

}  // namespace Game
