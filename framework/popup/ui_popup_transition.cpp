/*
 * Builds the tweens that a popup's sequence plays forwards to open and backwards to close. Each
 * ConstructTransition puts its target into the start state at once and returns a tween to the end
 * state, lasting a share of openDuration; an empty handle means the sequence gets nothing from it.
 * The background piece also creates an object of its own, which it has to destroy along with the
 * popup.
 */
#include "framework/popup/ui_popup_transition.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "platform/core/log.h"

namespace Zintra::Framework {

using Engine::Delegate;

// ---- background ----

Engine::Tween UIPopupTransitionBackground::ConstructTransition(UIPopupBehaviour& popup) {
    _popup = &popup;
    Hold(popup.onClosed.Connect(Delegate<>::From<&UIPopupTransitionBackground::HandlePopupClosed>(*this)));

    Engine::GameObject& popupObject = popup.gameObject();
    const Engine::UI::Canvas* canvas = Engine::UI::Canvas::RootOf(popupObject);
    const Engine::Vec2 screen = canvas ? canvas->size() : Engine::UI::Canvas::REFERENCE_RESOLUTION;

    auto bg = Engine::GameObject::Create("BG");
    auto& rect = bg->AddComponent<Engine::UI::RectTransform>();
    rect.setAnchoredPosition3D({0, 0, 0});
    // Twice the canvas size on each axis: a 1000 x 500 canvas gives a size delta of 2000 x 1000.
    rect.setSizeDelta({screen.x * 2, screen.y * 2});
    auto& image = bg->AddComponent<Engine::UI::Image>();
    image.setColor(_color.WithAlpha(0));
    auto& button = bg->AddComponent<Engine::UI::Button>();
    button.setTransition(Engine::UI::Selectable::Transition::None);
    _backgroundClick += button.onClick.Connect(Delegate<>::From<&UIPopupTransitionBackground::BtnBackground_OnClick>(*this));

    // At the popup's own sibling index, so it is drawn just behind the popup.
    const int index = popupObject.siblingIndex();
    Engine::GameObject* placed = nullptr;
    // A popup without a parent is a scene root, so its dimmer becomes a root beside it.
    if (Engine::GameObject* parent = popupObject.parent()) placed = &parent->AddChild(std::move(bg), index);
    else if (Engine::Scene* scene = popupObject.scene()) placed = &scene->AddRoot(std::move(bg), index);
    if (!placed) {
        Platform::Log::Error("UIPopupTransitionBackground: the popup " + popupObject.name() +
                             " is not in a scene; no background is made");
        return {};
    }
    _objBG = placed;
    auto* placedImage = placed->GetComponent<Engine::UI::Image>();
    // With the default settings the alpha reaches 0.6 after 0.2 x 0.5 = 0.1 seconds. If another
    // tween fills the whole 0.2 seconds, closing holds the dimmer at full strength for the first
    // half and fades it in the second.
    return Engine::UI::TweenFade(*placedImage, _color.a, popup.openDuration() * _durationRatio)
        .SetEase(Engine::Ease::Linear);
}

void UIPopupTransitionBackground::BtnBackground_OnClick() {
    UIPopupBehaviour* popup = _popup.Get();
    if (!popup || !_closeOnClick || !popup->allowClose()) return;
    // The dimmer lies outside the popup's UI group: apply the popup's own input gate, so a
    // covered popup's dimmer never closes it.
    const Engine::UI::CanvasGroup* group = popup->canvasGroup();
    if (!popup->enabled() || !group || !group->interactable()) return;
    popup->Close();
}

void UIPopupTransitionBackground::HandlePopupClosed() { DestroyBackground(); }

// Reached from the popup's onClosed and from this component's own OnDestroy, whichever comes
// first; the cleared reference leaves the later call nothing to destroy.
void UIPopupTransitionBackground::DestroyBackground() {
    _backgroundClick.Reset();
    if (Engine::GameObject* bg = _objBG.Get()) Engine::Destroy(*bg);
    _objBG.Reset();
}

void UIPopupTransitionBackground::OnDestroy() { DestroyBackground(); }

// ---- fade ----

Engine::Tween UIPopupTransitionFade::ConstructTransition(UIPopupBehaviour& popup) {
    Engine::UI::CanvasGroup* group = popup.canvasGroup();
    if (!group) return {};
    group->setAlpha(0);
    return Engine::UI::TweenFade(*group, 1, popup.openDuration() * _durationRatio);
}

// ---- move ----

Engine::Tween UIPopupTransitionMove::ConstructTransition(UIPopupBehaviour& popup) {
    if (!_target) _target = gameObject().GetComponent<Engine::UI::RectTransform>();
    Engine::UI::RectTransform* rect = _target.Get();
    if (!rect) {
        Platform::Log::Error("UIPopupTransitionMove on " + gameObject().name() + " has no rect to move");
        return {};
    }
    rect->setAnchoredPosition(_startPos);
    // The default OutBack ease runs a little past the end position before settling on it.
    return Engine::UI::TweenAnchorPos(*rect, _endPos, popup.openDuration() * _durationRatio).SetEase(_ease);
}

// ---- scale ----

Engine::Tween UIPopupTransitionScale::ConstructTransition(UIPopupBehaviour& popup) {
    if (!_target) _target = &popup.gameObject();
    Engine::Transform& t = _target->transform();
    const Engine::Vec3 s = t.localScale();
    t.setLocalScale({_startScale, _startScale, s.z});
    // The tween ends at 1 on all three axes, so a z scale other than 1 changes too: with z at 2
    // and the default start scale, it runs from (0.3, 0.3, 2) to (1, 1, 1).
    return Engine::TweenLocalScale(t, Engine::Vec3{1, 1, 1}, popup.openDuration() * _scaleDurationRatio).SetEase(_ease);
}

}  // namespace Zintra::Framework
