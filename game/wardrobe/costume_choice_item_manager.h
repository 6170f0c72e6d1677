#pragma once
// The item list of the costume-choice screen: one empty-slot entry per slot that can be empty
// and one entry per catalogue item, all created once in the list content (the first time the
// lists are needed) from the templates ITEM_TEMPLATE and ITEM_NONE_TEMPLATE.
//
// Construct() refreshes badges, makes entries pressable, then re-posts the worn outfit slot by
// slot (EventCostumeChoiceItem equip, or EventCostumeChoiceItemNone) and opens the body-colour
// tab. Entries of the active tab that are scrolled out of the viewport are culled in LateUpdate
// (only what shows is drawn). Entries hold their pictures only while their tab shows
// (CostumeChoiceItem), so only the shown tab's picture pages stay in memory. The character
// and the pictures are borrowed / shared. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/events.h"

namespace Game {

class CostumeChoiceItem;
class CostumeChoiceItemNone;
class CostumeChoiceCharacter;
class CostumePictures;

class CostumeChoiceItemManager : public Engine::Component {
public:
    static constexpr const char* ITEM_TEMPLATE = "CostumeChoiceItem";
    static constexpr const char* ITEM_NONE_TEMPLATE = "CostumeChoiceItemNone";

    void setItemRoot(Engine::UI::RectTransform* content) { _itemRoot = content; }
    void setViewport(Engine::UI::RectTransform* viewport) { _viewport = viewport; }
    void setCharacter(CostumeChoiceCharacter* character);
    void setPictures(std::shared_ptr<const CostumePictures> pictures) { _pictures = std::move(pictures); }

    // Creates the entries when they do not exist yet (needs the live CostumeManager).
    void CreateLists();
    void Construct();
    // Every entry pressable or not (the unlock panel's wait).
    void SetInteractable(bool on);

    const std::vector<Engine::Ref<CostumeChoiceItem>>& items() const { return _items; }
    const std::vector<Engine::Ref<CostumeChoiceItemNone>>& itemsNone() const { return _itemsNone; }
    CostumeChoiceItem* FindItem(const Costume* costume) const;
    CostumeChoiceItemNone* FindNone(CostumeType type) const;
    CostumeType currentType() const { return _currentType; }
    // The object name of an item's entry ("Item_" + the skin key with "/" as "_").
    static std::string EntryName(const Costume& costume);

    // Whether an empty-slot entry exists for `type`.
    static bool HasNoneEntry(CostumeType type);

    void StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e);

    std::string TypeName() const override { return "CostumeChoiceItemManager"; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _itemRoot, _viewport;
    Engine::Ref<CostumeChoiceCharacter> _character;
    std::shared_ptr<const CostumePictures> _pictures;
    std::vector<Engine::Ref<CostumeChoiceItem>> _items;
    std::vector<Engine::Ref<CostumeChoiceItemNone>> _itemsNone;
    std::vector<CostumeChoiceItem*> _shown;   // entries of the current tab (valid while the lists live)
    CostumeType _currentType = CostumeType::Unset;
    bool _created = false;
};

}  // namespace Game
