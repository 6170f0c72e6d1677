/*
 * Shows a price on a button and charges it on a press, telling listeners whether the payment went
 * through. ConstructPrice stores the amount and currency that Purchase later spends, so the price
 * shown and the price taken come from one call. Each new price also toggles the layout group that
 * Awake found.
 */
#include "game/progression/ui_button_resource.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/core/data_resources.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_notification_text.h"

namespace Game {

namespace {

// Holds the layout by handle, because it may be destroyed while the routine waits for the end of
// the frame.
Engine::Routine ReenableAfterFrame(Engine::Ref<Engine::UI::LayoutGroup> layout) {
    co_await Engine::EndOfFrame();
    if (Engine::UI::LayoutGroup* group = layout.Get()) {
        group->setEnabled(false);
        group->setEnabled(true);
    }
}

}  // namespace

UIButtonPayBase::UIButtonPayBase(const UIButtonPayBase& other)
    : Zintra::Framework::UIButtonBase(other),
      eventPurchase(other.eventPurchase),
      _count(other._count),
      _type(other._type),
      _txtCount(other._txtCount) {}

void UIButtonPayBase::Awake() {
    UIButtonBase::Awake();
    _layout = gameObject().GetComponentInChildren<Engine::UI::LayoutGroup>(true);
}

void UIButtonPayBase::ConstructPrice(int count, ResourceType type) {
    _count = count;
    _type = type;
    if (Engine::UI::Text* text = _txtCount.Get()) text->setText(std::to_string(count));
    RefreshLayout();
}

void UIButtonPayBase::RefreshLayout() {
    Engine::UI::LayoutGroup* layout = _layout.Get();
    if (!layout) return;
    layout->setEnabled(false);
    layout->setEnabled(true);
    // An inactive button gets only the immediate toggle above.
    if (gameObject().activeInHierarchy()) StartRoutine(ReenableAfterFrame(_layout));
}

void UIButtonPayBase::Button_OnClick() { Purchase(); }

void UIButtonPayBase::Purchase() {
    // Spend both tests and takes the amount, so no separate balance check is needed here.
    if (!DataResources::Spend(_type, _count)) {
        // Without a localization manager the notice is dropped, but listeners still hear false.
        if (LocalizationManager* texts = LocalizationManager::instance())
            UINotificationText::Push(_type == ResourceType::Gem ? texts->strNotEnoughGem() : texts->strNotEnoughCoin());
        eventPurchase.Invoke(false);
        return;
    }
    eventPurchase.Invoke(true);
}

// Only stores the values. The text and the paying currency follow through Construct, which Start
// calls when constructAtStart is set.
void UIButtonResource::setPrice(int count, ResourceType type) {
    _count = count;
    _authoredType = type;
}

void UIButtonResource::Start() {
    if (_constructAtStart) Construct(_count, _authoredType);
}

}  // namespace Game
