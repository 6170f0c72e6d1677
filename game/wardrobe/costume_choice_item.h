#pragma once
// One entry of the item list: the picture of a catalogue item with its selection marks and,
// while the item is locked, an advert or coin-price badge.
//
// The entry is a view: the item list (CostumeChoiceItemManager) keeps entries only for the
// cells that show and binds each to the item of its cell (Bind), with the selection the list
// holds for that item; it moves entries from cell to cell as the list scrolls. A bound entry
// holds its picture only while enabled: the picture is made (from the set that matches its
// drawn size) when the entry is enabled or bound to another item, and dropped when the entry
// is disabled (its cell scrolled away, its tab left, the screen closed), so the pages of
// pictures the player is not looking at can be freed.
//
// Selected exactly when the character wears its item, or, for a default item, when its slot
// is empty (the list tracks both from the confirm and unconfirm records). A press gives a
// medium vibration, may show the equip pop-up and an interstitial, then posts
// EventCostumeChoiceItem (equip when not selected, take off when selected); the selected entry
// of a slot that cannot be emptied (body colour, blush, mouth, hair, eyes) ignores presses.
// Main thread only.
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

    // The source of the entries' pictures.
    void setPictures(std::shared_ptr<const CostumePictures> pictures) { _pictures = std::move(pictures); }
    // Shows `costume` (null: an entry that shows nothing), selected or not, with its badges; a
    // picture of another item is replaced.
    void Bind(const Costume* costume, bool selected);
    const Costume* costume() const { return _costume; }

    // Wardrobe mode: a coin item is offered for a rewarded advert; else the item's saved price.
    CostumePrice costumePrice() const;
    // Badges: none when owned; else the advert badge for Reward, the coin badge with the price
    // for Coin.
    void UpdateUnlock();
    void SetSelected(bool selected);
    bool isSelected() const { return _selected; }
    void SetRecommend(bool on);
    bool hasPicture() const { return static_cast<bool>(_costumeObj); }
    void SetInteractable(bool on);

    void Btn_OnClick();

    // query: "skin", "selected", "badge" ("ad", "coin" or "").
    void WriteState(nlohmann::json& out) const override;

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
    const Costume* _pictureOf = nullptr;   // the item _costumeObj shows
    std::shared_ptr<const CostumePictures> _pictures;
    bool _selected = false, _recommend = false, _badgeAd = false, _badgeCoin = false;
};

// Whether pressing the selected entry of `type` is ignored (the slot cannot be emptied).
bool IsNeverEmptySlot(CostumeType type);

// Frame pixels covered by a picture that fills `holder` (what CostumePictures::ItemPicture
// picks its set by): the longer side of its rect (canvas units, before any transform scale
// such as a pop-up's opening) times its root canvas's scale; 0 outside a canvas.
float PictureDrawnPixels(const Engine::UI::RectTransform& holder);

}  // namespace Game
