/*
 * Builds a row of tabs from the authored configs once, on waking, and afterwards changes just
 * their visibility when the screen starts. Awake fills two lists, tabs and separators, and the
 * start handler pairs them by index. The content, configs and pictures therefore have to be set
 * before the component wakes; the wardrobe-only list is read afresh at each start.
 */
#include "game/wardrobe/costume_choice_tab.h"

#include <algorithm>
#include <cctype>

#include "engine/core/template.h"
#include "engine/ui/image.h"
#include "game/core/game_state_manager.h"
#include "game/ui/localized_text.h"
#include "game/wardrobe/choice_bus.h"
#include "game/wardrobe/costume_choice_tab_item.h"

namespace Game {

// Drops the underscores and lowers the first letter alone, so a name spelled Earring_R would give
// "wardrobe.tab.earringR".
std::string CostumeChoiceTab::LabelKey(CostumeType type) {
    std::string name;
    for (char c : CostumeTypeHelper::Name(type))
        if (c != '_') name += c;
    // tolower is undefined for negative char values, hence the cast to unsigned char.
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return "wardrobe.tab." + name;
}

void CostumeChoiceTab::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceTab::StaticBus_CostumeChoiceStart>(*this));
    Engine::UI::RectTransform* content = _content.Get();
    // Without content no tabs are made, and the start handler, already subscribed, loops over an
    // empty list.
    if (!content) return;
    for (size_t i = 0; i < _configs.size(); ++i) {
        const Config& config = _configs[i];
        Engine::GameObject& go = Engine::Instantiate(TAB_TEMPLATE, &content->gameObject());
        go.setName("Tab_" + std::string(CostumeTypeHelper::Name(config._costumeType)));
        if (auto* tab = go.GetComponent<CostumeChoiceTabItem>()) {
            tab->Construct(config._costumeType);
            tab->setPictures(_pictures);
            _items.emplace_back(tab);
        }
        // The icon and label places are the template's "Icon" and "Label" children.
        Engine::GameObject* icon = go.Find("Icon");
        Engine::GameObject* label = go.Find("Label");
        auto* image = icon ? icon->GetComponent<Engine::UI::Image>() : nullptr;
        if (image && config._icon) {
            image->setSprite(config._icon);
            image->setPreserveAspect(true);
            // With a picture the name becomes a caption under it.
            if (auto* rt = label ? label->GetComponent<Engine::UI::RectTransform>() : nullptr) {
                // A strip along the bottom edge: 36 high, raised by 6, and 12 narrower than its
                // parent, which leaves 6 free on either side.
                rt->SetAnchors({0, 0}, {1, 0});
                rt->setPivot({0.5f, 0});
                rt->setSizeDelta({-12, 36});
                rt->setAnchoredPosition({0, 6});
            }
        } else if (icon) {
            icon->SetActive(false);
        }
        if (label)
            if (auto* text = label->GetComponent<LocalizedText>()) text->setKey(LabelKey(config._costumeType));
        // Separators stand between tabs, so three configs give Separator0 and Separator1 and
        // nothing after the last tab.
        if (i + 1 < _configs.size()) {
            Engine::GameObject& sep = Engine::Instantiate(SEPARATOR_TEMPLATE, &content->gameObject());
            sep.setName("Separator" + std::to_string(i));
            _seperators.emplace_back(&sep);
        }
    }
}

CostumeChoiceTabItem* CostumeChoiceTab::Find(CostumeType type) const {
    for (const auto& ref : _items)
        if (CostumeChoiceTabItem* tab = ref.Get(); tab && tab->costumeType() == type) return tab;
    return nullptr;
}

void CostumeChoiceTab::StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart&) {
    const bool wardrobe = GameStateManager::isWardrobe();
    for (size_t i = 0; i < _items.size(); ++i) {
        CostumeChoiceTabItem* tab = _items[i].Get();
        if (!tab) continue;
        const bool onlyWardrobe = std::find(_wardrobeOnly.begin(), _wardrobeOnly.end(), tab->costumeType()) != _wardrobeOnly.end();
        const bool shown = wardrobe || !onlyWardrobe;
        tab->gameObject().SetActive(shown);
        // A single tab has no separator, and size() - 1 would wrap around on the empty list.
        if (_seperators.empty()) continue;
        // With four tabs and three separators, tab 3 is clamped to separator 2. Tab 2 has set that
        // one just before, so the last tab's state wins.
        const size_t s = std::min(i, _seperators.size() - 1);
        if (Engine::GameObject* sep = _seperators[s].Get()) sep->SetActive(shown);
    }
}

}  // namespace Game
