/*
 * Ties popups to the screen group on the same object. A watched button's spawn event, or a direct
 * call, reaches HandleOpenPopup, which fades the group out and leaves a listener on the popup that
 * shows it again.
 */
#include "game/ui/ui_group_open_popup.h"

#include "game/ui/ui_group.h"
#include "platform/core/log.h"

namespace Game {

using Zintra::Framework::UIPopupBehaviour;

namespace {
using SpawnHandler = Engine::Delegate<UIPopupBehaviour&>;
}

// Only the button list is copied; the new component looks up the group on its own object.
UIGroupOpenPopup::UIGroupOpenPopup(const UIGroupOpenPopup& other)
    : Zintra::Framework::CachedComponent(other), _btnOpenPopup(other._btnOpenPopup) {}

UIGroup* UIGroupOpenPopup::group() {
    if (!_uiGroup) _uiGroup = gameObject().GetComponent<UIGroup>();
    return _uiGroup.Get();
}

void UIGroupOpenPopup::Awake() {
    if (!group()) Platform::Log::Warning("UIGroupOpenPopup on " + gameObject().Path() + " has no UIGroup beside it");
    for (auto& ref : _btnOpenPopup)
        if (auto* button = ref.Get())
            Hold(button->eventSpawnPopup.Connect(SpawnHandler::From<&UIGroupOpenPopup::HandleOpenPopup>(*this)));
}

void UIGroupOpenPopup::HandleOpenPopup(UIPopupBehaviour& popup) {
    UIGroup* g = group();
    // Without a group nothing is hidden and no close listener is added.
    if (!g) return;
    g->Hide(false);
    // The popup may outlive this screen: the handler checks that the group is still there.
    Engine::Ref<UIGroup> ref(g);
    popup.onClosed.AddListener(this, "UIGroupOpenPopup.show", [ref] {
        if (UIGroup* alive = ref.Get()) alive->Show();
    });
}

}  // namespace Game
