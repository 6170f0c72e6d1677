#pragma once
// Tween shortcuts for UI elements, over the generic getter/setter tweens. Each tween is tagged
// with its component (TweenManager::KillTweensOf(&component)) and linked to it, so it dies with
// the component and never touches it afterwards. Start values are read when the tween starts.
// Main thread only.
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/fwd.h"

namespace Engine::UI {

// Anchored position (canvas units); `snapping` rounds x and y to whole units.
Tween TweenAnchorPos(RectTransform& rect, Vec2 end, float duration, bool snapping = false);
Tween TweenAnchorPosX(RectTransform& rect, float end, float duration, bool snapping = false);
Tween TweenAnchorPosY(RectTransform& rect, float end, float duration, bool snapping = false);
Tween TweenSizeDelta(RectTransform& rect, Vec2 end, float duration, bool snapping = false);
// Alpha of a canvas group, or of a graphic's colour.
Tween TweenFade(CanvasGroup& group, float endAlpha, float duration);
Tween TweenFade(Graphic& graphic, float endAlpha, float duration);
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenFillAmount(Image& image, float end, float duration);

}  // namespace Engine::UI
