#pragma once
// One entry of the item list: the picture of a catalogue item with its selection marks and,
// while the item is locked, an advert or coin-price badge.
//
// Shown only while its slot's tab is active (EventCostumeChoiceTabItem). It holds its picture
// only while shown: the picture is made (from the set that matches its drawn size) when the
// entry is enabled in a shown tab, and dropped when the entry is disabled (its tab left, the
// screen closed), so the pages of tabs the player is not looking at can be freed.
//
// Selected exactly when the character wears its item (confirm records), or, for a default
// item, when its slot is empty (unconfirm records). A press gives a medium vibration, may show
// the equip pop-up and an interstitial, then posts EventCostumeChoiceItem (equip when not
// selected, take off when selected); the selected entry of a slot that cannot be emptied (body
// colour, blush, mouth, hair, eyes) ignores presses.
//
// The list culls entries scrolled out of view (SetCulled): their children are switched off
// and come back in the state they logically hold. Subscribes when created, unsubscribes when
// destroyed. Main thread only.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/catalogue/costume.h"
#include "game/catalogue/costume_price.h"
#include "game/catalogue/events.h"

namespace Game {

class CostumePictures;

class CostumeChoiceItem : public Engine::Component {
public:
    // The list picture's scale in the original layout; our pictures are cell-sized sprites
    // placed to fill the picture holder, so it only documents the intent.
    static constexpr float s_costumeScale = 0.26f;
    // The equip pop-up's template.
    static constexpr const char* EQUIP_POPUP = "CostumeChoiceItemEquip";

    // ---- parts (set by the template's builder) ----
    struct Parts {
        Engine::GameObject* root = nullptr;          // where the picture goes
        Engine::GameObject* bgNormal = nullptr;
        Engine::GameObject* bgSelected = nullptr;
        Engine::GameObject* selected = nullptr;
        Engine::GameObject* recommend = nullptr;
        Engine::GameObject* unlockAd = nullptr;
        Engine::GameObject* unlockCoin = nullptr;
        Engine::UI::Text* coinText = nullptr;
        Engine::GameObject* render = nullptr;        // the picture holder
    };
    void setParts(const Parts& parts);

    // Binds the entry to its item (null: an entry that shows nothing) and the pictures source.
    void Construct(const Costume* costume, std::shared_ptr<const CostumePictures> pictures);
    const Costume* costume() const { return _costume; }

    // Wardrobe mode: a coin item is offered for a rewarded advert; else the item's saved price.
    CostumePrice costumePrice() const;
    // Badges: none when owned; else the advert badge for Reward, the coin badge with the price
    // for Coin.
    void UpdateUnlock();
    void SetSelected(bool selected);
    bool isSelected() const { return _selected; }
    void SetRecommend(bool on);
    void SetCulled(bool culled);
    bool isCulled() const { return _culled; }
    bool hasPicture() const { return static_cast<bool>(_costumeObj); }
    void SetInteractable(bool on);

    void Btn_OnClick();

    void StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e);
    void StaticBus_CostumeChoiceItemConfirm(const EventCostumeChoiceItemConfirm& e);
    void StaticBus_CostumeChoiceItemUnconfirm(const EventCostumeChoiceItemUnconfirm& e);
    void StaticBus_CostumeChoiceItemUpdate(const EventCostumeChoiceItemUpdate& e);

    // query: "skin", "selected", "badge" ("ad", "coin" or "").
    void WriteState(nlohmann::json& out) const override;
    std::string TypeName() const override { return "CostumeChoiceItem"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreatePicture();
    void ReleasePicture();
    void Apply();

    Engine::Ref<Engine::GameObject> _root, _objBGNormal, _objBGSelected, _objSelected, _objRecommend, _objUnlockAd,
        _objUnlockCoin, _objRender;
    Engine::Ref<Engine::UI::Text> _txtCoin;
    Engine::Ref<Engine::GameObject> _costumeObj;
    const Costume* _costume = nullptr;
    std::shared_ptr<const CostumePictures> _pictures;
    bool _selected = false, _recommend = false, _badgeAd = false, _badgeCoin = false, _renderShown = false;
    bool _culled = false;
    bool _inShownTab = false;   // the last tab shown is this entry's slot
};

// Whether pressing the selected entry of `type` is ignored (the slot cannot be emptied).
bool IsNeverEmptySlot(CostumeType type);

// Frame pixels covered by a picture that fills `holder` (what CostumePictures::ItemPicture
// picks its set by): the longer side of its rect (canvas units, before any transform scale
// such as a pop-up's opening) times its root canvas's scale; 0 outside a canvas.
float PictureDrawnPixels(const Engine::UI::RectTransform& holder);

}  // namespace Game
