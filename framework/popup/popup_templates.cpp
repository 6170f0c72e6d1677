/*
 * Builds the trees of the default confirm and message popups out of UI nodes and registers the two
 * builders as templates. Both builders start with BuildCard, which adds the transitions, the
 * shadow, the white card and the header band, then add their popup component and fill the header
 * and the panel. The popup component is handed pointers to the texts and buttons it must drive,
 * while close controls find their popup by themselves when clicked. Children are added back to
 * front, since later siblings cover earlier ones.
 */
#include "framework/popup/popup_templates.h"

#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "framework/popup/popup_skin.h"
#include "framework/popup/ui_button_close_popup.h"
#include "framework/popup/ui_popup_confirm.h"
#include "framework/popup/ui_popup_message.h"
#include "framework/popup/ui_popup_transition.h"

namespace Zintra::Framework {

namespace {

using Engine::Color;
using Engine::UI::TextAnchor;
using Engine::UI::UINode;

// Sizes in canvas units (1080 x 1920 reference).
constexpr float CARD_WIDTH = 880;
constexpr float HEADER_HEIGHT = 190;
constexpr float BUTTON_WIDTH = 350;
constexpr float BUTTON_HEIGHT = 150;
constexpr float CLOSE_SIZE = 124;     // touch target of the close control
constexpr float MARGIN = 60;

// Buttons keep their colour when their popup is covered or closing (the UI group then turns
// input off, which would otherwise grey them out mid-animation).
Engine::UI::ColorBlock PopupButtonColors() {
    // These colours multiply the graphic's tint: pressed takes the pink's red from 255 to about
    // 219, and white for disabled leaves the tint as it is.
    Engine::UI::ColorBlock colors;
    colors.highlighted = Color(0.97f, 0.97f, 0.97f, 1);
    colors.pressed = Color(0.86f, 0.86f, 0.86f, 1);
    colors.disabled = Color::White();
    colors.fadeDuration = 0.08f;
    return colors;
}

void AddPopupTransitions(Engine::GameObject& root) {
    auto& bg = root.AddComponent<UIPopupTransitionBackground>();
    bg.setColor(PopupPalette::DIM);
    root.AddComponent<UIPopupTransitionScale>();
    root.AddComponent<UIPopupTransitionFade>();
}

Engine::UI::Text& AddLabel(UINode node, std::string text, float size, Color colour, bool outlined) {
    Engine::UI::Text& label = node.AddText(std::move(text), size, colour, TextAnchor::MiddleCenter);
    label.setBold(true);
    label.setWrap(true);
    // The text may shrink to 60 % of its size before it overflows: a 64-unit title goes down to
    // about 38, a 56-unit button label to about 34.
    label.setBestFit(true, size * 0.6f);
    if (outlined) label.setOutline(4, PopupPalette::OUTLINE);
    return label;
}

// A large button with a centred label; answers the button. Its face sits on a darker base of
// the same shape, so it reads as a pressable pill.
Engine::UI::Button& AddLargeButton(UINode parent, std::string name, std::string label, Color tint, float x) {
    UINode node = parent.Child(std::move(name)).Anchor({0.5f, 0}).Size(BUTTON_WIDTH, BUTTON_HEIGHT).Pos(x, MARGIN);
    // Each channel is darkened by its own factor; the pink (255, 128, 170) gives a base of about
    // (199, 95, 136).
    const Color base(tint.r * 0.78f, tint.g * 0.74f, tint.b * 0.80f, 1);
    node.AddImage(PopupSkin::Button(), base);
    // The face stops 10 units above the bottom edge, and that strip of the base stays visible as
    // the button's thickness.
    UINode face = node.Child("Face").Stretch(0, 10, 0, 0);
    Engine::UI::Image& image = face.AddImage(PopupSkin::Button(), tint);
    Engine::UI::Button& button = node.AddButton();
    // Only the face follows the button's colour states; the base keeps its shade.
    button.setTargetGraphic(&image);
    button.setColors(PopupButtonColors());
    AddLabel(face.Child("Text").Stretch(16, 12, 16, 8), std::move(label), 56, Color::White(), true);
    return button;
}

// Two small sparkles at the left end of a header band.
void AddSparkles(UINode header) {
    struct Sparkle { float x, y, size, alpha; };
    for (const Sparkle& s : {Sparkle{64, 18, 46, 0.95f}, Sparkle{112, -30, 28, 0.75f}}) {
        // The table holds the centre of each star, and half the size is taken off to get its left
        // edge: 64 - 23 = 41 and 112 - 14 = 98.
        UINode star = header.Child("Sparkle").Anchor({0, 0.5f}).Size(s.size, s.size).Pos(s.x - s.size / 2, s.y);
        star.AddImage(PopupSkin::Star(), Color(1, 1, 1, s.alpha)).setRaycastTarget(false);
    }
}

// The round close control at the right end of the header band.
void AddCloseControl(UINode header) {
    UINode node = header.Child("BtnClose").Anchor({1, 0.5f}).Size(CLOSE_SIZE, CLOSE_SIZE).Pos(-34, 0);
    UINode disc = node.Child("Disc").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size(96, 96);
    Engine::UI::Image& image = disc.AddImage(PopupSkin::Circle(), Color::White());
    image.setRaycastTarget(false);
    // The cross: two rounded bars.
    for (float angle : {45.0f, -45.0f}) {
        UINode bar = disc.Child(angle > 0 ? "Bar1" : "Bar2").Size(54, 13).Rotation(angle);
        bar.AddImage(PopupSkin::Bar(), PopupPalette::HEADER).setRaycastTarget(false);
    }
    // The whole 124-unit square takes the touch, not only the drawn disc.
    node.AddImage({}, Color::Clear());
    // The button must exist before UIButtonClosePopup is added, because that component looks for
    // its button only once, when it wakes. The target graphic is the disc, as tinting the clear
    // image would show nothing.
    Engine::UI::Button& button = node.AddButton();
    button.setTargetGraphic(&image);
    button.setColors(PopupButtonColors());
    node.Add<UIButtonClosePopup>();
}

// Root, card with shadow and header band; answers {panel, header}.
struct Card {
    UINode panel;
    UINode header;
};

// The caller adds the popup component itself, so one frame serves both popups; `height` covers the
// whole panel, header included.
Card BuildCard(Engine::GameObject& root, float height) {
    UINode popup(root);
    popup.Stretch();
    AddPopupTransitions(root);

    UINode panel = popup.Child("Panel").Size(CARD_WIDTH, height).Pos(0, 20);
    UINode shadow = panel.Child("Shadow").Stretch(-28, -40, -28, -16);
    shadow.AddImage(PopupSkin::Shadow(), PopupPalette::SHADOW).setRaycastTarget(false);
    // The card fills the panel and, unlike the shadow and the header, stays a raycast target, so a
    // tap on the band lands on the card behind it.
    panel.Child("Card").Stretch().AddImage(PopupSkin::Card(), Color::White());

    UINode header = panel.Child("Header").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, HEADER_HEIGHT).Pos(0, 0);
    header.AddImage(PopupSkin::Card(), PopupPalette::HEADER).setRaycastTarget(false);
    // Square lower corners: the band meets the white card in a straight line.
    UINode fill = header.Child("Fill").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, PopupSkin::CARD_RADIUS + 4);
    fill.AddImage({}, PopupPalette::HEADER).setRaycastTarget(false);
    return {panel, header};
}

void BuildConfirm(Engine::GameObject& root, const PopupTemplateTexts& texts) {
    Card card = BuildCard(root, 800);
    auto& popup = root.AddComponent<UIPopupConfirm>();

    // The close control reaches 34 + 124 = 158 units in from the right, so 164 keeps the title
    // clear of it. The same inset on the left keeps the title centred and clear of the sparkles.
    UINode title = card.header.Child("TxtHeader").Stretch(CLOSE_SIZE + 40, 10, CLOSE_SIZE + 40, 10);
    popup.setTxtHeader(&AddLabel(title, "", 64, Color::White(), true));
    AddSparkles(card.header);
    AddCloseControl(card.header);

    // The insets run left, bottom, right, top. The text stays 30 units clear of the buttons and
    // the header: 800 - 240 - 220 leaves 340 units of height.
    UINode content = card.panel.Child("TxtContent")
                         .Stretch(MARGIN + 10, MARGIN + BUTTON_HEIGHT + 30, MARGIN + 10, HEADER_HEIGHT + 30);
    Engine::UI::Text& question = content.AddText("", 50, PopupPalette::TEXT, TextAnchor::MiddleCenter);
    question.setWrap(true);
    question.setBestFit(true, 30);
    question.setLineSpacing(1.1f);
    popup.setTxtContent(&question);

    // Half a button plus half the gap: 175 + 24 = 199. The buttons are then 48 units apart and end
    // 374 units from the centre, inside the card's half width of 440.
    const float offset = BUTTON_WIDTH / 2 + 24;
    popup.setBtnNo(&AddLargeButton(card.panel, "BtnNo", texts.no, PopupPalette::SECONDARY, -offset));
    popup.setBtnYes(&AddLargeButton(card.panel, "BtnYes", texts.yes, PopupPalette::PRIMARY, offset));
}

void BuildMessage(Engine::GameObject& root, const PopupTemplateTexts& texts) {
    Card card = BuildCard(root, 700);
    auto& popup = root.AddComponent<UIPopupMessage>();

    UINode badge = card.header.Child("Badge").Size(112, 112);
    badge.AddImage(PopupSkin::Circle(), Color::White()).setRaycastTarget(false);
    badge.Child("Star").Size(76, 76).Pos(0, 2).AddImage(PopupSkin::Star(), PopupPalette::PRIMARY).setRaycastTarget(false);
    AddCloseControl(card.header);

    // Same insets as in the confirm popup, but the card is 100 units lower, which leaves 240 for
    // the text.
    UINode content = card.panel.Child("TxtContent")
                         .Stretch(MARGIN + 10, MARGIN + BUTTON_HEIGHT + 30, MARGIN + 10, HEADER_HEIGHT + 30);
    Engine::UI::Text& message = content.AddText("", 50, PopupPalette::TEXT, TextAnchor::MiddleCenter);
    message.setWrap(true);
    message.setBestFit(true, 30);
    message.setLineSpacing(1.1f);
    popup.setTxtContent(&message);

    Engine::UI::Button& ok = AddLargeButton(card.panel, "BtnOk", texts.ok, PopupPalette::PRIMARY, 0);
    // UIPopupMessage is given no button, so this component is what makes OK close the popup.
    ok.gameObject().AddComponent<UIButtonClosePopup>();
}

}  // namespace

// Each builder keeps its own copy of the texts, so the caller's strings may go away. Labels are
// read when a popup is built; one that is already open keeps its old labels after a new
// registration.
void PopupTemplates::RegisterDefaults(PopupTemplateTexts texts) {
    Engine::Template::Register(std::string(UIPopupConfirm::DEFAULT_TEMPLATE),
                               [texts](Engine::GameObject& root) { BuildConfirm(root, texts); });
    Engine::Template::Register(std::string(UIPopupMessage::DEFAULT_TEMPLATE),
                               [texts](Engine::GameObject& root) { BuildMessage(root, texts); });
}

}  // namespace Zintra::Framework
