/*
 * Keeps the selection of the listed items and lends a small set of entry objects to the cells in
 * view. A tab record picks the list and sets the grid's count; Refresh, called from there and from
 * LateUpdate, moves entries between _bound, keyed by cell, and _idle. Confirm and unconfirm
 * records write _selected first and touch an entry only if one shows the item. CreateLists must
 * have succeeded before Refresh does anything.
 */
#include "game/wardrobe/costume_choice_item_manager.h"

#include <algorithm>

#include "engine/core/template.h"
#include "game/catalogue/costume_manager.h"
#include "game/rig/character_skin.h"
#include "game/wardrobe/choice_bus.h"
#include "game/wardrobe/costume_choice_character.h"
#include "game/wardrobe/costume_choice_item.h"
#include "game/wardrobe/costume_choice_item_none.h"
#include "platform/core/log.h"

namespace Game {

// Shoes, shirt and pants have no empty-slot entry although IsNeverEmptySlot lets them be taken
// off: when such a slot is empty, its default item is shown as chosen instead. The other slots
// named here are the ones that cannot be emptied.
bool CostumeChoiceItemManager::HasNoneEntry(CostumeType type) {
    switch (type) {
        case CostumeType::BodyColor:
        case CostumeType::Shoes:
        case CostumeType::Cheekbone:
        case CostumeType::Shirt:
        case CostumeType::Pants:
        case CostumeType::Mouth:
        case CostumeType::Hair:
        case CostumeType::Eyes: return false;
        default: return CostumeTypeHelper::IsSlot(type);
    }
}

std::string CostumeChoiceItemManager::EntryName(const Costume& costume) {
    std::string key = costume.skin();
    std::replace(key.begin(), key.end(), '/', '_');
    return "Item_" + key;
}

void CostumeChoiceItemManager::setCharacter(CostumeChoiceCharacter* character) { _character = character; }

void CostumeChoiceItemManager::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceItemManager::StaticBus_CostumeChoiceTabItem>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceItemManager::StaticBus_CostumeChoiceItemConfirm>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceItemManager::StaticBus_CostumeChoiceItemUnconfirm>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceItemManager::StaticBus_CostumeChoiceItemUpdate>(*this));
}

Engine::UI::VirtualGrid* CostumeChoiceItemManager::Grid() const {
    Engine::UI::RectTransform* root = _itemRoot.Get();
    return root ? root->GetComponent<Engine::UI::VirtualGrid>() : nullptr;
}

void CostumeChoiceItemManager::CreateLists() {
    if (_created) return;
    Engine::UI::RectTransform* root = _itemRoot.Get();
    CostumeManager* manager = CostumeManager::instance();
    if (!root || !manager || !Grid()) {
        Platform::Log::Error("CostumeChoiceItemManager: no list content, grid or costume catalogue; the lists stay empty");
        return;
    }
    // Set only once the root, catalogue and grid are known to exist, so a call that came too early
    // can be repeated and still build the lists.
    _created = true;
    for (CostumeType type : CostumeTypeHelper::types()) {
        if (!HasNoneEntry(type)) continue;
        Engine::GameObject& go = Engine::Instantiate(ITEM_NONE_TEMPLATE, &root->gameObject());
        go.setName("ItemNone_" + std::string(CostumeTypeHelper::Name(type)));
        auto* none = go.GetComponent<CostumeChoiceItemNone>();
        if (!none) continue;
        none->Construct(type);
        none->SetSelected(false);
        go.SetActive(false);
        _itemsNone.emplace_back(none);
    }
    for (const Costume* costume : manager->costumes()) {
        _lists[costume->type()].push_back(costume);
        // Items start unselected; the records that follow Construct's posts fill in the real
        // state. The map is keyed by pointer, so the catalogue's Costume objects must stay at
        // their addresses while the lists are in use.
        _selected.emplace(costume, false);
    }
}

const std::vector<const Costume*>& CostumeChoiceItemManager::ItemsOf(CostumeType type) const {
    // The method returns a reference, so an unknown type needs an empty list that outlives the
    // call.
    static const std::vector<const Costume*> s_none;
    const auto it = _lists.find(type);
    return it == _lists.end() ? s_none : it->second;
}

bool CostumeChoiceItemManager::IsSelected(const Costume* costume) const {
    const auto it = _selected.find(costume);
    return it != _selected.end() && it->second;
}

void CostumeChoiceItemManager::Construct() {
    CreateLists();
    _interactable = true;
    // Entries can still be bound from an earlier showing of the screen, so their badges, buttons
    // and recommend marks are brought back to the starting state.
    for (const auto& [cell, item] : _bound) {
        item->UpdateUnlock();
        item->SetInteractable(true);
        item->SetRecommend(false);
    }
    // Without a character or skin, the loop below posts the empty-slot record for the slots
    // instead of a worn item.
    CharacterSkin* skin = nullptr;
    if (CostumeChoiceCharacter* c = _character.Get()) skin = c->skin();
    for (CostumeType type : CostumeTypeHelper::types()) {
        if (!CostumeTypeHelper::IsSlot(type)) continue;
        const Costume* worn = skin ? skin->GetCostumeConfig(type) : nullptr;
        if (worn) ChoiceBus::Post(EventCostumeChoiceItem(worn, true));
        else ChoiceBus::Post(EventCostumeChoiceItemNone(type));
    }
    // Posted after the outfit records, so the tab is opened once the worn items have been
    // announced.
    ChoiceBus::Post(EventCostumeChoiceTabItem(CostumeType::BodyColor));
}

void CostumeChoiceItemManager::SetInteractable(bool on) {
    // Remembered as well as applied, because entries bound later, while scrolling, take their
    // button state from this flag.
    _interactable = on;
    for (const auto& [cell, item] : _bound) item->SetInteractable(on);
    for (const auto& ref : _itemsNone)
        if (CostumeChoiceItemNone* none = ref.Get()) none->SetInteractable(on);
}

CostumeChoiceItem* CostumeChoiceItemManager::FindItem(const Costume* costume) const {
    // The search goes through _bound and not _pool: an idle entry still holds the item it last
    // showed and would be a false match. It covers only the cells in view, so it stays short.
    for (const auto& [cell, item] : _bound)
        if (item->costume() == costume) return item;
    return nullptr;
}

CostumeChoiceItemNone* CostumeChoiceItemManager::FindNone(CostumeType type) const {
    for (const auto& ref : _itemsNone)
        if (CostumeChoiceItemNone* none = ref.Get(); none && none->costumeType() == type) return none;
    return nullptr;
}

void CostumeChoiceItemManager::SetSelected(const Costume* costume, bool selected) {
    auto it = _selected.find(costume);
    if (it == _selected.end() || it->second == selected) return;
    it->second = selected;
    // Only items of the current tab can have an entry. For other tabs the stored flag is enough,
    // as Bind receives it when the tab is opened.
    if (costume->type() != _currentType) return;
    if (CostumeChoiceItem* item = FindItem(costume)) item->SetSelected(selected);
}

void CostumeChoiceItemManager::StaticBus_CostumeChoiceItemConfirm(const EventCostumeChoiceItemConfirm& e) {
    if (!e.costume()) return;
    // Walking the whole slot list keeps at most one item selected: if A was on and B is confirmed,
    // A turns off and B turns on.
    for (const Costume* c : ItemsOf(e.costume()->type())) SetSelected(c, c == e.costume());
}

void CostumeChoiceItemManager::StaticBus_CostumeChoiceItemUnconfirm(const EventCostumeChoiceItemUnconfirm& e) {
    // An empty slot shows its default item as chosen.
    for (const Costume* c : ItemsOf(e.costumeType())) SetSelected(c, c->isDefault());
}

void CostumeChoiceItemManager::StaticBus_CostumeChoiceItemUpdate(const EventCostumeChoiceItemUpdate&) {
    for (const auto& [cell, item] : _bound) item->UpdateUnlock();
}

void CostumeChoiceItemManager::StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e) {
    _currentType = e.costumeType();
    Engine::UI::VirtualGrid* grid = Grid();
    if (!grid) return;
    // The count includes the empty-slot cell: 12 items with such an entry make 13 cells. Refresh
    // indexes the item list from the grid's range without a bounds check, so this count must match
    // the list before Refresh runs.
    grid->setCount(ItemsOf(_currentType).size() + (HasNone() ? 1 : 0));
    // A new list shows from its top (the screen's scroll views are reset on this record too,
    // perhaps after this handler): its first cells are bound now.
    if (Engine::UI::RectTransform* content = _itemRoot.Get()) {
        const Engine::Vec2 p = content->anchoredPosition();
        if (p.y != 0) content->setAnchoredPosition({p.x, 0});
    }
    Refresh(true);
}

// Scrolling and resizing are followed by asking the grid again here; no scroll event is listened
// to.
void CostumeChoiceItemManager::LateUpdate() { Refresh(); }

void CostumeChoiceItemManager::Release(size_t cell) {
    const auto it = _bound.find(cell);
    if (it == _bound.end()) return;
    // Copied out first, because the erase below invalidates the iterator.
    CostumeChoiceItem* item = it->second;
    _bound.erase(it);
    item->gameObject().SetActive(false);   // drops its picture
    _idle.push_back(item);
}

// Takes the most recently released entry and instantiates a new one only when none is idle, so the
// pool grows to the largest number of cells bound at once and no further. The entry comes back
// inactive either way, or null when it cannot be made.
CostumeChoiceItem* CostumeChoiceItemManager::TakeEntry() {
    while (!_idle.empty()) {
        CostumeChoiceItem* item = _idle.back();
        _idle.pop_back();
        return item;
    }
    Engine::UI::RectTransform* root = _itemRoot.Get();
    if (!root) return nullptr;
    Engine::GameObject& go = Engine::Instantiate(ITEM_TEMPLATE, &root->gameObject());
    auto* item = go.GetComponent<CostumeChoiceItem>();
    if (!item) {
        Platform::Log::Error("CostumeChoiceItemManager: the item template has no CostumeChoiceItem");
        Engine::Destroy(go);
        return nullptr;
    }
    go.SetActive(false);
    // Handed over once, when the entry is made, so setPictures has to be called on the list before
    // its first entries appear.
    item->setPictures(_pictures);
    _pool.emplace_back(item);
    return item;
}

void CostumeChoiceItemManager::Refresh(bool rebind) {
    Engine::UI::VirtualGrid* grid = Grid();
    if (!grid || !_created) return;
    const Engine::UI::VirtualGrid::Range range = grid->VisibleRange();
    // Maps cells to items: with an empty-slot entry cell 3 shows items[2], without one it shows
    // items[3].
    const size_t offset = HasNone() ? 1 : 0;
    // Cells that left the view (or every cell, for a new list) give their entries back first,
    // so the cells coming in can take them.
    std::vector<size_t> leaving;
    // Collected before releasing, because Release erases from _bound and would break this loop's
    // iteration.
    for (const auto& [cell, item] : _bound)
        if (rebind || !range.Contains(cell)) leaving.push_back(cell);
    for (size_t cell : leaving) Release(cell);

    for (const auto& ref : _itemsNone)
        if (CostumeChoiceItemNone* none = ref.Get(); none && none->costumeType() == _currentType)
            if (auto* rt = none->gameObject().GetComponent<Engine::UI::RectTransform>()) grid->Place(*rt, 0);

    // Entries that stay are placed again: the content's width (a resized window) moves columns.
    for (const auto& [cell, item] : _bound)
        if (auto* rt = item->gameObject().GetComponent<Engine::UI::RectTransform>()) grid->Place(*rt, cell);

    const std::vector<const Costume*>& items = ItemsOf(_currentType);
    for (size_t cell : range) {
        // Cell 0 belongs to the empty-slot entry when there is one, and a cell that kept its entry
        // needs no new binding.
        if (cell < offset || _bound.contains(cell)) continue;
        const Costume* costume = items[cell - offset];
        CostumeChoiceItem* item = TakeEntry();
        if (!item) return;
        Engine::GameObject& go = item->gameObject();
        go.setName(EntryName(*costume));
        if (auto* rt = go.GetComponent<Engine::UI::RectTransform>()) grid->Place(*rt, cell);
        item->Bind(costume, IsSelected(costume));
        item->SetInteractable(_interactable);
        // Activated last: OnEnable makes the picture, so the entry must already be placed and hold
        // its new item. Activating before Bind would first build the picture of the item it showed
        // before.
        go.SetActive(true);
        _bound.emplace(cell, item);
    }
}

}  // namespace Game
