/*
 * Builds a screen for trying on costume items and wires it to one controller component on the
 * canvas root. The builder lays out a stage, a button panel and a hidden picture grid, then gives
 * the controller references to the parts it has to change. Buttons call the controller, which
 * equips or unequips through CharacterSkin and then reads the worn item back from it to fill the
 * labels; the controller keeps no copy of what is worn. The controller has to exist before the
 * character is made, because it owns the CostumeManager that supplies the items.
 */
#include "game/rig/character_demo.h"

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_system.h"
#include "game/catalogue/costume_manager.h"
#include "game/rig/background_manager.h"
#include "game/rig/character.h"
#include "game/rig/character_animation.h"
#include "game/rig/character_builder.h"
#include "game/rig/character_scaler.h"
#include "game/rig/character_skin.h"
#include "game/ui/screen_kit.h"
#include "platform/core/log.h"

namespace Game {
namespace {

using namespace Engine::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Ref;
using Engine::Sprite;

// The lavender palette of the art brief.
constexpr Color LILAC = Color::FromBytes(244, 238, 252);
constexpr Color LILAC_LOW = Color::FromBytes(230, 218, 248);
constexpr Color ACTIVE = Color::FromBytes(179, 146, 227);
constexpr Color PINK = Color::FromBytes(255, 128, 170);
constexpr Color PLUM = Color::FromBytes(70, 40, 90);
constexpr Color SOFT_PLUM = Color::FromBytes(70, 40, 90, 150);
constexpr Color PANEL = Color(1, 1, 1, 0.95f);
constexpr Color CELL = Color::FromBytes(248, 244, 253);

struct Theme {
    Sprite card, pill, background;
};

Theme MakeTheme() {
    Theme t;
    Engine::Renderer* r = Engine::Renderer::Current();
    if (!r) return t;   // no drawing: plain colours
    ProceduralSprites::Shape card;
    card.width = card.height = 96;
    card.radius = 36;
    t.card = ProceduralSprites::RoundedRect(*r, card, "character-demo/card");
    ProceduralSprites::Shape pill;
    pill.width = pill.height = 120;
    // Half of the 120 side, so the corner arcs meet and no straight edge is left between them.
    pill.radius = 60;
    pill.borderWidth = 7;
    pill.border = Color::FromBytes(214, 200, 214);   // tinted with the button: a darker rim
    t.pill = ProceduralSprites::RoundedRect(*r, pill, "character-demo/pill");
    // The screen's shape, so covering the screen scales it evenly (a thin strip would be
    // stretched to thousands of units along its length).
    t.background = ProceduralSprites::VerticalGradient(*r, 27, 48, LILAC, LILAC_LOW, 0, "character-demo/background");
    return t;
}

Text& Label(UINode& parent, const std::string& text, float size, Color colour) {
    Text& t = parent.Child("Label").Stretch(12, 6, 12, 10).AddText(text, size, colour);
    t.setBold(true);
    return t;
}

// The button hangs from the middle of the parent's top edge, so callers pass a negative y to move
// it down.
Button& PillButton(UINode& parent, const std::string& name, const std::string& text, float x, float y, const Theme& theme,
                   Color colour) {
    UINode node = parent.Child(name).Anchor({0.5f, 1}).Size(470, 124).Pos(x, y);
    node.AddImage(theme.pill, colour);
    Button& b = node.AddButton();
    b.setColors(Kit::ButtonTints());
    Text& label = Label(node, text, 44, Color::White());
    label.setOutline(3, PLUM);
    return b;
}

// The last part of a skin key ("hat/beret_red" -> "beret_red").
std::string ShortName(const std::string& skin) {
    // Searches from the end, so a key with several slashes keeps what follows the last one; a key
    // without a slash comes back whole.
    const auto slash = skin.rfind('/');
    return slash == std::string::npos ? skin : skin.substr(slash + 1);
}

// Owns the demo's catalogue and drives the buttons. Lives on the scene root.
class CharacterDemoController : public Engine::Component {
public:
    // Slots without items are left out, so stepping through slots does not stop at an empty one.
    // The list is built once here, and _slot indexes into it.
    explicit CharacterDemoController(const CostumeCatalogue& catalogue) : _manager(std::make_unique<CostumeManager>(catalogue)) {
        for (Game::CostumeType type : CostumeTypeHelper::types())
            if (CostumeTypeHelper::IsSlot(type) && !_manager->GetCostumesByType(type).empty()) _slots.push_back(type);
    }
    CharacterDemoController(const CharacterDemoController&) = delete;

    CostumeManager& manager() { return *_manager; }
    Theme theme;
    std::shared_ptr<const CharacterRig> rig;
    // BuildCharacterDemo fills these in after adding the component. Their users check for null
    // first, so a part that is not set is skipped.
    Ref<Character> character;
    Ref<CharacterSkin> skin;
    Ref<RectTransform> target;
    Ref<Text> slotLabel, itemLabel, status, picturesTitle;
    Ref<GameObject> pictures;
    Ref<RectTransform> picturesContent;

    void BtnSlotPrev_OnClick() { MoveSlot(-1); }
    void BtnSlotNext_OnClick() { MoveSlot(+1); }
    void BtnItemPrev_OnClick() { MoveItem(-1); }
    void BtnItemNext_OnClick() { MoveItem(+1); }
    void BtnPose_OnClick() {
        if (Character* c = character.Get()) c->PlayPose(true);
    }
    void BtnPictures_OnClick() { ShowPictures(); }
    void BtnClose_OnClick() {
        if (GameObject* p = pictures.Get()) p->SetActive(false);
    }

protected:
    void Start() override {
        if (Character* c = character.Get()) {
            if (auto* scaler = c->gameObject().GetComponent<CharacterScaler>(); scaler && target) {
                // Placed at once on the first frame; later fits would animate.
                const float duration = scaler->fitDuration();
                scaler->setFitDuration(0);
                scaler->FitBody(*target);
                scaler->setFitDuration(duration);
            }
            c->PlayIdle();
        }
        RefreshLabels();
    }
    // Polls the pose name rather than waiting for an event. The name is cleared when the idle loop
    // returns, so the text falls back to "Idle" without any call from the buttons.
    void Update() override {
        const CharacterAnimation* anim = character ? character->anim() : nullptr;
        const std::string text = anim && !anim->currentPose().empty() ? "Posing: " + anim->currentPose() : "Idle";
        // Compared first, so the text is set when it changes and not on every frame.
        if (Text* t = status.Get(); t && t->text() != text) t->setText(text);
    }

private:
    // Unset stands for "no slot has items", which keeps _slots[_slot] from being read on an empty
    // list.
    CostumeType Slot() const { return _slots.empty() ? CostumeType::Unset : _slots[_slot]; }
    const std::vector<const Costume*>& Items() { return _manager->GetCostumesByType(Slot()); }

    // Position of the worn item in the slot's list; -1 when the slot is empty.
    int WornIndex() {
        CharacterSkin* s = skin.Get();
        const Costume* worn = s ? s->GetCostumeConfig(Slot()) : nullptr;
        const auto& items = Items();
        // Compares addresses, not keys: the items the buttons equip come from this same list. A
        // worn item that came from elsewhere would count as none.
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == worn) return static_cast<int>(i);
        return -1;
    }

    void MoveSlot(int step) {
        if (_slots.empty()) return;
        const int n = static_cast<int>(_slots.size());
        // The remainder of a negative number is negative in C++, hence the added n. With 5 slots,
        // stepping back from slot 0 gives (-1 % 5 + 5) % 5 = 4, the last one.
        _slot = static_cast<size_t>(((static_cast<int>(_slot) + step) % n + n) % n);
        RefreshLabels();
        // An open grid still shows the previous slot's items, so it is rebuilt for the new slot.
        if (GameObject* p = pictures.Get(); p && p->activeSelf()) ShowPictures();
    }

    // Walks "none" and the slot's items in a ring.
    void MoveItem(int step) {
        // The ring has one place more than there are items: place 0 is "none" and item i sits at
        // place i + 1.
        const int n = static_cast<int>(Items().size()) + 1;
        if (n <= 1) return;
        // With 3 items n is 4. Stepping back from none (-1) gives -1, wraps to place 3 and lands
        // on item 2; stepping on from item 2 gives 4, wraps to place 0 and lands on -1, none.
        const int next = ((WornIndex() + 1 + step) % n + n) % n - 1;
        Wear(next);
    }

    // An index outside the list takes the slot off; MoveItem and the first grid cell both pass -1
    // for that. The labels read the skin, so they are refreshed after the change.
    void Wear(int index) {
        CharacterSkin* s = skin.Get();
        if (!s) return;
        const auto& items = Items();
        if (index < 0 || index >= static_cast<int>(items.size())) s->Unequip(Slot(), true);
        else s->Equip(items[static_cast<size_t>(index)], true);
        RefreshLabels();
    }

    void RefreshLabels() {
        const auto name = std::string(CostumeTypeHelper::Name(Slot()));
        if (Text* t = slotLabel.Get())
            t->setText("Slot: " + name + "  (" + std::to_string(_slot + 1) + " / " + std::to_string(_slots.size()) + ")");
        const int worn = WornIndex();
        // Shown counting from one, with 0 for none: the third of 12 items reads "3 / 12", an empty
        // slot "0 / 12".
        const auto& items = Items();
        if (Text* t = itemLabel.Get())
            t->setText(worn < 0 ? "(none)  0 / " + std::to_string(items.size())
                                : items[static_cast<size_t>(worn)]->skin() + "  " + std::to_string(worn + 1) + " / " +
                                      std::to_string(items.size()));
    }

    // Fills the grid from scratch on each call, so the same path serves opening the panel and
    // changing the slot while it is open.
    void ShowPictures() {
        GameObject* panel = pictures.Get();
        RectTransform* content = picturesContent.Get();
        if (!panel || !content) return;
        // Old cells leave the layout now and the tree at the end of the frame.
        for (size_t i = 0; i < content->gameObject().childCount(); ++i) content->gameObject().child(i).SetActive(false);
        Engine::DestroyChildren(content->gameObject());
        if (Text* t = picturesTitle.Get()) t->setText(std::string(CostumeTypeHelper::Name(Slot())) + " pictures");
        UINode grid(content->gameObject());
        const auto& items = Items();
        // Starts at -1 so that the first cell is the "none" choice. That cell is named Item0 and
        // item i gets Item(i + 1), the paths scripts rely on.
        for (int i = -1; i < static_cast<int>(items.size()); ++i) {
            const Costume* item = i < 0 ? nullptr : items[static_cast<size_t>(i)];
            UINode cell = grid.Child("Item" + std::to_string(i + 1));
            cell.AddImage(theme.card, CELL);
            Button& b = cell.AddButton();
            b.setColors(Kit::ButtonTints());
            std::optional<Sprite> picture = item && rig ? rig->pictures()->ItemPicture(item->skin()) : std::nullopt;
            // The 44 units kept free at the bottom hold the caption, which is 40 high and starts 4
            // above the cell's edge.
            UINode icon = cell.Child("Picture").Stretch(14, 44, 14, 10);
            if (picture) {
                icon.AddImage(*picture).setPreserveAspect(true);
            } else {
                // No picture: the item's swatch colour (or an empty card for "none").
                icon.AddImage(theme.card, item ? item->color() : Color::FromBytes(236, 230, 246));
            }
            // Both branches above add an image, so there is one to find here. Picture and caption
            // ignore presses, which leaves the whole cell to its button.
            icon.Get<Image>()->setRaycastTarget(false);
            Text& caption = cell.Child("Caption").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-12, 40).Pos(0, 4)
                                .AddText(item ? ShortName(item->skin()) : "none", 24, PLUM);
            caption.setBestFit(true, 14);
            caption.setRaycastTarget(false);
            // The cell remembers a position, not an item, and Wear looks it up in the current
            // slot. That holds because MoveSlot rebuilds an open grid. Wearing an item leaves the
            // panel open.
            b.onClick.AddListener(this, &b, [this, i] { Wear(i); });
        }
        panel->SetActive(true);
    }

    // The skin is handed raw item pointers that come from here, so the manager must not be
    // replaced while the character lives.
    std::unique_ptr<CostumeManager> _manager;
    std::vector<CostumeType> _slots;
    // Kept in range by MoveSlot; it means something only while _slots is not empty.
    size_t _slot = 0;
};

// The method is a template argument, so one helper serves buttons with different handlers. The
// controller is bound by reference and has to be alive when a button is pressed.
template <auto Method>
void Bind(Button& button, CharacterDemoController& controller) {
    button.onClick.Add(Engine::Delegate<>::From<Method>(controller));
}

void BuildMessage(UINode& page, const std::string& text) {
    // Spans the band from 30% to 70% of the page height. The anchors are stretched, so the size is
    // relative: 120 units narrower than the page and exactly as high as the band.
    Text& t = page.Child("Message").Anchors({0, 0.3f}, {1, 0.7f}).Size(-120, 0).AddText(text, 46, PLUM);
    t.setWrap(true);
}

}  // namespace

// Later siblings are drawn in front, so the page is built back to front: backdrop, stage, button
// panel, and last the pictures panel that covers the stage.
void BuildCharacterDemo(Engine::Scene& scene, const CharacterDemoContent& content) {
    const Theme theme = MakeTheme();
    GameObject& root = scene.CreateRoot("DemoCanvas");
    UINode page(root);
    page.Add<Canvas>();

    // The full-screen lilac picture, kept covering the screen by the background manager.
    UINode backdrop = page.Child("Background").Stretch();
    // Clips the picture inside, which can reach past the screen's edges when it is scaled to cover
    // them.
    backdrop.AddMask();
    UINode picture = backdrop.Child("Picture");
    // White leaves the theme picture, set through the background manager below, untinted; without
    // one the image itself is filled with lilac.
    Image& pictureImage = picture.AddImage({}, theme.background ? Color::White() : LILAC);
    pictureImage.setRaycastTarget(false);
    auto& backgrounds = backdrop.Add<BackgroundManager>();
    backgrounds.setImgBackground(&pictureImage);
    backgrounds.setTxrHome(theme.background);
    backgrounds.setTxrGame(theme.background);

    std::shared_ptr<const CharacterRig> rig = content.rig ? content.rig : CharacterRig::Shared();
    std::optional<CostumeCatalogue> catalogue = content.catalogue ? content.catalogue : CostumeCatalogue::LoadAsset();
    // Checked after the backdrop is built, so the message has a background, and before the code
    // below dereferences both.
    if (!rig || !catalogue) {
        BuildMessage(page, !rig ? "The character rig is missing.\nBuild the art (tools/artgen) or point the setting "
                                  "character.skeleton at a skeleton file."
                                : "The costume catalogue (config/CostumeCatalogue) is missing.");
        return;
    }

    // Added ahead of the character because its constructor creates the CostumeManager that
    // MakeUICharacter resolves the default items in.
    auto& controller = root.AddComponent<CharacterDemoController>(*catalogue);
    controller.theme = theme;
    controller.rig = rig;

    // Stage: the character over its background layers, in the upper part of the screen.
    UINode stage = page.Child("Stage").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-80, 1160).Pos(0, -40);
    stage.AddImage(theme.card, Color(1, 1, 1, 0.55f)).setRaycastTarget(false);
    stage.AddMask();
    // Pivot at the bottom: the character stands on it. The body fills the target; the room
    // above is for hair and tall hats, which reach well above the bare body.
    UINode target = stage.Child("Target").Pivot({0.5f, 0}).Stretch(80, 40, 80, 290);
    controller.target = &target.rect();
    auto characterObject = MakeUICharacter(*rig, &controller.manager(), "Character", 1);
    // Taken before the object is moved into the tree. The move passes on ownership but leaves the
    // components where they are, so the pointers still hold afterwards.
    Character* character = characterObject->GetComponent<Character>();
    CharacterSkin* skin = characterObject->GetComponent<CharacterSkin>();
    Sprite gradient = theme.background;   // tinted by gradient items
    // Has to come before the character is attached: attaching wakes it up in its default outfit,
    // and the layers follow the skin only from this call on.
    MakeCharacterBackground(stage.go(), *skin, rig->pictures(), gradient);
    // The layers were added under the stage first; the character goes in front of them.
    target.go().SetAsLastSibling();
    target.go().AddChild(std::move(characterObject));
    controller.character = character;
    controller.skin = skin;

    // Panel: labels and buttons.
    UINode panel = page.Child("Panel").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-80, 640).Pos(0, 40);
    panel.AddImage(theme.card, PANEL).setRaycastTarget(false);
    // The rows are measured down from the panel's top: this label covers 24 to 88, the item label
    // 92 to 148 and the status 150 to 198, above the first button row at 216. The text stays empty
    // until Start fills it.
    Text& slotLabel = panel.Child("SlotLabel").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-60, 64).Pos(0, -24)
                          .AddText("", 44, PLUM);
    slotLabel.setBold(true);
    Text& itemLabel = panel.Child("ItemLabel").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-60, 56).Pos(0, -92)
                          .AddText("", 38, PLUM);
    itemLabel.setBestFit(true, 20);
    Text& status = panel.Child("Status").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-60, 48).Pos(0, -150)
                       .AddText("Idle", 32, SOFT_PLUM);
    controller.slotLabel = &slotLabel;
    controller.itemLabel = &itemLabel;
    controller.status = &status;
    // The column centres are 500 apart and a button is 470 wide, which leaves a gap of 30. The
    // rows below step by 140 for a height of 124, a gap of 16.
    const float left = -250, right = 250;
    Bind<&CharacterDemoController::BtnSlotPrev_OnClick>(PillButton(panel, "BtnSlotPrev", "Prev slot", left, -216, theme, ACTIVE), controller);
    Bind<&CharacterDemoController::BtnSlotNext_OnClick>(PillButton(panel, "BtnSlotNext", "Next slot", right, -216, theme, ACTIVE), controller);
    Bind<&CharacterDemoController::BtnItemPrev_OnClick>(PillButton(panel, "BtnItemPrev", "Prev item", left, -356, theme, PINK), controller);
    Bind<&CharacterDemoController::BtnItemNext_OnClick>(PillButton(panel, "BtnItemNext", "Next item", right, -356, theme, PINK), controller);
    Bind<&CharacterDemoController::BtnPose_OnClick>(PillButton(panel, "BtnPose", "Pose!", left, -496, theme, PINK), controller);
    Bind<&CharacterDemoController::BtnPictures_OnClick>(PillButton(panel, "BtnPictures", "Pictures", right, -496, theme, ACTIVE), controller);

    // Pictures: the list pictures of the current slot, over the stage.
    UINode pictures = page.Child("Pictures").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-80, 1160).Pos(0, -40);
    pictures.AddImage(theme.card, PANEL);   // takes the presses that miss the cells
    // The width is 260 less than the panel's and the centre is moved 90 to the left, so 40 units
    // stay free on the left and 220 on the right, where the close button needs 170 plus its margin
    // of 24.
    Text& title = pictures.Child("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(-260, 100).Pos(-90, -16)
                      .AddText("", 44, PLUM);
    title.setBold(true);
    UINode close = pictures.Child("BtnClose").Anchor({1, 1}).Size(170, 100).Pos(-24, -16);
    close.AddImage(theme.pill, PINK);
    Button& closeButton = close.AddButton();
    closeButton.setColors(Kit::ButtonTints());
    Label(close, "Close", 36, Color::White()).setOutline(3, PLUM);
    Bind<&CharacterDemoController::BtnClose_OnClick>(closeButton, controller);
    // The title ends 116 below the panel's top (16 + 100), so the inset of 130 starts the grid 14
    // units under it.
    UINode viewport = pictures.Child("Viewport").Stretch(24, 24, 24, 130);
    viewport.AddMask();
    // Draws nothing, but gives the viewport a surface, so a drag that starts between two cells can
    // still scroll.
    viewport.AddImage({}, Color::Clear());
    auto& scroll = viewport.Add<ScrollRect>();
    scroll.setVertical(true);
    scroll.setHorizontal(false);
    // The height of 100 is only a start: the fitter below sets it from the grid's rows. With the
    // pivot at the top the content grows downwards and the first row stays in place.
    UINode gridContent = viewport.Child("Content").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 100);
    auto& grid = gridContent.Add<GridLayoutGroup>();
    // Four columns need 4 * 222 + 3 * 14 + 2 * 8 = 946 units. The viewport is 128 narrower than
    // the page (80 + 48), so the page has to be at least 1074 wide for a row to fit.
    grid.setCellSize({222, 222});
    grid.setSpacing({14, 14});
    grid.setPadding(Padding{8, 8, 8, 8});
    grid.setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.setConstraintCount(4);
    grid.setChildAlignment(TextAnchor::UpperCenter);
    gridContent.Add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll.setContent(&gridContent.rect());
    controller.pictures = &pictures.go();
    controller.picturesContent = &gridContent.rect();
    controller.picturesTitle = &title;
    // Starts hidden and without cells; ShowPictures fills the grid and then activates the panel.
    pictures.Active(false);
}

void StartCharacterDemo(CharacterDemoContent content) {
    // The hooks and the registration come before LoadScene, which runs the builder at once when
    // called outside a frame.
    UISystem::Install();
    Engine::TweenManager::InstallFrameHooks();
    // The builder runs when the scene loads; it keeps the content given now.
    auto shared = std::make_shared<CharacterDemoContent>(std::move(content));
    // The closure shares the content and the builder only reads it, so loading the scene again
    // builds from the same rig and catalogue.
    Engine::SceneManager::Register(CHARACTER_DEMO_SCENE, 901, [shared](Engine::Scene& scene) { BuildCharacterDemo(scene, *shared); });
    Engine::SceneManager::LoadScene(CHARACTER_DEMO_SCENE);
}

}  // namespace Game
