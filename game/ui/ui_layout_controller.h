#pragma once
// Freezes the automatic layout below its object: the layout is computed once, then its
// components are switched off so that they cost nothing while the screen is shown, and switched
// on again only to take a change.
//
//   GetComponents()   collects the layout elements, layout groups and content-size fitters of
//                     this object and its descendants, inactive ones included (done on waking)
//   SetEnabled(on)    switches all size fitters, then all layout elements, then all layout
//                     groups (last to first)
//   SetEnabledAfterOneFrame(on, onComplete)
//                     after the end of the current frame: rebuilds every layout now
//                     (LayoutRebuilder::ForceRebuildAll), then SetEnabled(on), then onComplete
//
// Switched-off groups and fitters leave the rects where they last put them. The delayed call
// is a routine of this component: deactivating or destroying the object cancels it.
// Main thread only.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "framework/singletons/cached_component.h"

namespace Game {

class UILayoutController final : public Zintra::Framework::CachedComponent {
public:
    UILayoutController() = default;
    UILayoutController(const UILayoutController& other) : Zintra::Framework::CachedComponent(other) {}
    UILayoutController& operator=(const UILayoutController&) = delete;

    void GetComponents();
    void SetEnabled(bool enabled);
    void SetEnabledAfterOneFrame(bool enabled, std::function<void()> onComplete = {});

    const std::vector<Engine::Ref<Engine::UI::LayoutElement>>& layoutElements() const { return _layoutElements; }
    const std::vector<Engine::Ref<Engine::UI::LayoutGroup>>& layoutGroups() const { return _layoutGroups; }
    const std::vector<Engine::Ref<Engine::UI::ContentSizeFitter>>& contentSizeFitters() const { return _contentSizeFitters; }

protected:
    void Awake() override { GetComponents(); }

private:
    std::vector<Engine::Ref<Engine::UI::LayoutElement>> _layoutElements;
    std::vector<Engine::Ref<Engine::UI::LayoutGroup>> _layoutGroups;
    std::vector<Engine::Ref<Engine::UI::ContentSizeFitter>> _contentSizeFitters;
};

}  // namespace Game
