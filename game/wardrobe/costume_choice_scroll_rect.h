#pragma once
// Keeps the screen's two scroll views where a player expects them: the tab bar back at its
// start on every EventCostumeChoiceStart that reloads the outfit, the item list back at its top
// on every EventCostumeChoiceTabItem (both stop any fling). Subscribes when created,
// unsubscribes when destroyed. Main thread only.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/catalogue/events.h"

namespace Game {

class CostumeChoiceScrollRect : public Engine::Component {
public:
    void setItemScrollRect(Engine::UI::ScrollRect* scroll) { _itemScrollRect = scroll; }
    void setTabScrollRect(Engine::UI::ScrollRect* scroll) { _tabScrollRect = scroll; }

    void StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e);
    void StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::ScrollRect> _itemScrollRect, _tabScrollRect;
};

}  // namespace Game
