/*
 * Stores explicit layout sizes and marks the object's layout for a rebuild when one of them really
 * changes.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

// Without a RectTransform there is nothing to lay out, so the change is only stored.
void LayoutElement::SetDirty() {
    if (auto* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElement::setIgnoreLayout(bool v) {
    if (v == _ignoreLayout) return;
    _ignoreLayout = v;
    SetDirty();
}

// Setting the same value again returns early, so calling a setter every frame costs no rebuild.
#define CC_LAYOUT_SETTER(Name, field) \
    void LayoutElement::Name(float v) { \
        if (v == field) return;         \
        field = v;                      \
        SetDirty();                     \
    }
CC_LAYOUT_SETTER(setMinWidth, _minWidth)
CC_LAYOUT_SETTER(setMinHeight, _minHeight)
CC_LAYOUT_SETTER(setPreferredWidth, _preferredWidth)
CC_LAYOUT_SETTER(setPreferredHeight, _preferredHeight)
CC_LAYOUT_SETTER(setFlexibleWidth, _flexibleWidth)
CC_LAYOUT_SETTER(setFlexibleHeight, _flexibleHeight)
#undef CC_LAYOUT_SETTER

void LayoutElement::setLayoutPriority(int p) {
    if (p == _priority) return;
    _priority = p;
    SetDirty();
}

}  // namespace Engine::UI
