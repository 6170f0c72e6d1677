/*
 * Keeps just the list items that show in a scroll view active. Init records the viewport's corners
 * and the content's children and connects to the scroll event; from then on each scroll change or
 * enabling runs one pass over those records. Children added later are not culled until Init runs
 * again.
 */
#include "game/ui/ui_scroll_rect_optimize.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "platform/core/log.h"

namespace Game {

namespace {
using ScrollHandler = Engine::Delegate<Engine::Vec2>;

Engine::Routine AtEndOfFrame(UIScrollRectOptimize& self) {
    co_await Engine::EndOfFrame();
    self.Init();
}
}  // namespace

UIScrollRectOptimize::UIScrollRectOptimize(const UIScrollRectOptimize& other)
    : Zintra::Framework::CachedComponent(other),
      _scrollRect(other._scrollRect),
      _targetParent(other._targetParent),
      _initAutomatically(other._initAutomatically) {}

void UIScrollRectOptimize::Start() {
    if (_initAutomatically) StartRoutine(AtEndOfFrame(*this));
}

// Enabling can come before Init, when there are no corners or children to work with yet.
void UIScrollRectOptimize::OnEnable() {
    if (_initialized) UpdateVisibility();
}

void UIScrollRectOptimize::Init() {
    Engine::UI::ScrollRect* scroll = _scrollRect.Get();
    Engine::UI::RectTransform* content = _targetParent.Get();
    if (!scroll || !content) {
        Platform::Log::Warning("UIScrollRectOptimize on " + gameObject().Path() + " lacks its scroll view or content");
        return;
    }
    Engine::UI::RectTransform* viewport = scroll->viewport();
    // A scroll view without a separate viewport is measured by its own rect.
    if (!viewport) viewport = scroll->gameObject().GetComponent<Engine::UI::RectTransform>();
    if (!viewport) return;
    _viewportWorldCorners = viewport->GetWorldCorners();

    // Init may run twice (by hand and automatically): the new subscription replaces the old.
    _scrolled.Reset();
    _scrolled += scroll->onValueChanged.Connect(ScrollHandler::From<&UIScrollRectOptimize::OnScrollChanged>(*this));

    // Cleared so that a second Init does not list the children twice.
    _children.clear();
    Engine::GameObject& parent = content->gameObject();
    for (size_t i = 0; i < parent.childCount(); ++i)
        if (auto* rect = parent.child(i).GetComponent<Engine::UI::RectTransform>()) _children.emplace_back(rect);
    _initialized = true;
    UpdateVisibility();
}

bool UIScrollRectOptimize::IsVisible(const Engine::UI::RectTransform& rect) const {
    // Taking the lowest and highest values makes the test independent of the order of the corners.
    float minX = _viewportWorldCorners[0].x, maxX = minX, minY = _viewportWorldCorners[0].y, maxY = minY;
    for (const Engine::Vec2& c : _viewportWorldCorners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    for (const Engine::Vec2& c : rect.GetWorldCorners())
        if (c.x > minX && c.x < maxX && c.y > minY && c.y < maxY) return true;
    return false;
}

void UIScrollRectOptimize::OnScrollChanged(Engine::Vec2) { UpdateVisibility(); }

void UIScrollRectOptimize::UpdateVisibility() {
    for (auto& ref : _children) {
        Engine::UI::RectTransform* rect = ref.Get();
        // An item destroyed since Init is skipped.
        if (!rect) continue;
        // Hidden items are measured too, which is how they come back when scrolled into view.
        const bool visible = IsVisible(*rect);
        // Setting the state just when it differs spares items that stay in or out of view a
        // needless switch.
        if (rect->gameObject().activeSelf() != visible) rect->gameObject().SetActive(visible);
    }
}

}  // namespace Game
