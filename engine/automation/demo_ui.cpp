/*
 * Builds a one-page UI showcase entirely in code. StartUIDemo installs the frame hooks, registers
 * BuildUIDemo as a scene builder and loads that scene. The builder makes one Theme of sprites and
 * passes it by reference to seven section builders, each of which places its own Card on the page
 * and fills it. Card positions are absolute distances from the page's top, so the sections share
 * no layout state but have to be kept from overlapping by hand. Once built, the page runs on
 * tweens and on listeners that reach their labels through Ref handles.
 */
#include "engine/automation/demo_ui.h"

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"

namespace Engine {
namespace {

using namespace UI;

// The lavender palette of the art brief.
constexpr Color BACKGROUND = Color::FromBytes(244, 238, 252);
constexpr Color BACKGROUND_LOW = Color::FromBytes(230, 218, 248);
constexpr Color ACTIVE = Color::FromBytes(179, 146, 227);
constexpr Color INACTIVE = Color::FromBytes(214, 209, 227);
constexpr Color PINK = Color::FromBytes(255, 128, 170);
constexpr Color GOLD = Color::FromBytes(255, 196, 64);
constexpr Color TEAL = Color::FromBytes(64, 200, 210);
constexpr Color GREEN = Color::FromBytes(96, 200, 120);
constexpr Color CORAL = Color::FromBytes(255, 120, 100);
constexpr Color PLUM = Color::FromBytes(70, 40, 90);
// Given as fractions, unlike the byte colours around it. The 0.95 alpha lets a little of the page
// background show through each card.
constexpr Color PANEL = Color(1, 1, 1, 0.95f);
// The same red, green and blue as PLUM at alpha 150 of 255, about 59 percent, so a change to PLUM
// has to be made here too.
constexpr Color SOFT_PLUM = Color::FromBytes(70, 40, 90, 150);

// The sprites shared by all the sections. Without a renderer they stay default-constructed, which
// is why the places that use them also choose a colour that works on its own.
struct Theme {
    Sprite card, pill, circle, ring, star, shadow, background, bar, field;
};

// Draws the shapes mostly in white, so that the colour given to each image decides the final look
// and one sprite serves many colours. It asks for the current renderer on each call, so the result
// reflects whether one exists when the scene is built.
Theme MakeTheme() {
    Theme t;
    Renderer* r = Renderer::Current();
    if (!r) return t;   // no drawing: plain colours
    ProceduralSprites::Shape card;
    card.width = card.height = 96;
    card.radius = 36;
    t.card = ProceduralSprites::RoundedRect(*r, card, "demo/card");
    // The radius of 60 is half of the 120 side, which makes the ends fully round. The field shape
    // below starts as a copy of this one, so a new size here also changes the input field's
    // sprite, while its radius and border are set separately.
    ProceduralSprites::Shape pill;
    pill.width = pill.height = 120;
    pill.radius = 60;
    pill.borderWidth = 7;
    pill.border = Color::FromBytes(214, 200, 214);   // tinted with the button: a darker rim
    t.pill = ProceduralSprites::RoundedRect(*r, pill, "demo/pill");
    ProceduralSprites::Shape field = pill;
    field.radius = 30;
    field.borderWidth = 4;
    field.border = ACTIVE;
    t.field = ProceduralSprites::RoundedRect(*r, field, "demo/field");
    t.circle = ProceduralSprites::Circle(*r, 128, Color::White(), 0, {}, "demo/circle");
    t.ring = ProceduralSprites::Circle(*r, 128, Color::White(), 10, Color::FromBytes(200, 186, 226), "demo/ring");
    t.star = ProceduralSprites::Star(*r, 128, 5, 0.48f, Color::White(), "demo/star");
    t.shadow = ProceduralSprites::SoftShadow(*r, 160, 160, 48, 28, Color::FromBytes(90, 50, 130, 56), "demo/shadow");
    t.background = ProceduralSprites::VerticalGradient(*r, 4, 256, BACKGROUND, BACKGROUND_LOW, 0, "demo/background");
    // Drawn at 200 by 44, exactly the size at which BuildImages shows it, so the rounded ends are
    // not distorted by scaling. The radius of 22 is half the height.
    ProceduralSprites::Shape bar;
    bar.width = 200;
    bar.height = 44;
    bar.radius = 22;
    t.bar = ProceduralSprites::RoundedRect(*r, bar, "demo/bar");
    return t;
}

// The states are near-white greys, so one block suits buttons of different colours: each state
// only darkens the button's own colour a little. The normal state is not set here and keeps the
// ColorBlock default. Callers get their own copy and may change it, as the locked button does.
ColorBlock Tints() {
    ColorBlock c;
    c.highlighted = {0.96f, 0.96f, 0.96f, 1};
    c.pressed = {0.84f, 0.84f, 0.86f, 1};
    c.disabled = {0.85f, 0.85f, 0.85f, 1};
    c.fadeDuration = 0.08f;
    return c;
}

// A white card across the page, `top` units from the page's top, with a soft shadow.
UINode Card(UINode& page, const std::string& name, float top, float height, const Theme& theme) {
    // Anchored to both sides of the page's top edge, so the width of -40 means the page's width
    // less 20 on each side. The callers' numbers leave gaps of 16: the top bar covers 16 to 146,
    // the images 162 to 442, the texts start at 458, and the form ends at 1904. Making one card
    // taller means moving each card below it.
    UINode card = page.Child(name).Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-40, height).Pos(0, -top);
    // Negative insets push the shadow out past the card by 14 at the sides, 22 below and 8 above,
    // so it seems to fall downwards. It is created before the panel so that the panel covers it.
    UI::Image& shadow = card.Child("Shadow").Stretch(-14, -22, -14, -8).AddImage(theme.shadow);
    shadow.setRaycastTarget(false);
    shadow.setFillCenter(false);   // the card covers the middle: no need to blend it
    UI::Image& panel = card.Child("Panel").Stretch().AddImage(theme.card, PANEL);
    panel.setRaycastTarget(false);
    return card;
}

// Takes up the strip from 8 to 58 units below the card's top, which is why content under a caption
// is inset by about that much. The text is returned so that a caller can change it later, as the
// wardrobe list does.
Text& Caption(UINode& card, const std::string& text) {
    Text& t = card.Child("Caption").Anchor({0, 1}).Size(600, 50).Pos(30, -8).AddText(text, 34, SOFT_PLUM, TextAnchor::MiddleLeft);
    t.setBold(true);
    return t;
}

Text& ButtonLabel(UINode& button, const std::string& text, float size = 42) {
    Text& t = button.Child("Label").Stretch(12, 6, 12, 10).AddText(text, size, Color::White());
    t.setBold(true);
    t.setOutline(3, PLUM);
    return t;
}

// Puts the image and the button on the given node itself, not on a child. The caller can therefore
// fetch the image from the same node afterwards, which the locked button relies on.
Button& PillButton(UINode& node, const Theme& theme, Color colour) {
    node.AddImage(theme.pill, colour);
    Button& b = node.AddButton();
    b.setColors(Tints());
    return b;
}

void BuildImages(UINode& page, const Theme& theme) {
    UINode card = Card(page, "Images", 162, 280, theme);
    Caption(card, "Images");
    const char* captions[] = {"simple", "sliced", "filled", "radial"};
    // These names are looked up again with Find below and the result is dereferenced, so a rename
    // has to be made in both places. They are also part of the object paths that scripts use. The
    // captions array runs parallel to this one.
    const char* names[] = {"Simple", "Sliced", "Bar", "Radial"};
    for (int i = 0; i < 4; ++i) {
        // Tiles are 230 wide in steps of 250, which leaves 20 between them. The last one starts at
        // 775 and ends at 1005.
        UINode tile = card.Child(names[i]).Anchor({0, 1}).Size(230, 220).Pos(25 + i * 250.0f, -52);
        tile.Child("Back").Stretch().AddImage(theme.card, Color::FromBytes(248, 244, 253)).setRaycastTarget(false);
        tile.Child("Caption").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 44).Pos(0, 6)
            .AddText(captions[i], 30, SOFT_PLUM);
    }
    // Simple: a star at its natural aspect.
    UINode simple(*card.go().Find("Simple"));
    UI::Image& star = simple.Child("Star").Anchor({0.5f, 1}).Size(130, 130).Pos(0, -24).AddImage(theme.star, GOLD);
    star.setPreserveAspect(true);
    // Sliced: one rounded sprite stretched to two shapes, corners intact.
    UINode sliced(*card.go().Find("Sliced"));
    sliced.Child("Wide").Anchor({0.5f, 1}).Size(190, 70).Pos(0, -28).AddImage(theme.pill, ACTIVE);
    sliced.Child("Tall").Anchor({0.5f, 1}).Size(190, 46).Pos(0, -112).AddImage(theme.card, INACTIVE);
    // Filled: a bar that fills, and a vertical gauge.
    UINode bar(*card.go().Find("Bar"));
    bar.Child("Track").Anchor({0.5f, 1}).Size(200, 44).Pos(0, -40).AddImage(theme.bar, INACTIVE);
    UI::Image& fill = bar.Child("Fill").Anchor({0.5f, 1}).Size(200, 44).Pos(0, -40).AddImage(theme.bar, PINK);
    fill.setType(UI::Image::Type::Filled);
    fill.setFillMethod(FillMethod::Horizontal);
    fill.setFillAmount(0.1f);
    // The fill was set to 0.1 above and the target is 1, so the Yoyo loop swings between those two
    // and the bar does not quite empty.
    TweenFillAmount(fill, 1, 2.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    UI::Image& gauge = bar.Child("Gauge").Anchor({0.5f, 1}).Size(200, 44).Pos(0, -104).AddImage(theme.bar, TEAL);
    gauge.setType(UI::Image::Type::Filled);
    gauge.setFillMethod(FillMethod::Horizontal);
    gauge.setFillOrigin(1);
    gauge.setFillAmount(0.65f);
    // Radial: a ring that fills around, with a spinning star in it.
    UINode radial(*card.go().Find("Radial"));
    radial.Child("Track").Anchor({0.5f, 1}).Size(140, 140).Pos(0, -20).AddImage(theme.circle, INACTIVE);
    UI::Image& ring = radial.Child("Fill").Anchor({0.5f, 1}).Size(140, 140).Pos(0, -20).AddImage(theme.circle, TEAL);
    ring.setType(UI::Image::Type::Filled);
    ring.setFillMethod(FillMethod::Radial360);
    ring.setFillOrigin(2);
    ring.setFillAmount(0.75f);
    TweenFillAmount(ring, 0.15f, 1.8f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    // A disc in the tile's own background colour hides the middle of the two larger discs, which
    // makes them look like a ring. It has to be created after them and before the star. Its centre
    // is 38 + 52 = 90 below the tile's top, the same as 20 + 70 for the discs and 90 for the
    // star's pivot.
    radial.Child("Hole").Anchor({0.5f, 1}).Size(104, 104).Pos(0, -38).AddImage(theme.circle, Color::FromBytes(248, 244, 253));
    UINode spinner = radial.Child("Star").Anchor({0.5f, 1}).Pivot({0.5f, 0.5f}).Size(76, 76).Pos(0, -90);
    spinner.AddImage(theme.star, PINK).setPreserveAspect(true);
    // A turn of -360 degrees ends in the orientation it began with, so the rotate mode has to
    // allow the full circle instead of the shortest way. Linear easing and Restart hide the seam:
    // the star arrives at constant speed and jumps to an identical pose.
    TweenLocalRotation(spinner.go().transform(), {0, 0, -360}, 3.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

void BuildTexts(UINode& page, const Theme& theme) {
    UINode card = Card(page, "Texts", 458, 300, theme);
    Caption(card, "Texts");
    UINode lines = card.Child("Lines").Stretch(36, 14, 36, 62);
    // The group sets both sizes of its children, so the lines below are created without any. Width
    // is expanded to fill the column and height is not. The area is 300 - 62 - 14 = 224 high, and
    // three gaps of 6 leave about 51 for each of the four lines.
    auto& column = lines.Add<VerticalLayoutGroup>();
    column.setSpacing(6);
    column.setChildControlSize(true, true);
    column.setChildForceExpand(true, false);
    // The hex values in the markup are literals and do not follow the palette. The pink, teal and
    // lavender ones equal PINK, TEAL and ACTIVE, so a palette change has to be repeated here. The
    // gold and green words use darker shades than GOLD and GREEN.
    const char* texts[] = {
        "Hello! <color=#FF80AA>Pink</color> bows and <color=#40C8D2>teal</color> capes look lovely.",
        "Xin chào! Hôm nay bạn mặc <color=#B392E3>áo tím</color> thật xinh.",
        "안녕하세요! <color=#E0A020>금빛</color> 왕관이 정말 잘 어울려요.",
        "こんにちは！<color=#50B068>みどり</color>のドレスがとてもかわいいね。",
    };
    const char* names[] = {"English", "Vietnamese", "Korean", "Japanese"};
    for (int i = 0; i < 4; ++i) lines.Child(names[i]).AddText(texts[i], 36, PLUM, TextAnchor::MiddleLeft);

    // A group that fades in and out on its own.
    UINode toast = card.Child("Toast").Anchor({1, 1}).Size(250, 56).Pos(-24, -10);
    toast.AddImage(theme.pill, GREEN).setRaycastTarget(false);
    ButtonLabel(toast, "Saved!", 32);
    CanvasGroup& group = toast.AddGroup(1);
    // ButtonLabel leaves its text's raycast target alone, so the group's flag is what keeps the
    // whole toast, label included, from taking presses.
    group.setBlocksRaycasts(false);
    TweenFade(group, 0.15f, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void BuildButtons(UINode& page, const Theme& theme) {
    UINode card = Card(page, "Buttons", 774, 140, theme);
    const float xs[] = {30, 370, 710};
    UINode tap = card.Child("BtnTap").Anchor({0, 0.5f}).Size(300, 110).Pos(xs[0], 0);
    Button& tapButton = PillButton(tap, theme, PINK);
    Text& tapLabel = ButtonLabel(tap, "Tapped 0");
    Ref<Text> label(tapLabel);
    // The counter lives inside the listener, so it starts from 0 whenever the page is built. It is
    // raised before the text is made, so the first click shows "Tapped 1". If the label is gone,
    // the click changes nothing, not even the count.
    tapButton.onClick.AddListener(&tapButton, "count", [label, count = 0]() mutable {
        if (Text* t = label.Get()) t->setText("Tapped " + std::to_string(++count));
    });

    // Pivot in the middle, so the bounce grows from the centre.
    UINode bounce = card.Child("BtnBounce").Anchor({0, 0.5f}).Pivot({0.5f, 0.5f}).Size(300, 110).Pos(xs[1] + 150, 0);
    PillButton(bounce, theme, ACTIVE);
    ButtonLabel(bounce, "Bounce");
    TweenLocalScale(bounce.go().transform(), 1.07f, 0.55f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    UINode locked = card.Child("BtnLocked").Anchor({0, 0.5f}).Size(300, 110).Pos(xs[2], 0);
    Button& lockedButton = PillButton(locked, theme, PINK);
    // Grey-scale carries the disabled look, so the disabled tint stays white.
    ColorBlock lockedTints = Tints();
    lockedTints.disabled = Color::White();
    // Replaces the tints that PillButton has just set.
    lockedButton.setColors(lockedTints);
    lockedButton.setInteractable(false);
    locked.Get<UI::Image>()->setGreyscale(true);
    ButtonLabel(locked, "Locked");
}

void BuildStrip(UINode& page, const Theme& theme) {
    UINode card = Card(page, "Strip", 930, 170, theme);
    Caption(card, "Colours");
    UINode viewport = card.Child("Viewport").Stretch(20, 10, 20, 56);
    viewport.AddMask();
    auto& scroll = viewport.Add<ScrollRect>();
    scroll.setHorizontal(true);
    scroll.setVertical(false);
    // A transparent hit area so drags between the swatches still scroll.
    viewport.AddImage({}, Color::Clear());
    // The width of 100 is only a starting value, since the fitter below sets it from the row.
    // Fourteen swatches of 96, thirteen gaps of 22 and 20 of padding come to 1650, wider than the
    // card, so there is something to scroll. The height works out exactly: 170 - 56 - 10 leaves
    // 104, and 8 of padding leaves the 96 of a swatch.
    UINode content = viewport.Child("Content").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size(100, 0);
    auto& row = content.Add<HorizontalLayoutGroup>();
    row.setSpacing(22);
    row.setPadding(Padding{10, 10, 4, 4});
    row.setChildAlignment(TextAnchor::MiddleLeft);
    row.setChildForceExpand(false, false);
    content.Add<ContentSizeFitter>().setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    const Color swatches[] = {PINK, ACTIVE, GOLD, TEAL, GREEN, CORAL, INACTIVE, Color::FromBytes(255, 170, 200),
                              Color::FromBytes(140, 110, 200), Color::FromBytes(255, 220, 120), Color::FromBytes(120, 220, 230),
                              Color::FromBytes(150, 220, 160), Color::FromBytes(255, 160, 140), Color::FromBytes(200, 180, 240)};
    int i = 0;
    for (Color c : swatches) {
        UINode dot = content.Child("Swatch" + std::to_string(++i)).Size(96, 96);
        dot.AddImage(theme.ring, c);
    }
    scroll.setContent(&content.rect());
}

void BuildList(UINode& page, const Theme& theme) {
    UINode card = Card(page, "List", 1116, 564, theme);
    Text& caption = Caption(card, "Wardrobe (30 items)");
    UINode viewport = card.Child("Viewport").Stretch(20, 16, 20, 58);
    viewport.AddMask();
    viewport.AddImage({}, Color::Clear());
    auto& scroll = viewport.Add<ScrollRect>();
    scroll.setVertical(true);
    scroll.setHorizontal(false);
    UINode content = viewport.Child("Content").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 100);
    auto& grid = content.Add<GridLayoutGroup>();
    grid.setCellSize({230, 150});
    grid.setSpacing({20, 20});
    grid.setPadding(Padding{10, 10, 10, 10});
    grid.setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // Four columns take 4 * 230 + 3 * 20 + 20 = 1000 units. Thirty items need eight rows, the last
    // holding two, so the fitter makes the content 8 * 150 + 7 * 20 + 20 = 1360 high in a viewport
    // of 490.
    grid.setConstraintCount(4);
    grid.setChildAlignment(TextAnchor::UpperCenter);
    content.Add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    const Color icons[] = {PINK, ACTIVE, GOLD, TEAL, GREEN, CORAL};
    Ref<Text> captionRef(caption);
    for (int i = 1; i <= 30; ++i) {
        UINode item = content.Child("Item" + std::to_string(i));
        item.AddImage(theme.card, Color::FromBytes(246, 241, 253));
        Button& b = item.AddButton();
        b.setColors(Tints());
        // The divisor has to match the length of the icons array. Counting starts at 1, so Item1
        // gets the second colour, ACTIVE, and Item6 wraps round to PINK.
        item.Child("Icon").Anchor({0.5f, 1}).Size(72, 72).Pos(0, -16).AddImage(theme.circle, icons[i % 6]);
        item.Child("Label").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 50).Pos(0, 10)
            .AddText("Item " + std::to_string(i), 30, PLUM);
        // The number is captured by value, so each item reports its own. All thirty listeners
        // write to the one caption, which shows the latest pick.
        b.onClick.AddListener(&b, "pick", [captionRef, i] {
            if (Text* t = captionRef.Get()) t->setText("Wardrobe: Item " + std::to_string(i) + " picked");
        });
    }
    scroll.setContent(&content.rect());
}

void BuildForm(UINode& page, const Theme& theme) {
    UINode card = Card(page, "Form", 1696, 208, theme);
    // Name field.
    UINode fieldNode = card.Child("NameField").Anchor({0, 1}).Size(560, 92).Pos(30, -20);
    fieldNode.AddImage(theme.field, Color::White());
    auto& field = fieldNode.Add<InputField>();
    field.setColors(Tints());
    field.setCharacterLimit(16);
    // The typed text and the placeholder fill the same rectangle with the same font size and
    // alignment, so the words do not shift when one gives way to the other.
    Text& text = fieldNode.Child("Text").Stretch(32, 8, 32, 8).AddText("", 38, PLUM, TextAnchor::MiddleLeft);
    Text& placeholder = fieldNode.Child("Placeholder").Stretch(32, 8, 32, 8)
                            .AddText("Type your name...", 38, Color::FromBytes(70, 40, 90, 110), TextAnchor::MiddleLeft);
    field.setTextComponent(&text);
    field.setPlaceholder(&placeholder);
    field.setCaretColor(PINK);
    Text& greeting = card.Child("Greeting").Anchor({1, 1}).Size(420, 92).Pos(-30, -20)
                         .AddText("Hello, stranger!", 38, PLUM, TextAnchor::MiddleCenter);
    Ref<Text> greetingRef(greeting);
    // Runs when editing ends, not on each keystroke. An empty name brings back the opening
    // greeting.
    field.onEndEdit.AddListener(&field, "greet", [greetingRef](const std::string& name) {
        if (Text* t = greetingRef.Get()) t->setText(name.empty() ? "Hello, stranger!" : "Hello, " + name + "!");
    });

    // Volume slider.
    card.Child("VolumeLabel").Anchor({0, 1}).Size(170, 60).Pos(30, -128).AddText("Volume", 34, SOFT_PLUM, TextAnchor::MiddleLeft);
    UINode sliderNode = card.Child("Volume").Anchor({0, 1}).Size(640, 60).Pos(200, -128);
    auto& slider = sliderNode.Add<Slider>();
    sliderNode.AddImage({}, Color::Clear());   // the whole row takes presses
    UINode track = sliderNode.Child("Track").Anchors({0, 0.5f}, {1, 0.5f}).Size(0, 26);
    track.AddImage(theme.pill, INACTIVE).setRaycastTarget(false);
    UINode fillArea = sliderNode.Child("FillArea").Anchors({0, 0.5f}, {1, 0.5f}).Size(0, 26);
    UINode fill = fillArea.Child("Fill").Stretch();
    fill.AddImage(theme.pill, PINK).setRaycastTarget(false);
    // Inset by 30 at each end, half the handle's width, so the handle stays inside the row at both
    // extremes. Of the row's 640 units it travels 580: at value 50 its centre is at 30 + 290 =
    // 320, exactly where the fill ends.
    UINode handleArea = sliderNode.Child("HandleArea").Stretch(30, 0, 30, 0);
    UINode handle = handleArea.Child("Handle").Anchors({0, 0}, {0, 1}).Size(60, 0);
    handle.AddImage(theme.ring, Color::White());
    slider.setFillRect(&fill.rect());
    slider.setHandleRect(&handle.rect());
    // The tints go to the handle, because the image on the slider's own node is transparent and
    // would show no change.
    slider.setTargetGraphic(handle.Get<UI::Image>());
    slider.setColors(Tints());
    slider.setMinValue(0);
    slider.setMaxValue(100);
    slider.setWholeNumbers(true);
    Text& value = card.Child("VolumeValue").Anchor({1, 1}).Size(120, 60).Pos(-30, -128)
                      .AddText("50", 38, PLUM, TextAnchor::MiddleRight);
    value.setBold(true);
    Ref<Text> valueRef(value);
    slider.onValueChanged.AddListener(&slider, "show", [valueRef](float v) {
        // The cast drops any fraction, which loses nothing while the slider is limited to whole
        // numbers.
        if (Text* t = valueRef.Get()) t->setText(std::to_string(static_cast<int>(v)));
    });
    // Comes after the range and the whole-number setting, so that 50 is measured against 0 to 100.
    // The label was already created with "50", so the two agree from the start.
    slider.setValue(50);
}

void BuildTopBar(UINode& page, const Theme& theme) {
    UINode bar = Card(page, "TopBar", 16, 130, theme);
    Text& title = bar.Child("Title").Anchor({0, 0.5f}).Size(460, 80).Pos(34, 0)
                      .AddText("Cosplay Closet <color=#B392E3>UI</color>", 48, PLUM, TextAnchor::MiddleLeft);
    title.setBold(true);
    struct Counter { const char* name; const char* amount; Color colour; float x, width; };
    // Offsets count from the bar's right edge. Gems covers 30 to 250 and Coins 274 to 554, which
    // leaves a gap of 24, so widening Gems means moving Coins.
    const Counter counters[] = {{"Coins", "12,480", GOLD, -274, 280}, {"Gems", "365", TEAL, -30, 220}};
    for (const Counter& c : counters) {
        UINode pill = bar.Child(c.name).Anchor({1, 0.5f}).Size(c.width, 80).Pos(c.x, 0);
        pill.AddImage(theme.pill, Color::FromBytes(246, 241, 253)).setRaycastTarget(false);
        pill.Child("Icon").Anchor({0, 0.5f}).Size(64, 64).Pos(10, 0).AddImage(theme.circle, c.colour);
        // The insets keep the number clear of its neighbours: the icon ends at 10 + 64 = 74 on the
        // left, and the plus takes 12 + 48 = 60 on the right.
        Text& amount = pill.Child("Amount").Stretch(84, 4, 60, 4).AddText(c.amount, 36, PLUM, TextAnchor::MiddleCenter);
        amount.setBold(true);
        amount.setWrap(false);
        UINode plus = pill.Child("Plus").Anchor({1, 0.5f}).Size(48, 48).Pos(-12, 0);
        plus.AddImage(theme.circle, PINK);
        plus.Child("Sign").Stretch(0, 4, 0, 0).AddText("+", 40, Color::White()).setBold(true);
    }
}

}  // namespace

// The theme is a local that ends with this call, so listeners must not capture it by reference;
// those in the sections hold only Ref handles and numbers. The order of the section calls does not
// affect where the cards sit, since each passes its own top.
void BuildUIDemo(Scene& scene) {
    const Theme theme = MakeTheme();
    GameObject& root = scene.CreateRoot("DemoCanvas");
    UINode page(root);
    page.Add<Canvas>();
    // White leaves the gradient sprite's colours as drawn. Without a sprite the same image becomes
    // a flat fill, so it needs the real background colour.
    page.AddImage(theme.background, theme.background ? Color::White() : BACKGROUND).setRaycastTarget(false);
    BuildTopBar(page, theme);
    BuildImages(page, theme);
    BuildTexts(page, theme);
    BuildButtons(page, theme);
    BuildStrip(page, theme);
    BuildList(page, theme);
    BuildForm(page, theme);
}

// The hooks go in before the scene loads, so that the page's UI and tweens are driven once it
// exists. The registration check allows repeated calls: a later one skips registering and just
// loads the scene again.
void StartUIDemo() {
    UISystem::Install();
    TweenManager::InstallFrameHooks();
    if (!SceneManager::IsRegistered(UI_DEMO_SCENE)) SceneManager::Register(UI_DEMO_SCENE, 900, &BuildUIDemo);
    SceneManager::LoadScene(UI_DEMO_SCENE);
}

}  // namespace Engine
