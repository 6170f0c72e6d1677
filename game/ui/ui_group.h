#pragma once
// A whole screen shown and hidden as one group: activation, input and a fade of the group's
// opacity (its Engine::UI::CanvasGroup, added when the object has none).
//
//   Show()           activates the object, lets it take input (interactable, blocks raycasts),
//                    raises eventEnabled(true), stops a running fade and fades the opacity to 1
//                    over fadeInDuration x (1 - current opacity) with fadeInEase: a half-visible
//                    group takes half the time, a fully visible one none
//   Hide(immediately) does nothing unless the object is active in the hierarchy. Otherwise it
//                    stops taking input at once (taps fall through to what lies behind),
//                    raises eventEnabled(false) and stops a running fade; then deactivates the
//                    object at once, or fades the opacity to 0 over the full fadeOutDuration
//                    with fadeOutEase and deactivates it when the fade ends
//
// Fades run on game time; the running fade is stopped when the group is destroyed.
// Durations are seconds. Main thread only.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "framework/singletons/cached_component.h"

namespace Game {

class UIGroup final : public Zintra::Framework::CachedComponent {
public:
    UIGroup() = default;
    // A copy keeps the settings, not the running fade or the other object's group.
    UIGroup(const UIGroup& other);
    UIGroup& operator=(const UIGroup&) = delete;

    void Show();
    void Hide(bool immediately = false);

    // The group's opacity and input switches (found or added on first use).
    Engine::UI::CanvasGroup& canvasGroup();
    // Whether a fade is running.
    bool isFading() const { return _tween.IsActive(); }

    float fadeInDuration() const { return _fadeInDuration; }
    void setFadeInDuration(float seconds) { _fadeInDuration = seconds; }
    Engine::Ease fadeInEase() const { return _fadeInEase; }
    void setFadeInEase(Engine::Ease ease) { _fadeInEase = ease; }
    float fadeOutDuration() const { return _fadeOutDuration; }
    void setFadeOutDuration(float seconds) { _fadeOutDuration = seconds; }
    Engine::Ease fadeOutEase() const { return _fadeOutEase; }
    void setFadeOutEase(Engine::Ease ease) { _fadeOutEase = ease; }

    // True from Show, false from Hide (a screen's own set-up and tear-down listen here).
    Engine::Event<bool> eventEnabled;

protected:
    void OnDestroy() override;

private:
    float _fadeInDuration = 0.3f;
    Engine::Ease _fadeInEase = Engine::Ease::OutSine;
    float _fadeOutDuration = 0.2f;
    Engine::Ease _fadeOutEase = Engine::Ease::Linear;
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    Engine::Tween _tween;
};

}  // namespace Game
