/*
 * Builds the shared widgets of the game's screens (labels, pill buttons, popup cards and close
 * controls) from the sizes and colours in a ScreenKit::Look. ScreenKit::Get supplies the loaded
 * asset or the built-in defaults. The Kit functions build on each other: LargeButton goes through
 * PillButton and Label, TitledCard through PopupCard, and plain artwork through Decor. PopupCard
 * also returns its header, the kind of node CloseControl takes. Labels given a key carry a
 * LocalizedText, so their wording follows the language after the screen is built.
 */
#include "game/ui/screen_kit.h"

#include "framework/popup/popup_skin.h"
#include "framework/popup/ui_button_close_popup.h"
#include "framework/popup/ui_popup_transition.h"
#include "game/ui/localized_text.h"
#include "game/ui/widget_skin.h"
#include "platform/core/log.h"

namespace Game {

namespace {

using Engine::Color;
using Engine::UI::UINode;
using Zintra::Framework::PopupPalette;
using Zintra::Framework::PopupSkin;

// A colour written as [r, g, b] or [r, g, b, a]; anything else gives `fallback`.
Color ColorOf(const std::vector<float>& v, Color fallback) {
    if (v.size() == 3) return {v[0], v[1], v[2], 1};
    if (v.size() == 4) return {v[0], v[1], v[2], v[3]};
    return fallback;
}

// Lets a margin list be shorter than four entries: the missing ones take the caller's fallback.
float At(const std::vector<float>& v, size_t i, float fallback) { return i < v.size() ? v[i] : fallback; }

}  // namespace

// A list that is not a colour leaves the highlighted and pressed tints at the ColorBlock's own
// defaults, but sets the disabled tint to white.
Engine::UI::ColorBlock ScreenKit::Tints::Block() const {
    Engine::UI::ColorBlock c;
    c.highlighted = ColorOf(_highlighted, c.highlighted);
    c.pressed = ColorOf(_pressed, c.pressed);
    c.disabled = ColorOf(_disabled, Color::White());
    c.fadeDuration = _fadeDuration;
    return c;
}

// The asset is looked up on each call, so one that loads later takes over from the defaults. The
// warning is logged on the first miss alone, since screens may ask many times.
const ScreenKit& ScreenKit::Get() {
    if (const ScreenKit* asset = instance()) return *asset;
    static const ScreenKit s_defaults;
    static bool s_warned = false;
    if (!s_warned) {
        s_warned = true;
        Platform::Log::Warning("config/ScreenKit is missing or unreadable; its built-in defaults are used");
    }
    return s_defaults;
}

namespace Kit {

Engine::UI::Image& Decor(UINode node, const Engine::Sprite& sprite, Color colour) {
    Engine::UI::Image& image = node.AddImage(sprite, colour);
    // Artwork does not catch touches, so one that lands on it can reach the control underneath.
    image.setRaycastTarget(false);
    return image;
}

Engine::UI::Text& Label(UINode node, const std::string& key, float size, Color colour, float outline,
                        const ScreenKit::Look& look) {
    Engine::UI::Text& text = node.AddText("", size, colour, Engine::UI::TextAnchor::MiddleCenter);
    text.setBold(true);
    text.setWrap(true);
    // The text may shrink to fit, down to size times _labelMinScale: at size 40 and a scale of 0.5
    // it stops at 20.
    text.setBestFit(true, size * look._labelMinScale);
    text.setRaycastTarget(false);
    if (outline > 0) text.setOutline(outline, WidgetPalette::PLUM);
    // Comes after AddText, because LocalizedText writes into the Text on the same node. With an
    // empty key the label stays blank until the caller sets its text.
    if (!key.empty()) node.Add<LocalizedText>(key);
    return text;
}

Engine::UI::Button& PillButton(UINode node, Color tint, const ScreenKit::Look& look) {
    const Color shade = ColorOf(look._baseShade, Color(0.8f, 0.8f, 0.8f, 1));
    // The whole button takes the touch, base included.
    node.AddImage(PopupSkin::Button(), Color(tint.r * shade.r, tint.g * shade.g, tint.b * shade.b, tint.a * shade.a));
    // The inset of _faceLift leaves a strip of the base showing. FaceOf finds this child by its
    // name, so the two must agree.
    UINode face = node.Child("Face").Stretch(0, look._faceLift, 0, 0);
    Engine::UI::Image& image = face.AddImage(PopupSkin::Button(), tint);
    Engine::UI::Button& button = node.AddButton();
    // State tints go to the face; the base keeps its colour.
    button.setTargetGraphic(&image);
    button.setColors(ButtonTints());
    return button;
}

// The result of Find is dereferenced unchecked, so pass a node that PillButton has built.
UINode FaceOf(UINode button) { return UINode(*button.go().Find("Face")); }

// A negative y stands for the look's _buttonBottom, so y = 0 does place the button at the parent's
// lower edge. The label is a child of the face and so is laid out within it, not within the whole
// button.
Engine::UI::Button& LargeButton(UINode parent, const std::string& name, const std::string& labelKey, Color tint, float x,
                                const ScreenKit::Look& look, float y) {
    UINode node = parent.Child(name).Anchor({0.5f, 0}).Size(look._buttonWidth, look._buttonHeight).Pos(x, y < 0 ? look._buttonBottom : y);
    Engine::UI::Button& button = PillButton(node, tint, look);
    const std::vector<float>& t = look._buttonText;
    Label(FaceOf(node).Child("Text").Stretch(At(t, 0, 18), At(t, 1, 12), At(t, 2, 18), At(t, 3, 8)), labelKey, look._buttonTextSize,
          Color::White(), look._outline, look);
    return button;
}

void PopupTransitions(Engine::GameObject& root) {
    root.AddComponent<Zintra::Framework::UIPopupTransitionBackground>().setColor(PopupPalette::DIM);
    root.AddComponent<Zintra::Framework::UIPopupTransitionScale>();
    root.AddComponent<Zintra::Framework::UIPopupTransitionFade>();
}

// The parts are created from back to front: shadow, card, header band. The shadow's negative
// insets let it reach beyond the panel. The header is as wide as the panel because its anchors
// span it and its extra width is 0.
Card PopupCard(UINode popup, float width, float height, const ScreenKit::Look& look) {
    UINode panel = popup.Child("Panel").Size(width, height).Pos(0, look._cardLift);
    Decor(panel.Child("Shadow").Stretch(-28, -40, -28, -16), PopupSkin::Shadow(), PopupPalette::SHADOW);
    panel.Child("Card").Stretch().AddImage(PopupSkin::Card(), Color::White());
    UINode header = panel.Child("Header").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, look._headerHeight);
    Decor(header, PopupSkin::Card(), PopupPalette::HEADER);
    // Square lower corners: the band meets the white card in a straight line.
    Decor(header.Child("Fill").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, PopupSkin::CARD_RADIUS + 4), {}, PopupPalette::HEADER);
    return {panel, header};
}

UINode TitledCard(UINode popup, float width, float height, const std::string& titleKey, const ScreenKit::Look& look) {
    UINode panel = PopupCard(popup, width, height, look).panel;
    // With anchors spanning the panel, the width is an offset: a 900 wide panel gives a 780 wide
    // title, 60 free at each side. The height less 20 and the shift of -10 leave 10 above and
    // below within the header.
    Label(panel.Child("TxtTitle").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-120, look._headerHeight - 20).Pos(0, -10), titleKey, 68,
          Color::White(), look._outline, look);
    return panel;
}

void CloseControl(UINode header, const ScreenKit::Look& look, const Engine::Sprite& icon) {
    UINode node = header.Child("BtnClose").Anchor({1, 0.5f}).Size(look._closeSize, look._closeSize).Pos(-look._closeInset, 0);
    node.AddImage({}, Color::Clear());   // the whole square takes the touch, not only the disc
    UINode disc = node.Child("Disc").Size(look._closeDisc, look._closeDisc);
    Engine::UI::Image& image = Decor(disc, PopupSkin::Circle(), Color::White());
    if (icon) {
        Decor(disc.Child("Icon").Stretch(20, 20, 20, 20), icon, Color::White());
    } else {
        // Without an icon, two bars turned by 45 and -45 degrees form the cross, and the sign of
        // the angle picks the child's name.
        for (float angle : {45.0f, -45.0f})
            Decor(disc.Child(angle > 0 ? "Bar1" : "Bar2").Size(look._closeBar, look._closeBarWidth).Rotation(angle), PopupSkin::Bar(),
                  PopupPalette::HEADER);
    }
    Engine::UI::Button& button = node.AddButton();
    // The touch square is transparent, so the state tints are shown on the disc instead.
    button.setTargetGraphic(&image);
    button.setColors(ButtonTints());
    node.Add<Zintra::Framework::UIButtonClosePopup>();
}

}  // namespace Kit

}  // namespace Game
