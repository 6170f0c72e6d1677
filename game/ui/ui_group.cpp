/*
 * Switches a screen on and off with an opacity fade. Show and Hide share one tween handle, and
 * each kills the running fade before starting its own. Input flags and the event change at once,
 * while a faded Hide deactivates the object only at the end.
 */
#include "game/ui/ui_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_tweens.h"

namespace Game {

UIGroup::UIGroup(const UIGroup& other)
    : Zintra::Framework::CachedComponent(other),
      eventEnabled(other.eventEnabled),
      _fadeInDuration(other._fadeInDuration),
      _fadeInEase(other._fadeInEase),
      _fadeOutDuration(other._fadeOutDuration),
      _fadeOutEase(other._fadeOutEase) {}

Engine::UI::CanvasGroup& UIGroup::canvasGroup() {
    if (Engine::UI::CanvasGroup* group = _canvasGroup.Get()) return *group;
    Engine::UI::CanvasGroup* group = gameObject().GetComponent<Engine::UI::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<Engine::UI::CanvasGroup>();
    _canvasGroup = group;
    return *group;
}

void UIGroup::Show() {
    // A handler of eventEnabled may destroy the group: it goes once this call is done with it.
    Engine::DestroyDeferral defer;
    gameObject().SetActive(true);
    Engine::UI::CanvasGroup& group = canvasGroup();
    group.setInteractable(true);
    group.setBlocksRaycasts(true);
    eventEnabled.Invoke(true);
    _tween.Kill();
    // From alpha 0.8 the default 0.3 s becomes 0.3 x 0.2 = 0.06 s; the clamp keeps an alpha
    // outside 0 to 1 from stretching the fade.
    const float duration = _fadeInDuration * (1.0f - std::clamp(group.alpha(), 0.0f, 1.0f));
    if (duration <= 0) {
        group.setAlpha(1);
        return;
    }
    _tween = Engine::UI::TweenFade(group, 1.0f, duration).SetEase(_fadeInEase).SetLink(*this);
}

void UIGroup::Hide(bool immediately) {
    // A second Hide during a fade-out still passes this check, so it raises the event again and
    // restarts the full duration.
    if (!gameObject().activeInHierarchy()) return;
    Engine::DestroyDeferral defer;   // as in Show
    Engine::UI::CanvasGroup& group = canvasGroup();
    group.setInteractable(false);
    group.setBlocksRaycasts(false);
    eventEnabled.Invoke(false);
    _tween.Kill();
    // Alpha stays as it is here, so a group hidden at full opacity reappears without a fade.
    if (immediately) {
        gameObject().SetActive(false);
        return;
    }
    if (_fadeOutDuration <= 0) {
        group.setAlpha(0);
        gameObject().SetActive(false);
        return;
    }
    // Deactivation hangs on the fade's completion, so a Show that kills the fade also cancels it.
    Engine::Ref<Engine::GameObject> self(gameObject());
    _tween = Engine::UI::TweenFade(group, 0.0f, _fadeOutDuration)
                 .SetEase(_fadeOutEase)
                 .SetLink(*this)
                 .OnComplete([self] {
                     if (Engine::GameObject* go = self.Get()) go->SetActive(false);
                 });
}

void UIGroup::OnDestroy() { _tween.Kill(); }

}  // namespace Game
