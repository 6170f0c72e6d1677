#pragma once
// The item list of the costume-choice screen. Each slot's list is its empty-slot entry (for the
// slots that can be empty) followed by its catalogue items in catalogue order; the lists are
// made once (the first time they are needed), and with them one empty-slot entry object per
// slot from ITEM_NONE_TEMPLATE.
//
// The item entries are virtualised: the list content's VirtualGrid sizes the content for the
// shown slot's whole list, and entry objects (ITEM_TEMPLATE) exist only for the cells in view
// plus a margin. As the list scrolls, entries leaving the view are taken off and put back on
// the cells coming in, bound to their items (CostumeChoiceItem::Bind) and named after them, so
// the cost of a frame and the memory follow the viewport, not the length of the list. The
// selection of every item is kept here, from the confirm and unconfirm records, and given to
// an entry when it is bound.
//
// Construct() refreshes badges, makes entries pressable, then re-posts the worn outfit slot by
// slot (EventCostumeChoiceItem equip, or EventCostumeChoiceItemNone) and opens the body-colour
// tab. The character and the pictures are borrowed / shared. Main thread only.
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/virtual_grid.h"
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

    // The list content, with the VirtualGrid that places the cells (its viewport set).
    void setItemRoot(Engine::UI::RectTransform* content) { _itemRoot = content; }
    void setCharacter(CostumeChoiceCharacter* character);
    void setPictures(std::shared_ptr<const CostumePictures> pictures) { _pictures = std::move(pictures); }

    // Creates the entries when they do not exist yet (needs the live CostumeManager).
    void CreateLists();
    void Construct();
    // Every entry pressable or not (the unlock panel's wait).
    void SetInteractable(bool on);

    // The items of `type`'s list in order; empty before the lists are made. In the shown list
    // they take the cells after the slot's empty-slot entry (cell 0) when it has one.
    const std::vector<const Costume*>& ItemsOf(CostumeType type) const;
    // Every item listed, in catalogue order.
    size_t itemCount() const { return _selected.size(); }
    // Whether the list holds `costume` as selected (shown or not).
    bool IsSelected(const Costume* costume) const;
    // The entry objects that exist now (the cells in view and the idle ones).
    const std::vector<Engine::Ref<CostumeChoiceItem>>& entries() const { return _pool; }
    const std::vector<Engine::Ref<CostumeChoiceItemNone>>& itemsNone() const { return _itemsNone; }
    // The entry showing `costume`, or nullptr when its cell is not in view (or not in the
    // shown tab).
    CostumeChoiceItem* FindItem(const Costume* costume) const;
    CostumeChoiceItemNone* FindNone(CostumeType type) const;
    CostumeType currentType() const { return _currentType; }
    // The object name of an item's entry ("Item_" + the skin key with "/" as "_").
    static std::string EntryName(const Costume& costume);

    // Whether an empty-slot entry exists for `type`.
    static bool HasNoneEntry(CostumeType type);

    void StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e);
    void StaticBus_CostumeChoiceItemConfirm(const EventCostumeChoiceItemConfirm& e);
    void StaticBus_CostumeChoiceItemUnconfirm(const EventCostumeChoiceItemUnconfirm& e);
    void StaticBus_CostumeChoiceItemUpdate(const EventCostumeChoiceItemUpdate& e);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::UI::VirtualGrid* Grid() const;
    // Binds entries to the cells in view and frees the others; `rebind` binds every cell in
    // view afresh (a new tab).
    void Refresh(bool rebind = false);
    void Release(size_t cell);
    CostumeChoiceItem* TakeEntry();
    void SetSelected(const Costume* costume, bool selected);
    bool HasNone() const { return HasNoneEntry(_currentType); }

    Engine::Ref<Engine::UI::RectTransform> _itemRoot;
    Engine::Ref<CostumeChoiceCharacter> _character;
    std::shared_ptr<const CostumePictures> _pictures;
    std::map<CostumeType, std::vector<const Costume*>> _lists;
    std::unordered_map<const Costume*, bool> _selected;
    std::vector<Engine::Ref<CostumeChoiceItem>> _pool;      // every entry object made
    std::vector<CostumeChoiceItem*> _idle;                   // made, bound to no cell
    std::unordered_map<size_t, CostumeChoiceItem*> _bound;   // cell -> its entry
    std::vector<Engine::Ref<CostumeChoiceItemNone>> _itemsNone;
    CostumeType _currentType = CostumeType::Unset;
    bool _interactable = true;
    bool _created = false;
};

}  // namespace Game
