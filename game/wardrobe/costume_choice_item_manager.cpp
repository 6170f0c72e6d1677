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
}

void CostumeChoiceItemManager::CreateLists() {
    if (_created) return;
    Engine::UI::RectTransform* root = _itemRoot.Get();
    CostumeManager* manager = CostumeManager::instance();
    if (!root || !manager) {
        Platform::Log::Error("CostumeChoiceItemManager: no list content or no costume catalogue; the lists stay empty");
        return;
    }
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
        Engine::GameObject& go = Engine::Instantiate(ITEM_TEMPLATE, &root->gameObject());
        go.setName(EntryName(*costume));
        auto* item = go.GetComponent<CostumeChoiceItem>();
        if (!item) continue;
        item->Construct(costume, _pictures);
        go.SetActive(false);
        _items.emplace_back(item);
    }
}

void CostumeChoiceItemManager::Construct() {
    CreateLists();
    for (const auto& ref : _items)
        if (CostumeChoiceItem* item = ref.Get()) {
            item->UpdateUnlock();
            item->SetInteractable(true);
            item->SetRecommend(false);
        }
    CharacterSkin* skin = nullptr;
    if (CostumeChoiceCharacter* c = _character.Get()) skin = c->skin();
    for (CostumeType type : CostumeTypeHelper::types()) {
        if (!CostumeTypeHelper::IsSlot(type)) continue;
        const Costume* worn = skin ? skin->GetCostumeConfig(type) : nullptr;
        if (worn) ChoiceBus::Post(EventCostumeChoiceItem(worn, true));
        else ChoiceBus::Post(EventCostumeChoiceItemNone(type));
    }
    ChoiceBus::Post(EventCostumeChoiceTabItem(CostumeType::BodyColor));
}

void CostumeChoiceItemManager::SetInteractable(bool on) {
    for (const auto& ref : _items)
        if (CostumeChoiceItem* item = ref.Get()) item->SetInteractable(on);
    for (const auto& ref : _itemsNone)
        if (CostumeChoiceItemNone* none = ref.Get()) none->SetInteractable(on);
}

CostumeChoiceItem* CostumeChoiceItemManager::FindItem(const Costume* costume) const {
    for (const auto& ref : _items)
        if (CostumeChoiceItem* item = ref.Get(); item && item->costume() == costume) return item;
    return nullptr;
}

CostumeChoiceItemNone* CostumeChoiceItemManager::FindNone(CostumeType type) const {
    for (const auto& ref : _itemsNone)
        if (CostumeChoiceItemNone* none = ref.Get(); none && none->costumeType() == type) return none;
    return nullptr;
}

void CostumeChoiceItemManager::StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e) {
    _currentType = e.costumeType();
    _shown.clear();
    for (const auto& ref : _items)
        if (CostumeChoiceItem* item = ref.Get(); item && item->costume() && item->costume()->type() == _currentType) {
            // Culled from the next LateUpdate on, once the layout has placed the entries.
            item->SetCulled(false);
            _shown.push_back(item);
        }
}

void CostumeChoiceItemManager::LateUpdate() {
    Engine::UI::RectTransform* viewport = _viewport.Get();
    if (!viewport || _shown.empty()) return;
    const Engine::Rect view = viewport->WorldRect();
    for (CostumeChoiceItem* item : _shown) {
        auto* rt = item->gameObject().GetComponent<Engine::UI::RectTransform>();
        if (!rt) continue;
        const Engine::Rect r = rt->WorldRect();
        const bool outside = r.max().y < view.y || r.y > view.max().y || r.max().x < view.x || r.x > view.max().x;
        item->SetCulled(outside);
    }
}

}  // namespace Game
