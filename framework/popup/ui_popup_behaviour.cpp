#include "framework/popup/ui_popup_behaviour.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "framework/popup/ui_popup_transition.h"

namespace Zintra::Framework {

namespace {
// Seconds of the stand-in interval used when a popup has no animated open or close.
constexpr float INTERVAL_LENGTH = 1;
}  // namespace

Engine::UI::CanvasGroup* UIPopupBehaviour::canvasGroup() const { return _canvasGroup.Get(); }

int UIPopupBehaviour::popupCount() {
    // Entries leave in OnDestroy; dropping dead ones here only guards against teardown order.
    std::erase_if(s_popupStack, [](const Engine::Ref<UIPopupBehaviour>& r) { return !r; });
    return static_cast<int>(s_popupStack.size());
}

UIPopupBehaviour* UIPopupBehaviour::top() {
    std::erase_if(s_popupStack, [](const Engine::Ref<UIPopupBehaviour>& r) { return !r; });
    return s_popupStack.empty() ? nullptr : s_popupStack.back().Get();
}

void UIPopupBehaviour::SetEnabled(bool enabled) {
    setEnabled(enabled);
    if (Engine::UI::CanvasGroup* group = canvasGroup()) group->setInteractable(enabled);
}

void UIPopupBehaviour::Awake() {
    _shown = _closing = _destroyRequested = false;
    Engine::UI::CanvasGroup* group = gameObject().GetComponent<Engine::UI::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<Engine::UI::CanvasGroup>();
    _canvasGroup = group;
    group->setInteractable(false);

    SetEnabled(true);
    if (UIPopupBehaviour* below = top()) below->SetEnabled(false);
    s_popupStack.emplace_back(this);

    BuildSequence();
}

void UIPopupBehaviour::BuildSequence() {
    _sequence = Engine::Sequence::Create();
    _sequence.SetAutoKill(false);
    _sequence.SetUpdate(Engine::UpdateType::Normal, true);
    _sequence.SetLink(gameObject());
    _sequence.OnComplete([this] { HandleShown(); });
    _sequence.OnRewind([this] { HandleRewound(); });

    if (_openDuration > 0 && _closeDuration > 0) {
        for (UIPopupTransition* transition : gameObject().GetComponents<UIPopupTransition>()) {
            Engine::Tween tween = transition->ConstructTransition(*this);
            if (tween.IsActive()) _sequence.Insert(0, tween);
        }
        return;
    }
    _sequence.AppendInterval(INTERVAL_LENGTH);
    if (_openDuration > 0) _sequence.SetTimeScale(INTERVAL_LENGTH / _openDuration);
    else _sequence.Complete();
}

void UIPopupBehaviour::HandleShown() {
    _shown = true;
    // A popup covered by a newer one while it was opening stays disabled: only the top one
    // takes input.
    if (top() == this && !_closing) SetEnabled(true);
    onShow.Invoke();
}

void UIPopupBehaviour::HandleRewound() {
    if (!_closing || _destroyRequested) return;
    _destroyRequested = true;
    Engine::Destroy(gameObject());
}

void UIPopupBehaviour::Update() {
    Engine::UI::CanvasGroup* group = canvasGroup();
    if (!enabled() || !group || !group->interactable()) return;
    if (!Engine::Input::GetKeyDown(Engine::Key::Escape)) return;
    if (_allowClose) HandleClose();
}

bool UIPopupBehaviour::CanClose() const { return !_closing && !_sequence.IsPlaying(); }

void UIPopupBehaviour::Close() {
    if (_allowClose) HandleClose();
}

void UIPopupBehaviour::ForceClose() { HandleClose(); }

void UIPopupBehaviour::HandleClose() {
    if (!CanClose()) return;
    // Outside a frame Destroy is immediate, so a handler or the rewind below may free this
    // popup before the call returns.
    const Engine::Ref<UIPopupBehaviour> self(this);
    _closing = true;
    SetEnabled(false);
    onClose.Invoke();
    if (!self || _destroyRequested) return;   // a handler destroyed the popup already

    if (!_sequence.IsActive()) {
        // Nothing left to play backwards (killed from outside): close at once.
        HandleRewound();
    } else if (_openDuration > 0 && _closeDuration > 0) {
        _sequence.SetTimeScale(_openDuration / _closeDuration);
        _sequence.PlayBackwards();
    } else if (_closeDuration <= 0) {
        _sequence.Rewind();
        if (self) HandleRewound();   // no-op when the rewind already reported it
    } else {
        _sequence.SetTimeScale(INTERVAL_LENGTH / _closeDuration);
        _sequence.PlayBackwards();
    }
}

void UIPopupBehaviour::OnDestroy() {
    // Remove this popup wherever it is: a popup closed under a newer one must not take the
    // newer one off the stack with it.
    auto it = std::find_if(s_popupStack.begin(), s_popupStack.end(),
                           [this](const Engine::Ref<UIPopupBehaviour>& r) { return r.Get() == this; });
    const bool wasTop = it != s_popupStack.end() && it + 1 == s_popupStack.end();
    if (it != s_popupStack.end()) s_popupStack.erase(it);
    if (wasTop)
        if (UIPopupBehaviour* below = top(); below && !below->_closing) below->SetEnabled(true);

    SetEnabled(false);
    _sequence.Kill();
    onClosed.Invoke();
}

}  // namespace Zintra::Framework
