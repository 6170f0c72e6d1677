#pragma once
// The horizontally scrolling bar of slot tabs. The tabs and the separators between them are
// created once, in configs() order, from the templates TAB_TEMPLATE and SEPARATOR_TEMPLATE into
// the scroll content (when the component wakes). On every EventCostumeChoiceStart a tab is
// hidden when the mode is not Wardrobe and its slot is wardrobe-only, shown otherwise; the
// separator of the same index (the last tab: the last separator) follows it.
// Subscribes when created, unsubscribes when destroyed. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/events.h"

namespace Game {

class CostumeChoiceTabItem;
class CostumePictures;

class CostumeChoiceTab : public Engine::Component {
public:
    static constexpr const char* TAB_TEMPLATE = "CostumeChoiceTabItem";
    static constexpr const char* SEPARATOR_TEMPLATE = "CostumeChoiceTabSeparator";

    struct Config {
        CostumeType _costumeType = CostumeType::Unset;
        Engine::Sprite _icon;
    };
    // ---- authored (set before the object wakes) ----
    void setContent(Engine::UI::RectTransform* content) { _content = content; }
    void setConfigs(std::vector<Config> configs) { _configs = std::move(configs); }
    const std::vector<Config>& configs() const { return _configs; }
    void setWardrobeOnly(std::vector<CostumeType> types) { _wardrobeOnly = std::move(types); }
    // Handed to every tab for its recommendation pop-up.
    void setPictures(std::shared_ptr<const CostumePictures> pictures) { _pictures = std::move(pictures); }

    const std::vector<Engine::Ref<CostumeChoiceTabItem>>& items() const { return _items; }
    const std::vector<Engine::Ref<Engine::GameObject>>& separators() const { return _seperators; }
    // The tab of `type`, or null.
    CostumeChoiceTabItem* Find(CostumeType type) const;
    // The locale key of a slot's tab label ("wardrobe.tab.earringR").
    static std::string LabelKey(CostumeType type);

    void StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _content;
    std::vector<Config> _configs;
    std::vector<CostumeType> _wardrobeOnly;
    std::shared_ptr<const CostumePictures> _pictures;
    std::vector<Engine::Ref<CostumeChoiceTabItem>> _items;
    std::vector<Engine::Ref<Engine::GameObject>> _seperators;
};

}  // namespace Game
