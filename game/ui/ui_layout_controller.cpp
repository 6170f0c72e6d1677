/*
 * Switches a subtree's layout components on or off from three lists filled in one collecting pass.
 * The delayed switch ends in the same immediate one, after a forced rebuild. A component added
 * below the object later is left alone until the lists are collected again.
 */
#include "game/ui/ui_layout_controller.h"

#include "engine/ui/layout.h"

namespace Game {

namespace {

template <class T>
std::vector<Engine::Ref<T>> Collect(const Engine::GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren<T>(found, true);
    return {found.begin(), found.end()};
}

// The action is taken by value, so the coroutine keeps its own copy while it is suspended.
Engine::Routine AfterEndOfFrame(std::function<void()> action) {
    co_await Engine::EndOfFrame();
    action();
}

}  // namespace

void UILayoutController::GetComponents() {
    _layoutElements = Collect<Engine::UI::LayoutElement>(gameObject());
    _layoutGroups = Collect<Engine::UI::LayoutGroup>(gameObject());
    _contentSizeFitters = Collect<Engine::UI::ContentSizeFitter>(gameObject());
}

void UILayoutController::SetEnabled(bool enabled) {
    for (auto& fitter : _contentSizeFitters)
        if (auto* f = fitter.Get()) f->setEnabled(enabled);
    for (auto& element : _layoutElements)
        if (auto* e = element.Get()) e->setEnabled(enabled);
    for (auto it = _layoutGroups.rbegin(); it != _layoutGroups.rend(); ++it)
        if (auto* g = it->Get()) g->setEnabled(enabled);
}

void UILayoutController::SetEnabledAfterOneFrame(bool enabled, std::function<void()> onComplete) {
    StartRoutine(AfterEndOfFrame([this, enabled, onComplete = std::move(onComplete)] {
        // The rebuild has to come before a freeze, while groups and fitters can still size the
        // rects.
        Engine::UI::LayoutRebuilder::ForceRebuildAll();
        SetEnabled(enabled);
        if (onComplete) onComplete();
    }));
}

}  // namespace Game
