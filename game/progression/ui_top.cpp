/*
 * Hides a chosen object while a popup opened from a currency bar's plus button is up, and lets the
 * bar's layout settle after its contents change. Start finds the buttons and connects them once.
 * From then on each spawned popup passes through HandleSpawnPopup, which hides the object and
 * leaves a listener on that popup to show it again.
 */
#include "game/progression/ui_top.h"

#include "engine/core/game_object.h"
#include "game/progression/resource_bar.h"
#include "game/ui/ui_layout_controller.h"

namespace Game {

using Zintra::Framework::UIButtonOpenPopup;
using Zintra::Framework::UIPopupBehaviour;

namespace {
using SpawnHandler = Engine::Delegate<UIPopupBehaviour&>;
}

// The layout controller and plus buttons are left out, because Start looks them up again for the
// copy.
UITop::UITop(const UITop& other)
    : Zintra::Framework::CachedComponent(other),
      _resourceBarCoin(other._resourceBarCoin),
      _resourceBarGem(other._resourceBarGem),
      _objHome(other._objHome),
      _objBack(other._objBack),
      _objParent(other._objParent) {}

void UITop::Start() {
    _layoutController = gameObject().GetComponent<UILayoutController>();
    if (UILayoutController* layout = _layoutController.Get()) layout->SetEnabledAfterOneFrame(false);
    // If the bar has no parent either, the handle stays empty and HandleSpawnPopup hides nothing.
    if (!_objParent) _objParent = gameObject().parent();

    ResourceBar* bars[2] = {_resourceBarCoin.Get(), _resourceBarGem.Get()};
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* plus = bars[i] ? bars[i]->objPlus() : nullptr;
        // A missing bar, badge or button leaves an empty slot, and the other bar is still
        // connected.
        UIButtonOpenPopup* button = plus ? plus->GetComponentInChildren<UIButtonOpenPopup>(true) : nullptr;
        _plusButtons[i] = button;
        if (button) Hold(button->eventSpawnPopup.Connect(SpawnHandler::From<&UITop::HandleSpawnPopup>(*this)));
    }
}

void UITop::HandleSpawnPopup(UIPopupBehaviour& popup) {
    Engine::GameObject* parent = _objParent.Get();
    if (!parent) return;
    parent->SetActive(false);
    // The popup may outlive this bar (a scene change): the handler holds only a weak handle.
    Engine::Ref<Engine::GameObject> ref(parent);
    popup.onClosed.AddListener(this, "UITop.showParent", [ref] {
        if (Engine::GameObject* go = ref.Get()) go->SetActive(true);
    });
}

void UITop::SetBack(bool isHome) {
    if (Engine::GameObject* home = _objHome.Get()) home->SetActive(isHome);
    if (Engine::GameObject* back = _objBack.Get()) back->SetActive(!isHome);
}

void UITop::SetPlusEnabled(bool enabled) {
    if (ResourceBar* coin = _resourceBarCoin.Get()) coin->SetPlusEnabled(enabled);
    if (ResourceBar* gem = _resourceBarGem.Get()) gem->SetPlusEnabled(enabled);
    if (UILayoutController* layout = _layoutController.Get()) {
        // Must come before the delayed freeze, since a controller already frozen would not take
        // the new sizes. Before Start has run there is no controller here, and only the bars
        // change.
        layout->SetEnabled(true);
        layout->SetEnabledAfterOneFrame(false);
    }
}

}  // namespace Game
