/*
 * Builds the shared pieces of a popup: the panel with its title, the large button and the text
 * label. Panel and LargeButton both create their text through Label, so wrapping, shrinking and
 * translation by key work alike in titles and buttons. Each function adds to the node it is given
 * and returns the new part for the caller to adjust.
 */
#include "game/modes/popup_parts.h"

#include "engine/ui/image.h"
#include "framework/popup/popup_skin.h"
#include "game/ui/localized_text.h"

namespace Game::PopupParts {

using Engine::Color;
using Engine::UI::TextAnchor;
using Engine::UI::UINode;
using Zintra::Framework::PopupPalette;
using Zintra::Framework::PopupSkin;

// Greys instead of hues, so one block suits a button of any tint.
Engine::UI::ColorBlock ButtonColors() {
    Engine::UI::ColorBlock colors;
    colors.highlighted = Color(0.97f, 0.97f, 0.97f, 1);
    colors.pressed = Color(0.86f, 0.86f, 0.86f, 1);
    colors.disabled = Color::White();
    colors.fadeDuration = 0.08f;
    return colors;
}

// The text starts empty and gets its words through the key. Best fit may shrink it to 60% of the
// size, so 54 can go down to 32.4.
Engine::UI::Text& Label(UINode node, const std::string& key, float size, Color colour, bool outlined) {
    Engine::UI::Text& text = node.AddText("", size, colour, TextAnchor::MiddleCenter);
    text.setBold(true);
    text.setWrap(true);
    text.setBestFit(true, size * 0.6f);
    text.setRaycastTarget(false);
    if (outlined) text.setOutline(4, PopupPalette::OUTLINE);
    node.Add<LocalizedText>(key);
    return text;
}

Engine::UI::Button& LargeButton(UINode parent, const std::string& name, const std::string& key, Color tint, float x) {
    UINode node = parent.Child(name).Anchor({0.5f, 0}).Size(BUTTON_WIDTH, BUTTON_HEIGHT).Pos(x, 60);
    // This back layer is a darker, opaque version of the tint: (1, 0.5, 0.5) gives (0.78, 0.37,
    // 0.4). The face is inset by 10 on one side, which leaves a strip of it visible as an edge.
    node.AddImage(PopupSkin::Button(), Color(tint.r * 0.78f, tint.g * 0.74f, tint.b * 0.8f, 1));
    UINode face = node.Child("Face").Stretch(0, 10, 0, 0);
    Engine::UI::Image& image = face.AddImage(PopupSkin::Button(), tint);
    // Taps go to the node's own image behind the face, where the button sits.
    image.setRaycastTarget(false);
    Engine::UI::Button& button = node.AddButton();
    // State colours apply to the face alone, and the darker edge keeps its colour.
    button.setTargetGraphic(&image);
    button.setColors(ButtonColors());
    Label(face.Child("Text").Stretch(16, 12, 16, 8), key, 54, Color::White(), true);
    return button;
}

UINode Panel(UINode popup, float width, float height, const std::string& titleKey) {
    UINode panel = popup.Child("Panel").Size(width, height).Pos(0, 20);
    // Children are added from back to front: shadow, card, header, title.
    panel.Child("Shadow").Stretch(-28, -40, -28, -16).AddImage(PopupSkin::Shadow(), PopupPalette::SHADOW).setRaycastTarget(false);
    panel.Child("Card").Stretch().AddImage(PopupSkin::Card(), Color::White());
    UINode header = panel.Child("Header").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, HEADER_HEIGHT);
    header.AddImage(PopupSkin::Card(), PopupPalette::HEADER).setRaycastTarget(false);
    // A plain strip slightly taller than the card radius covers the header's rounded lower
    // corners, so the header meets the card body in a straight line.
    header.Child("Fill").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, PopupSkin::CARD_RADIUS + 4)
        .AddImage({}, PopupPalette::HEADER).setRaycastTarget(false);
    Label(panel.Child("TxtTitle").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-120, HEADER_HEIGHT - 20).Pos(0, -10),
          titleKey, 68, Color::White(), true);
    return panel;
}

}  // namespace Game::PopupParts
