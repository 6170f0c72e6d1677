/*
 * Resizes the object's rect to its minimum or preferred size, one axis at a time; changing a mode
 * or the enabled state only requests a rebuild.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

void ContentSizeFitter::SetDirty() {
    if (auto* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::setHorizontalFit(FitMode m) {
    // An unchanged mode requests no rebuild.
    if (m == _horizontal) return;
    _horizontal = m;
    SetDirty();
}

void ContentSizeFitter::setVerticalFit(FitMode m) {
    if (m == _vertical) return;
    _vertical = m;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const FitMode mode = axis == 0 ? _horizontal : _vertical;
    // An unconstrained axis keeps whatever size it already has.
    if (mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace Engine::UI
