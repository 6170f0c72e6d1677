#pragma once
// The top bar of a screen: the coin and gem counters (ResourceBar), the home and back buttons,
// and the rules that keep it tidy.
//
// On its first frame it freezes the UILayoutController on its own object after one frame,
// takes its parent object as objParent() when none was set, and watches the popup-opening
// button on the "+" badge of each bar: while a popup spawned by one of them is open,
// objParent() is hidden, and it is shown again when that popup has closed (destroyed).
//   SetBack(isHome)          shows the home button when isHome, the back button otherwise
//   SetPlusEnabled(enabled)  SetPlusEnabled on both bars, then (with a layout controller)
//                            switches the layout on to take the new sizes and freezes it
//                            again after one frame
// Main thread only.
#include "engine/core/object.h"
#include "framework/popup/ui_button_open_popup.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "framework/singletons/cached_component.h"
#include "game/progression/resource_bar.h"
#include "game/ui/ui_layout_controller.h"

namespace Game {

class UITop final : public Zintra::Framework::CachedComponent {
public:
    UITop() = default;
    UITop(const UITop& other);
    UITop& operator=(const UITop&) = delete;

    void SetBack(bool isHome);
    void SetPlusEnabled(bool enabled);

    ResourceBar* resourceBarCoin() const { return _resourceBarCoin.Get(); }
    void setResourceBarCoin(ResourceBar* bar) { _resourceBarCoin = bar; }
    ResourceBar* resourceBarGem() const { return _resourceBarGem.Get(); }
    void setResourceBarGem(ResourceBar* bar) { _resourceBarGem = bar; }
    Engine::GameObject* objHome() const { return _objHome.Get(); }
    void setObjHome(Engine::GameObject* home) { _objHome = home; }
    Engine::GameObject* objBack() const { return _objBack.Get(); }
    void setObjBack(Engine::GameObject* back) { _objBack = back; }
    // Hidden while a currency popup is open; the bar's parent when not set.
    Engine::GameObject* objParent() const { return _objParent.Get(); }
    void setObjParent(Engine::GameObject* parent) { _objParent = parent; }
    UILayoutController* layoutController() const { return _layoutController.Get(); }

protected:
    void Start() override;

private:
    void HandleSpawnPopup(Zintra::Framework::UIPopupBehaviour& popup);

    Engine::Ref<ResourceBar> _resourceBarCoin;
    Engine::Ref<ResourceBar> _resourceBarGem;
    Engine::Ref<Engine::GameObject> _objHome;
    Engine::Ref<Engine::GameObject> _objBack;
    Engine::Ref<Engine::GameObject> _objParent;
    Engine::Ref<UILayoutController> _layoutController;
    Engine::Ref<Zintra::Framework::UIButtonOpenPopup> _plusButtons[2];
};

}  // namespace Game
