#pragma once
// Culls the items of a scroll list: only the children of the list content that show in the
// viewport stay active, so long lists draw and update only what is visible.
//
//   Init()        takes the viewport's four world corners once, subscribes to the scroll
//                 view's value change, collects every child of targetParent() (the content) and
//                 runs the visibility pass. With initAutomatically() (the default) it runs
//                 after the end of the first frame, once the layout has placed the items.
//   pass          on every scroll change and whenever the component is enabled after Init:
//                 each collected child is active exactly when IsVisible(child)
//   IsVisible(r)  true when at least one of r's four world corners lies strictly inside the
//                 viewport's box (both coordinates strictly between its lowest and highest
//                 values); a child whose corners all lie outside counts as hidden even if it
//                 covers the viewport
//
// The items must keep their places while children come and go: freeze a layout group on the
// content (UILayoutController) before Init, or place the items by hand. The viewport corners
// are not re-read when the viewport moves or the window resizes. Main thread only.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/singletons/cached_component.h"

namespace Game {

class UIScrollRectOptimize final : public Zintra::Framework::CachedComponent {
public:
    UIScrollRectOptimize() = default;
    UIScrollRectOptimize(const UIScrollRectOptimize& other);
    UIScrollRectOptimize& operator=(const UIScrollRectOptimize&) = delete;

    Engine::UI::ScrollRect* scrollRect() const { return _scrollRect.Get(); }
    void setScrollRect(Engine::UI::ScrollRect* scroll) { _scrollRect = scroll; }
    Engine::UI::RectTransform* targetParent() const { return _targetParent.Get(); }
    void setTargetParent(Engine::UI::RectTransform* content) { _targetParent = content; }
    bool initAutomatically() const { return _initAutomatically; }
    void setInitAutomatically(bool automatic) { _initAutomatically = automatic; }

    void Init();
    bool IsVisible(const Engine::UI::RectTransform& rect) const;
    bool isInitialized() const { return _initialized; }
    const std::vector<Engine::Ref<Engine::UI::RectTransform>>& children() const { return _children; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void OnScrollChanged(Engine::Vec2 position);
    void UpdateVisibility();

    Engine::Ref<Engine::UI::ScrollRect> _scrollRect;
    Engine::Ref<Engine::UI::RectTransform> _targetParent;
    bool _initAutomatically = true;
    std::array<Engine::Vec2, 4> _viewportWorldCorners{};
    std::vector<Engine::Ref<Engine::UI::RectTransform>> _children;
    Engine::Connections _scrolled;   // OnScrollChanged, ended with this component
    bool _initialized = false;
};

}  // namespace Game
